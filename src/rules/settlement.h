#pragma once

#include "game/game.h"

namespace keno {

// Pays a finished round from the pay table (bet × multiplier × egg multiplier), updates and
// writes the lifetime statistics and plays the win sound. Does nothing for a spot count outside
// 2..10. On return `paid` is above 0 exactly when the round was won.
void SettleRound(Game& game);

}  // namespace keno
