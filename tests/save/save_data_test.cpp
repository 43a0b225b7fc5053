#include "save/save_data.h"

#include <gtest/gtest.h>

#include "rules/settlement.h"
#include "rules/state_names.h"
#include "save/write_points.h"
#include "support/game_harness.h"

namespace keno {
namespace {

TEST(LoadSaveDataTest, NoFileIsAFirstLaunch) {
  testing::GameHarness h;
  h.Launch();
  const GameState& s = h.state();
  EXPECT_EQ(s.credit, 500);
  for (double pref : {s.denom, s.music, s.theme, s.speedpick, s.showcredits}) EXPECT_EQ(pref, 1);
  EXPECT_EQ(s.firstlaunch, 1);
  EXPECT_EQ(s.wins + s.losses + s.overall + s.bestwin + s.ball10h10, 0);
  // Five repairs and the grant, one write each.
  EXPECT_EQ(h.runtime().storage().writes_attempted(), 6);
  EXPECT_EQ(h.SaveText(),
            "[prefs]\ndenom = 1\nmusic = 1\ntheme = 1\nspeedpick = 1\nshowcredits = 1\n"
            "firstlaunch = 1\n\n\n[fakemoney]\ncredit = 500\n");
}

TEST(LoadSaveDataTest, ASecondLaunchWritesNothingAndKeepsTheCredit) {
  const std::string file =
      "[prefs]\ndenom = 25\nmusic = 1\ntheme = 2\nspeedpick = 3\nshowcredits = 2\n"
      "firstlaunch = 1\n\n[fakemoney]\ncredit = 123.45\nwins = 7\nbonuses = 3\n\n\n"
      "[stats]\nball10h9 = 2\nball10bonusmoney = 4\n";
  testing::GameHarness h(1, file);
  h.Launch();
  const GameState& s = h.state();
  EXPECT_EQ(h.runtime().storage().writes_attempted(), 0);
  EXPECT_EQ(h.SaveText(), file);
  EXPECT_EQ(s.credit, 123.45);
  EXPECT_EQ(s.denom, 25);
  EXPECT_EQ(s.theme, 2);
  EXPECT_EQ(s.speedpick, 3);
  EXPECT_EQ(s.showcredits, 2);
  EXPECT_EQ(s.wins, 7);
  EXPECT_EQ(s.bonuses, 3);
  EXPECT_EQ(s.ball10h9, 2);
  EXPECT_EQ(s.ball10bonusmoney, 4);
  EXPECT_EQ(s.firstlaunch, 2) << "counted up in memory only";
}

TEST(LoadSaveDataTest, EveryKeyIsReadIntoItsVariable) {
  std::string file = "[prefs]\nfirstlaunch = 1\n";
  std::string section = "prefs";
  double value = 1;
  for (const SaveKey& key : SaveFileKeys()) {
    if (key.key == "firstlaunch") continue;
    if (key.section != section) file += "[" + std::string(key.section) + "]\n";
    section = key.section;
    value += 1;
    file += std::string(key.key) + " = " + rt::FormatNumber(value) + "\n";
  }
  testing::GameHarness h(1, file);
  h.Launch();
  value = 1;
  for (const SaveKey& key : SaveFileKeys()) {
    if (key.key == "firstlaunch") continue;
    value += 1;
    // denom 2 is a denomination, speedpick 5 and showcredits 6 are repaired.
    const double expected = key.key == "speedpick" || key.key == "showcredits" ? 1 : value;
    EXPECT_EQ(*FindVariable(h.state(), key.key), expected) << key.key;
  }
  EXPECT_EQ(SaveFileKeys().size(), 39u);
}

struct RepairCase {
  const char* name;
  const char* prefs;  // lines of [prefs] besides firstlaunch
  double denom, speedpick, showcredits;
  int writes;
};

void PrintTo(const RepairCase& c, std::ostream* os) {
  *os << c.name;
}

class RepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairTest, PreferencesOutOfTheirDomainBecomeOneAndAreWrittenBack) {
  const RepairCase& c = GetParam();
  testing::GameHarness h(1, std::string("[prefs]\nfirstlaunch = 1\nmusic = 1\ntheme = 1\n") +
                                c.prefs + "[fakemoney]\ncredit = 77\n");
  h.Launch();
  EXPECT_EQ(h.state().denom, c.denom);
  EXPECT_EQ(h.state().speedpick, c.speedpick);
  EXPECT_EQ(h.state().showcredits, c.showcredits);
  EXPECT_EQ(h.state().credit, 77);
  EXPECT_EQ(h.runtime().storage().writes_attempted(), c.writes);
  // What was repaired stands in the file.
  testing::GameHarness again(1, h.SaveText());
  again.Launch();
  EXPECT_EQ(again.runtime().storage().writes_attempted(), 0);
  EXPECT_EQ(again.state().denom, c.denom);
}

INSTANTIATE_TEST_SUITE_P(
    Load, RepairTest,
    ::testing::Values(
        RepairCase{"AllInRange", "denom = 25\nspeedpick = 2\nshowcredits = 2\n", 25, 2, 2, 0},
        RepairCase{"DenomZero", "denom = 0\nspeedpick = 2\nshowcredits = 2\n", 1, 2, 2, 1},
        RepairCase{"DenomNotADenomination", "denom = 3\nspeedpick = 3\nshowcredits = 1\n", 1, 3, 1,
                   1},
        RepairCase{"DenomNegative", "denom = -25\nspeedpick = 3\nshowcredits = 1\n", 1, 3, 1, 1},
        RepairCase{"SpeedAboveThree", "denom = 5\nspeedpick = 4\nshowcredits = 1\n", 5, 1, 1, 1},
        RepairCase{"SpeedBetweenSteps", "denom = 5\nspeedpick = 1.5\nshowcredits = 1\n", 5, 1, 1,
                   1},
        RepairCase{"ShowCreditsThree", "denom = 5\nspeedpick = 1\nshowcredits = 3\n", 5, 1, 1, 1},
        RepairCase{"TextIsAbsent", "denom = abc\nspeedpick = nan\nshowcredits = inf\n", 1, 1, 1, 3},
        RepairCase{"AllMissing", "", 1, 1, 1, 3}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(LoadSaveDataTest, CreditWithoutALaunchMarkerIsAFirstLaunch) {
  testing::GameHarness h(1,
                         "[prefs]\ndenom = 1\nmusic = 1\ntheme = 1\nspeedpick = 1\n"
                         "showcredits = 1\n[fakemoney]\ncredit = 12\n");
  h.Launch();
  EXPECT_EQ(h.state().credit, 500);
  EXPECT_EQ(h.runtime().storage().writes_attempted(), 1);
  EXPECT_NE(h.SaveText().find("firstlaunch = 1"), std::string::npos);
  EXPECT_NE(h.SaveText().find("credit = 500"), std::string::npos);
}

// Every write point, run on an empty file, writes exactly its keys in its order.
struct WritePointCase {
  const char* name;
  void (*write)(Game&);
  const char* text;
};

void PrintTo(const WritePointCase& c, std::ostream* os) {
  *os << c.name;
}

class WritePointTest : public ::testing::TestWithParam<WritePointCase> {};

TEST_P(WritePointTest, WritesItsKeysInOrder) {
  const WritePointCase& c = GetParam();
  testing::GameHarness h;  // never launched: the load wrote nothing
  for (std::string_view name : ScalarNames()) *FindVariable(h.state(), name) = 3;
  h.state().credit = 41.5;
  c.write(h.game());
  EXPECT_EQ(h.SaveText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WritePointTest,
    ::testing::Values(
        WritePointCase{"StartTouch", SaveCreditAfterStart, "[fakemoney]\ncredit = 41.5\n"},
        WritePointCase{"Denomination", SaveDenom, "[prefs]\ndenom = 3\n"},
        WritePointCase{"DrawSpeed", SaveSpeedpick, "[prefs]\nspeedpick = 3\n"},
        WritePointCase{"CreditDisplay", SaveShowcredits, "[prefs]\nshowcredits = 3\n"},
        WritePointCase{"WonFiveSpots", [](Game& g) { SaveWonRound(g, 5); },
                       "[fakemoney]\ncredit = 41.5\nwins = 3\nbestwin = 3\noverall = 3\n"
                       "bonuscredits = 3\nbonuswins = 3\nbonus4 = 3\nbonus8 = 3\n\n\n"
                       "[stats]\nball5 = 3\n"},
        WritePointCase{"WonTenSpots", [](Game& g) { SaveWonRound(g, 10); },
                       "[fakemoney]\ncredit = 41.5\nwins = 3\nbestwin = 3\noverall = 3\n"
                       "bonuscredits = 3\nbonuswins = 3\nbonus4 = 3\nbonus8 = 3\n\n\n"
                       "[stats]\nball10 = 3\nball10games = 3\nball10h4 = 3\nball10h5 = 3\n"
                       "ball10h6 = 3\nball10h7 = 3\nball10h8 = 3\nball10h9 = 3\n"
                       "ball10h10 = 3\n"},
        WritePointCase{"LostTwoSpots", [](Game& g) { SaveLostRound(g, 2); },
                       "[fakemoney]\nlosses = 3\noverall = 3\nzerohits = 3\nbonuslosses = 3\n\n\n"
                       "[stats]\nball2 = 3\n"},
        WritePointCase{"LostTenSpots", [](Game& g) { SaveLostRound(g, 10); },
                       "[fakemoney]\nlosses = 3\noverall = 3\nzerohits = 3\nbonuslosses = 3\n\n\n"
                       "[stats]\nball10 = 3\nball10h0 = 3\nball10games = 3\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WritePointTest, SettlementWritesOnceAndAFreshFileGainsTheBonusKeysAtZero) {
  testing::GameHarness h;
  h.Launch();
  GameState& s = h.state();
  s.numberspicked = 3, s.hit = 2, s.bet = 1, s.denom2 = 0.01;
  const int writes = h.runtime().storage().writes_attempted();
  SettleRound(h.game());
  EXPECT_EQ(h.runtime().storage().writes_attempted(), writes + 1);
  const std::string text = h.SaveText();
  EXPECT_NE(text.find("[stats]\nball3 = " + rt::FormatNumber(s.ball3) + "\n"), std::string::npos);
  EXPECT_NE(text.find("bonus4 = 0\n"), std::string::npos);
  EXPECT_NE(text.find("bonus8 = 0\n"), std::string::npos);
  EXPECT_NE(text.find("credit = " + rt::FormatNumber(s.credit) + "\n"), std::string::npos);
}

}  // namespace
}  // namespace keno
