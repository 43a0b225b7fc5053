#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/fair_draw.h"
#include "rules/game_state.h"
#include "rules/settlement.h"

namespace keno {

// A round as its Start touch recorded it, before its draw: enough to finish it after the game
// was cut short (killed, the battery gone, the window closed) exactly as it would have ended.
struct JournaledRound {
  RoundSeeds seeds;
  std::vector<int> marks;  // 2..10 distinct numbers 1..80
  int bet = 0;             // credits, 1..10
  int denom = 0;           // cents a credit
  Cents cost;              // what the Start touch took: bet x denom

  friend bool operator==(const JournaledRound&, const JournaledRound&) = default;
};

// The round of a Start touch, as the state holds it once the touch has taken its money.
JournaledRound JournalOf(const GameState& state);

// What makes a journal one the game cannot have written (marks out of range or repeated, too
// few or too many, a bet or denomination no player chooses, a cost that is not bet x denom);
// nothing for a sound one.
std::optional<std::string> JournalFault(const JournaledRound& round);

// The most a refund gives back: the dearest bet, ten credits of a dollar.
inline constexpr Cents kMostRefund = Dollars(10);
// What a journal that cannot be finished gives back: its recorded cost, held to 0..kMostRefund.
Cents RefundOf(Cents cost);

// Finishes a sound journal's round: its numbers played on its marks, settled as the
// uninterrupted round would have been (the same pay and the same statistics), then the board
// and the bet cleared again. Leaves the state's denomination and round number as they were.
std::optional<SettledRound> CompleteJournaledRound(GameState& state, const JournaledRound& round);

}  // namespace keno
