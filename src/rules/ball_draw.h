#pragma once

#include "rules/game_state.h"

namespace keno {

// Whether the draw list has a slot for ball `marked` (1..20).
bool DrawSlotOpen(const GameState& state);

// Records `number` as ball `marked` of the round: stored in slot `marked`, its cell turns Hit or
// Drawn and `leftside` chooses the tube column of its ball. A number already drawn in this round
// is refused: `same` becomes 1, nothing else changes and the result is false.
bool DrawBall(GameState& state, int number);

}  // namespace keno
