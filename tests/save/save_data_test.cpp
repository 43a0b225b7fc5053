/*
 * Loads settings and money from a save file's text and checks three things together: the state
 * that results, how many writes were tried and the text left behind. Each test gives SaveFolder
 * the file to start from, or nothing for no file, calls Load to fill state(), and then compares
 * storage() and SaveText(). The write count matters because a load may write only to repair a
 * preference, clamp money or grant the starting credit. The later tests run write points on a
 * prepared state, where the text shows which keys were written and in what order. Some feed that
 * text to a second SaveFolder to prove that the next load accepts it.
 */
#include "save/save_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "rules/settlement.h"
#include "rules/state_names.h"
#include "save/write_points.h"
#include "support/save_folder.h"

namespace keno {
namespace {

TEST(LoadSaveDataTest, NoFileIsAFirstLaunch) {
  testing::SaveFolder h;
  h.Load();
  const GameState& s = h.state();
  EXPECT_EQ(s.credit, Dollars(500));
  for (int pref : {s.denom, s.music, s.theme, s.speedpick, s.showcredits}) EXPECT_EQ(pref, 1);
  EXPECT_EQ(s.firstlaunch, 1);
  EXPECT_EQ(s.wins + s.losses + s.ball10h[10], 0);
  EXPECT_EQ(s.overall + s.bestwin, Cents());
  // Five repairs and the grant, one write each.
  EXPECT_EQ(h.storage().writes_attempted(), 6);
  // Seven keys come from six writes: each preference is written alone as it is repaired, and the
  // grant puts firstlaunch and credit down together. The text thus also fixes the order in which
  // new keys and sections are added.
  EXPECT_EQ(h.SaveText(),
            "[prefs]\ndenom = 1\nmusic = 1\ntheme = 1\nspeedpick = 1\nshowcredits = 1\n"
            "firstlaunch = 1\n\n\n[fakemoney]\ncredit = 500\n");
}

TEST(LoadSaveDataTest, ASecondLaunchWritesNothingAndKeepsTheCredit) {
  // Every preference is in its domain and firstlaunch is present, so neither a repair nor the
  // grant has a reason to write. The uneven blank lines are deliberate, as the comparison of the
  // whole text shows that a quiet load does not tidy the file.
  const std::string file =
      "[prefs]\ndenom = 25\nmusic = 1\ntheme = 2\nspeedpick = 3\nshowcredits = 2\n"
      "firstlaunch = 1\n\n[fakemoney]\ncredit = 123.45\nwins = 7\nbonuses = 3\n\n\n"
      "[stats]\nball10h9 = 2\nball10bonusmoney = 4\n";
  testing::SaveFolder h(file);
  h.Load();
  const GameState& s = h.state();
  EXPECT_EQ(h.storage().writes_attempted(), 0);
  EXPECT_EQ(h.SaveText(), file);
  EXPECT_EQ(s.credit, Cents::Count(12345));
  EXPECT_EQ(s.denom, 25);
  EXPECT_EQ(s.theme, 2);
  EXPECT_EQ(s.speedpick, 3);
  EXPECT_EQ(s.showcredits, 2);
  EXPECT_EQ(s.wins, 7);
  EXPECT_EQ(s.bonuses, 3);
  EXPECT_EQ(s.ball10h[9], 2);
  EXPECT_EQ(s.ball10bonusmoney, 4);
  EXPECT_EQ(s.firstlaunch, 2) << "counted up in memory only";
}

TEST(LoadSaveDataTest, EveryKeyIsReadIntoItsVariable) {
  // The marker is written by hand because without it the load would count as a first launch and
  // put 500 in place of the credit under test.
  std::string file = "[prefs]\nfirstlaunch = 1\n";
  std::string section = "prefs";
  // Raised before each use, so the first key gets 2, the next 3 and so on. As numbers differ from
  // key to key, a value read into the wrong variable shows.
  double value = 1;
  for (const StateValue& key : PersistedValues()) {
    if (key.name == "firstlaunch") continue;
    // A header is written only where the section changes; section starts as "prefs" because that
    // header already stands in the file.
    if (key.section != section) file += "[" + std::string(key.section) + "]\n";
    section = key.section;
    value += 1;
    file += std::string(key.name) + " = " + rt::FormatNumber(value) + "\n";
  }
  testing::SaveFolder h(file);
  h.Load();
  // The second walk must skip and count just as the first did, or the expected numbers no longer
  // match those in the file.
  value = 1;
  for (const StateValue& key : PersistedValues()) {
    if (key.name == "firstlaunch") continue;
    value += 1;
    // denom 2 is a denomination, speedpick 5 and showcredits 6 are repaired; a flag (mute,
    // calm) reads any number but 0 as set.
    const double expected = key.name == "speedpick" || key.name == "showcredits" ||
                                    key.name == "mute" || key.name == "calm"
                                ? 1
                                : value;
    EXPECT_EQ(key.read(h.state()), expected) << key.name;
  }
}

// Money is read to the nearest cent, once; what lies beyond any sane balance is clamped and
// written back at once, and what stands in range waits for the next write point.
struct MoneyLoadCase {
  const char* name;
  const char* key;
  const char* text;  // the value as the file spells it
  // What the state holds after the load, whether or not the file was changed.
  Cents loaded;
  const char* written;  // what the load wrote back, or nullptr for nothing
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; with it a failure shows the row's name rather than the raw bytes of the struct.
void PrintTo(const MoneyLoadCase& c, std::ostream* os) {
  *os << c.name;
}

class MoneyLoadTest : public ::testing::TestWithParam<MoneyLoadCase> {};

TEST_P(MoneyLoadTest, ReadToTheCentAndClampedBeyondAnySaneBalance) {
  const MoneyLoadCase& c = GetParam();
  const std::string file =
      std::string("[prefs]\ndenom = 1\nmusic = 1\ntheme = 1\nspeedpick = 1\n") +
      "showcredits = 1\nfirstlaunch = 1\n\n[fakemoney]\n" + c.key + " = " + c.text + "\n";
  testing::SaveFolder h(file);
  h.Load();
  // The lookup goes by name and its result is used directly, so each row's key must be the name of
  // a money value.
  EXPECT_EQ(FindStateValue(c.key)->money(h.state()), c.loaded);
  if (c.written == nullptr) {
    // Rounding happens in memory only: after loading 495.4700000000652 the state holds 495.47
    // while the file keeps its long spelling.
    EXPECT_EQ(h.storage().writes_attempted(), 0);
    EXPECT_EQ(h.SaveText(), file);
  } else {
    EXPECT_EQ(h.storage().writes_attempted(), 1);
    // The leading newline ties the match to the start of a line, so a longer key that ends in the
    // same letters cannot satisfy it.
    EXPECT_NE(h.SaveText().find("\n" + std::string(c.key) + " = " + c.written + "\n"),
              std::string::npos)
        << h.SaveText();
  }
}

// In cents, 0.125 dollars is 12.5 and becomes 13, while -2.504 is -250.4 and becomes -250. Exactly
// 1000000000000 is still in range and causes no write. 1e17 dollars would be 1e19 cents, more than
// a signed 64-bit integer holds, so the limit has to apply before any conversion to such a count.
// The lower limit depends on the key: a credit of -1e300 becomes 0, but overall may be negative
// and stops at -kMostMoney.
INSTANTIATE_TEST_SUITE_P(
    Load, MoneyLoadTest,
    ::testing::Values(
        MoneyLoadCase{"FloatResidue", "credit", "495.4700000000652", Cents::Count(49547), nullptr},
        MoneyLoadCase{"JustBelowFifty", "credit", "49.99999999995526", Dollars(50), nullptr},
        MoneyLoadCase{"ThirdDecimalRoundsUp", "credit", "49.999", Dollars(50), nullptr},
        MoneyLoadCase{"ThirdDecimalRoundsDown", "overall", "-2.504", Cents::Count(-250), nullptr},
        MoneyLoadCase{"HalfACentAwayFromZero", "bestwin", "0.125", Cents::Count(13), nullptr},
        MoneyLoadCase{"Subnormal", "bonuscredits", "5e-324", Cents(), nullptr},
        MoneyLoadCase{"AtTheMost", "credit", "1000000000000", kMostMoney, nullptr},
        MoneyLoadCase{"HugeCredit", "credit", "1e300", kMostMoney, "1000000000000"},
        MoneyLoadCase{"BeyondACountOfCents", "credit", "1e17", kMostMoney, "1000000000000"},
        MoneyLoadCase{"HugeNegativeCreditReadsAsNone", "credit", "-1e300", Cents(), "0"},
        MoneyLoadCase{"HugeLoss", "overall", "-1e300", -kMostMoney, "-1000000000000"},
        MoneyLoadCase{"HugeBestWin", "bestwin", "9.3e18", kMostMoney, "1000000000000"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SaveKeysTest, MoneyIsWrittenInDollarsWithAtMostTwoDecimals) {
  testing::SaveFolder h;
  // This load leaves valid preferences and the launch marker in the file, so the reloads below are
  // not first launches that would reset the credit to 500.
  h.Load();
  GameState& s = h.state();
  const std::pair<Cents, const char*> cases[] = {
      {Cents::Count(49547), "495.47"},
      {Dollars(500), "500"},
      {Cents::Count(-250), "-2.5"},
      {Cents::Count(5), "0.05"},
      {Cents::Count(-1), "-0.01"},
      {Cents(), "0"},
      {kMostMoney - Cents::Count(1), "999999999999.99"},
  };
  for (const auto& [amount, text] : cases) {
    s.credit = amount;
    SaveCreditAfterStart(h.storage(), h.state(), 0);
    EXPECT_NE(h.SaveText().find("credit = " + std::string(text) + "\n"), std::string::npos)
        << h.SaveText();
    testing::SaveFolder again(h.SaveText());
    again.Load();
    // A negative credit is written as it stands but read as none: -0.01 goes into the file and
    // comes back as 0.
    EXPECT_EQ(again.state().credit, amount < Cents() ? Cents() : amount) << text;
  }
}

struct RepairCase {
  const char* name;
  const char* prefs;  // lines of [prefs] besides firstlaunch
  // The values expected after the load, not those in the file.
  double denom, speedpick, showcredits;
  // One for each preference that had to be repaired.
  int writes;
};

void PrintTo(const RepairCase& c, std::ostream* os) {
  *os << c.name;
}

class RepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairTest, PreferencesOutOfTheirDomainBecomeOneAndAreWrittenBack) {
  const RepairCase& c = GetParam();
  // Music and theme are given valid values so that only the three preferences of the row can add
  // writes. The row's text must be empty or end in a newline, since the next section header
  // follows it directly.
  testing::SaveFolder h(std::string("[prefs]\nfirstlaunch = 1\nmusic = 1\ntheme = 1\n") + c.prefs +
                        "[fakemoney]\ncredit = 77\n");
  h.Load();
  EXPECT_EQ(h.state().denom, c.denom);
  EXPECT_EQ(h.state().speedpick, c.speedpick);
  EXPECT_EQ(h.state().showcredits, c.showcredits);
  EXPECT_EQ(h.state().credit, Dollars(77));
  EXPECT_EQ(h.storage().writes_attempted(), c.writes);
  // What was repaired stands in the file.
  testing::SaveFolder again(h.SaveText());
  again.Load();
  // A second load that tries no write proves the repaired values lie in their domains and that the
  // repair does not repeat at every start.
  EXPECT_EQ(again.storage().writes_attempted(), 0);
  EXPECT_EQ(again.state().denom, c.denom);
}

// A bad value becomes 1, not the nearest valid one: speedpick 4 gives 1 rather than 3, and denom 3
// gives 1 though 5 is a denomination. Text that is no finite number, such as abc, nan or inf,
// counts as missing, so that row needs three writes just like the empty one.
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

// The marker alone decides: the 12 in the file is replaced by the starting 500, and marker and
// credit go out in the same single write.
TEST(LoadSaveDataTest, CreditWithoutALaunchMarkerIsAFirstLaunch) {
  testing::SaveFolder h(
      "[prefs]\ndenom = 1\nmusic = 1\ntheme = 1\nspeedpick = 1\n"
      "showcredits = 1\n[fakemoney]\ncredit = 12\n");
  h.Load();
  EXPECT_EQ(h.state().credit, Dollars(500));
  EXPECT_EQ(h.storage().writes_attempted(), 1);
  EXPECT_NE(h.SaveText().find("firstlaunch = 1"), std::string::npos);
  EXPECT_NE(h.SaveText().find("credit = 500"), std::string::npos);
}

// Every write point, run on an empty file, writes exactly its keys in its order.
struct WritePointCase {
  const char* name;
  // A plain function pointer, so write points that need a further argument are wrapped in lambdas
  // without captures.
  void (*write)(rt::Storage&, const GameState&);
  const char* text;
};

void PrintTo(const WritePointCase& c, std::ostream* os) {
  *os << c.name;
}

class WritePointTest : public ::testing::TestWithParam<WritePointCase> {};

TEST_P(WritePointTest, WritesItsKeysInOrder) {
  const WritePointCase& c = GetParam();
  testing::SaveFolder h;  // never launched: the load wrote nothing
  // Giving every scalar the same 3 lets the expected texts be read at a glance; these rows test
  // which keys are written, not which value belongs to which key.
  for (std::string_view name : ScalarNames()) WriteVariable(h.state(), name, 3);
  // Must follow the loop, which could otherwise overwrite it. The amount also shows money losing
  // its trailing zero, as 41.50 is written 41.5.
  h.state().credit = Cents::Count(4150);
  c.write(h.storage(), h.state());
  // Comparing the whole file catches a key too many as well as one missing or out of place.
  EXPECT_EQ(h.SaveText(), c.text);
}

// The spots passed in choose the statistics: 5 writes only ball5, while 10 adds ball10games and
// the ball10h counts, 4 to 10 for a win and 0 for a loss. A lost round leaves the credit out. The
// time given to the start lands unchanged in the journal.
INSTANTIATE_TEST_SUITE_P(
    Rows, WritePointTest,
    ::testing::Values(
        // The credit, the round's seeds and its journal, in one write.
        WritePointCase{
            "StartTouch",
            [](rt::Storage& f, const GameState& g) { SaveCreditAfterStart(f, g, 1798761600); },
            "[fakemoney]\ncredit = 41.5\n\n\n[seeds]\nround = 0\nnextseed = 0\n"
            "playerseed = 0\n\n\n[journal]\nround = 0\nseed = 0\nplayerseed = 0\n"
            "marks = \nbet = 3\ndenom = 3\ncost = 9\ntime = 1798761600\n"},
        WritePointCase{"Denomination", SaveDenom, "[prefs]\ndenom = 3\n"},
        WritePointCase{"DrawSpeed", SaveSpeedpick, "[prefs]\nspeedpick = 3\n"},
        WritePointCase{"CreditDisplay", SaveShowcredits, "[prefs]\nshowcredits = 3\n"},
        WritePointCase{"WonFiveSpots",
                       [](rt::Storage& f, const GameState& g) { SaveWonRound(f, g, 5); },
                       "[fakemoney]\ncredit = 41.5\nwins = 3\nbestwin = 3\noverall = 3\n"
                       "bonuscredits = 3\nbonuswins = 3\nbonus4 = 3\nbonus8 = 3\n\n\n"
                       "[stats]\nball5 = 3\n"},
        WritePointCase{"WonTenSpots",
                       [](rt::Storage& f, const GameState& g) { SaveWonRound(f, g, 10); },
                       "[fakemoney]\ncredit = 41.5\nwins = 3\nbestwin = 3\noverall = 3\n"
                       "bonuscredits = 3\nbonuswins = 3\nbonus4 = 3\nbonus8 = 3\n\n\n"
                       "[stats]\nball10 = 3\nball10games = 3\nball10h4 = 3\nball10h5 = 3\n"
                       "ball10h6 = 3\nball10h7 = 3\nball10h8 = 3\nball10h9 = 3\n"
                       "ball10h10 = 3\n"},
        WritePointCase{"LostTwoSpots",
                       [](rt::Storage& f, const GameState& g) { SaveLostRound(f, g, 2); },
                       "[fakemoney]\nlosses = 3\noverall = 3\nzerohits = 3\nbonuslosses = 3\n\n\n"
                       "[stats]\nball2 = 3\n"},
        WritePointCase{"LostTenSpots",
                       [](rt::Storage& f, const GameState& g) { SaveLostRound(f, g, 10); },
                       "[fakemoney]\nlosses = 3\noverall = 3\nzerohits = 3\nbonuslosses = 3\n\n\n"
                       "[stats]\nball10 = 3\nball10h0 = 3\nball10games = 3\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WritePointTest, SettlementWritesOnceAndAFreshFileGainsTheBonusKeysAtZero) {
  testing::SaveFolder h;
  h.Load();
  GameState& s = h.state();
  // One credit of one cent is staked on three spots with two hit. No start is run, so the stake is
  // never taken from the credit: it rises by the 3 cents won, to 500.03, while ball3 records 0.02,
  // the win less the stake.
  s.numberspicked = 3, s.hit = 2, s.bet = 1, s.denom2 = Cents::Count(1);
  // Taken after the load, whose own repairs and grant have already been counted.
  const int writes = h.storage().writes_attempted();
  SaveSettledRound(h.storage(), s, SettleRound(s).value());
  EXPECT_EQ(h.storage().writes_attempted(), writes + 1);
  const std::string text = h.SaveText();
  EXPECT_NE(text.find("[stats]\nball3 = 0.02\n"), std::string::npos);
  EXPECT_NE(text.find("bonus4 = 0\n"), std::string::npos);
  EXPECT_NE(text.find("bonus8 = 0\n"), std::string::npos);
  EXPECT_NE(text.find("credit = 500.03\n"), std::string::npos);
}

// The list tests/save/kill_during_play.py checks files against is the loader's own: each key
// once, each one the loader keeps in a large file, the repaired preferences among them.
TEST(SaveFileKeysTest, EachListedKeyIsTheGamesAndListedOnce) {
  std::set<std::pair<std::string, std::string>> listed;
  ForEachSaveFileKey([&](std::string_view section, std::string_view key) {
    EXPECT_TRUE(IsSaveFileKey(section, key)) << section << " " << key;
    // The insertion reports false for a pair already in the set, which is how a key listed twice
    // is caught.
    EXPECT_TRUE(listed.emplace(section, key).second) << section << " " << key << " twice";
  });
  // A sample from four sections; the keys with high numbers show that numbered entries are listed
  // well past the first.
  EXPECT_TRUE(listed.contains({"seeds", "nextseed"}));
  EXPECT_TRUE(listed.contains({"journal", "cost"}));
  EXPECT_TRUE(listed.contains({"history", "r20_drawn20"}));
  EXPECT_TRUE(listed.contains({"spots", "won10"}));
  for (const SaveKey key : RepairedPreferences()) {
    const StateValue& value = SavedValue(key);
    EXPECT_TRUE(listed.contains({std::string(value.section), std::string(value.name)}));
  }
}

}  // namespace
}  // namespace keno
