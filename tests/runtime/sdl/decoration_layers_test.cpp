// The wandering decorations walk under the game screen's panels, in both arrangements: a spider
// over the pay table, the counts, the board, the tube or the fields of the bottom bar changes no
// pixel of them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "game/arrangement.h"
#include "game/board/decorations.h"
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
};

class SpidersUnderPanelsTest : public ::testing::TestWithParam<SpiderPlace> {};

TEST_P(SpidersUnderPanelsTest, LeaveEveryPixelOfThePanelAsItIs) {
  const SpiderPlace& place = GetParam();
  sim::SimWorld world(5, std::nullopt, /*durable_saves=*/false, StandInMode::kLoads, "keno-sim",
                      place.arrangement);
  std::ostringstream ignored;
  sim::ScriptRunner script(world, ignored);
  // Ten spots marked, the pay table full of figures, a prompt on show.
  for (const char* line :
       {"tap Play", "frames 1", "tap BetMax", "frames 1", "tap QuickPick", "frames 60"}) {
    script.RunLine(line);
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
    output->canvas->SetLogicalSize(place.arrangement.width, place.arrangement.height);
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

}  // namespace
}  // namespace keno::rt::sdl
