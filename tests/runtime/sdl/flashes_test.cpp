// Nothing flashes more than three times a second with calm motion on, measured in the frames a
// big win renders: the screen is cut into tiles smaller than the area in which a flash counts, and
// a flash is a pair of opposite changes of a tile's mean luminance of a tenth or more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "runtime/sdl/rendered_frames.h"

namespace keno::rt::sdl {
namespace {

constexpr int kTileWidth = 160;
constexpr int kTileHeight = 120;
constexpr int kTilesAcross = kFrameWidth / kTileWidth;
constexpr int kTilesDown = kFrameHeight / kTileHeight;
constexpr double kFlashChange = 0.1;
constexpr int kMostFlashesASecond = 3;

std::vector<double> TileLuminances(const FramePixels& pixels) {
  std::vector<double> tiles(static_cast<size_t>(kTilesAcross * kTilesDown), 0);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const size_t tile = static_cast<size_t>((y / kTileHeight) * kTilesAcross + x / kTileWidth);
      tiles[tile] += Luminance(pixels[static_cast<size_t>(y * kFrameWidth + x)]);
    }
  }
  for (double& tile : tiles) tile /= kTileWidth * kTileHeight;
  return tiles;
}

// Follows one tile's luminance: a turn is a change of at least kFlashChange from the furthest
// value reached since the last turn, in the other direction.
class Turns {
 public:
  // Whether this value makes a turn.
  bool Add(double value) {
    if (!started_) {
      started_ = true;
      extreme_ = value;
      return false;
    }
    if ((direction_ > 0 && value > extreme_) || (direction_ < 0 && value < extreme_)) {
      extreme_ = value;
      return false;
    }
    if (std::abs(value - extreme_) < kFlashChange) return false;
    direction_ = value > extreme_ ? 1 : -1;
    extreme_ = value;
    return true;
  }

 private:
  bool started_ = false;
  double extreme_ = 0;
  int direction_ = 0;  // of the last turn; 0 before the first
};

// The most flashes (pairs of turns) of any tile in any second of the big win.
int MostFlashesInASecond(bool calm) {
  sim::SimWorld world(7815, std::nullopt, /*durable_saves=*/false, StandInMode::kNeverReady);
  world.game().set_calm_for_run(calm);
  std::ostringstream out;
  sim::ScriptRunner runner(world, out);
  for (const char* line : {"tap Play", "frames 1", "set speedpick 3", "tap BetMax", "frames 1"}) {
    runner.RunLine(line);
  }
  for (int mark : {3, 14, 25, 36, 47, 58, 69}) {
    runner.RunLine("tap Normal" + std::to_string(mark));
    runner.RunLine("frames 1");
  }
  runner.RunLine("tap StartRoll");
  runner.RunLine("until-idle");
  EXPECT_GT(world.game().state().paid, 100 * world.game().state().bet) << "a big win";
  FrameRenderer renderer(world.runtime());
  std::vector<Turns> tiles(static_cast<size_t>(kTilesAcross * kTilesDown));
  std::vector<std::deque<int>> turned(tiles.size());  // frames of the last turns, per tile
  int most = 0;
  // The settlement's frame was the last one run; the show lasts about a second after it.
  for (int frame = 0; frame < 2 * Runtime::kFramesPerSecond; ++frame) {
    const std::vector<double> luminances =
        TileLuminances(renderer.Render(world.runtime().draw_list()));
    for (size_t tile = 0; tile < tiles.size(); ++tile) {
      if (!tiles[tile].Add(luminances[tile])) continue;
      std::deque<int>& recent = turned[tile];
      recent.push_back(frame);
      while (recent.front() <= frame - Runtime::kFramesPerSecond) recent.pop_front();
      most = std::max(most, static_cast<int>(recent.size()) / 2);
    }
    runner.RunLine("frames 1");
  }
  return most;
}

TEST(Flashes, ABigWinFlashesAtMostThreeTimesASecondWithCalmMotion) {
  EXPECT_LE(MostFlashesInASecond(true), kMostFlashesASecond);
}

// The measure itself, on one tile's luminance frame by frame: a swing between two levels every
// `period` frames, of `swing` in luminance.
struct Swing {
  const char* name;
  int period;
  double swing;
  int flashes;  // the most in any second
};

void PrintTo(const Swing& swing, std::ostream* out) {
  *out << swing.name;
}

int MostFlashes(const Swing& swing) {
  Turns turns;
  std::deque<int> recent;
  int most = 0;
  for (int frame = 0; frame < 3 * Runtime::kFramesPerSecond; ++frame) {
    const double value = 0.3 + ((frame / swing.period) % 2 == 0 ? 0 : swing.swing);
    if (!turns.Add(value)) continue;
    recent.push_back(frame);
    while (recent.front() <= frame - Runtime::kFramesPerSecond) recent.pop_front();
    most = std::max(most, static_cast<int>(recent.size()) / 2);
  }
  return most;
}

class FlashMeasure : public testing::TestWithParam<Swing> {};

TEST_P(FlashMeasure, CountsPairsOfOppositeChangesInASecond) {
  EXPECT_EQ(MostFlashes(GetParam()), GetParam().flashes);
}

INSTANTIATE_TEST_SUITE_P(Swings, FlashMeasure,
                         testing::Values(Swing{"EightFramesEachIsFourInSomeSecond", 8, 0.5, 4},
                                         Swing{"FourFramesEach", 4, 0.5, 7},
                                         Swing{"TenFramesEachIsThreeASecond", 10, 0.5, 3},
                                         Swing{"ASwingTooSmallIsNoFlash", 4, 0.09, 0},
                                         Swing{"ASlowSwingOfASecond", 60, 0.5, 0}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace keno::rt::sdl
