// A golden replay: one seed and one script of taps through two visits of the game screen, with the
// whole state printed, every variable by its keno-sim name, every few frames. The hash of that
// printout was recorded before the game's insides were last rebuilt; any change in timing, rules or
// the printing of a value changes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "rules/game_state.h"
#include "rules/state_names.h"

namespace keno::sim {
namespace {

constexpr std::uint64_t kRecordedHash = 11182635192135741659ull;

// FNV-1a, 64 bits: the same on every platform and standard library.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Values that joined the table after the hash was recorded; the replay never changes them.
constexpr std::string_view kJoinedSince[] = {"mute", "calm"};

// Every name `print` knows: the scalars in alphabetical order (the printout does not hang on the
// order of any table), then each array item.
std::vector<std::string> EveryName() {
  std::vector<std::string> names;
  for (std::string_view name : ScalarNames()) {
    if (std::find(std::begin(kJoinedSince), std::end(kJoinedSince), name) ==
        std::end(kJoinedSince)) {
      names.emplace_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  const struct {
    const char* name;
    int size;
  } arrays[] = {{"n", kNumbers}, {"z", kDrawSlots}, {"hitball", kNumbers}, {"e", kNumbers}};
  for (const auto& array : arrays) {
    for (int i = 1; i <= array.size; ++i) {
      names.push_back(std::string(array.name) + "[" + std::to_string(i) + "]");
    }
  }
  return names;
}

class Replay {
 public:
  Replay() : world_(7, std::nullopt, false, StandInMode::kAlwaysReady), runner_(world_, out_) {}

  void Run(const std::string& line) { runner_.RunLine(line); }
  // Taps the object when it is on the screen.
  void TapIfShown(const std::string& name) {
    if (world_.runtime().screen().FindByName(name) != nullptr) Run("tap " + name);
  }
  // Runs `frames` frames, printing the whole state after every `every` of them.
  void Watch(int frames, int every = 5) {
    for (int done = 0; done < frames; done += every) {
      Run("frames " + std::to_string(every));
      Run("print frame");
      for (const std::string& name : names_) Run("print " + name);
      Run("print sounds");
    }
  }
  const std::string& Output() { return output_ = out_.str(); }

 private:
  SimWorld world_;
  std::ostringstream out_;
  ScriptRunner runner_;
  std::vector<std::string> names_ = EveryName();
  std::string output_;
};

TEST(GoldenReplay, TwoVisitsOfRoundsGiveTheRecordedState) {
  Replay replay;
  replay.Run("tap De25");
  replay.Watch(5);
  replay.Run("tap Play");
  replay.Watch(5);
  replay.Run("tap SpeedPick");
  replay.Run("frames 1");
  replay.Run("tap BetOne");
  replay.Run("frames 1");
  for (const char* cell : {"Normal3", "Normal17", "Normal42", "Normal58", "Normal80"}) {
    replay.Run(std::string("tap ") + cell);
    replay.Run("frames 1");
  }
  // Rounds of the marks, then quick picks at the highest bet: enough losses for the summary.
  for (int round = 0; round < 4; ++round) {
    replay.Run("tap StartRoll");
    replay.Watch(700);
  }
  for (int round = 0; round < 10; ++round) {
    replay.Run("tap BetMax");  // the first press after a round unlocks the board
    replay.Watch(5);
    replay.Run("tap QuickPick");
    replay.Watch(15);
    replay.Run("tap StartRoll");
    replay.Watch(700);
    replay.TapIfShown("AdContinue");
    replay.Watch(200);
  }
  replay.Run("tap OpenButtonLong");
  replay.Run("tap Erase");
  replay.Watch(5);
  // Away in the middle of a round, and back.
  replay.Run("tap QuickPick");
  replay.Watch(15);
  replay.Run("tap StartRoll");
  replay.Watch(100);
  replay.Run("back");
  replay.Watch(5);
  replay.Run("tap Play");
  replay.Watch(30);
  EXPECT_EQ(Fnv1a(replay.Output()), kRecordedHash)
      << "the replay's state differs from the recorded one";
}

}  // namespace
}  // namespace keno::sim
