#pragma once

#include "rules/game_state.h"

namespace keno {

// The money of one credit for a denomination in cents; none for a value that is not one of the
// seven.
Cents CentsPerCredit(double denom);
// Whether `denom` is one of the seven denominations.
bool IsDenomination(double denom);

// Frames between two balls of the draw at a speed setting (0.6 s, 0.4 s and 0.2 s at 60 frames a
// second); a setting outside 1..3 draws at the slowest speed.
int DrawIntervalFrames(double speedpick);

// What the bet costs: bet x denom2.
Cents BetCost(const GameState& state);
// What the last settled round paid: paid x denom2.
Cents PaidMoney(const GameState& state);

// credits := credit / denom2 as a whole count, halves away from zero.
void RecountCredits(GameState& state);

// Play money below kTopUpBelow is topped up by kTopUp at a Start touch, so a round can always be
// played: a bet costs at most ten credits of $1.
inline constexpr Cents kTopUpBelow = Dollars(50);
inline constexpr Cents kTopUp = Dollars(500);

// The money of a Start touch: tops up a low credit, takes the bet's cost, recounts the credits
// and adds the cost to the visit's and the game's wagers.
void TakeStartMoney(GameState& state);

// The values the game starts with that the save file does not hold.
void ApplyGameStartValues(GameState& state);
// Every entry into the game screen: a fresh board, draw list and round.
void ResetOnGameScreenEntry(GameState& state);
// Leaving the game screen: the round's result and the bet are dropped.
void ResetOnLeavingGameScreen(GameState& state);

}  // namespace keno
