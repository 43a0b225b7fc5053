#pragma once

#include "rules/game_state.h"

namespace keno {

// The quick pick's slots of the draw list: its numbers stand in z[1..10].
inline constexpr int kPickSlots = 10;

// Places `number` in quick-pick slot `shuffleup` and marks it, unless it already stands in one of
// the ten pick slots: then `same` becomes 1, nothing else changes and the result is false.
bool PlaceQuickPick(GameState& state, int number);

}  // namespace keno
