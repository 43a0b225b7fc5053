/*
 * Turns a started round into a journal entry, checks such an entry and plays it to its end.
 * CompleteJournaledRound borrows the live GameState: it lays the journal's marks and bet into it,
 * runs the ball, egg and settlement functions on the numbers drawn from the recorded seeds, then
 * clears the board. An entry that fails JournalFault leaves the state untouched.
 */
#include "rules/round_journal.h"

#include <algorithm>

#include "rules/ball_draw.h"
#include "rules/eggs.h"
#include "rules/game_rules.h"
#include "rules/pay_table.h"

namespace keno {

JournaledRound JournalOf(const GameState& state) {
  JournaledRound round;
  round.seeds = CurrentRoundSeeds(state);
  for (int k = 1; k <= kNumbers; ++k) {
    // Only kMarked cells are gathered, so this must run before a draw turns a mark into kHit. The
    // marks come out in ascending order.
    if (state.n[static_cast<std::size_t>(k)] == cell::kMarked) round.marks.push_back(k);
  }
  round.bet = state.bet;
  round.denom = state.denom;
  round.cost = BetCost(state);
  return round;
}

std::optional<std::string> JournalFault(const JournaledRound& round) {
  const std::vector<int>& marks = round.marks;
  if (PayTable(static_cast<double>(marks.size())) == nullptr) {
    return std::to_string(marks.size()) + " marks";
  }
  for (const int mark : marks) {
    if (mark < 1 || mark > kNumbers) return "a mark of " + std::to_string(mark);
    if (std::count(marks.begin(), marks.end(), mark) > 1) {
      return "the mark " + std::to_string(mark) + " twice";
    }
  }
  if (round.bet < 1 || round.bet > 10) return "a bet of " + std::to_string(round.bet);
  if (!IsDenomination(round.denom)) return "a denomination of " + std::to_string(round.denom);
  // A bet of 3 at 25 cents must have cost 75 cents. The denomination is checked first because
  // CentsPerCredit gives none for an unknown one.
  if (round.cost != CentsPerCredit(round.denom) * round.bet) {
    return "a cost of $" + PlainDollars(round.cost) + " for that bet";
  }
  if (round.seeds.round < 1) return "round number " + std::to_string(round.seeds.round);
  return std::nullopt;
}

Cents RefundOf(Cents cost) {
  // A recorded cost of $12 gives back $10, and a negative one gives back nothing.
  return std::clamp(cost, Cents(), kMostRefund);
}

std::optional<SettledRound> CompleteJournaledRound(GameState& state, const JournaledRound& round) {
  if (JournalFault(round)) return std::nullopt;
  const DrawnNumbers drawn = DrawRoundNumbers(round.seeds, round.marks);
  GameState& s = state;
  // The round settles at the journal's bet and credit value, so the state's own are set aside here
  // and put back at the end.
  const int bet = s.bet;
  const Cents denom2 = s.denom2;
  s.n.fill(cell::kUnmarked);
  s.e.fill(false);
  s.z.fill(0);
  for (const int mark : round.marks) s.n[static_cast<std::size_t>(mark)] = cell::kMarked;
  s.numberspicked = static_cast<int>(round.marks.size());
  s.bet = round.bet;
  s.denom2 = CentsPerCredit(round.denom);
  s.hit = 0;
  s.egg_multiplier = 0;
  s.leftside = false;
  // The balls fall as the draw drops them, and each egg cracks once its number is drawn.
  for (s.draw_slot = 1; s.draw_slot <= kDrawSlots; ++s.draw_slot) {
    DrawBall(s, drawn.balls[static_cast<std::size_t>(s.draw_slot - 1)]);
    for (const int egg : drawn.eggs) CrackEgg(s, egg);
  }
  // The loop leaves draw_slot at 21; 0 means no ball is being drawn.
  s.draw_slot = 0;
  s.tempsound = false;
  // SettleRound is handed nothing but the state, so it must run before the board and the bet are
  // reset.
  const std::optional<SettledRound> settled = SettleRound(s);
  // The start screen shows nothing of the round: the next visit starts from a fresh board.
  s.n.fill(cell::kUnmarked);
  s.e.fill(false);
  s.z.fill(0);
  s.numberspicked = 0;
  s.hit = 0;
  s.egg_multiplier = 0;
  s.bet = bet;
  s.denom2 = denom2;
  return settled;
}

}  // namespace keno
