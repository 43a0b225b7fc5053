// keno-sim --verify: rounds played through the game verify from their revealed seeds; a record
// changed in any of its drawn numbers, its seeds or its pay is caught and named; and no file,
// however broken, stops the verifier but with a message.

#include "app/sim/verify.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/history_lines.h"
#include "app/sim/rounds.h"
#include "support/sim_process.h"

namespace keno::sim {
namespace {

using testing::TempFolder;

// Rounds played as keno-sim --rounds plays them, each settled round's line as print history
// writes it, the oldest last.
std::vector<std::string> PlayedLines(long rounds, int spots, std::uint64_t seed) {
  RoundsOptions options;
  options.rounds = rounds;
  options.spots = spots;
  options.bet = 3;
  options.denom = 25;
  options.seed = seed;
  const std::unique_ptr<SimWorld> world = OpenRoundsWorld(options);
  std::vector<std::string> lines;
  // The callback runs once for each round, when history.front() is the round just settled.
  // Collecting the lines here keeps every round, where the history itself may hold fewer: the save
  // of 25 rounds tested below lists only 20.
  PlayRounds(*world, options, [&](const RoundRecord&) {
    lines.push_back(HistoryLine(0, world->game().state().history.front()));
  });
  // The lines were gathered oldest first; a history lists the newest first, as round 1.
  std::reverse(lines.begin(), lines.end());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Each line was written with place 0, so the prefix to cut is always 7 characters. The new
    // place goes in front of the unchanged fields: index 16 becomes "round 17".
    lines[i] = "round " + std::to_string(i + 1) + lines[i].substr(std::string("round 0").size());
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text = "history = " + std::to_string(lines.size()) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct Outcome {
  int status = -1;
  std::string out;
};

Outcome Verify(const std::string& text) {
  std::ostringstream out;
  const int status = VerifyRounds(RoundsOfExport(text), out);
  return {status, out.str()};
}

TEST(VerifyTest, AThousandPlayedRoundsVerify) {
  const std::vector<std::string> lines = PlayedLines(1000, 4, 2027);
  const Outcome outcome = Verify(Joined(lines));
  EXPECT_EQ(outcome.status, 0) << outcome.out.substr(0, 2000);
  EXPECT_NE(outcome.out.find("1000 rounds: 1000 verified, 0 without seeds, 0 not matching"),
            std::string::npos)
      << outcome.out.substr(outcome.out.size() - 300);
  // At least one round must have two cracked eggs and a pay above zero, or the run would not show
  // that raised pays verify. The seed decides this, so a change of seed, spots or number of rounds
  // may lose such a round.
  EXPECT_TRUE(std::regex_search(outcome.out, std::regex("2 eggs cracked, paid [1-9]")))
      << "the rounds include wins raised by the eggs";
}

// One field of a line replaced: `field` (a whole word) is followed by its value.
std::string WithField(const std::string& line, const std::string& field,
                      const std::function<std::string(const std::string&)>& change) {
  // The space before the name keeps "seed" from matching inside "playerseed", and the value runs
  // up to the next space, so a comma list is taken as one value.
  const std::regex pattern(" " + field + " ([^ ]+)");
  std::smatch match;
  // A line without the field comes back unchanged, so a tampering aimed at a missing field fails
  // its test by still verifying.
  if (!std::regex_search(line, match, pattern)) return line;
  return match.prefix().str() + " " + field + " " + change(match[1].str()) + match.suffix().str();
}

std::vector<std::string> Items(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) items.push_back(item);
  return items;
}

std::string List(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

// A number 1..80 that the round's draw does not hold.
std::string Undrawn(const std::string& drawn) {
  const std::vector<std::string> items = Items(drawn);
  // The loop needs no upper limit: a draw holds 20 numbers, so one of 1 to 21 is missing. A draw
  // with 1, 2 and 4 but not 3 gives 3.
  for (int k = 1;; ++k) {
    if (std::find(items.begin(), items.end(), std::to_string(k)) == items.end()) {
      return std::to_string(k);
    }
  }
}

struct Tampering {
  const char* name;
  std::function<std::string(const std::string&)> change;  // of the line of the second round
  const char* named;                                      // what the mismatch line says
};

// Each case puts its change into the middle one of three rounds, so the rounds on both sides show
// that one bad record does not spoil its neighbours.
class TamperedRoundTest : public ::testing::TestWithParam<Tampering> {};

TEST_P(TamperedRoundTest, IsCaughtAndNamed) {
  static const std::vector<std::string> played = PlayedLines(40, 4, 99);
  // A winning round in the second place, so that its pay can be changed.
  std::vector<std::string> lines(played.begin(), played.begin() + 3);
  const auto win = std::find_if(played.begin(), played.end(), [](const std::string& line) {
    return line.find(" paid 0 ") == std::string::npos;
  });
  ASSERT_NE(win, played.end());
  // "round " is 6 characters, so the search for a space starts at the first digit of the place: a
  // line that begins "round 17" is cut from index 8, and the rest follows "round 2".
  lines[1] = "round 2" + win->substr(win->find(' ', 6));
  // The untampered lines must verify first; otherwise a mismatch below could come from moving the
  // win and not from the change.
  ASSERT_EQ(Verify(Joined(lines)).status, 0);
  lines[1] = GetParam().change(lines[1]);
  const Outcome outcome = Verify(Joined(lines));
  EXPECT_EQ(outcome.status, 1);
  std::istringstream out(outcome.out);
  std::vector<std::string> said;
  for (std::string line; std::getline(out, line);) said.push_back(line);
  // Three round lines and one closing line that names the first mismatch. This is an ASSERT
  // because the checks below index said[0] to said[3].
  ASSERT_EQ(said.size(), 4u) << outcome.out;
  EXPECT_NE(said[0].find(": verified:"), std::string::npos) << said[0];
  EXPECT_EQ(said[1].rfind("round 2 (number ", 0), 0u) << said[1];
  EXPECT_NE(said[1].find("DOES NOT MATCH: "), std::string::npos) << said[1];
  EXPECT_NE(said[1].find(GetParam().named), std::string::npos) << said[1];
  EXPECT_NE(said[2].find(": verified:"), std::string::npos) << said[2];
  EXPECT_NE(said[3].find("the first that does not match: round 2 (number "), std::string::npos)
      << said[3];
}

// Works in 64-bit unsigned arithmetic, since a seed can use the full range. A sum past the top
// wraps, so 18446744073709551615 plus 1 gives "0", still a valid seed and a different one.
std::string Plus(const std::string& value, long delta) {
  return std::to_string(std::stoull(value) + static_cast<unsigned long long>(delta));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TamperedRoundTest,
    ::testing::Values(
        Tampering{"ABall",
                  [](const std::string& line) {
                    return WithField(line, "drawn", [](const std::string& drawn) {
                      std::vector<std::string> items = Items(drawn);
                      // Index 9 is ball 10, as the message counts from 1. The replacement is not
                      // in the draw, so the list still holds 20 different numbers in range, and
                      // only a comparison with the draw made from the seeds can tell that it is
                      // false.
                      items[9] = Undrawn(drawn);
                      return List(items);
                    });
                  },
                  "ball 10 is "},
        Tampering{"TwoBallsSwapped",
                  [](const std::string& line) {
                    return WithField(line, "drawn", [](const std::string& drawn) {
                      std::vector<std::string> items = Items(drawn);
                      // The set of numbers stays the same, so this is caught only if the balls are
                      // compared in order. Ball 1 is the first that differs, and so the one named.
                      std::swap(items[0], items[19]);
                      return List(items);
                    });
                  },
                  "ball 1 is "},
        Tampering{"AnEgg",
                  [](const std::string& line) {
                    return WithField(line, "egg", [&line](const std::string& eggs) {
                      std::vector<std::string> items = Items(eggs);
                      items[2] = Undrawn(line.substr(line.find(" drawn ") + 7, 60));
                      return List(items);
                    });
                  },
                  "egg 3 lies on "},
        Tampering{"TheSecretSeed",
                  [](const std::string& line) {
                    // The commitment is left as it was and no longer fits the raised seed, so the
                    // message must name the commitment.
                    return WithField(line, "seed", [](const std::string& v) { return Plus(v, 1); });
                  },
                  "its commitment is "},
        Tampering{"TheSecretSeedAndItsCommitment",
                  [](const std::string& line) {
                    // The commitment is made anew from the raised seed, so those two agree and
                    // only the link from the seeds to the recorded round is broken. The 6 is the
                    // length of " seed "; the value runs from there to " playerseed".
                    const std::string seed =
                        Plus(line.substr(line.find(" seed ") + 6,
                                         line.find(" playerseed") - line.find(" seed ") - 6),
                             1);
                    return WithField(
                        WithField(line, "seed", [&](const std::string&) { return seed; }),
                        "commitment",
                        [&](const std::string&) { return Commitment(std::stoull(seed)); });
                  },
                  "its seeds "},
        Tampering{"ThePlayerSeed",
                  [](const std::string& line) {
                    return WithField(line, "playerseed",
                                     [](const std::string& v) { return Plus(v, 1); });
                  },
                  "its seeds "},
        Tampering{"TheRoundNumber",
                  [](const std::string& line) {
                    // The round number counts together with the two seeds, so a wrong one is
                    // reported as a fault of the seeds, not of the numbering.
                    return WithField(line, "number",
                                     [](const std::string& v) { return Plus(v, 1); });
                  },
                  "its seeds "},
        Tampering{"ThePaidCredits",
                  [](const std::string& line) {
                    return WithField(line, "paid", [](const std::string& v) { return Plus(v, 1); });
                  },
                  "it paid "},
        Tampering{"TheMoneyWon",
                  [](const std::string& line) {
                    return WithField(line, "won", [](const std::string&) { return "1000"; });
                  },
                  "it won $1000"},
        Tampering{"ACrackedEgg",
                  [](const std::string& line) {
                    return WithField(line, "cracked", [](const std::string& v) {
                      std::vector<std::string> items = Items(v);
                      items[0] = items[0] == "1" ? "0" : "1";
                      return List(items);
                    });
                  },
                  "egg 1 is "},
        Tampering{"TheSeedsLeftHalf",
                  [](const std::string& line) { return line.substr(0, line.find(" playerseed ")); },
                  "no field 'playerseed'"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct BrokenFile {
  const char* name;
  std::string text;
  // As the cases below expect it: 2 when the file holds no rounds, 1 when a round is malformed or
  // does not match, 0 when nothing is wrong, which includes rounds that reveal no seeds.
  int status;
  const char* said;  // a part of the output or the error output
};

class BrokenFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFileTest, IsReportedNotCrashedOn) {
  const TempFolder folder;
  const std::filesystem::path file = folder.path() / "history.txt";
  std::ofstream(file, std::ios::binary) << GetParam().text;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(VerifyHistoryFile(file, out, err, "keno-sim"), GetParam().status);
  EXPECT_NE((out.str() + err.str()).find(GetParam().said), std::string::npos)
      << out.str() << err.str();
}

// A played round's line with a field's value replaced.
std::string Played(const std::string& field, const std::string& value) {
  static const std::string line = PlayedLines(1, 10, 5).front();
  // The value goes in as it stands, so it may bring further fields: "10 spots 10" for spots makes
  // that field appear twice.
  return WithField(line, field, [&](const std::string&) { return value; }) + "\n";
}

// The Binary string needs its explicit length, since a string built from the bare literal would
// end at the NUL that is its first byte. ASeedTooLarge is 2^64, one over the largest seed, and
// AHugeLine has a seed of 2^20 digits.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenFile{"Empty", "", 2, "holds no rounds"},
        BrokenFile{"NoRoundLines", "history = 0\ncredit = 500\n", 2, "holds no rounds"},
        BrokenFile{"Binary", std::string("\0\xff\xfe[\x01round\0 1", 12) + "\x80\x81", 2,
                   "holds no rounds"},
        BrokenFile{"ARoundWithNothing", "round 1\n", 0, "no seeds revealed"},
        BrokenFile{"AFieldWithoutValue", "round 1 spots\n", 1, "a field without its value"},
        BrokenFile{"AFieldTwice", Played("spots", "10 spots 10"), 1, "the field 'spots' twice"},
        BrokenFile{"WithoutSeeds", "round 1 spots 3 bet 1\n", 0, "no seeds revealed"},
        BrokenFile{"ASeedTooLarge", Played("seed", "18446744073709551616"), 1, "'seed'"},
        BrokenFile{"ANegativeSeed", Played("seed", "-1"), 1, "'seed'"},
        BrokenFile{"RoundZero", Played("number", "0"), 1, "'number'"},
        BrokenFile{"TwentyOneBalls",
                   Played("drawn",
                          "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,"
                          "19,20,21"),
                   1, "holds 21 numbers, not 20"},
        BrokenFile{"AnEmptyItem", Played("drawn", "1,,3"), 1, "'drawn'"},
        BrokenFile{"ABall81",
                   Played("drawn", "81,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"), 1,
                   "'drawn'"},
        BrokenFile{"ElevenSpots", Played("spots", "11"), 1, "'spots'"},
        BrokenFile{"AMarkTwice", Played("mark", "5,5,0,0,0,0,0,0,0,0") + "", 1, "its marks"},
        BrokenFile{"ADenominationOfThree", Played("denom", "3"), 1, "denomination"},
        BrokenFile{"MoneyNotANumber", Played("won", "nan"), 1, "'won'"},
        BrokenFile{"AHugeLine", "round 1 seed " + std::string(1 << 20, '7') + "\n", 1, "'seed'"},
        BrokenFile{"ASaveFileWithoutHistory", "[prefs]\nfirstlaunch = 1\n[seeds]\nround = 3\n", 2,
                   "holds no rounds"},
        BrokenFile{"ASaveFileOfAnEarlierVersion",
                   "[history]\nnewest = 1\nr1_spots = 3\nr1_bet = 1\n", 0, "no seeds revealed"},
        BrokenFile{"ASaveFileWithABrokenSlot", "[history]\nnewest = 1\nr1_spots = 3\nr1_seed = 5\n",
                   1, "no field"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(VerifyFileTest, WhatIsNoFileIsRefusedWithStatusTwo) {
  const TempFolder folder;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(VerifyHistoryFile(folder.path(), out, err, "keno-sim"), 2);
  EXPECT_EQ(VerifyHistoryFile(folder.path() / "none", out, err, "keno-sim"), 2);
  const std::filesystem::path large = folder.path() / "large";
  std::ofstream(large).close();
  // resize_file needs an existing file, hence the empty one made above. It sets the size to one
  // byte over the limit without the test having to write that much data.
  std::filesystem::resize_file(large, kLargestHistoryFile + 1);
  EXPECT_EQ(VerifyHistoryFile(large, out, err, "keno-sim"), 2);
  EXPECT_NE(err.str().find("larger than any history"), std::string::npos) << err.str();
}

// The save file itself verifies, and a ball changed in it is caught although the game's own
// loading would drop that round from the recall.
TEST(VerifyFileTest, TheSaveFileVerifiesAndAChangeInItIsCaught) {
  const TempFolder folder;
  const testing::SimRun played = testing::RunSim(
      KENO_SIM, "--rounds 25 --spots 5 --seed 8 --save-dir " + folder.path().string());
  ASSERT_EQ(played.status, 0) << played.err;
  const std::filesystem::path save = folder.path() / "savedata.ini";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(VerifyHistoryFile(save, out, err, "keno-sim"), 0) << out.str() << err.str();
  // Of the 25 rounds played the save keeps the latest 20, so the count here is 20, and round 1
  // below is number 25.
  EXPECT_NE(out.str().find("20 rounds: 20 verified"), std::string::npos) << out.str();
  // The export prints the same rounds, which verify alike.
  const testing::SimRun exported = testing::RunSim(KENO_SIM, "--export " + save.string());
  ASSERT_EQ(exported.status, 0) << exported.err;
  std::ostringstream again;
  EXPECT_EQ(VerifyRounds(RoundsOfExport(exported.out), again), 0);
  // The text must be equal, not just the status: both forms have to give the same rounds in the
  // same order with the same findings.
  EXPECT_EQ(again.str(), out.str());

  std::string text = testing::Slurp(save);
  const std::string newest = "newest = ";
  const size_t at = text.find(newest);
  ASSERT_NE(at, std::string::npos);
  // The save names the slot of its newest round, which need not be the first one. The slot is the
  // text from after "newest = " to the end of that line.
  const std::string slot =
      text.substr(at + newest.size(), text.find('\n', at) - at - newest.size());
  // For slot 5 the key is "r5_drawn1 = ". The " = " at its end keeps drawn1 from matching drawn10
  // to drawn19.
  const std::string key = "r" + slot + "_drawn1 = ";
  const size_t ball = text.find(key);
  ASSERT_NE(ball, std::string::npos);
  const size_t end = text.find('\n', ball);
  const int was = std::stoi(text.substr(ball + key.size(), end - ball - key.size()));
  // Gives a different number that is still in 1 to 80: 5 becomes 6, and 80 becomes 1. The ball
  // stays readable, so it must be caught by the draw and not by a range check.
  text.replace(ball + key.size(), end - ball - key.size(), std::to_string(was % 80 + 1));
  std::ofstream(save) << text;
  std::ostringstream changed;
  EXPECT_EQ(VerifyHistoryFile(save, changed, err, "keno-sim"), 1);
  EXPECT_NE(changed.str().find("round 1 (number 25): DOES NOT MATCH: ball 1 is "),
            std::string::npos)
      << changed.str();
}

}  // namespace
}  // namespace keno::sim
