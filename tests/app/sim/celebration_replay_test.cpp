// The show after a win plays beside the rules: a scripted round played twice from one seed, once
// with the celebration and once without, holds the same values in every variable at every frame,
// as the script's own `print` reports them. So does calm motion, which changes only what is drawn.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "rules/state_names.h"

namespace keno::sim {
namespace {

struct Replay {
  const char* name;
  std::uint64_t seed;
  std::vector<std::string> setup;   // run before the first traced frame
  int frames;                       // traced, one at a time
  std::map<int, std::string> taps;  // a tap before the traced frame of that number
};
void PrintTo(const Replay& replay, std::ostream* out) {
  *out << replay.name;
}

// Every variable and array item, in the script's own words.
std::vector<std::string> EveryPrint() {
  std::vector<std::string> prints{"print frame"};
  for (std::string_view name : ScalarNames()) prints.push_back("print " + std::string(name));
  for (const char* array : {"n", "hitball", "e"}) {
    for (int k = 1; k <= kNumbers; ++k) {
      prints.push_back("print " + std::string(array) + "[" + std::to_string(k) + "]");
    }
  }
  for (int k = 1; k <= kDrawSlots; ++k) prints.push_back("print z[" + std::to_string(k) + "]");
  prints.push_back("print ads");
  prints.push_back("print screen");
  return prints;
}

struct Trace {
  std::vector<std::string> frames;  // everything printed after each traced frame
  int frames_celebrating = 0;       // frames that ended with the show on the screen
};

Trace Play(const Replay& replay, bool celebrations, bool calm = false) {
  SimWorld world(replay.seed, std::nullopt, /*durable_saves=*/false, StandInMode::kLoads);
  world.game().set_celebrations(celebrations);
  world.game().set_calm_for_run(calm);
  std::ostringstream out;
  ScriptRunner runner(world, out);
  for (const std::string& line : replay.setup) runner.RunLine(line);
  const std::vector<std::string> prints = EveryPrint();
  Trace trace;
  for (int frame = 0; frame < replay.frames; ++frame) {
    if (const auto tap = replay.taps.find(frame); tap != replay.taps.end()) {
      runner.RunLine(tap->second);
    }
    runner.RunLine("frames 1");
    out.str("");
    for (const std::string& line : prints) runner.RunLine(line);
    trace.frames.push_back(out.str());
    if (world.runtime().screen().CountByKindName("Celebration") > 0) ++trace.frames_celebrating;
  }
  return trace;
}

class CelebrationReplay : public testing::TestWithParam<Replay> {};

TEST_P(CelebrationReplay, EveryVariableMatchesFrameByFrameWithoutTheShow) {
  const Trace with = Play(GetParam(), true);
  const Trace without = Play(GetParam(), false);
  EXPECT_GT(with.frames_celebrating, 10) << "the round must end in a win that is celebrated";
  EXPECT_EQ(without.frames_celebrating, 0);
  ASSERT_EQ(with.frames.size(), without.frames.size());
  for (size_t frame = 0; frame < with.frames.size(); ++frame) {
    ASSERT_EQ(with.frames[frame], without.frames[frame]) << "traced frame " << frame;
  }
}

TEST_P(CelebrationReplay, EveryVariableMatchesFrameByFrameWithCalmMotion) {
  const Trace lively = Play(GetParam(), true, false);
  const Trace calm = Play(GetParam(), true, true);
  EXPECT_EQ(calm.frames_celebrating, lively.frames_celebrating);
  ASSERT_EQ(calm.frames.size(), lively.frames.size());
  for (size_t frame = 0; frame < calm.frames.size(); ++frame) {
    ASSERT_EQ(calm.frames[frame], lively.frames[frame]) << "traced frame " << frame;
  }
}

std::vector<std::string> MarkAndBet(const std::vector<int>& marks, const std::string& bet) {
  std::vector<std::string> lines{"tap Play", "frames 1", "tap " + bet, "frames 1"};
  for (int mark : marks) {
    lines.push_back("tap Normal" + std::to_string(mark));
    lines.push_back("frames 1");
  }
  return lines;
}

// Seven spots at 10 credits, six of them drawn: 2700 credits, fireworks. The trace runs from the
// Start touch through the draw, the settlement (traced frame 756), the count and the fireworks, and
// a second round started while they still play.
Replay BigWin() {
  std::vector<std::string> setup = MarkAndBet({3, 14, 25, 36, 47, 58, 69}, "BetMax");
  return {"BigWinAndStartDuringTheShow",
          7815,
          setup,
          900,
          {{0, "tap StartRoll"}, {770, "tap StartRoll"}}};
}

// Three spots at 2 credits and 25 cents, won with the x4 egg bonus; the first Bet press comes
// during the count, then the count of that press's bet, a switch of the credit field and home.
Replay EggBonus() {
  std::vector<std::string> setup{"tap De25", "frames 1"};
  for (const std::string& line : MarkAndBet({5, 44, 71}, "BetOne")) setup.push_back(line);
  setup.insert(setup.begin() + 6, {"tap BetOne", "frames 1"});
  return {"EggBonusThenBetPressHomeAndBack",
          434,
          setup,
          1100,
          {{0, "tap StartRoll"},
           {765, "tap BetOne"},
           {900, "tap OpenButtonLong"},
           {1000, "tap HomeButton"},
           {1040, "tap Play"}}};
}

// A win left to count to its end, the fireworks to their end, then the next round.
Replay ShowToItsEnd() {
  Replay replay = BigWin();
  replay.name = "BigWinShowToItsEnd";
  replay.taps = {{0, "tap StartRoll"}, {860, "tap StartRoll"}};
  replay.frames = 1000;
  return replay;
}

INSTANTIATE_TEST_SUITE_P(Rounds, CelebrationReplay,
                         testing::Values(BigWin(), EggBonus(), ShowToItsEnd()),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace keno::sim
