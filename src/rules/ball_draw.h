#pragma once

#include "game/game.h"

namespace keno {

// One attempt to draw ball `marked` of the round: a number not yet drawn in this round is stored
// in slot `marked`, its cell turns Hit or Drawn, and its ball drops into the tube column that
// `leftside` chooses. A number already drawn is refused: `same` becomes 1 and nothing else
// changes.
void PickBalls(rt::Screen& screen, GameState& state);

}  // namespace keno
