/*
 * Pins the rules around a round: how fast balls are drawn, what entering the game screen resets,
 * what a Start touch does to the money, and how text names reach the state's fields. The tests
 * fill a fresh GameState by hand, call one rule on it and compare fields, so none leans on
 * another. The name tests write through a name, read back through it and look at some fields
 * directly.
 */
#include "rules/game_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "rules/state_names.h"

namespace keno {
namespace {

// At 60 frames a second 36 frames last 0.6 s, 24 last 0.4 s and 12 last 0.2 s.
TEST(DrawIntervalTest, SixTenthsFourTenthsTwoTenthsOfASecond) {
  EXPECT_EQ(DrawIntervalFrames(1), 36);
  EXPECT_EQ(DrawIntervalFrames(2), 24);
  EXPECT_EQ(DrawIntervalFrames(3), 12);
}

// A speed from a file changed by hand: only the settings the button cycles through are speeds,
// and anything else draws at the slowest.
TEST(DrawIntervalTest, ASettingThatIsNoSpeedDrawsAtTheSlowest) {
  // 2.5 lies between two speeds, so a check of the range alone would let it through, and 1e300
  // fits no integer type, so it has to be refused before it is converted.
  for (const double setting : {0.0, -1.0, 2.5, 4.0, 1e300}) {
    EXPECT_FALSE(IsDrawSpeed(setting)) << setting;
    EXPECT_EQ(DrawIntervalFrames(setting), 36) << setting;
  }
  EXPECT_TRUE(IsDrawSpeed(kDrawSpeeds));
}

TEST(EntryResetTest, DerivesCreditsFromTheDenominationOnEntry) {
  struct Case {
    double credit;
    int denom;
    double credits;
  };
  // The credit in cents is divided by the denomination and rounded to the nearest credit: 99 / 25
  // = 3.96 gives 4, and the half in 53950 / 100 = 539.5 goes up to 540.
  for (const Case& c : {Case{50, 25, 200}, Case{0.99, 25, 4}, Case{539.5, 100, 540},
                        Case{500, 1, 50000}, Case{12.34, 2, 617}}) {
    GameState s;
    s.credit = CentsFromDollars(c.credit);
    s.denom = c.denom;
    ResetOnGameScreenEntry(s);
    EXPECT_EQ(s.credits, c.credits) << c.credit << " at " << c.denom;
  }
}

TEST(EntryResetTest, ClearsBoardDrawListAndRoundButKeepsWhatOutlivesAVisit) {
  GameState s;
  // The fields start away from their cleared values, so a field the reset skips would show.
  s.n.fill(cell::kHit);
  s.z.fill(7);
  s.hitball.fill(true);
  s.e.fill(true);
  s.ispicking = s.runthru = s.refused = s.leftside = true;
  s.numberspicked = s.shuffleup = s.eggs = s.e1 = s.e2 = s.falldown = s.egg_multiplier =
      s.draw_slot = 1;
  s.session = Dollars(1);
  s.hit = 3, s.paid = 9, s.bet = 4, s.gameover = true, s.colorchange = true, s.spincount = 5;
  ResetOnGameScreenEntry(s);
  for (size_t k = 1; k <= kNumbers; ++k) {
    ASSERT_EQ(s.n[k], cell::kUnmarked);
    ASSERT_EQ(s.hitball[k], 0);
    ASSERT_EQ(s.e[k], 0);
  }
  for (size_t i = 1; i <= kDrawSlots; ++i) ASSERT_EQ(s.z[i], 0);
  for (bool flag : {s.ispicking, s.runthru, s.refused, s.leftside}) EXPECT_FALSE(flag);
  for (int v : {s.numberspicked, s.shuffleup, s.eggs, s.e1, s.e2, s.falldown, s.egg_multiplier,
                s.draw_slot}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(s.session, Cents());
  // The leave-screen reset clears these, not the entry.
  EXPECT_EQ(s.hit, 3);
  EXPECT_EQ(s.paid, 9);
  EXPECT_EQ(s.bet, 4);
  EXPECT_EQ(s.colorchange, 1);
  EXPECT_EQ(s.spincount, 5);
}

// A Start touch from `credit` cents with `bet` credits of `denom` cents: the top-up, if any, comes
// before the debit, and the credit is compared with $50 before the bet is taken.
struct StartMoneyCase {
  const char* name;
  std::int64_t credit;
  int denom;
  int bet;
  std::int64_t credit_after;
  std::int64_t credits_after;
};

class StartMoneyTest : public ::testing::TestWithParam<StartMoneyCase> {};

TEST_P(StartMoneyTest, TopsUpBelowFiftyDollarsThenTakesTheBet) {
  const StartMoneyCase& c = GetParam();
  GameState s;
  s.credit = Cents::Count(c.credit);
  // Only denom2 is set, not denom, so the cost and the new count of credits must both come from
  // it.
  s.denom2 = Cents::Count(c.denom);
  s.bet = c.bet;
  // Both totals start above zero to tell adding from overwriting. They grow by the cost of the bet
  // alone; a top-up counts in neither.
  s.session = Dollars(3);
  s.sessionwagered = Cents::Count(1234);
  TakeStartMoney(s);
  const Cents cost = Cents::Count(c.denom) * c.bet;
  EXPECT_EQ(s.credit, Cents::Count(c.credit_after));
  EXPECT_EQ(s.credits, c.credits_after);
  EXPECT_EQ(s.session, Dollars(3) + cost);
  EXPECT_EQ(s.sessionwagered, Cents::Count(1234) + cost);
}

// 4999 is below 5000, so 50000 is added first: 54999 less 3 x 25 leaves 54924, and 54924 / 25 =
// 2196.96 counts as 2197 credits. 5030 is not below 5000 when it is compared, so it gets no top-up
// although the bet of 35 takes it to 4995.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartMoneyTest,
    ::testing::Values(StartMoneyCase{"OneCentTopsUpThenTenDollarsGo", 1, 100, 10, 49001, 490},
                      StartMoneyCase{"OneCentTopsUpThenTwoFiftyGo", 1, 50, 5, 49751, 995},
                      StartMoneyCase{"ACentShortOfFiftyTopsUp", 4999, 25, 3, 54924, 2197},
                      StartMoneyCase{"ACentShortOfFiftyRecountsHalvesUp", 4999, 2, 10, 54979,
                                     27490},
                      StartMoneyCase{"FiftyExactlyIsNotToppedUp", 5000, 100, 10, 4000, 40},
                      StartMoneyCase{"FiftyThirtyFallsBelowFiftyUntopped", 5030, 5, 7, 4995, 999},
                      StartMoneyCase{"FiveHundredLosesOneCent", 50000, 1, 1, 49999, 49999},
                      StartMoneyCase{"FiveHundredLosesTenDollars", 50000, 100, 10, 49000, 490}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(StateNamesTest, EveryScalarAndArrayItemResolvesToItsOwnVariable) {
  GameState s;
  // 1 is a value of every type: flag, count, choice, cell state and money.
  for (std::string_view name : ScalarNames()) {
    ASSERT_TRUE(WriteVariable(s, name, 1)) << name;
    EXPECT_EQ(ReadVariable(s, name), 1) << name;
  }
  // A round trip through one name cannot show which field it reached, so fields are read directly
  // here. For money the 1 means a dollar, not a cent.
  EXPECT_EQ(s.credit, Dollars(1));
  EXPECT_EQ(s.ball10h[10], 1);
  EXPECT_EQ(s.egg_multiplier, 1) << "egg1";
  EXPECT_EQ(s.draw_slot, 1) << "marked";
  EXPECT_TRUE(s.refused) << "same";
  EXPECT_EQ(s.ball10bonusmoney, 1);
  EXPECT_EQ(ScalarNames().size(), 68u);

  // Each item takes a value of its own type.
  ASSERT_TRUE(WriteVariable(s, "n[1]", 2));
  EXPECT_EQ(s.n[1], cell::kHit);
  ASSERT_TRUE(WriteVariable(s, "n[80]", 3));
  EXPECT_EQ(s.n[80], cell::kDrawn);
  ASSERT_TRUE(WriteVariable(s, "z[20]", 64));
  EXPECT_EQ(s.z[20], 64);
  ASSERT_TRUE(WriteVariable(s, "z[1]", 5));
  EXPECT_EQ(s.z[1], 5);
  ASSERT_TRUE(WriteVariable(s, "hitball[17]", 1));
  EXPECT_TRUE(s.hitball[17]);
  ASSERT_TRUE(WriteVariable(s, "e[3]", 1));
  EXPECT_TRUE(s.e[3]);
  EXPECT_EQ(ReadVariable(s, "n[80]"), 3);
  EXPECT_EQ(ReadVariable(s, "hitball[16]"), 0);
  // An index must be a whole number inside its array, closed by a bracket and preceded by the
  // array's name, and names match by case. Reading and writing must refuse the same names.
  for (const char* bad : {"n[0]", "n[81]", "z[21]", "n[]", "n[x]", "n[5", "[5]", "credits2",
                          "Credit", "", "n[-1]", "e[1.5]"}) {
    EXPECT_FALSE(ReadVariable(s, bad)) << bad;
    EXPECT_FALSE(WriteVariable(s, bad, 1)) << bad;
  }
}

// The save file's 39 keys, each in one of its three sections and under one name only.
// A script's number takes the type of the value it sets.
TEST(StateNamesTest, ANumberSetTakesTheTypeOfItsValue) {
  GameState s;
  // A flag turns any nonzero number into 1, a count drops its fraction toward zero (-2.5 gives
  // -2), and a cell state is held to 0..3. 1e300 is held to the largest double below 2^63, since
  // 2^63 itself would overflow a signed 64-bit count. Money keeps its cents.
  const struct {
    const char* name;
    double set;
    double reads;
  } cases[] = {{"ispicking", 5, 1}, {"ispicking", 0, 0},    {"bet", 2.75, 2},
               {"n[4]", 9, 3},      {"n[4]", -1, 0},        {"wins", 1e300, 9.2233720368547748e18},
               {"hit", -2.5, -2},   {"credit", 41.5, 41.5}, {"egg1", 8, 8}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteVariable(s, c.name, c.set)) << c.name;
    EXPECT_EQ(ReadVariable(s, c.name), c.reads) << c.name << " set to " << c.set;
  }
}

TEST(StateNamesTest, ThePersistedValuesAreTheSaveFilesKeys) {
  std::set<std::string_view> names;
  for (const StateValue& value : StateValues()) {
    EXPECT_TRUE(names.insert(value.name).second) << value.name << " twice";
  }
  ASSERT_EQ(PersistedValues().size(), 41u);
  for (const StateValue& value : PersistedValues()) {
    EXPECT_TRUE(value.section == "prefs" || value.section == "fakemoney" ||
                value.section == "stats")
        << value.name;
    // Compared by address: the lookups by name and by key must both lead to the table's own entry,
    // not to an equal one.
    EXPECT_EQ(FindStateValue(value.name), &value);
    EXPECT_EQ(&SavedValue(value.key), &value) << value.name;
  }
  EXPECT_EQ(SavedValue(SaveKey::kMute).name, "mute");
  EXPECT_EQ(SavedValue(SaveKey::kMute).section, "prefs");
  EXPECT_EQ(SavedValue(SaveKey::kCalm).name, "calm");
  EXPECT_EQ(SavedValue(SaveKey::kCalm).section, "prefs");
  EXPECT_EQ(FindStateValue("credit")->section, "fakemoney");
  EXPECT_EQ(FindStateValue("ball10h10")->section, "stats");
  // The credits are not saved because entering the game screen derives them from credit and denom.
  EXPECT_FALSE(FindStateValue("credits")->persisted());
}

}  // namespace
}  // namespace keno
