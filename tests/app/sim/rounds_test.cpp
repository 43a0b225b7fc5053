// keno-sim --rounds: its options, its JSON and the library function behind it, played through
// the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/rounds.h"
#include "runtime/storage.h"
#include "support/sim_process.h"

namespace keno::sim {
namespace {

namespace fs = std::filesystem;

using testing::SimRun;
using testing::TempFolder;

// Tests the round player from two sides. The first tests run keno-sim as a process and look at its
// exit status, its two output streams and the save file it leaves. The PlayRounds tests call the
// library in this process and check each RoundRecord in a callback as its round settles, then the
// RoundsResult totals. Fixed seeds make every run repeatable, so exact counts and sums can be
// expected.
SimRun RunSim(const std::string& args) {
  return testing::RunSim(KENO_SIM, args);
}

struct BadOptions {
  std::string args;
  std::string message;  // a part of what the error output must say
};

TEST(RoundsOptionsTest, EveryOptionOutOfRangeExitsWithTwoAndSaysWhy) {
  // Most numeric cases sit just outside a limit: spots and the number of marks run from 2 to 10,
  // bets from 1 to 10, speeds from 1 to 3, marks from 1 to 80. The large seed is 2^64, one more
  // than an unsigned 64-bit value holds. The other cases are valid options that contradict each
  // other, or a missing mode.
  const std::vector<BadOptions> cases{
      {"--rounds 0", "--rounds"},
      {"--rounds many", "--rounds"},
      {"--rounds 5 --spots 1", "--spots"},
      {"--rounds 5 --spots 11", "--spots"},
      {"--rounds 5 --bet 0", "--bet"},
      {"--rounds 5 --bet 11", "--bet"},
      {"--rounds 5 --denom 3", "--denom"},
      {"--rounds 5 --denom 0", "--denom"},
      {"--rounds 5 --speed 0", "--speed"},
      {"--rounds 5 --speed 4", "--speed"},
      {"--rounds 5 --pick random", "--pick"},
      {"--rounds 5 --pick quick --marks 3,4", "excludes"},
      {"--rounds 5 --marks 0,4", "--marks"},
      {"--rounds 5 --marks 3,81", "--marks"},
      {"--rounds 5 --marks 3,x", "--marks"},
      {"--rounds 5 --marks 3,3", "distinct"},
      {"--rounds 5 --marks 3", "2..10"},
      {"--rounds 5 --marks 1,2,3,4,5,6,7,8,9,10,11", "2..10"},
      {"--rounds 5 --marks 3,4 --spots 3", "--spots is 3"},
      {"--spots 5", "--rounds"},
      {"--rounds 5 --script x.keno-script", "excludes"},
      {"--rounds 5 --seed 18446744073709551616", "--seed"},
      {"--rounds 5 --seed -1", "--seed"},
      {"", "--script, --rounds, --odds, --verify or --export"},
  };
  for (const BadOptions& bad : cases) {
    SCOPED_TRACE(bad.args);
    const SimRun run = RunSim(bad.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    // Errors go to the error stream alone, so a program reading the JSON gets no partial output.
    EXPECT_EQ(run.out, "");
  }
}

template <class List>
long Sum(const List& list) {
  // The 0L makes the running total a long; a plain 0 would add up in int.
  return std::accumulate(list.begin(), list.end(), 0L);
}

TEST(RoundsJsonTest, TheTotalsAddUpAndAgreeWithTheSaveFile) {
  const TempFolder save;
  const SimRun run =
      RunSim("--rounds 120 --spots 6 --bet 3 --denom 25 --seed 5 --json --save-dir " +
             save.path().string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");  // no progress line: the output is not a terminal
  const auto json = nlohmann::json::parse(run.out);
  const long rounds = json["rounds"];
  EXPECT_EQ(rounds, 120);
  EXPECT_EQ(json["spots"], 6);
  EXPECT_EQ(json["bet"], 3);
  EXPECT_EQ(json["denom"], 25);
  EXPECT_EQ(json["wins"].get<long>() + json["losses"].get<long>(), rounds);
  EXPECT_GT(json["wins"].get<long>(), 0);
  // Six spots can catch 0 to 6 numbers, hence seven buckets. Each round falls in exactly one, so
  // they sum to the rounds; the four egg buckets, for 0 to 3, work the same way.
  ASSERT_EQ(json["hits"].size(), 7u);
  EXPECT_EQ(Sum(json["hits"].get<std::vector<long>>()), rounds);
  ASSERT_EQ(json["eggs"].size(), 4u);
  EXPECT_EQ(Sum(json["eggs"].get<std::vector<long>>()), rounds);
  ASSERT_EQ(json["numbers"].size(), 80u);
  // Each round draws 20 balls, so 120 rounds give 2400 in total.
  EXPECT_EQ(Sum(json["numbers"].get<std::vector<long>>()), 20 * rounds);
  // Exactly three credits every round: the first Bet press after a round sets the bet to 1.
  const double wagered = json["wagered"];
  const double won = json["won"];
  EXPECT_NEAR(wagered, 120 * 3 * 0.25, 1e-9);
  EXPECT_NEAR(json["return"].get<double>(), won / wagered, 1e-12);
  const long frames = json["frames"];
  EXPECT_DOUBLE_EQ(json["seconds"].get<double>(), static_cast<double>(frames) / 60);
  // No speed was asked for, so the rounds run at speed 3, 12 frames a ball: at least 33 + 20 * 12
  // = 273 frames a round, 32760 for all 120.
  EXPECT_GE(frames, rounds * (33 + 20 * 12));

  rt::Storage storage(save.path());
  const rt::IniFile file = storage.Open("savedata.ini");
  EXPECT_EQ(file.Find("fakemoney", "wins"), json["wins"].get<double>());
  EXPECT_EQ(file.Find("fakemoney", "losses"), json["losses"].get<double>());
  EXPECT_NEAR(file.ReadNumber("fakemoney", "overall", -1), won - wagered, 1e-9);
  // The run starts with $500 and wagers $90 in all, so the credit cannot fall below $410. That
  // keeps it clear of the $500 top-up given under $50, which this sum leaves out.
  EXPECT_NEAR(file.ReadNumber("fakemoney", "credit", -1), 500 - wagered + won, 1e-9);
  EXPECT_EQ(file.Find("prefs", "denom"), 25);
  EXPECT_EQ(file.Find("prefs", "speedpick"), 3);
}

TEST(RoundsJsonTest, TheSameSeedGivesTheSameJson) {
  const std::string args = "--rounds 40 --marks 8,19,33,61,77 --bet 10 --json --seed ";
  const SimRun first = RunSim(args + "9");
  const SimRun again = RunSim(args + "9");
  const SimRun other = RunSim(args + "10");
  // Two failed runs could also print the same thing, so success is checked before the outputs are
  // compared.
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, again.out);
  EXPECT_NE(first.out, other.out);
  EXPECT_EQ(nlohmann::json::parse(first.out)["spots"], 5);
}

TEST(RoundsSummaryTest, WithoutJsonTheTotalsAreForAPersonToRead) {
  const SimRun run = RunSim("--rounds 3 --spots 2 --seed 4");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("3 rounds of 2 spots, bet 1 at 1 cent\n"), std::string::npos) << run.out;
  // Three rounds of one credit at 1 cent each, the bet and denomination used when none is given.
  EXPECT_NE(run.out.find("wagered $0.03"), std::string::npos) << run.out;
}

std::vector<int> Sorted(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// What every settled round must show, whatever was played.
void ExpectASoundRound(const RoundRecord& r, size_t spots) {
  const std::vector<int> drawn = Sorted({r.drawn.begin(), r.drawn.end()});
  EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << "a number twice";
  EXPECT_GE(drawn.front(), 1);
  EXPECT_LE(drawn.back(), 80);
  // A failed ASSERT returns from this helper only; the caller's own checks for the round still
  // run.
  ASSERT_EQ(r.marks.size(), spots);
  std::vector<int> caught;
  // Both lists must be ascending here. The drawn numbers were sorted above, but the marks are used
  // as they come, so the record has to hold them in order.
  std::set_intersection(drawn.begin(), drawn.end(), r.marks.begin(), r.marks.end(),
                        std::back_inserter(caught));
  EXPECT_EQ(r.hits, static_cast<int>(caught.size()));
  EXPECT_GE(r.eggs, 0);
  EXPECT_LE(r.eggs, 3);
}

TEST(PlayRoundsTest, OwnMarksPlayEveryRoundAtTheBetAskedFor) {
  RoundsOptions options;
  options.rounds = 25;
  // Given out of order on purpose: the record is expected to list them ascending.
  options.marks = {42, 3, 80, 17};
  options.bet = 10;
  options.denom = 100;
  options.seed = 21;
  long seen = 0;
  Cents won;
  const RoundsResult result = PlayRounds(options, [&](const RoundRecord& r) {
    EXPECT_EQ(r.round, ++seen);
    EXPECT_EQ(r.marks, (std::vector<int>{3, 17, 42, 80}));
    ExpectASoundRound(r, 4);
    EXPECT_EQ(r.wagered, Dollars(10));
    // The pay is in credits, and at 100 cents a credit the same number is the pay in dollars.
    EXPECT_EQ(r.won, Dollars(WholeCount(r.paid)));
    won += r.won;
  });
  EXPECT_EQ(seen, 25);
  EXPECT_EQ(result.spots, 4);
  EXPECT_EQ(result.wagered, Dollars(250));
  EXPECT_EQ(result.won, won);
}

TEST(PlayRoundsTest, AQuickPickBeforeEveryRoundPlacesFreshNumbers) {
  RoundsOptions options;
  options.rounds = 20;
  options.spots = 7;
  options.bet = 4;
  options.denom = 5;
  options.seed = 8;
  std::set<std::vector<int>> picks;
  PlayRounds(options, [&](const RoundRecord& r) {
    ExpectASoundRound(r, 7);
    EXPECT_EQ(r.wagered, Cents::Count(20));
    picks.insert(r.marks);
  });
  // A pick carried over from round to round would leave a single entry in the set; the margin
  // below 20 leaves room for a chance repeat.
  EXPECT_GT(picks.size(), 15u);
}

// What the game draws and pays, frame by frame through its objects, is what the round's seeds
// give by the rules alone: the same eggs, the same balls in the same order, the same pay.
TEST(PlayRoundsTest, EveryRoundDrawsAndPaysWhatItsSeedsGive) {
  RoundsOptions options;
  options.rounds = 300;
  options.spots = 5;
  options.bet = 3;
  options.seed = 31;
  std::set<std::uint64_t> secrets;
  PlayRounds(options, [&](const RoundRecord& r) {
    EXPECT_EQ(r.seeds.round, r.round);
    secrets.insert(r.seeds.secret);
    const DrawnNumbers drawn = DrawRoundNumbers(r.seeds, r.marks);
    // Only the eggs are sorted, on a copy, because the record lists them ascending. The balls are
    // compared in the order they were drawn.
    std::array<int, 3> eggs = drawn.eggs;
    std::sort(eggs.begin(), eggs.end());
    ASSERT_EQ(r.drawn, drawn.balls) << "round " << r.round;
    ASSERT_EQ(r.egg_numbers, eggs) << "round " << r.round;
    const DrawnRoundResult result = ResultOfRound(drawn, r.marks, options.bet);
    EXPECT_EQ(r.hits, result.hits);
    EXPECT_EQ(r.eggs, result.cracked);
    EXPECT_EQ(r.paid, static_cast<double>(result.paid)) << "round " << r.round;
  });
  // The set drops duplicates, so a secret used twice would make it smaller than the 300 rounds.
  EXPECT_EQ(secrets.size(), 300u) << "every round has a secret seed of its own";
}

TEST(PlayRoundsTest, EachSpeedDrawsAtItsOwnInterval) {
  const int interval_by_speed[] = {0, 36, 24, 12};
  for (const int speed : {1, 2, 3}) {
    SCOPED_TRACE(speed);
    RoundsOptions options;
    options.rounds = 4;
    options.speed = speed;
    options.seed = 3;
    const RoundsResult result = PlayRounds(options);
    // The least frames a round can take: 753 at speed 1, 513 at speed 2 and 273 at speed 3.
    const long least = 33 + 20 * interval_by_speed[speed];
    EXPECT_GE(result.frames, options.rounds * least);
    // The 60 frames of slack are far less than the 240 between neighbouring speeds, so a round
    // played at the wrong speed cannot pass.
    EXPECT_LT(result.frames, options.rounds * (least + 60));
  }
}

TEST(PlayRoundsTest, RefusesOptionsNoPlayerCouldChoose) {
  RoundsOptions options;
  // The library refuses repeated marks itself, by throwing, and does not depend on the command
  // line's check.
  options.marks = {5, 5};
  EXPECT_THROW(PlayRounds(options), RoundsOptionsError);
}

}  // namespace
}  // namespace keno::sim
