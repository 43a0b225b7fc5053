// The banner in the game's own window at several sizes: centred at the top of the display, in
// the display's pixels, wherever the bars fall.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "game/ads/banner.h"
#include "runtime/sdl/game_window.h"

namespace keno::rt::sdl {
namespace {

struct WindowSize {
  int width;
  int height;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case names its window as
// "960x600" instead of dumping the struct's bytes.
void PrintTo(const WindowSize& size, std::ostream* os) {
  *os << size.width << "x" << size.height;
}

// The window's pixels, #RRGGBB.
std::vector<Uint32> ReadPixels(GameWindow& window, int width, int height) {
  // Rows are packed without padding, since the pitch passed below is exactly width * 4 bytes;
  // pixel (x, y) is therefore at y * width + x, which the test's scan relies on.
  std::vector<Uint32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                       width * static_cast<int>(sizeof(Uint32)));
  // The format has 32 bits a pixel but only 24 of colour; clearing the unused top byte keeps it
  // from making two equal colours compare as different.
  for (Uint32& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

class BannerInTheWindowTest : public ::testing::TestWithParam<WindowSize> {};

// The banner is told apart from what lies under it by drawing the frame with it and without it.
TEST_P(BannerInTheWindowTest, ItsLeftEdgeIsHalfTheDisplayLeftOverByIt) {
  const WindowSize size = GetParam();
  sim::SimWorld world(3, std::nullopt, /*durable_saves=*/false, StandInMode::kAlwaysReady);
  WindowOptions options;
  options.width = size.width;
  options.height = size.height;
  options.offscreen = true;
  options.sources.picture_dir = std::string(KENO_ASSET_DIR) + "/pictures";
  options.sources.font_dirs = {std::string(KENO_ASSET_DIR) + "/fonts",
                               "/usr/share/fonts/truetype/dejavu"};
  GameWindow window(world.runtime(), options);
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  world.ads().ShowOn(window.overlay(), world.runtime().pictures());

  std::ostringstream ignored;
  sim::ScriptRunner script(world, ignored);
  script.RunLine("tap Play");
  script.RunLine("frames " + std::to_string(kBannerPlacementFrames + 2));
  // A copy, so the banner's width and height remain at hand after the overlay is cleared.
  const BannerView banner = world.ads().banner();
  ASSERT_TRUE(banner.shown);
  window.DrawNow();
  const std::vector<Uint32> with = ReadPixels(window, size.width, size.height);
  // No script line runs between the two draws, so the game stands at the same frame in both and
  // only the overlay's content differs.
  window.overlay().draw().Clear();
  window.DrawNow();
  const std::vector<Uint32> without = ReadPixels(window, size.width, size.height);

  // The banner's rows, from the top of the game's area.
  std::optional<int> left;
  std::optional<int> right;
  const int rows = static_cast<int>(banner.height);
  const int top = static_cast<int>(window.canvas().letterbox().y);
  for (int y = top; y < top + rows; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const size_t at =
          static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x);
      // A banner pixel of the same colour as what lies under it is passed over; that does no harm
      // inside the banner, as only the outermost differing columns count.
      if (with[at] == without[at]) continue;
      left = std::min(left.value_or(x), x);
      right = std::max(right.value_or(x), x);
    }
  }
  // Both optionals stay empty if no pixel differed, and reading them below would then be
  // undefined.
  ASSERT_TRUE(left && right) << "no banner drawn";
  const double width = banner.width;
  EXPECT_NEAR(*left, (size.width - width) / 2, 1);
  // The right column is inclusive, hence the + 1. A banner 700 wide in a window 1920 wide should
  // span columns 610 to 1309: (1920 - 700) / 2 = 610 and (1920 + 700) / 2 = 1310, each within a
  // pixel.
  EXPECT_NEAR(*right + 1, (size.width + width) / 2, 1);
}

// The first three sizes share the ratio 8:5; the others are wider, or taller than wide.
INSTANTIATE_TEST_SUITE_P(Sizes, BannerInTheWindowTest,
                         ::testing::Values(WindowSize{960, 600}, WindowSize{1280, 800},
                                           WindowSize{1920, 1200}, WindowSize{1920, 1080},
                                           WindowSize{2340, 1080}, WindowSize{1080, 2340}),
                         [](const auto& test_case) {
                           return std::to_string(test_case.param.width) + "x" +
                                  std::to_string(test_case.param.height);
                         });

}  // namespace
}  // namespace keno::rt::sdl
