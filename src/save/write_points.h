#pragma once

#include "game/game.h"

namespace keno {

// The write points of the game, each one write of savedata.ini with its keys in a fixed order.

// A round starts: the play money after any top-up and the bet.
void SaveCreditAfterStart(Game& game);
// A round of `spots` spots (2..10) was won or lost.
void SaveWonRound(Game& game, int spots);
void SaveLostRound(Game& game, int spots);
// A preference changed on a screen.
void SaveDenom(Game& game);
void SaveSpeedpick(Game& game);
void SaveShowcredits(Game& game);

}  // namespace keno
