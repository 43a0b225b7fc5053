#include "rules/ball_draw.h"

#include "game/board/ball_tube.h"

namespace keno {
namespace {

// Only the balls of this round count: numbers a quick pick left in the later slots of the draw
// list must not be refused, or a quick-picked number could never come out as an early ball.
bool DrawnThisRound(const GameState& state, double p) {
  const int slot = static_cast<int>(state.marked);
  for (int i = 1; i < slot && i <= kDrawSlots; ++i) {
    if (state.z[static_cast<size_t>(i)] == p) return true;
  }
  return false;
}

}  // namespace

void PickBalls(rt::Screen& screen, GameState& state) {
  if (!(state.marked >= 1 && state.marked <= kDrawSlots)) return;
  const auto p = static_cast<int>(screen.runtime().random().Int(1, kNumbers));
  if (DrawnThisRound(state, p)) {
    state.same = 1;
    return;
  }
  state.z[static_cast<size_t>(state.marked)] = p;
  state.leftside = state.leftside + 1 > 1 ? 0 : state.leftside + 1;
  double& number = state.n[static_cast<size_t>(p)];
  if (number == cell::kMarked) {
    number = cell::kHit;
    state.hit += 1;
    state.tempsound = 1;
  } else {
    number = cell::kDrawn;
  }
  const double x = state.leftside == 1 ? Ball::kLeftColumnX : Ball::kRightColumnX;
  screen.CreateNumbered<Ball>(p, x, 0);
}

}  // namespace keno
