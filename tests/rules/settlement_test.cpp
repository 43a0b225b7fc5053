/*
 * Checks how a finished round is paid and counted. A case gives the spots, hits, bet, egg
 * multiplier and denomination; the test puts them into a GameState, keeps a copy, lets SettleRound
 * change the state in place, and compares the two. The comparison runs over a fixed list of
 * statistics, so a case fails both when an expected change is missing and when a listed value
 * moves that should not. Two further tests cover spot counts that have no pay table and values far
 * too large for a real round.
 */
#include "rules/settlement.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "rules/game_rules.h"
#include "rules/state_names.h"

namespace keno {
namespace {

struct SettleCase {
  const char* name;
  // The multiplier is 0 with no cracked egg, 1 with one, 4 with two and 8 with three.
  int spots, hits, bet, egg_multiplier;
  // What one credit is worth, in dollars: 0.01 is a cent.
  double denom2;
  // In credits, not in money.
  double paid;
  const char* sound;  // "" for none
  // Statistics that change, by how much; every other one stays.
  std::map<std::string, double> changes;
};

void PrintTo(const SettleCase& c, std::ostream* os) {
  *os << c.name;
}

// The values compared after each settlement. A change that a case lists under a name missing here
// would go unchecked, and each name must be one FindStateValue knows, because the test
// dereferences its result without looking.
const char* const kStatistics[] = {
    "wins",         "losses",      "overall",  "bestwin",   "zerohits", "bonuswins",
    "bonuscredits", "bonuslosses", "bonus4",   "bonus8",    "ball2",    "ball3",
    "ball4",        "ball5",       "ball6",    "ball7",     "ball8",    "ball9",
    "ball10",       "ball10games", "ball10h0", "ball10h4",  "ball10h5", "ball10h6",
    "ball10h7",     "ball10h8",    "ball10h9", "ball10h10", "credit"};

class SettlementTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettlementTest, PaysSoundsAndCounts) {
  const SettleCase& c = GetParam();
  GameState s;
  // The Start touch takes the bet before the round is settled, so credit rises by the whole pay,
  // while overall and the total of the spot count move by the pay less the bet. 100 credits of one
  // cent on a bet of 10 add $1.00 to credit and $0.90 to the other two.
  s.credit = Dollars(500);
  s.bestwin = Dollars(1000);  // a win below the best leaves it
  s.numberspicked = c.spots;
  s.hit = c.hits;
  s.bet = c.bet;
  s.egg_multiplier = c.egg_multiplier;
  s.denom2 = CentsFromDollars(c.denom2);
  // Taken after the inputs are set and before settling, so the differences below come from
  // SettleRound alone.
  const GameState before = s;

  const std::optional<SettledRound> settled = SettleRound(s);

  // Has to stop the test on failure, since the lines below dereference the result.
  ASSERT_TRUE(settled);
  // The pay is the table's rate times the bet times the egg bonus. Three hits on five spots pay 2
  // a credit, so a bet of 2 gives 4, and a multiplier of 4 makes it 16.
  EXPECT_EQ(s.paid, c.paid);
  EXPECT_EQ(settled->won, c.paid > 0);
  EXPECT_EQ(settled->spots, c.spots);
  // A jackpot goes by spots and hits, not by the amount: eight of eight and seven of seven both
  // pay 1000, but only the first plays WinJackpot. Other wins go by the credits paid, after the
  // egg bonus: 100 still plays Win, 104 plays WinLong.
  EXPECT_EQ(settled->sound ? SoundName(*settled->sound) : "", c.sound);
  GameState b = before;
  for (const char* name : kStatistics) {
    // A name the case leaves out must not have moved at all. That is how the four-spot case, which
    // wins just its bet back, shows that overall and ball4 stay while wins goes up.
    const double change = c.changes.count(name) ? c.changes.at(name) : 0;
    const StateValue& value = *FindStateValue(name);
    if (value.money != nullptr) {
      // Money changes by exact cents.
      EXPECT_EQ(value.money(s) - value.money(b), CentsFromDollars(change)) << name;
    } else {
      EXPECT_EQ(value.read(s) - value.read(b), change) << name;
    }
  }
  // A win with no cracked egg raises the multiplier from 0 to 1, the factor that leaves a pay as
  // it is. A loss leaves it at 0.
  EXPECT_EQ(s.egg_multiplier, c.paid > 0 && c.egg_multiplier < 1 ? 1 : c.egg_multiplier);
}

// With ten spots ball10games counts each round, but the counters by hits exist only for 0 and for
// 4 to 10, so three hits add to none. A multiplier of 4 or 8 counts in bonus4 or bonus8 only on a
// win, and bonuscredits then takes the whole pay; a loss adds to bonuslosses instead. In the last
// case 1000 x 10 x 8 = 80000 credits of a dollar beat the best win of $1000, which therefore grows
// by 79000.
INSTANTIATE_TEST_SUITE_P(
    PayTable, SettlementTest,
    ::testing::Values(
        SettleCase{"TwoOfTwoBetTenPaysOneHundredWithWin",
                   2,
                   2,
                   10,
                   0,
                   0.01,
                   100,
                   "Win",
                   {{"wins", 1}, {"overall", 0.9}, {"ball2", 0.9}, {"credit", 1}}},
        SettleCase{"ThreeOfThreeBetSevenPaysWinLong",
                   3,
                   3,
                   7,
                   0,
                   0.01,
                   112,
                   "WinLong",
                   {{"wins", 1}, {"overall", 1.05}, {"ball3", 1.05}, {"credit", 1.12}}},
        SettleCase{"FourSpotsTwoHitsPaysTheBetBack",
                   4,
                   2,
                   3,
                   0,
                   0.01,
                   3,
                   "Win",
                   {{"wins", 1}, {"credit", 0.03}}},
        SettleCase{"SixSpotsTwoHitsLoses",
                   6,
                   2,
                   1,
                   0,
                   0.01,
                   0,
                   "",
                   {{"losses", 1}, {"overall", -0.01}, {"ball6", -0.01}}},
        SettleCase{"SevenOfSevenPaysAThousandWithWinLong",
                   7,
                   7,
                   1,
                   0,
                   0.01,
                   1000,
                   "WinLong",
                   {{"wins", 1}, {"overall", 9.99}, {"ball7", 9.99}, {"credit", 10}}},
        SettleCase{"EightSpotsSevenHitsIsNoJackpot",
                   8,
                   7,
                   1,
                   0,
                   0.01,
                   200,
                   "WinLong",
                   {{"wins", 1}, {"overall", 1.99}, {"ball8", 1.99}, {"credit", 2}}},
        SettleCase{"EightOfEightIsAJackpot",
                   8,
                   8,
                   1,
                   0,
                   0.01,
                   1000,
                   "WinJackpot",
                   {{"wins", 1}, {"overall", 9.99}, {"ball8", 9.99}, {"credit", 10}}},
        SettleCase{"NineOfNineIsAJackpot",
                   9,
                   9,
                   1,
                   0,
                   0.01,
                   1000,
                   "WinJackpot",
                   {{"wins", 1}, {"overall", 9.99}, {"ball9", 9.99}, {"credit", 10}}},
        SettleCase{"TenSpotsNineHitsPlaysJackpot",
                   10,
                   9,
                   1,
                   0,
                   0.01,
                   500,
                   "WinJackpot",
                   {{"wins", 1},
                    {"overall", 4.99},
                    {"ball10", 4.99},
                    {"credit", 5},
                    {"ball10h9", 1},
                    {"ball10games", 1}}},
        SettleCase{"TenSpotsFourHitsCountsItsHitStatistic",
                   10,
                   4,
                   2,
                   0,
                   0.01,
                   2,
                   "Win",
                   {{"wins", 1}, {"credit", 0.02}, {"ball10h4", 1}, {"ball10games", 1}}},
        SettleCase{"TenSpotsThreeHitsLosesWithoutAHitStatistic",
                   10,
                   3,
                   1,
                   0,
                   0.01,
                   0,
                   "",
                   {{"losses", 1}, {"overall", -0.01}, {"ball10", -0.01}, {"ball10games", 1}}},
        SettleCase{"TenSpotsNoHitCountsZeroHits",
                   10,
                   0,
                   1,
                   0,
                   0.01,
                   0,
                   "",
                   {{"losses", 1},
                    {"overall", -0.01},
                    {"ball10", -0.01},
                    {"ball10games", 1},
                    {"zerohits", 1},
                    {"ball10h0", 1}}},
        SettleCase{"OneCrackedEggDoesNotMultiply",
                   5,
                   3,
                   2,
                   1,
                   0.01,
                   4,
                   "Win",
                   {{"wins", 1}, {"overall", 0.02}, {"ball5", 0.02}, {"credit", 0.04}}},
        SettleCase{"TwoCrackedEggsMultiplyByFour",
                   5,
                   3,
                   2,
                   4,
                   0.01,
                   16,
                   "Win",
                   {{"wins", 1},
                    {"overall", 0.14},
                    {"ball5", 0.14},
                    {"credit", 0.16},
                    {"bonus4", 1},
                    {"bonuswins", 1},
                    {"bonuscredits", 0.16}}},
        SettleCase{"ThreeCrackedEggsMultiplyByEightAndSoundByCredits",
                   5,
                   4,
                   1,
                   8,
                   0.01,
                   104,
                   "WinLong",
                   {{"wins", 1},
                    {"overall", 1.03},
                    {"ball5", 1.03},
                    {"credit", 1.04},
                    {"bonus8", 1},
                    {"bonuswins", 1},
                    {"bonuscredits", 1.04}}},
        SettleCase{"ThreeCrackedEggsOnALossCountABonusLoss",
                   5,
                   1,
                   1,
                   8,
                   0.01,
                   0,
                   "",
                   {{"losses", 1}, {"overall", -0.01}, {"ball5", -0.01}, {"bonuslosses", 1}}},
        SettleCase{"NoHitOnTwoSpotsIsAZeroHitLoss",
                   2,
                   0,
                   1,
                   0,
                   0.01,
                   0,
                   "",
                   {{"losses", 1}, {"overall", -0.01}, {"ball2", -0.01}, {"zerohits", 1}}},
        SettleCase{"QuarterDenominationPaysDollars",
                   2,
                   2,
                   1,
                   0,
                   0.25,
                   10,
                   "Win",
                   {{"wins", 1}, {"overall", 2.25}, {"ball2", 2.25}, {"credit", 2.5}}},
        SettleCase{"AWinAboveTheBestWinBecomesIt",
                   10,
                   10,
                   10,
                   8,
                   1,
                   80000,
                   "WinJackpot",
                   {{"wins", 1},
                    {"overall", 79990},
                    {"ball10", 79990},
                    {"credit", 80000},
                    {"ball10h10", 1},
                    {"ball10games", 1},
                    {"bestwin", 79000},
                    {"bonus8", 1},
                    {"bonuswins", 1},
                    {"bonuscredits", 80000}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The result is empty and the round counts neither as a win nor as a loss. The hit, bet and
// denomination hold ordinary values, so the spot count is the only reason to refuse.
TEST(SettlementOutsideTheTableTest, ASpotCountOutsideTwoToTenSettlesNothing) {
  for (int spots : {0, 1, 11}) {
    GameState s;
    s.numberspicked = spots;
    s.hit = 1;
    s.bet = 1;
    s.denom2 = Dollars(1);
    EXPECT_FALSE(SettleRound(s)) << spots;
    EXPECT_EQ(s.wins + s.losses, 0) << spots;
  }
}

// Values no round gives, set by hand mid-round, settle without an overflowing conversion (the asan
// preset checks float-cast-overflow): a hit count beyond the board loses, and a bet beyond any
// balance takes the most an amount may hold.
TEST(SettlementOutsideTheTableTest, HugeValuesSettleWithinTheMostMoney) {
  GameState s;
  s.numberspicked = 10;
  // As keno-sim's set gives them: each held to the most its type holds.
  for (const char* name : {"hit", "bet", "egg1"}) ASSERT_TRUE(WriteVariable(s, name, 1e308));
  s.denom2 = Dollars(1);
  ASSERT_TRUE(SettleRound(s));
  EXPECT_EQ(s.losses, 1);
  EXPECT_EQ(s.paid, 0);
  // The loss is compared with BetCost, not with a number, because the cost of such a bet is itself
  // held to a limit. The total for ten spots has to move by the same amount.
  EXPECT_EQ(s.overall, -BetCost(s));
  EXPECT_EQ(s.ball[10], -BetCost(s));
  // The same state is settled again, now as ten of ten with the huge bet and multiplier still in
  // place. The pay has to stop at kMostMoney, and adding it to the credit must not go past that
  // either.
  s.hit = 10;
  ASSERT_TRUE(SettleRound(s));
  EXPECT_EQ(s.wins, 1);
  EXPECT_EQ(s.credit, kMostMoney);
  EXPECT_EQ(s.bestwin, kMostMoney);
}

}  // namespace
}  // namespace keno
