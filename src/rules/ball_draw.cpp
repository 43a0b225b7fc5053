#include "rules/ball_draw.h"

namespace keno {
namespace {

// Only the balls of this round count: numbers a quick pick left in the later slots of the draw
// list must not be refused, or a quick-picked number could never come out as an early ball.
bool DrawnThisRound(const GameState& state, double p) {
  const int slot = static_cast<int>(state.marked);
  for (int i = 1; i < slot && i <= kDrawSlots; ++i) {
    if (state.z[static_cast<std::size_t>(i)] == p) return true;
  }
  return false;
}

}  // namespace

bool DrawSlotOpen(const GameState& state) {
  return state.marked >= 1 && state.marked <= kDrawSlots;
}

bool DrawBall(GameState& state, int p) {
  if (DrawnThisRound(state, p)) {
    state.same = 1;
    return false;
  }
  state.z[static_cast<std::size_t>(state.marked)] = p;
  state.leftside = state.leftside + 1 > 1 ? 0 : state.leftside + 1;
  double& number = state.n[static_cast<std::size_t>(p)];
  if (number == cell::kMarked) {
    number = cell::kHit;
    state.hit += 1;
    state.tempsound = 1;
  } else {
    number = cell::kDrawn;
  }
  return true;
}

}  // namespace keno
