#pragma once

#include "rules/game_state.h"
#include "rules/settlement.h"
#include "runtime/storage.h"

namespace keno {

// The write points of the game, each one write of savedata.ini with its keys in a fixed order.

// A round starts: the play money after any top-up and the bet.
void SaveCreditAfterStart(rt::Storage& storage, const GameState& state);
// A round of `spots` spots (2..10) was won or lost; the same write holds the player's records
// (the recall, the drawn counts, the figures per spot count).
void SaveWonRound(rt::Storage& storage, const GameState& state, int spots);
void SaveLostRound(rt::Storage& storage, const GameState& state, int spots);
// The write point of a settled round, won or lost.
void SaveSettledRound(rt::Storage& storage, const GameState& state, const SettledRound& round);
// A preference changed on a screen.
void SaveDenom(rt::Storage& storage, const GameState& state);
void SaveSpeedpick(rt::Storage& storage, const GameState& state);
void SaveShowcredits(rt::Storage& storage, const GameState& state);
void SaveMute(rt::Storage& storage, const GameState& state);
void SaveCalm(rt::Storage& storage, const GameState& state);

}  // namespace keno
