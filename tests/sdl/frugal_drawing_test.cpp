#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "runtime/sdl/canvas.h"
#include "sdl/software_output.h"

namespace keno::rt::sdl {

void PrintTo(Canvas::Keeping keeping, std::ostream* out) {
  *out << (keeping == Canvas::Keeping::kOutput    ? "on the output"
           : keeping == Canvas::Keeping::kTexture ? "in a texture"
                                                  : "nowhere");
}

namespace {

using Output = SoftwareOutput;

// The first pixel where two outputs differ, as "x,y: a vs b", or empty when none does.
std::string FirstDifference(const Output& a, const Output& b) {
  for (int y = 0; y < a.surface->h; ++y) {
    for (int x = 0; x < a.surface->w; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        std::ostringstream out;
        out << x << "," << y << ": " << std::hex << a.Pixel(x, y) << " vs " << b.Pixel(x, y);
        return out.str();
      }
    }
  }
  return {};
}

// The same game drawn two ways after every frame: only what changed, and all of it afresh. The
// output's scale (1.2) is not whole and it has bars left and right, where rounding would show.
class FrugalDrawingTest : public testing::TestWithParam<Canvas::Keeping> {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  void SetUp() override {
    TTF_Init();
    full_.canvas->set_redraw_everything(true);
    frugal_.canvas->set_keeping(GetParam());
    world_.ads().ShowOn(overlay_, world_.runtime().pictures());
    overlay_.set_scale(frugal_.canvas->letterbox().scale);
  }
  void TearDown() override { TTF_Quit(); }

  // Runs the script; after every frame both ways draw and must agree to the pixel.
  void Play(const std::vector<std::string_view>& lines) {
    std::ostringstream ignored;
    sim::ScriptRunner script(world_, ignored);
    for (std::string_view line : lines) {
      int frames = 0;
      if (line.starts_with("frames ")) {
        std::from_chars(line.data() + 7, line.data() + line.size(), frames);
      } else {
        script.RunLine(line);
      }
      for (int i = 0; i < frames; ++i) {
        world_.runtime().RunFrame();
        DrawBothWays();
        if (HasFatalFailure()) return;
      }
    }
  }

  void DrawBothWays() {
    Runtime& runtime = world_.runtime();
    for (Output* output : {&frugal_, &full_}) {
      output->canvas->Draw(runtime.draw_list(), runtime.pictures(), runtime.fonts(), &overlay_);
      SDL_RenderPresent(output->renderer);
    }
    const std::string difference = FirstDifference(frugal_, full_);
    ASSERT_EQ(difference, "") << "frame " << runtime.frame() << " on " << runtime.screen().name();
    long long redrawn = 0;
    for (const PixelRect& rect : frugal_.canvas->last_redrawn()) redrawn += rect.Area();
    if (runtime.frame() > 1 && runtime.frame() <= 40) {
      most_redrawn_on_start_ = std::max(most_redrawn_on_start_, redrawn);
    }
  }

  sim::SimWorld world_{4, std::nullopt, /*durable_saves=*/false, StandInMode::kAlwaysReady};
  DisplayOverlay overlay_;
  Output frugal_{kWidth, kHeight};
  Output full_{kWidth, kHeight};
  long long most_redrawn_on_start_ = 0;
};

TEST_P(FrugalDrawingTest, ShowsWhatAFullRedrawShowsThroughARoundTheSummaryAndBothScreens) {
  Play({
      // The start screen: spiders walking, nothing touched.
      "frames 40",
      "tap Play",
      "frames 1",
      // A losing round that brings the session summary, its spinner and the advert in the
      // overlay (the banner came in meanwhile), then the overlay closing.
      "set spincount 8",
      "set bet 1",
      "set numberspicked 2",
      "set speedpick 3",
      "tap StartRoll",
      "frames 400",
      "tap AdContinue",
      "frames 130",
      // A round with ten spots: eggs laid, balls falling into the tube, hits spinning, a result.
      "tap BetMax",
      "frames 1",
      "tap QuickPick",
      "frames 60",
      "tap StartRoll",
      "frames 330",
      // Back to the start screen.
      "tap HomeButton",
      "frames 20",
  });
  // After the first frame, the start screen's walking spiders redraw little of it.
  EXPECT_GT(most_redrawn_on_start_, 0);
  EXPECT_LT(most_redrawn_on_start_, kWidth * kHeight / 8);
}

INSTANTIATE_TEST_SUITE_P(PictureKept, FrugalDrawingTest,
                         testing::Values(Canvas::Keeping::kOutput, Canvas::Keeping::kTexture),
                         [](const auto& test_info) {
                           return test_info.param == Canvas::Keeping::kOutput ? "OnTheOutput"
                                                                              : "InATexture";
                         });

}  // namespace
}  // namespace keno::rt::sdl
