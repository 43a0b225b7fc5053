#pragma once

#include <array>
#include <optional>
#include <vector>

#include "rules/game_state.h"
#include "rules/round_record.h"

namespace keno {

// Adds a settled round to the player's records: first in the recall (the oldest beyond
// kHistoryLength drops out), its 20 numbers to the drawn counts, and its bet and win to its
// spot count's figures. A record the game could not have played changes nothing.
void RecordRound(GameState& state, const RoundRecord& record);

// Rounds whose draws the drawn counts hold: every round draws 20 numbers.
Count CountedRounds(const GameState& state);

// What chance alone predicts for one number over `rounds` rounds: each round draws it with
// probability 1/4, so the count follows the binomial law with mean rounds / 4. `low` and `high`
// bound the central 95% of that law (the counts with at most 2.5% below and above).
struct ChanceBand {
  double mean = 0;
  Count low = 0;
  Count high = 0;
};
ChanceBand ChanceAlone(Count rounds);

// A number and how often it was drawn.
struct NumberCount {
  int number = 0;
  Count count = 0;
};
// The `n` most and least frequent numbers, ties by the smaller number first.
std::vector<NumberCount> MostDrawn(const GameState& state, size_t n);
std::vector<NumberCount> LeastDrawn(const GameState& state, size_t n);

// The player's own return for a spot count (won / bet), none before a round of it was played.
std::optional<double> PlayerReturn(const GameState& state, int spots);

}  // namespace keno
