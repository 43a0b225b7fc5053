#pragma once

#include <cstdint>

#include "rules/game_state.h"
#include "rules/settlement.h"
#include "runtime/storage.h"

namespace keno {

// The write points of the game, each one write of savedata.ini with its keys in a fixed order.

// A round starts: the play money after any top-up and the bet, the round's seeds and its journal
// (with the Start touch's wall-clock time, seconds since 1970-01-01 UTC).
void SaveCreditAfterStart(rt::Storage& storage, const GameState& state, std::int64_t started_at);
// The game screen shows the next round's commitment while the save file holds no seeds (its
// first showing in a new save, or in a file of a version without them): [seeds], so that the
// Start uses the seed committed to, after a restart as well.
void SaveSeedsShown(rt::Storage& storage, const GameState& state);
// A round of `spots` spots (2..10) was won or lost; the same write holds the player's records
// (the recall, the drawn counts, the figures per spot count).
void SaveWonRound(rt::Storage& storage, const GameState& state, int spots);
void SaveLostRound(rt::Storage& storage, const GameState& state, int spots);
// The write point of a settled round, won or lost; its journal goes in the same write.
void SaveSettledRound(rt::Storage& storage, const GameState& state, const SettledRound& round);
// The player left a round in progress: the round is dropped with its journal.
void SaveJournalGone(rt::Storage& storage, const GameState& state);
// At start-up, a round cut short in an earlier run: finished (its settlement's keys), or
// refunded (the credit); the journal goes in the same write.
void SaveFinishedRound(rt::Storage& storage, const GameState& state, const SettledRound& round,
                       bool with_record);
void SaveRefundedRound(rt::Storage& storage, const GameState& state);
// A preference changed on a screen.
void SaveDenom(rt::Storage& storage, const GameState& state);
void SaveSpeedpick(rt::Storage& storage, const GameState& state);
void SaveShowcredits(rt::Storage& storage, const GameState& state);
void SaveMute(rt::Storage& storage, const GameState& state);
void SaveCalm(rt::Storage& storage, const GameState& state);
// The player chose the seed of the rounds to come (between rounds).
void SavePlayerSeed(rt::Storage& storage, const GameState& state);

}  // namespace keno
