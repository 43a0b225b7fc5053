// The wandering decorations walk under the panels the texts stand on, in both arrangements: a
// spider over the pay table, the counts, the board, the tube or the fields of the bottom bar, or
// over the start screen's credit and statistics lines, changes no pixel of them. And no control
// stands over the board's frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "game/arrangement.h"
#include "game/board/decorations.h"
#include "game/board/marking.h"
#include "runtime/sdl/rendered_frames.h"
#include "runtime/sdl/software_output.h"

namespace keno::rt::sdl {
namespace {

// The frame's drawing without its spiders.
DrawList WithoutSpiders(const DrawList& list, PictureId spider) {
  return WithoutCommands(list, [spider](const DrawCommand& command) {
    return command.kind == DrawCommand::Kind::kPicture && command.picture == spider;
  });
}

struct SpiderPlace {
  const char* name;
  const Arrangement& arrangement;
  double x, y;        // where the spiders stand
  Rect panel;         // what they must leave as it is
  bool under = true;  // false: open sky, where the spider shows (the comparison sees it)
  bool start_screen = false;
};

void PrintTo(const SpiderPlace& place, std::ostream* os) {
  *os << place.name;
}

const Arrangement& kLandscape = LandscapeArrangement();
const Arrangement& kPortrait = PortraitArrangement();

const SpiderPlace kPlaces[] = {
    {"PayTable", kLandscape, 60, 150, {6, 100, 180, 440}},
    {"Counts", kLandscape, 70, 470, {6, 100, 180, 440}},
    {"Prompt", kLandscape, 560, 300, {288, 106, 648, 428}},
    {"Cells", kLandscape, 420, 200, {288, 106, 648, 428}},
    {"Tube", kLandscape, 222, 300, {194, 0, 92, 548}},
    {"TubeUnderTheStrip", kLandscape, 222, 60, {194, 0, 92, 548}},
    {"BetAndPaid", kLandscape, 120, 560, {0, 548, 960, 52}},
    {"Credit", kLandscape, 600, 560, {0, 548, 960, 52}},
    {"OpenSky", kLandscape, 40, 30, {0, 0, 180, 96}, false},
    {"PortraitDenomination", kPortrait, 30, 70, {2, 54, 92, 62}},
    {"PortraitTube", kPortrait, 250, 70, {98, 54, 322, 64}},
    {"PortraitCells", kPortrait, 100, 200, {6, 115, 408, 503}},
    {"PortraitLowerCells", kPortrait, 300, 500, {6, 115, 408, 503}},
    {"PortraitPayTable", kPortrait, 150, 650, {2, 656, 416, 35}},
    {"PortraitButtons", kPortrait, 200, 740, {0, 692, 420, 158}},
    {"PortraitCredit", kPortrait, 100, 805, {0, 692, 420, 158}},
    {"PortraitPromptAndCounts", kPortrait, 190, 630, {0, 620, 420, 35}},
    // Between the speaker and the decorations behind the banner's place.
    {"PortraitOpenSky", kPortrait, 64, 10, {0, 0, 420, 52}, false},
    // The start screen: over each line, and in the sky beside them.
    {"StartCredit", kLandscape, 330, 230, {190, 219, 580, 102}, true, true},
    {"StartStatistics", kLandscape, 470, 280, {190, 219, 580, 102}, true, true},
    {"StartOpenSky", kLandscape, 60, 260, {20, 220, 160, 100}, false, true},
    {"PortraitStartCredit", kPortrait, 40, 250, {6, 237, 408, 102}, true, true},
    {"PortraitStartStatistics", kPortrait, 250, 296, {6, 237, 408, 102}, true, true},
};

class SpidersUnderPanelsTest : public ::testing::TestWithParam<SpiderPlace> {};

TEST_P(SpidersUnderPanelsTest, LeaveEveryPixelOfThePanelAsItIs) {
  const SpiderPlace& place = GetParam();
  sim::SimWorld world(5, std::nullopt, /*durable_saves=*/false, StandInMode::kLoads, "keno-sim",
                      place.arrangement);
  std::ostringstream ignored;
  sim::ScriptRunner script(world, ignored);
  // Ten spots marked, the pay table full of figures, a prompt on show; or the start screen.
  if (place.start_screen) {
    script.RunLine("frames 2");
  } else {
    for (const char* line :
         {"tap Play", "frames 1", "tap BetMax", "frames 1", "tap QuickPick", "frames 60"}) {
      script.RunLine(line);
    }
  }
  Runtime& runtime = world.runtime();
  runtime.screen().ForEach<Spider>([&](Spider& spider) {
    spider.SetSpeed(0);
    spider.MoveTo(place.x, place.y);
  });
  runtime.RunFrame();

  // At twice the size, where a pixel of a spider would show.
  const int width = static_cast<int>(place.arrangement.width) * 2;
  const int height = static_cast<int>(place.arrangement.height) * 2;
  SoftwareOutput with_spiders(width, height);
  SoftwareOutput without(width, height);
  for (SoftwareOutput* output : {&with_spiders, &without}) {
    output->SetLogicalSize(place.arrangement.width, place.arrangement.height);
  }
  with_spiders.canvas->Draw(runtime.draw_list(), runtime.pictures(), runtime.fonts(), nullptr);
  const PictureId spider = runtime.pictures().Find("sSpider");
  without.canvas->Draw(WithoutSpiders(runtime.draw_list(), spider), runtime.pictures(),
                       runtime.fonts(), nullptr);
  SDL_RenderPresent(with_spiders.renderer);
  SDL_RenderPresent(without.renderer);
  int changed = 0;
  for (int y = static_cast<int>(place.panel.y) * 2;
       y < static_cast<int>(place.panel.y + place.panel.h) * 2; ++y) {
    for (int x = static_cast<int>(place.panel.x) * 2;
         x < static_cast<int>(place.panel.x + place.panel.w) * 2; ++x) {
      if (with_spiders.Pixel(x, y) != without.Pixel(x, y)) ++changed;
    }
  }
  if (place.under) {
    EXPECT_EQ(changed, 0);
  } else {
    EXPECT_GT(changed, 100) << "the spider is drawn where nothing covers it";
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SpidersUnderPanelsTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// The board's gold frame and its shadow, as the panels picture draws them round the cells: no
// control's picture (the cells' own aside) covers a pixel of it, in either arrangement.
class BoardFrameTest : public ::testing::TestWithParam<const Arrangement*> {};

TEST_P(BoardFrameTest, NoControlCoversIt) {
  const Arrangement& arrangement = *GetParam();
  sim::SimWorld world(5, std::nullopt, /*durable_saves=*/false, StandInMode::kLoads, "keno-sim",
                      arrangement);
  std::ostringstream ignored;
  sim::ScriptRunner script(world, ignored);
  for (const char* line : {"tap Play", "frames 1"}) script.RunLine(line);
  Runtime& runtime = world.runtime();
  FrameRenderer renderer(runtime);
  const int width = renderer.width();
  // The panels alone on white, where even the shadow shows.
  const Rect screen{0, 0, arrangement.width, arrangement.height};
  DrawList plain;
  plain.FillRect(screen, Color::Hex(0xFFFFFF));
  DrawList panels;
  panels.FillRect(screen, Color::Hex(0xFFFFFF));
  panels.Picture(runtime.pictures().Find("sGamePanels" + std::string(arrangement.picture_suffix)),
                 0, 0, 0);
  const FramePixels white = renderer.Render(plain);
  const FramePixels drawn = renderer.Render(panels);
  // The frame: what the panels draw in a band of 10 pixels round the cells.
  const BoardGeometry& board = arrangement.board;
  const double bottom = board.HalfTop(1) + board.HalfHeight();
  const auto in_frame = [&](int x, int y) {
    const bool near =
        x >= board.left - 10 && x < board.Right() + 10 && y >= board.top - 10 && y < bottom + 10;
    const bool cells = x >= board.left && x < board.Right() && y >= board.top && y < bottom;
    const size_t at = static_cast<size_t>(y * width + x);
    return near && !cells && drawn[at] != white[at];
  };
  int frame_pixels = 0;
  for (int y = 0; y < renderer.height(); ++y) {
    for (int x = 0; x < width; ++x) frame_pixels += in_frame(x, y) ? 1 : 0;
  }
  ASSERT_GT(frame_pixels, 2000) << "the test sees the frame";
  int controls = 0;
  runtime.screen().ForEachObject([&](const Object& object) {
    if (!object.takes_taps || object.Name().starts_with(Normal::kKind)) return;
    ++controls;
    const Rect art = object.Bounds();
    int covered = 0;
    for (int y = std::max(0, static_cast<int>(art.y));
         y < std::min(renderer.height(), static_cast<int>(art.y + art.h)); ++y) {
      for (int x = std::max(0, static_cast<int>(art.x));
           x < std::min(width, static_cast<int>(art.x + art.w)); ++x) {
        covered += in_frame(x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(covered, 0) << object.Name() << " covers the board's frame";
  });
  EXPECT_GT(controls, 10);
}

INSTANTIATE_TEST_SUITE_P(BothArrangements, BoardFrameTest,
                         ::testing::Values(&kLandscape, &kPortrait),
                         [](const auto& test_case) { return std::string(test_case.param->name); });

}  // namespace
}  // namespace keno::rt::sdl
