// The player's records: which rounds the recall accepts, how it keeps the newest twenty, the
// counts beside it, and what chance alone predicts for the drawn counts.

#include "rules/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rules/game_rules.h"

namespace keno {
namespace {

// A round of 3 spots, bet 2 at 25 cents, that hit 2 and won 2 credits with one egg cracked: from
// $100, less $0.50, plus $0.50.
RoundRecord PlayedRound() {
  RoundRecord r;
  r.time = 1'800'000'000;
  r.spots = 3;
  r.bet = 2;
  r.denom = 25;
  for (int i = 0; i < 20; ++i) r.drawn[static_cast<size_t>(i)] = 4 * i + 1;  // 1, 5, 9 .. 77
  // 1 and 5 are in the draw and 2 is not, which gives the two hits. With 3 spots the places after
  // the third hold no mark.
  r.marks = {1, 2, 5};
  // 9 is drawn and so cracked, 10 and 11 are not, and no egg lies on a mark.
  r.eggs = {9, 10, 11};
  r.cracked = {true, false, false};
  r.hits = 2;
  r.paid = 2;
  // The pay in credits times the denomination: 2 x 25 = 50 cents. It equals the bet's cost, so the
  // credit ends where it began.
  r.won = Cents::Count(50);
  r.credit_before = Dollars(100);
  r.credit_after = Dollars(100);
  return r;
}

// One way to spoil the plausible round. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct Fault {
  const char* name;
  std::function<void(RoundRecord&)> spoil;
};

class ImplausibleRecordTest : public ::testing::TestWithParam<Fault> {};

TEST_P(ImplausibleRecordTest, IsRefused) {
  // The unspoilt round has to pass first, or the refusal below would say nothing about the fault.
  ASSERT_TRUE(PlausibleRecord(PlayedRound()));
  RoundRecord r = PlayedRound();
  GetParam().spoil(r);
  EXPECT_FALSE(PlausibleRecord(r));
  GameState s;
  RecordRound(s, r);
  EXPECT_EQ(s, GameState{}) << "a refused record changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ImplausibleRecordTest,
    ::testing::Values(
        Fault{"OneSpot", [](RoundRecord& r) { r.spots = 1; }},
        Fault{"ElevenSpots", [](RoundRecord& r) { r.spots = 11; }},
        Fault{"NoBet", [](RoundRecord& r) { r.bet = 0; }},
        Fault{"DenominationOfThree", [](RoundRecord& r) { r.denom = 3; }},
        Fault{"NegativeTime", [](RoundRecord& r) { r.time = -1; }},
        Fault{"DrawnZero", [](RoundRecord& r) { r.drawn[19] = 0; }},
        Fault{"Drawn81", [](RoundRecord& r) { r.drawn[0] = 81; }},
        Fault{"DrawnTwice", [](RoundRecord& r) { r.drawn[1] = 1; }},
        Fault{"MarksNotAscending",
              [](RoundRecord& r) {
                // The same three numbers, so the hits still agree with the draw and only the order
                // is wrong.
                r.marks = {2, 1, 5};
              }},
        Fault{"MarkPastTheSpots", [](RoundRecord& r) { r.marks[3] = 40; }},
        Fault{"MarkMissing", [](RoundRecord& r) { r.marks[2] = 0; }},
        Fault{"HitsThatTheDrawDidNotGive", [](RoundRecord& r) { r.hits = 3; }},
        Fault{"EggOnASpot", [](RoundRecord& r) { r.eggs[1] = 2; }},
        Fault{"EggTwice", [](RoundRecord& r) { r.eggs[2] = 10; }},
        Fault{"CrackedUndrawn", [](RoundRecord& r) { r.cracked[1] = true; }},
        Fault{"CrackedWithoutEgg",
              [](RoundRecord& r) {
                // A place without an egg holds 0, and such a place may not be marked as cracked.
                r.eggs[2] = 0;
                r.cracked[2] = true;
              }},
        Fault{"PayThatIsNotItsCredits", [](RoundRecord& r) { r.won = Cents::Count(51); }},
        Fault{"CreditThatDoesNotAddUp", [](RoundRecord& r) { r.credit_after = Dollars(101); }},
        Fault{"NegativeCredit",
              [](RoundRecord& r) {
                // Both amounts change together, so the round's sum still holds and only the sign
                // is at fault.
                r.credit_before = -Dollars(1);
                r.credit_after = -Dollars(1);
              }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(RecordRoundTest, KeepsTheNewestTwentyFirstAndCountsEveryRound) {
  GameState s;
  // Five rounds more than the list keeps: rounds 1 to 5 drop out, which leaves 25 in front and 6
  // at the back. The time serves as the round's number to show this.
  for (int round = 1; round <= 25; ++round) {
    RoundRecord r = PlayedRound();
    r.time = round;
    RecordRound(s, r);
  }
  ASSERT_EQ(s.history.size(), kHistoryLength);
  EXPECT_EQ(s.history.front().time, 25);
  EXPECT_EQ(s.history.back().time, 6);
  // The counts go on for rounds that have left the list, hence 25 and not 20. 1 is in each of
  // these draws and 2 in none.
  EXPECT_EQ(s.drawn_count[1], 25);
  EXPECT_EQ(s.drawn_count[2], 0);
  EXPECT_EQ(CountedRounds(s), 25);
  EXPECT_EQ(s.spot_rounds[3], 25);
  // Each round stakes 2 x 25 = 50 cents and wins 50, so the player's return is 1250 / 1250 = 1.
  EXPECT_EQ(s.spot_wagered[3], Cents::Count(25 * 50));
  EXPECT_EQ(s.spot_won[3], Cents::Count(25 * 50));
  EXPECT_EQ(PlayerReturn(s, 3), 1.0);
  EXPECT_EQ(PlayerReturn(s, 4), std::nullopt) << "no four-spot round played";
  // The file's ring: the 25th round went into slot 5.
  EXPECT_EQ(s.history_slot, 5);
}

TEST(RankedNumbersTest, TiesGoToTheSmallerNumber) {
  GameState s;
  s.drawn_count[80] = 9;
  s.drawn_count[3] = 9;
  s.drawn_count[7] = 1;
  const auto most = MostDrawn(s, 3);
  ASSERT_EQ(most.size(), 3U);
  EXPECT_EQ(most[0].number, 3);
  EXPECT_EQ(most[1].number, 80);
  EXPECT_EQ(most[2].number, 7);
  const auto least = LeastDrawn(s, 2);
  // Numbers never drawn rank here too: 1 and 2 are the smallest of those with a count of 0.
  EXPECT_EQ(least[0].number, 1);
  EXPECT_EQ(least[1].number, 2);
}

struct BandCase {
  Count rounds;
  double mean;
  Count low;
  Count high;
};

class ChanceAloneTest : public ::testing::TestWithParam<BandCase> {};

// The bounds of the binomial law with p = 1/4, summed exactly elsewhere.
TEST_P(ChanceAloneTest, BoundsTheCentralNinetyFivePercent) {
  const BandCase& c = GetParam();
  const ChanceBand band = ChanceAlone(c.rounds);
  EXPECT_DOUBLE_EQ(band.mean, c.mean);
  EXPECT_EQ(band.low, c.low);
  EXPECT_EQ(band.high, c.high);
}

// The mean is a quarter of the rounds, as 20 of the 80 numbers are drawn. About 2.5% may lie
// beyond each bound: in 4 rounds at most 2 draws have a chance of 243/256 = 0.949, too little, and
// at most 3 have 255/256 = 0.996, so the upper bound is 3. No rounds give an empty band at 0.
INSTANTIATE_TEST_SUITE_P(Rounds, ChanceAloneTest,
                         ::testing::Values(BandCase{0, 0, 0, 0}, BandCase{1, 0.25, 0, 1},
                                           BandCase{4, 1, 0, 3}, BandCase{20, 5, 2, 9},
                                           BandCase{100, 25, 17, 34},
                                           BandCase{1000, 250, 223, 277}));

}  // namespace
}  // namespace keno
