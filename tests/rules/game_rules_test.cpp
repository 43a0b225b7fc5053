#include "rules/game_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "rules/state_names.h"

namespace keno {
namespace {

TEST(CellPositionTest, CornersOfBothBlocks) {
  struct Case {
    int k;
    double x, y;
  };
  for (const Case& c : {Case{1, 290, 110}, Case{10, 875, 110}, Case{40, 875, 260},
                        Case{41, 290, 335}, Case{55, 550, 385}, Case{80, 875, 485}}) {
    const CellPoint at = CellPosition(c.k);
    EXPECT_EQ(at.x, c.x) << c.k;
    EXPECT_EQ(at.y, c.y) << c.k;
  }
}

TEST(DrawIntervalTest, SixTenthsFourTenthsTwoTenthsOfASecond) {
  EXPECT_EQ(DrawIntervalFrames(1), 36);
  EXPECT_EQ(DrawIntervalFrames(2), 24);
  EXPECT_EQ(DrawIntervalFrames(3), 12);
}

TEST(EntryResetTest, DerivesCreditsFromTheDenominationOnEntry) {
  struct Case {
    double credit, denom, credits;
  };
  for (const Case& c : {Case{50, 25, 200}, Case{0.99, 25, 4}, Case{539.5, 100, 540},
                        Case{500, 1, 50000}, Case{12.34, 2, 617}}) {
    GameState s;
    s.credit = c.credit;
    s.denom = c.denom;
    ResetOnGameScreenEntry(s);
    EXPECT_EQ(s.credits, c.credits) << c.credit << " at " << c.denom;
  }
}

TEST(EntryResetTest, ClearsBoardDrawListAndRoundButKeepsWhatOutlivesAVisit) {
  GameState s;
  s.n.fill(cell::kHit);
  s.z.fill(7);
  s.hitball.fill(1);
  s.e.fill(1);
  for (double* v : {&s.ispicking, &s.numberspicked, &s.session, &s.runthru, &s.same, &s.shuffleup,
                    &s.eggs, &s.e1, &s.e2, &s.leftside, &s.falldown, &s.egg1, &s.marked}) {
    *v = 1;
  }
  s.hit = 3, s.paid = 9, s.bet = 4, s.gameover = 1, s.colorchange = 1, s.spincount = 5;
  ResetOnGameScreenEntry(s);
  for (size_t k = 1; k <= kNumbers; ++k) {
    ASSERT_EQ(s.n[k], cell::kUnmarked);
    ASSERT_EQ(s.hitball[k], 0);
    ASSERT_EQ(s.e[k], 0);
  }
  for (size_t i = 1; i <= kDrawSlots; ++i) ASSERT_EQ(s.z[i], 0);
  for (double v : {s.ispicking, s.numberspicked, s.session, s.runthru, s.same, s.shuffleup, s.eggs,
                   s.e1, s.e2, s.leftside, s.falldown, s.egg1, s.marked}) {
    EXPECT_EQ(v, 0);
  }
  // The leave-screen reset clears these, not the entry.
  EXPECT_EQ(s.hit, 3);
  EXPECT_EQ(s.paid, 9);
  EXPECT_EQ(s.bet, 4);
  EXPECT_EQ(s.colorchange, 1);
  EXPECT_EQ(s.spincount, 5);
}

TEST(StateNamesTest, EveryScalarAndArrayItemResolvesToItsOwnVariable) {
  GameState s;
  for (std::string_view name : ScalarNames()) {
    ASSERT_TRUE(WriteVariable(s, name, 42)) << name;
    EXPECT_EQ(ReadVariable(s, name), 42) << name;
  }
  EXPECT_EQ(s.credit, 42);
  EXPECT_EQ(s.ball10h10, 42);
  EXPECT_EQ(s.ball10bonusmoney, 42);
  EXPECT_EQ(ScalarNames().size(), 66u);

  const struct {
    const char* name;
    const double& item;
  } items[] = {{"n[1]", s.n[1]},
               {"n[80]", s.n[80]},
               {"z[20]", s.z[20]},
               {"z[1]", s.z[1]},
               {"hitball[17]", s.hitball[17]},
               {"e[3]", s.e[3]}};
  double number = 1;
  for (const auto& item : items) {
    ASSERT_TRUE(WriteVariable(s, item.name, ++number)) << item.name;
    EXPECT_EQ(item.item, number) << item.name;
    EXPECT_EQ(ReadVariable(s, item.name), number) << item.name;
  }
  for (const char* bad : {"n[0]", "n[81]", "z[21]", "n[]", "n[x]", "n[5", "[5]", "credits2",
                          "Credit", "", "n[-1]", "e[1.5]"}) {
    EXPECT_FALSE(ReadVariable(s, bad)) << bad;
    EXPECT_FALSE(WriteVariable(s, bad, 1)) << bad;
  }
}

// The save file's 39 keys, each in one of its three sections and under one name only.
TEST(StateNamesTest, ThePersistedValuesAreTheSaveFilesKeys) {
  std::set<std::string_view> names;
  for (const StateValue& value : StateValues()) {
    EXPECT_TRUE(names.insert(value.name).second) << value.name << " twice";
  }
  ASSERT_EQ(PersistedValues().size(), 39u);
  for (const StateValue& value : PersistedValues()) {
    EXPECT_TRUE(value.section == "prefs" || value.section == "fakemoney" ||
                value.section == "stats")
        << value.name;
    EXPECT_EQ(FindStateValue(value.name), &value);
  }
  EXPECT_EQ(FindStateValue("credit")->section, "fakemoney");
  EXPECT_EQ(FindStateValue("ball10h10")->section, "stats");
  EXPECT_FALSE(FindStateValue("credits")->persisted());
}

}  // namespace
}  // namespace keno
