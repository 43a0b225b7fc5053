/*
 * Puts a number into the current quick-pick slot unless it is already there.
 */
#include "rules/quick_pick.h"

namespace keno {

bool PlaceQuickPick(GameState& state, int p) {
  // Later slots count too, so leftover numbers also refuse.
  for (int slot = 1; slot <= kPickSlots; ++slot) {
    if (state.z[static_cast<std::size_t>(slot)] == p) {
      state.refused = true;
      return false;
    }
  }
  state.z[static_cast<std::size_t>(state.shuffleup)] = p;
  state.n[static_cast<std::size_t>(p)] = cell::kMarked;
  return true;
}

}  // namespace keno
