// The wandering decorations walk under the game screen's panels: a spider over the pay table,
// the counts, the board's prompt or the fields of the bottom bar changes no pixel of them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "game/board/decorations.h"
#include "runtime/sdl/software_output.h"

namespace keno::rt::sdl {
namespace {

// The frame's drawing without its spiders.
DrawList WithoutSpiders(const DrawList& list, PictureId spider) {
  DrawList copy;
  for (const DrawCommand& command : list.Commands()) {
    switch (command.kind) {
      case DrawCommand::Kind::kPicture:
        if (command.picture != spider) {
          copy.Picture(command.picture, command.frame, command.x, command.y, command.color);
        }
        break;
      case DrawCommand::Kind::kRect:
        copy.FillRect(Rect{command.x, command.y, command.w, command.h}, command.color);
        break;
      case DrawCommand::Kind::kText:
        copy.Text(command.font, command.color, command.align, command.x, command.y,
                  list.TextOf(command));
        break;
    }
  }
  return copy;
}

struct SpiderPlace {
  const char* name;
  double x, y;        // where the spiders stand
  Rect panel;         // what they must leave as it is
  bool under = true;  // false: open sky, where the spider shows (the comparison sees it)
};

void PrintTo(const SpiderPlace& place, std::ostream* os) {
  *os << place.name;
}

const SpiderPlace kPlaces[] = {
    {"PayTable", 60, 150, {6, 100, 180, 440}},   {"Counts", 70, 470, {6, 100, 180, 440}},
    {"Prompt", 560, 300, {288, 106, 648, 428}},  {"Cells", 420, 200, {288, 106, 648, 428}},
    {"BetAndPaid", 120, 560, {0, 548, 960, 52}}, {"Credit", 600, 560, {0, 548, 960, 52}},
    {"OpenSky", 40, 30, {0, 0, 180, 96}, false},
};

class SpidersUnderPanelsTest : public ::testing::TestWithParam<SpiderPlace> {};

TEST_P(SpidersUnderPanelsTest, LeaveEveryPixelOfThePanelAsItIs) {
  const SpiderPlace& place = GetParam();
  sim::SimWorld world(5, std::nullopt, /*durable_saves=*/false);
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
  SoftwareOutput with_spiders(1920, 1200);
  SoftwareOutput without(1920, 1200);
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
