// Every text the game draws stands out from what is behind it: measured in rendered frames, each
// text's own pixels (those that change when the text alone is left out) against the pixels
// behind them, at least 4.5:1, or 3:1 for text of 24 pixels and more. Over both screens in both
// arrangements, a round on show with its highlighted pay row in either colour, the egg bonus,
// the session summary and the start screen's line that saving is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "game/arrangement.h"
#include "runtime/sdl/rendered_frames.h"

namespace keno::rt::sdl {
namespace {

constexpr double kBodyText = 4.5;
constexpr double kLargeText = 3;
constexpr double kLargeSize = 24;
// A stray pixel of a gradient behind a glyph's corner does not decide: the worst twentieth of the
// text's pixels is left out.
constexpr double kShareMeasured = 0.95;

struct Scene {
  const char* name;
  std::uint64_t seed;
  const char* ads;  // the stand-in's mode
  std::vector<std::string> script;
  const char* shows = nullptr;  // a text the scene is there for
  bool saving_off = false;      // the save folder cannot be written
};
void PrintTo(const Scene& scene, std::ostream* out) {
  *out << scene.name;
}

std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

std::vector<std::string> Repeat(int times, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

const std::vector<std::string> kEnter{"tap Play", "frames 1", "set speedpick 3"};
const std::vector<std::string> kMarkSeven{"tap BetMax",   "frames 1", "tap Normal3",  "frames 1",
                                          "tap Normal14", "frames 1", "tap Normal25", "frames 1",
                                          "tap Normal36", "frames 1", "tap Normal47", "frames 1",
                                          "tap Normal58", "frames 1", "tap Normal69", "frames 1"};
const std::vector<std::string> kLoseOne{"tap StartRoll", "until-idle"};

struct Measure {
  std::string text;
  double size = 0;
  double ratio = 0;
  double needed = 0;
  std::uint32_t color = 0;
  std::uint32_t behind = 0;  // the colour behind the measured pixel
  size_t pixels = 0;
};

// Where the texts that can be read begin: after the last picture over the whole screen but the
// backdrop. What lies under such a cover (the board under the session summary) is out of play
// until it goes, and is dimmed on purpose.
size_t FirstUncovered(const Runtime& runtime, const DrawList& list) {
  size_t first = 0;
  size_t index = 0;
  for (const DrawCommand& command : list.Commands()) {
    ++index;
    if (command.kind != DrawCommand::Kind::kPicture || index == 1) continue;
    const Picture& picture = runtime.pictures().Get(command.picture);
    if (picture.width >= runtime.width() && picture.height >= runtime.height()) first = index;
  }
  return first;
}

// Whether a text's pixel is at least half its glyph's: the text moved it at least half the way
// from the colour behind to its own, in the channel where those two differ most. The faint
// fringe of a glyph's edge decides nothing.
bool Covered(Color text, std::uint32_t with, std::uint32_t behind) {
  int most = 0;
  int moved = 0;
  const int own[] = {text.r, text.g, text.b};
  for (int c = 0; c < 3; ++c) {
    const int shift = 16 - 8 * c;
    const int back = static_cast<int>((behind >> shift) & 0xFF);
    const int span = std::abs(own[c] - back);
    if (span > most) {
      most = span;
      moved = std::abs(static_cast<int>((with >> shift) & 0xFF) - back);
    }
  }
  return most > 0 && 2 * moved >= most;
}

// The contrast of each text of the last frame drawn that is not under a cover.
std::vector<Measure> MeasureTexts(sim::SimWorld& world) {
  Runtime& runtime = world.runtime();
  FrameRenderer renderer(runtime);
  const DrawList& list = runtime.draw_list();
  const FramePixels whole = renderer.Render(list);
  const size_t first = FirstUncovered(runtime, list);
  std::vector<Measure> measures;
  size_t index = 0;
  for (const DrawCommand& command : list.Commands()) {
    const size_t at = index++;
    if (command.kind != DrawCommand::Kind::kText || at < first) continue;
    const FramePixels behind = renderer.Render(Without(list, at));
    const double text = Luminance(command.color);
    std::vector<std::pair<double, std::uint32_t>> ratios;  // with the colour behind
    for (size_t i = 0; i < whole.size(); ++i) {
      if (whole[i] != behind[i] && Covered(command.color, whole[i], behind[i])) {
        ratios.emplace_back(Contrast(text, Luminance(behind[i])), behind[i]);
      }
    }
    if (ratios.empty()) continue;  // nothing of it shows (a blank, or under something else)
    std::sort(ratios.begin(), ratios.end(), std::greater<>());
    const size_t kept = std::max<size_t>(
        1, static_cast<size_t>(static_cast<double>(ratios.size()) * kShareMeasured));
    const double size = runtime.fonts()[static_cast<size_t>(command.font)].size;
    const std::uint32_t rgb = (std::uint32_t{command.color.r} << 16) |
                              (std::uint32_t{command.color.g} << 8) | command.color.b;
    measures.push_back({std::string(list.TextOf(command)), size, ratios[kept - 1].first,
                        size >= kLargeSize ? kLargeText : kBodyText, rgb, ratios[kept - 1].second,
                        ratios.size()});
  }
  return measures;
}

// A scene in an arrangement.
using Case = std::tuple<Scene, const Arrangement*>;

std::unique_ptr<sim::SimWorld> Play(const Case& c) {
  const auto& [scene, arrangement] = c;
  auto world =
      std::make_unique<sim::SimWorld>(scene.seed, std::nullopt, /*durable_saves=*/false,
                                      *ParseStandInMode(scene.ads), "keno-sim", *arrangement);
  if (scene.saving_off) world->runtime().storage_status().SwitchOff();
  std::ostringstream out;
  sim::ScriptRunner runner(*world, out);
  for (const std::string& line : scene.script) runner.RunLine(line);
  runner.RunLine("frames 1");
  return world;
}

class ScreenContrast : public testing::TestWithParam<Case> {};

TEST_P(ScreenContrast, EveryTextStandsOutFromWhatIsBehindIt) {
  const Scene& scene = std::get<0>(GetParam());
  const std::unique_ptr<sim::SimWorld> world = Play(GetParam());
  const std::vector<Measure> measures = MeasureTexts(*world);
  EXPECT_GE(measures.size(), 2u) << "the scene must show its texts";
  if (scene.shows != nullptr) {
    EXPECT_TRUE(std::any_of(measures.begin(), measures.end(),
                            [&](const Measure& m) { return m.text == scene.shows; }))
        << "the scene must show \"" << scene.shows << '"';
  }
  for (const Measure& measure : measures) {
    EXPECT_GE(measure.ratio, measure.needed)
        << '"' << measure.text << "\" at " << measure.size << " px, #" << std::hex << measure.color
        << " on #" << measure.behind << std::dec << " (" << measure.pixels << " pixels)";
  }
}

const auto kScenes = testing::Values(
    Scene{"StartScreen", 1, "never", {"frames 2"}},
    Scene{"StartScreenLaterStatistic", 1, "never", {"set statsflashing 6", "frames 2"}},
    Scene{"GameScreenFirstVisit", 1, "never", Lines({kEnter, {"frames 2"}})},
    Scene{"MarkedAndBet", 1, "never", Lines({kEnter, kMarkSeven})},
    // A round of seven spots that wins 2700 credits, the fireworks over; the highlighted
    // pay row in its plain colour and then in its flash colour.
    Scene{"WonRoundPlainRow", 7815, "never",
          Lines({kEnter,
                 kMarkSeven,
                 {"tap StartRoll", "until-idle", "frames 200", "set colorchange 0"}})},
    Scene{"WonRoundRedRow", 7815, "never",
          Lines({kEnter,
                 kMarkSeven,
                 {"tap StartRoll", "until-idle", "frames 200", "set colorchange 1"}})},
    // The fly-by crosses the board at a Start and the fireworks' sparks cross it after a big
    // win, each for a moment, over whatever is there: these two scenes are measured with
    // calm motion, which leaves them out and changes nothing else that is drawn.
    Scene{"InTheMiddleOfTheDraw", 7815, "never",
          Lines({kEnter, kMarkSeven, {"set calm 1", "tap StartRoll", "frames 150"}})},
    Scene{"BigWinWithCalmMotion", 7815, "never",
          Lines({kEnter, kMarkSeven, {"set calm 1", "tap StartRoll", "until-idle", "frames 20"}})},
    // Three spots at 25 cents, won with the x4 egg bonus: the bonus line under the pay rows.
    Scene{"EggBonus",
          434,
          "never",
          {"tap De25", "frames 1", "tap Play", "frames 1", "set speedpick 3", "tap BetOne",
           "frames 1", "tap BetOne", "frames 1", "tap Normal5", "frames 1", "tap Normal44",
           "frames 1", "tap Normal71", "frames 1", "tap StartRoll", "until-idle", "frames 90"},
          "BONUS X4"},
    // The ninth loss with an advert ready brings the summary up.
    Scene{
        "SessionSummary", 4, "ready",
        Lines({kEnter, {"set bet 1", "set numberspicked 2"}, Repeat(9, kLoseOne), {"frames 30"}})},
    // A save folder that cannot be written: the start screen says that progress is not kept.
    Scene{"SavingOff", 1, "never", {"frames 2"}, "PROGRESS IS NOT BEING SAVED", true});

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenContrast,
                         testing::Combine(kScenes, testing::Values(&LandscapeArrangement(),
                                                                   &PortraitArrangement())),
                         [](const auto& test_info) {
                           return std::string(std::get<0>(test_info.param).name) +
                                  (std::get<1>(test_info.param)->portrait() ? "Portrait" : "");
                         });

}  // namespace
}  // namespace keno::rt::sdl
