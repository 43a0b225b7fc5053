// Every text the game draws stands out from what is behind it: measured in rendered frames, each
// text's own pixels (those that change when the text alone is left out) against the pixels
// behind them, at least 4.5:1, or 3:1 for text of 24 pixels and more; and every control in play
// stands out from what is around it at 3:1. Over both screens in both arrangements, a round on
// show with its highlighted pay row in either colour, the egg bonus, the session summary and the
// start screen's line that saving is off. The keyboard's focus ring too, on each kind of stop.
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
#include "game/screens/access.h"
#include "game/screens/keyboard.h"
#include "runtime/sdl/rendered_frames.h"

namespace keno::rt::sdl {
namespace {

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
    const size_t kept = MeasuredShare(ratios.size());
    const double size = runtime.fonts()[static_cast<size_t>(command.font)].size;
    const std::uint32_t rgb = (std::uint32_t{command.color.r} << 16) |
                              (std::uint32_t{command.color.g} << 8) | command.color.b;
    measures.push_back({std::string(list.TextOf(command)), size, ratios[kept - 1].first,
                        NeededTextContrast(size), rgb, ratios[kept - 1].second, ratios.size()});
  }
  return measures;
}

// A control's edge: what tells it from what is around it. Its own pixels are those that change
// when its picture alone is left out; the pixels around it, up to kBand from its own, each look
// inwards along the eight directions over up to kDepth of its own pixels for one that stands at
// 3:1 from them. The edge is the share of the pixels around it that find one: a light cell with a
// thin dark outline shows by its outline against a gold rule and by its face against the dark
// frame. A control that refuses a touch is out of play and left out, as is one under a cover.
constexpr double kControlEdge = 3;
constexpr double kEdgeShare = 0.9;
constexpr int kBand = 2;
constexpr int kDepth = 8;

struct Edge {
  std::string control;
  double share = 0;          // of the pixels around it that see it at 3:1
  std::uint32_t inside = 0;  // a pair that does not, for the message
  std::uint32_t outside = 0;
};

// Each pixel's distance, in steps along rows and columns, from the nearest pixel of the other
// side (own or not), up to `most`; over the w x h region whose own pixels `own` gives.
std::vector<int> DistanceToOtherSide(const std::vector<bool>& own, int w, int h, int most) {
  std::vector<int> distance(own.size(), most);
  std::vector<size_t> front;
  constexpr std::pair<int, int> kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y * w + x);
      for (const auto& [dx, dy] : kSteps) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
            own[static_cast<size_t>(ny * w + nx)] != own[i]) {
          distance[i] = 1;
        }
      }
      if (distance[i] == 1) front.push_back(i);
    }
  }
  for (int step = 2; step < most && !front.empty(); ++step) {
    std::vector<size_t> next;
    for (const size_t i : front) {
      const int x = static_cast<int>(i) % w;
      const int y = static_cast<int>(i) / w;
      for (const auto& [dx, dy] : kSteps) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const size_t n = static_cast<size_t>(ny * w + nx);
        if (own[n] == own[i] && distance[n] > step) {
          distance[n] = step;
          next.push_back(n);
        }
      }
    }
    front = std::move(next);
  }
  return distance;
}

std::vector<Edge> MeasureEdges(sim::SimWorld& world, std::vector<std::string>& unmeasured) {
  Runtime& runtime = world.runtime();
  FrameRenderer renderer(runtime);
  const int width = renderer.width();
  const int height = renderer.height();
  const DrawList& list = runtime.draw_list();
  const FramePixels whole = renderer.Render(list);
  const size_t first = FirstUncovered(runtime, list);
  std::vector<Edge> edges;
  for (const AccessControl& control : AccessControls(world.game())) {
    if (control.disabled) continue;
    const Object* object = runtime.screen().FindByName(control.name);
    if (object == nullptr) continue;
    // The command that draws the control's picture where it stands.
    size_t found = SIZE_MAX;
    size_t index = 0;
    for (const DrawCommand& command : list.Commands()) {
      if (command.kind == DrawCommand::Kind::kPicture && command.picture == object->picture() &&
          command.x == object->x() && command.y == object->y()) {
        found = index;
      }
      ++index;
    }
    if (found == SIZE_MAX || found < first) {
      if (found == SIZE_MAX) unmeasured.push_back(control.name);
      continue;
    }
    const FramePixels without = renderer.Render(Without(list, found));
    // The region: the control's picture and a band around it, on the screen.
    const Rect bounds = object->Bounds();
    const int x0 = std::max(0, static_cast<int>(bounds.x) - kBand - 1);
    const int y0 = std::max(0, static_cast<int>(bounds.y) - kBand - 1);
    const int x1 = std::min(width, static_cast<int>(bounds.x + bounds.w) + kBand + 1);
    const int y1 = std::min(height, static_cast<int>(bounds.y + bounds.h) + kBand + 1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    std::vector<bool> own(static_cast<size_t>(w * h));
    std::vector<std::uint32_t> pixels(own.size());
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t at = static_cast<size_t>((y + y0) * width + x + x0);
        own[static_cast<size_t>(y * w + x)] = whole[at] != without[at];
        pixels[static_cast<size_t>(y * w + x)] = whole[at];
      }
    }
    // What the control encloses (its number, a marker over it) is its own too: only what is
    // reached from outside its picture without crossing it lies around it.
    std::vector<bool> reached(own.size(), false);
    std::vector<size_t> open;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y * w + x);
        if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && !own[i]) {
          reached[i] = true;
          open.push_back(i);
        }
      }
    }
    while (!open.empty()) {
      const size_t i = open.back();
      open.pop_back();
      const int x = static_cast<int>(i) % w;
      const int y = static_cast<int>(i) / w;
      for (const auto& [dx, dy] :
           {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const size_t n = static_cast<size_t>(ny * w + nx);
        if (!own[n] && !reached[n]) {
          reached[n] = true;
          open.push_back(n);
        }
      }
    }
    for (size_t i = 0; i < own.size(); ++i) own[i] = !reached[i];
    const std::vector<int> distance = DistanceToOtherSide(own, w, h, kBand + 1);
    Edge edge{control.name};
    int around = 0;
    int seeing = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y * w + x);
        if (own[i] || distance[i] > kBand) continue;
        ++around;
        const double outside = Luminance(pixels[i]);
        double best = 1;
        std::uint32_t best_pixel = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            int met = 0;
            for (int step = 1; step <= kBand + kDepth && met < kDepth; ++step) {
              const int nx = x + dx * step;
              const int ny = y + dy * step;
              if (nx < 0 || ny < 0 || nx >= w || ny >= h) break;
              const size_t n = static_cast<size_t>(ny * w + nx);
              if (!own[n]) {
                if (met > 0) break;  // out of it again
                continue;
              }
              ++met;
              const double ratio = Contrast(outside, Luminance(pixels[n]));
              if (ratio > best) {
                best = ratio;
                best_pixel = pixels[n];
              }
            }
          }
        }
        if (best >= kControlEdge) {
          ++seeing;
        } else {
          edge.inside = best_pixel;
          edge.outside = pixels[i];
        }
      }
    }
    if (around == 0) {
      unmeasured.push_back(control.name);
      continue;
    }
    edge.share = static_cast<double>(seeing) / around;
    edges.push_back(edge);
  }
  return edges;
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

class ControlEdges : public testing::TestWithParam<Case> {};

TEST_P(ControlEdges, EveryControlInPlayStandsOutFromWhatIsAroundIt) {
  const std::unique_ptr<sim::SimWorld> world = Play(GetParam());
  std::vector<std::string> unmeasured;
  const std::vector<Edge> edges = MeasureEdges(*world, unmeasured);
  EXPECT_FALSE(edges.empty()) << "the scene must show controls in play";
  for (const std::string& name : unmeasured) ADD_FAILURE() << name << ": no edge found to measure";
  for (const Edge& edge : edges) {
    EXPECT_GE(edge.share, kEdgeShare) << edge.control << " " << edge.share << ": #" << std::hex
                                      << edge.inside << " against #" << edge.outside;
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
    Scene{"SavingOff", 1, "never", {"frames 2"}, "PROGRESS IS NOT BEING SAVED", true},
    // The overlays over the game screen, after a round so that they have something to show:
    // the recall and its heat view, the seed's keypad, the player's figures, auto-play's panel.
    Scene{"Recall", 7815, "never",
          Lines({kEnter, kMarkSeven, kLoseOne, {"tap History", "frames 30"}})},
    Scene{
        "HeatView", 7815, "never",
        Lines(
            {kEnter, kMarkSeven, kLoseOne, {"tap History", "frames 30", "tap Heat", "frames 30"}})},
    Scene{
        "SeedKeypad", 7815, "never",
        Lines(
            {kEnter, kMarkSeven, kLoseOne, {"tap History", "frames 30", "tap Seed", "frames 30"}})},
    Scene{"Figures", 7815, "never",
          Lines({kEnter, kMarkSeven, kLoseOne, {"tap Stats", "frames 30"}})},
    Scene{"AutoPlayPanel", 7815, "never", Lines({kEnter, kMarkSeven, {"tap Auto", "frames 30"}})});

// The focus ring, measured where it stands in rendered frames: each pixel beside it, outside it
// and between it and the control it rings, finds across the ring's width a pixel of the ring at
// 3:1 from it; and the pixels the ring changes by 3:1 from the frame without it cover at least
// a band 2 pixels thick round the control. On each kind of stop: buttons and a chip of the start
// screen, board cells plain and marked, the game screen's buttons and credit field, the speaker
// in the screen's corner (where the ring is cut short by the screen's edge), an overlay's buttons
// and the session summary's.
constexpr double kRingEdge = 3;
constexpr int kRingWidth = 5;  // its dark line, bright band and dark line, in pixels

struct Stop {
  Scene scene;
  const char* control;
};
void PrintTo(const Stop& stop, std::ostream* out) {
  *out << stop.scene.name;
}

struct RingMeasure {
  double beside = 0;        // the share of the pixels beside it that see it at 3:1
  std::uint32_t pixel = 0;  // one that does not, for the message
  int changed = 0;          // pixels the ring changes by 3:1
  int needed = 0;           // a band 2 pixels thick round the control
};

RingMeasure MeasureRing(sim::SimWorld& world, const Object& control) {
  Runtime& runtime = world.runtime();
  FrameRenderer renderer(runtime);
  const int width = renderer.width();
  const int height = renderer.height();
  const DrawList& list = runtime.draw_list();
  DrawList ring;
  DrawFocusRing(world.game(), ring);
  const size_t kept = list.Commands().size() - ring.Commands().size();
  size_t index = 0;
  const FramePixels whole = renderer.Render(list);
  const FramePixels without =
      renderer.Render(WithoutCommands(list, [&](const DrawCommand&) { return index++ >= kept; }));
  // The ring's own pixels: those its bars cover.
  std::vector<bool> own(whole.size(), false);
  for (const DrawCommand& bar : ring.Commands()) {
    for (int y = std::max(0, static_cast<int>(bar.y)); y < std::min<double>(height, bar.y + bar.h);
         ++y) {
      for (int x = std::max(0, static_cast<int>(bar.x)); x < std::min<double>(width, bar.x + bar.w);
           ++x) {
        own[static_cast<size_t>(y * width + x)] = true;
      }
    }
  }
  RingMeasure measure;
  int beside = 0;
  int seeing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y * width + x);
      if (own[i]) {
        if (Contrast(Luminance(whole[i]), Luminance(without[i])) >= kRingEdge) ++measure.changed;
        continue;
      }
      bool next_to_it = false;
      for (const auto& [dx, dy] :
           {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + dx;
        const int ny = y + dy;
        next_to_it = next_to_it || (nx >= 0 && ny >= 0 && nx < width && ny < height &&
                                    own[static_cast<size_t>(ny * width + nx)]);
      }
      if (!next_to_it) continue;
      ++beside;
      const double here = Luminance(whole[i]);
      double best = 1;
      for (int ny = std::max(0, y - kRingWidth); ny <= std::min(height - 1, y + kRingWidth); ++ny) {
        for (int nx = std::max(0, x - kRingWidth); nx <= std::min(width - 1, x + kRingWidth);
             ++nx) {
          const size_t n = static_cast<size_t>(ny * width + nx);
          if (own[n]) best = std::max(best, Contrast(here, Luminance(whole[n])));
        }
      }
      if (best >= kRingEdge) {
        ++seeing;
      } else {
        measure.pixel = whole[i];
      }
    }
  }
  measure.beside = beside > 0 ? static_cast<double>(seeing) / beside : 0;
  const Rect bounds = control.Bounds();
  measure.needed = static_cast<int>(4 * (bounds.w + bounds.h));
  return measure;
}

using RingCase = std::tuple<Stop, const Arrangement*>;

class FocusRing : public testing::TestWithParam<RingCase> {};

TEST_P(FocusRing, StandsOutFromWhatIsBesideItAndChangesTheFrameWhereItStands) {
  const auto& [stop, arrangement] = GetParam();
  const std::unique_ptr<sim::SimWorld> world = Play({stop.scene, arrangement});
  std::ostringstream out;
  sim::ScriptRunner runner(*world, out);
  runner.RunLine("key Tab");  // the keyboard shows the ring
  ASSERT_TRUE(FocusOn(world->game(), stop.control)) << stop.control << " is no stop here";
  runner.RunLine("frames 1");
  const Object* control = world->runtime().screen().FindByName(stop.control);
  ASSERT_NE(control, nullptr);
  const RingMeasure ring = MeasureRing(*world, *control);
  EXPECT_GE(ring.beside, 1.0) << std::hex << "#" << ring.pixel << " beside the ring";
  EXPECT_GE(ring.changed, ring.needed);
}

Scene OnTheStartScreen(const char* name) {
  return {name, 1, "never", {"frames 2"}};
}
Scene OnTheGameScreen(const char* name, std::vector<std::string> then = {"frames 2"}) {
  return {name, 1, "never", Lines({kEnter, then})};
}

const auto kStops = testing::Values(
    Stop{OnTheStartScreen("StartScreenButton"), "Play"},
    Stop{OnTheStartScreen("StartScreenChip"), "De25"},
    Stop{OnTheStartScreen("StartScreenExit"), "ExitApp"},
    Stop{OnTheGameScreen("BoardCell"), "Normal23"},
    Stop{OnTheGameScreen("CornerCellOfTheBoard"), "Normal80"},
    Stop{OnTheGameScreen("MarkedCell", kMarkSeven), "Normal14"},
    Stop{OnTheGameScreen("GameScreenButton", kMarkSeven), "StartRoll"},
    Stop{OnTheGameScreen("CreditField"), "OpenButtonLong"},
    Stop{OnTheGameScreen("SpeakerByTheEdge"), "Speaker"},
    Stop{OnTheGameScreen("RecallButton", {"tap History", "frames 30"}), "Close"},
    Stop{OnTheGameScreen("AutoPlayChoice", Lines({kMarkSeven, {"tap Auto", "frames 30"}})),
         "AutoRounds10"},
    Stop{Scene{"SummaryButton", 4, "ready",
               Lines({kEnter,
                      {"set bet 1", "set numberspicked 2"},
                      Repeat(9, kLoseOne),
                      {"frames 30"}})},
         "AdContinue"});

INSTANTIATE_TEST_SUITE_P(Stops, FocusRing,
                         testing::Combine(kStops, testing::Values(&LandscapeArrangement(),
                                                                  &PortraitArrangement())),
                         [](const testing::TestParamInfo<RingCase>& param_info) {
                           return std::string(std::get<0>(param_info.param).scene.name) +
                                  (std::get<1>(param_info.param)->portrait() ? "Portrait" : "");
                         });

// Each scene in both arrangements.
const auto kCases =
    testing::Combine(kScenes, testing::Values(&LandscapeArrangement(), &PortraitArrangement()));
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param)->portrait() ? "Portrait" : "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, ControlEdges, kCases, CaseName);
INSTANTIATE_TEST_SUITE_P(Scenes, ScreenContrast, kCases, CaseName);

}  // namespace
}  // namespace keno::rt::sdl
