#include <SDL.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "runtime/sdl/canvas.h"
#include "runtime/sdl/software_output.h"
#include "runtime/sdl/window_output.h"

namespace keno::rt::sdl {
namespace {

// Where the frugal way keeps its picture: the software renderer's output or a texture; the
// software renderer's output when that is a window's framebuffer, whose changes are sent to the
// window; or with SDL's OpenGL renderer under X its back buffer, whose changes are copied to the
// window.
enum class Kept { kOnTheOutput, kInATexture, kInTheFramebuffer, kInTheBackBuffer };

void PrintTo(Kept kept, std::ostream* out) {
  *out << (kept == Kept::kOnTheOutput        ? "OnTheOutput"
           : kept == Kept::kInATexture       ? "InATexture"
           : kept == Kept::kInTheFramebuffer ? "InTheFramebuffer"
                                             : "InTheBackBuffer");
}

using Pixels = std::vector<std::uint32_t>;  // #RRGGBB, row by row from the top

Pixels PixelsOf(const SoftwareOutput& output) {
  const SDL_Surface& surface = *output.surface;
  Pixels pixels(static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h));
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    std::uint32_t* to = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(surface.w);
    for (int x = 0; x < surface.w; ++x) to[x] = row[x] & 0xFFFFFF;
  }
  return pixels;
}

// The first pixel where two pictures `width` wide differ, as "x,y: a vs b", or empty when none
// does.
std::string FirstDifference(const Pixels& a, const Pixels& b, int width) {
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      std::ostringstream out;
      out << i % static_cast<size_t>(width) << "," << i / static_cast<size_t>(width) << ": "
          << std::hex << a[i] << " vs " << b[i];
      return out.str();
    }
  }
  return {};
}

// The same game drawn two ways after every frame: only what changed, and all of it afresh. The
// output's scale (1.2) is not whole and it has bars left and right, where rounding would show.
// In a window (the framebuffer, OpenGL's back buffer) the frugal way is read from the window as
// the X server shows it, so what is compared is what was sent or copied there.
class FrugalDrawingTest : public testing::TestWithParam<Kept> {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr int kUnpresentedEvery = 7;

  void SetUp() override {
    if (GetParam() == Kept::kInTheBackBuffer) {
      OpenGl();
    } else if (GetParam() == Kept::kInTheFramebuffer) {
      OpenSoftwareWindow();
    } else {
      OpenSoftware();
    }
    if (IsSkipped() || HasFatalFailure()) return;
    world_.ads().ShowOn(overlay_, world_.runtime().pictures());
    overlay_.set_scale(frugal().letterbox().scale);
  }
  void TearDown() override {
    soft_frugal_.reset();
    soft_full_.reset();
    window_frugal_.reset();
    gl_full_.reset();
    // All of SDL, so that what its video system started (the desktop bus among it) is freed.
    if (video_) SDL_Quit();
  }

  void OpenSoftware() {
    soft_frugal_ = std::make_unique<SoftwareOutput>(kWidth, kHeight);
    soft_full_ = std::make_unique<SoftwareOutput>(kWidth, kHeight);
    soft_full_->canvas->set_redraw_everything(true);
    soft_frugal_->canvas->set_keeping(GetParam() == Kept::kOnTheOutput ? Canvas::Keeping::kOutput
                                                                       : Canvas::Keeping::kTexture);
  }

  // The full redraw is drawn into memory.
  void OpenSoftwareWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Unavailable(SDL_GetError());
    video_ = true;
    window_frugal_ = std::make_unique<WindowOutput>(kWidth, kHeight, /*shown=*/true, "software");
    if (!window_frugal_->error().empty()) return Unavailable(window_frugal_->error());
    if (window_frugal_->Window().empty()) return Unavailable("the window cannot be read back");
    ASSERT_EQ(window_frugal_->canvas->keeping(), Canvas::Keeping::kOutput);
    soft_full_ = std::make_unique<SoftwareOutput>(kWidth, kHeight);
    soft_full_->canvas->set_redraw_everything(true);
  }

  // The full redraw is read from the back buffer of a hidden window, before any swap.
  void OpenGl() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Unavailable(SDL_GetError());
    video_ = true;
    gl_full_ = std::make_unique<WindowOutput>(kWidth, kHeight, /*shown=*/false, "opengl");
    window_frugal_ = std::make_unique<WindowOutput>(kWidth, kHeight, /*shown=*/true, "opengl");
    for (const WindowOutput* output : {gl_full_.get(), window_frugal_.get()}) {
      if (!output->error().empty()) return Unavailable(output->error());
    }
    if (window_frugal_->canvas->keeping() != Canvas::Keeping::kBackBuffer) {
      return Unavailable("this OpenGL cannot copy from its back buffer");
    }
    gl_full_->canvas->set_keeping(Canvas::Keeping::kNothing);
    gl_full_->canvas->set_redraw_everything(true);
  }

  // Skipped without a display or OpenGL, unless the run asks for them (the tests under a virtual
  // X server).
  void Unavailable(const std::string& why) {
    if (std::getenv("KENO_TEST_WINDOWS") != nullptr) FAIL() << why;
    GTEST_SKIP() << why;
  }

  Canvas& frugal() { return soft_frugal_ ? *soft_frugal_->canvas : *window_frugal_->canvas; }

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

  // Each way draws the frame as the game does (Update, Present) and gives what it shows.
  Pixels DrawFrugally() {
    Runtime& runtime = world_.runtime();
    frugal().Update(runtime.draw_list(), runtime.pictures(), runtime.fonts(), &overlay_);
    frugal().Present();
    return soft_frugal_ ? PixelsOf(*soft_frugal_) : window_frugal_->Window();
  }
  // A frame drawn and not presented, as a screenshot taken between frames is: the next present
  // shows its changes too.
  void DrawUnpresented() {
    Runtime& runtime = world_.runtime();
    frugal().Draw(runtime.draw_list(), runtime.pictures(), runtime.fonts(), &overlay_);
  }
  Pixels DrawFully() {
    Runtime& runtime = world_.runtime();
    if (soft_full_) {
      soft_full_->canvas->Update(runtime.draw_list(), runtime.pictures(), runtime.fonts(),
                                 &overlay_);
      soft_full_->canvas->Present();
      return PixelsOf(*soft_full_);
    }
    gl_full_->canvas->Draw(runtime.draw_list(), runtime.pictures(), runtime.fonts(), &overlay_);
    return gl_full_->BackBuffer();
  }

  void DrawBothWays() {
    Runtime& runtime = world_.runtime();
    if (runtime.frame() % kUnpresentedEvery == 0) return DrawUnpresented();
    const std::string difference = FirstDifference(DrawFrugally(), DrawFully(), kWidth);
    ASSERT_EQ(difference, "") << "frame " << runtime.frame() << " on " << runtime.screen().name();
    long long redrawn = 0;
    for (const PixelRect& rect : frugal().last_redrawn()) redrawn += rect.Area();
    if (runtime.frame() > 1 && runtime.frame() <= 40) {
      most_redrawn_on_start_ = std::max(most_redrawn_on_start_, redrawn);
    }
  }

  sim::SimWorld world_{4, std::nullopt, /*durable_saves=*/false, StandInMode::kAlwaysReady};
  DisplayOverlay overlay_;
  std::unique_ptr<SoftwareOutput> soft_frugal_;
  std::unique_ptr<SoftwareOutput> soft_full_;
  std::unique_ptr<WindowOutput> window_frugal_;
  std::unique_ptr<WindowOutput> gl_full_;
  bool video_ = false;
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
                         testing::Values(Kept::kOnTheOutput, Kept::kInATexture,
                                         Kept::kInTheFramebuffer, Kept::kInTheBackBuffer),
                         [](const auto& test_info) {
                           std::ostringstream name;
                           PrintTo(test_info.param, &name);
                           return name.str();
                         });

}  // namespace
}  // namespace keno::rt::sdl
