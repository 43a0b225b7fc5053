#include "rules/ball_draw.h"

namespace keno {
namespace {

// Only the balls of this round count: numbers a quick pick left in the later slots of the draw
// list must not be refused, or a quick-picked number could never come out as an early ball.
bool DrawnThisRound(const GameState& state, int p) {
  const int slot = state.draw_slot;
  for (int i = 1; i < slot && i <= kDrawSlots; ++i) {
    if (state.z[static_cast<std::size_t>(i)] == p) return true;
  }
  return false;
}

}  // namespace

bool DrawSlotOpen(const GameState& state) {
  return state.draw_slot >= 1 && state.draw_slot <= kDrawSlots;
}

bool DrawBall(GameState& state, int p) {
  if (DrawnThisRound(state, p)) {
    state.refused = true;
    return false;
  }
  state.z[static_cast<std::size_t>(state.draw_slot)] = p;
  state.leftside = !state.leftside;
  CellState& number = state.n[static_cast<std::size_t>(p)];
  if (number == cell::kMarked) {
    number = cell::kHit;
    state.hit += 1;
    state.tempsound = true;
  } else {
    number = cell::kDrawn;
  }
  return true;
}

}  // namespace keno
