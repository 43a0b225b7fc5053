// Rounds through auto-play against the same rounds tapped one by one: with the same seed and
// marks they bring the same money, statistics, draws and records. Only the game's time differs,
// by the second each result stays on show between auto-play's rounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/rounds.h"
#include "app/sim/sim_world.h"
#include "rules/game_state.h"
#include "support/sim_process.h"

namespace keno::sim {
namespace {

struct Played {
  RoundsResult result;
  GameState state;
};

struct Case {
  const char* name;
  long rounds;
  std::uint64_t seed;
  std::vector<int> marks;
  int bet;
  int denom;
  StandInMode ads;
};
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

Played Play(const Case& c, bool autoplay) {
  RoundsOptions options;
  options.rounds = c.rounds;
  options.marks = c.marks;
  options.bet = c.bet;
  options.denom = c.denom;
  options.seed = c.seed;
  options.ads = c.ads;
  options.autoplay = autoplay;
  const std::unique_ptr<SimWorld> world = OpenRoundsWorld(options);
  RoundsResult result = PlayRounds(*world, options);
  return {result, world->game().state()};
}

nlohmann::json WithoutGameTime(const RoundsResult& result) {
  nlohmann::json json = nlohmann::json::parse(RoundsJson(result));
  json.erase("frames");
  json.erase("seconds");
  return json;
}

class AutoRoundsTest : public ::testing::TestWithParam<Case> {};

TEST_P(AutoRoundsTest, GiveWhatTheSameStartTapsGive) {
  const Case& c = GetParam();
  const Played tapped = Play(c, false);
  const Played automatic = Play(c, true);
  ASSERT_EQ(automatic.result.rounds, c.rounds);
  EXPECT_EQ(WithoutGameTime(automatic.result), WithoutGameTime(tapped.result));
  EXPECT_GT(automatic.result.frames, tapped.result.frames);
  const GameState& a = automatic.state;
  const GameState& t = tapped.state;
  EXPECT_EQ(a.credit, t.credit);
  EXPECT_EQ(a.overall, t.overall);
  EXPECT_EQ(a.wins, t.wins);
  EXPECT_EQ(a.losses, t.losses);
  EXPECT_EQ(a.bestwin, t.bestwin);
  EXPECT_EQ(a.zerohits, t.zerohits);
  EXPECT_EQ(a.bonuswins, t.bonuswins);
  EXPECT_EQ(a.bonuslosses, t.bonuslosses);
  EXPECT_EQ(a.bonus4, t.bonus4);
  EXPECT_EQ(a.bonus8, t.bonus8);
  EXPECT_EQ(a.bonuscredits, t.bonuscredits);
  EXPECT_EQ(a.ball, t.ball);
  EXPECT_EQ(a.ball10h, t.ball10h);
  EXPECT_EQ(a.ball10games, t.ball10games);
  EXPECT_EQ(a.sessionwagered, t.sessionwagered);
  EXPECT_EQ(a.sessionmoney, t.sessionmoney);
  EXPECT_EQ(a.spincount, t.spincount);
  EXPECT_EQ(a.drawn_count, t.drawn_count);
  EXPECT_EQ(a.spot_rounds, t.spot_rounds);
  EXPECT_EQ(a.spot_wagered, t.spot_wagered);
  EXPECT_EQ(a.spot_won, t.spot_won);
  ASSERT_EQ(a.history.size(), t.history.size());
  for (size_t i = 0; i < a.history.size(); ++i) {
    keno::RoundRecord mine = a.history[i];
    mine.time = t.history[i].time;  // the game's clock: later by the seconds on show
    EXPECT_EQ(mine, t.history[i]) << "round " << i + 1 << " of the recall";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AutoRoundsTest,
    ::testing::Values(Case{"TwentyFiveRounds", 25, 7, {3, 17, 42, 60}, 1, 1, StandInMode::kLoads},
                      // Ten dollars a round from $500: runs stop at half the credit lost and when
                      // the credit needs the top-up (a Start of its own) and start again; the
                      // session summary comes after every ninth loss and is waited for.
                      Case{"ManyRunsAtTenDollarsARound",
                           160,
                           11,
                           {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                           10,
                           100,
                           StandInMode::kAlwaysReady}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The program's flag: the same JSON but for the game's time; it needs the player's own marks.
TEST(AutoRoundsFlag, GivesTheTappedRoundsJsonAndNeedsMarks) {
  const std::string args = "--rounds 30 --marks 5,9,33 --bet 2 --denom 5 --seed 3 --json";
  const testing::SimRun tapped = testing::RunSim(KENO_SIM, args);
  const testing::SimRun automatic = testing::RunSim(KENO_SIM, args + " --auto");
  ASSERT_EQ(tapped.status, 0) << tapped.err;
  ASSERT_EQ(automatic.status, 0) << automatic.err;
  nlohmann::json a = nlohmann::json::parse(automatic.out);
  nlohmann::json t = nlohmann::json::parse(tapped.out);
  EXPECT_GT(a["frames"], t["frames"]);
  for (nlohmann::json* json : {&a, &t}) {
    json->erase("frames");
    json->erase("seconds");
  }
  EXPECT_EQ(a, t);
  const testing::SimRun quick = testing::RunSim(KENO_SIM, "--rounds 3 --auto");
  EXPECT_EQ(quick.status, 2);
  EXPECT_NE(quick.err.find("keno-sim: auto-play plays the same marks every round"),
            std::string::npos)
      << quick.err;
}

}  // namespace
}  // namespace keno::sim
