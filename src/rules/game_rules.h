#pragma once

#include <array>

#include "rules/game_state.h"

namespace keno {

// The denominations in cents a credit, smallest first: the one list of them (the start screen's
// buttons, the save file's repair, keno-sim's --denom).
inline constexpr std::array kDenominations{1, 2, 5, 10, 25, 50, 100};

// The money of one credit for a denomination in cents; none for a value that is not one of
// kDenominations.
Cents CentsPerCredit(double denom);
// Whether `denom` is one of kDenominations.
bool IsDenomination(double denom);

// The draw speeds, slowest first: the frames between two balls at speedpick 1, 2, 3 (0.6 s,
// 0.4 s and 0.2 s at 60 frames a second). The one list of them: the SpeedPick button cycles
// through speedpick 1..kDrawSpeeds, its picture has a frame for each (tools/art/make_pictures.py
// counts the items of this line), and the save file's repair and keno-sim's --speed accept
// exactly these.
inline constexpr std::array kDrawIntervals{36, 24, 12};
inline constexpr int kDrawSpeeds = static_cast<int>(kDrawIntervals.size());

// Whether `speedpick` is a draw speed, 1..kDrawSpeeds.
bool IsDrawSpeed(double speedpick);
// Frames between two balls of the draw at a speed setting; a setting that is no draw speed draws
// at the slowest.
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
