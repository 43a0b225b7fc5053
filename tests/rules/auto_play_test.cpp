// Auto-play's stops: after each round, the run stops on the right round for each of its
// conditions, and never a round late.

#include "rules/auto_play.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/game_rules.h"

namespace keno {
namespace {

// A round at `bet` credits of $1 from `before`, paying `paid` credits, with `cracked` eggs cracked.
RoundRecord Round(Cents before, int bet, std::int64_t paid, int cracked) {
  RoundRecord r;
  r.spots = 4;
  r.bet = bet;
  r.denom = 100;
  r.paid = paid;
  r.won = Dollars(paid);
  r.credit_before = before;
  // A credit is $1 here, so bet and pay count as dollars too: from $80, a bet of 1 that pays 5
  // leaves $84.
  r.credit_after = before - Dollars(bet) + r.won;
  for (int i = 0; i < cracked; ++i) r.cracked[static_cast<size_t>(i)] = true;
  return r;
}

// One run from the credit `start`: it must stop on round `stops_after` with the reason `why`,
// neither earlier nor later. `bet` stands last so that a row can leave it out.
struct StopCase {
  const char* name;
  AutoChoices choices;
  Cents start;
  std::vector<std::int64_t> pays;  // each round's pay in credits; -N: a round with N eggs cracked
  bool ask_after_second = false;
  size_t stops_after;  // rounds played when the run stops
  AutoStop why;
  int bet = 1;
};

class AutoStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(AutoStopTest, StopsOnTheRightRound) {
  const StopCase& c = GetParam();
  AutoRun run = StartAutoRun(c.choices);
  Cents credit = c.start;
  for (size_t round = 1; round <= c.pays.size(); ++round) {
    const std::int64_t pay = c.pays[round - 1];
    // A negative entry is not a loss of credits: -2 makes a round that pays 0 with two eggs
    // cracked.
    const RoundRecord record =
        Round(credit, c.bet, pay > 0 ? pay : 0, pay < 0 ? static_cast<int>(-pay) : 0);
    credit = record.credit_after;
    // Set before the round is judged, so that round 2 itself is the last one.
    if (c.ask_after_second && round == 2) run.stop_asked = true;
    const std::optional<AutoStop> stop = AfterAutoRound(run, record, credit, Dollars(c.bet));
    if (round < c.stops_after) {
      ASSERT_EQ(stop, std::nullopt) << "stopped after round " << round;
      continue;
    }
    ASSERT_EQ(stop, c.why) << "not stopped after round " << round;
    return;
  }
  // Reached when `pays` has fewer rounds than `stops_after`, which is a mistake in the row.
  FAIL() << "the rounds ran out before the stop";
}

// Ten rounds, a loss limit of 50 percent of the starting credit, and no stop on a win, which 0
// switches off.
constexpr AutoChoices kTen{10, 50, 0};
// Thirty losses outlast the longest run of 25 rounds, so the list does not run out first.
const std::vector<std::int64_t> kLosses(30, 0);

// Some rows sit on a boundary. In AWinPutsTheLimitFurtherOff, 25 bets less the win of 5 make $20
// lost, a quarter of $80, just on round 25; the round count is reached there too, and the loss
// limit is the reason given. From $52 the credit is $50 after two rounds and $49 after three: the
// run goes on at $50 and stops at $49, though that still covers the $1 bet. One cracked egg does
// not stop a run, two do.
INSTANTIATE_TEST_SUITE_P(
    Stops, AutoStopTest,
    ::testing::Values(
        StopCase{"FiveRounds", {5, 50, 0}, Dollars(500), kLosses, false, 5, AutoStop::kRoundsDone},
        StopCase{"TenRounds", kTen, Dollars(500), kLosses, false, 10, AutoStop::kRoundsDone},
        StopCase{"TwentyFiveRounds",
                 {25, 50, 0},
                 Dollars(500),
                 kLosses,
                 false,
                 25,
                 AutoStop::kRoundsDone},
        // $80 at a quarter: the 20th dollar lost stops the run, not the 19th.
        StopCase{"QuarterOfTheCreditLost",
                 {25, 25, 0},
                 Dollars(80),
                 kLosses,
                 false,
                 20,
                 AutoStop::kLossLimit},
        StopCase{"HalfOfTheCreditLost",
                 {25, 50, 0},
                 Dollars(200),
                 kLosses,
                 false,
                 10,
                 AutoStop::kLossLimit,
                 10},
        StopCase{"AWinPutsTheLimitFurtherOff",
                 {25, 25, 0},
                 Dollars(80),
                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 false,
                 25,
                 AutoStop::kLossLimit},
        StopCase{"LessThanTheLimitLost",
                 {10, 25, 0},
                 Dollars(100),
                 kLosses,
                 false,
                 10,
                 AutoStop::kRoundsDone},
        StopCase{"WinOfTenTimesTheBet",
                 {25, 50, 10},
                 Dollars(500),
                 {0, 9, 3, 10},
                 false,
                 4,
                 AutoStop::kBigWin},
        StopCase{"WinOfNineTimesGoesOn",
                 {5, 50, 10},
                 Dollars(500),
                 {9, 9, 9, 9, 9},
                 false,
                 5,
                 AutoStop::kRoundsDone},
        StopCase{"WinOfAHundredTimesTheBet",
                 {25, 50, 100},
                 Dollars(500),
                 {0, 99, 12, 100},
                 false,
                 4,
                 AutoStop::kBigWin},
        StopCase{"NoWinStopWhenOff",
                 {5, 50, 0},
                 Dollars(500),
                 {100, 200, 0, 0, 0},
                 false,
                 5,
                 AutoStop::kRoundsDone},
        StopCase{"EggBonus", kTen, Dollars(500), {0, -1, 0, -2}, false, 4, AutoStop::kEggBonus},
        StopCase{"CreditThatCannotPayWithoutTheTopUp", kTen, Dollars(52), kLosses, false, 3,
                 AutoStop::kCannotPay},
        StopCase{"AskedDuringTheSecondRound", kTen, Dollars(500), kLosses, true, 2,
                 AutoStop::kAsked}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(AutoChoicesTest, NeedALossLimit) {
  EXPECT_FALSE(AutoChoicesComplete({10, 0, 0}));
  EXPECT_TRUE(AutoChoicesComplete({10, 25, 0}));
  EXPECT_TRUE(AutoChoicesComplete({25, 50, 100}));
  EXPECT_FALSE(AutoChoicesComplete({30, 50, 0})) << "no more than 25 rounds";
  // 50 is accepted as a loss limit but not as a win stop, where these tests use 0, 10 and 100.
  EXPECT_FALSE(AutoChoicesComplete({10, 50, 50}));
}

}  // namespace
}  // namespace keno
