#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/picture.h"
#include "runtime/sdl/canvas.h"
#include "runtime/sdl/sdl_libraries.h"

namespace keno::rt::sdl {
namespace {

namespace fs = std::filesystem;

// SDL_ttf as a launch that has not loaded it gives it: the texts must come from the cache.
const TextLibrary* NoText() {
  return nullptr;
}

// How often CountedText loaded SDL_ttf, and whether once on another thread than the test's.
struct Loads {
  std::atomic<int> count{0};
  std::atomic<bool> aside{false};
  std::thread::id test_thread;
};

Loads& CountedLoads() {
  static Loads loads;
  return loads;
}

const TextLibrary* CountedText() {
  Loads& loads = CountedLoads();
  ++loads.count;
  if (std::this_thread::get_id() != loads.test_thread) loads.aside = true;
  return Text();
}

const std::string kFirst = "Start 1,000";
const std::string kLater = "Bet 25";

// Canvases drawing into memory with SDL's software renderer, each like a launch of the game:
// its own canvas over one art cache, and one copy of a font it may change.
class KeptTextTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = fs::path(testing::TempDir()) /
            ("kept_text_" + std::to_string(std::hash<std::string>{}(name)));
    fs::remove_all(root_);
    fs::create_directories(root_ / "fonts");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  root_ / "fonts" / "DejaVuSans.ttf");
    fonts_ = {{"DejaVuSans", 24}, {"DejaVuSans", 13}};
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 960, 600, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    CountedLoads().count = 0;
    CountedLoads().aside = false;
    CountedLoads().test_thread = std::this_thread::get_id();
  }
  void TearDown() override {
    canvas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    fs::remove_all(root_);
  }

  // A new launch, with SDL_ttf as `text` gives it.
  void Launch(const TextLibrary* (*text)()) {
    canvas_.reset();
    SDL_FillRect(surface_, nullptr, 0);
    canvas_ = std::make_unique<Canvas>(renderer_,
                                       CanvasSources{{}, {root_ / "fonts"}, root_ / "art"}, text);
    canvas_->SetOutputSize(960, 600);
  }

  // The screen's texts: two fonts, one of them see-through.
  DrawList Screen(const std::string& first) const {
    DrawList list;
    list.Text(0, Color{255, 220, 40, 255}, Align::kCenter, 480, 200, first);
    list.Text(1, Color{200, 230, 255, 160}, Align::kLeft, 100, 400, "Numbers 1-80");
    return list;
  }

  std::vector<Uint32> Draw(const DrawList& list) {
    canvas_->Draw(list, pictures_, fonts_, nullptr);
    SDL_RenderPresent(renderer_);
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      pixels.insert(pixels.end(), row, row + surface_->w);
    }
    return pixels;
  }

  static int Lit(const std::vector<Uint32>& pixels) {
    int lit = 0;
    for (const Uint32 pixel : pixels) lit += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
    return lit;
  }

  fs::path root_;
  PictureSet pictures_;
  std::vector<Font> fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
};

TEST_F(KeptTextTest, ALaterLaunchDrawsTheFirstPictureWithoutSdlTtfPixelForPixel) {
  Launch(&Text);
  const std::vector<Uint32> rendered = Draw(Screen(kFirst));
  ASSERT_GT(Lit(rendered), 500);
  EXPECT_EQ(canvas_->texts_rendered(), 2);

  Launch(&NoText);
  EXPECT_EQ(Draw(Screen(kFirst)), rendered);
  EXPECT_EQ(canvas_->texts_rendered(), 0);
}

TEST_F(KeptTextTest, OnlyTheFirstPicturesTextsAreKept) {
  Launch(&Text);
  Draw(Screen(kFirst));
  const std::vector<Uint32> later = Draw(Screen(kLater));

  Launch(&NoText);
  const std::vector<Uint32> without = Draw(Screen(kLater));
  // The text the first picture shared with it is there, the later one not.
  EXPECT_GT(Lit(without), 0);
  EXPECT_LT(Lit(without), Lit(later));
}

// What makes a kept text another: each is drawn afresh, never from the pixels kept.
struct Change {
  const char* name;
  void (*apply)(KeptTextTest& test, fs::path root, std::vector<Font>& fonts, Color& color,
                std::string& text);
};

class KeptTextChangeTest : public KeptTextTest, public testing::WithParamInterface<Change> {
 protected:
  void Change() { GetParam().apply(*this, root_, fonts_, color_, text_); }
  DrawList One() const {
    DrawList list;
    list.Text(0, color_, Align::kLeft, 100, 100, text_);
    return list;
  }
  Color color_{255, 255, 255, 255};
  std::string text_ = kFirst;
};

TEST_P(KeptTextChangeTest, IsNotDrawnFromTheTextKept) {
  Launch(&Text);
  Draw(One());
  Change();
  Launch(&NoText);
  EXPECT_EQ(Lit(Draw(One())), 0);
  Launch(&Text);
  EXPECT_GT(Lit(Draw(One())), 0);
  EXPECT_EQ(canvas_->texts_rendered(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptTextChangeTest,
    testing::Values(
        Change{"AnotherText", [](KeptTextTest&, fs::path, std::vector<Font>&, Color&,
                                 std::string& text) { text = kLater; }},
        Change{"AnotherColour", [](KeptTextTest&, fs::path, std::vector<Font>&, Color& color,
                                   std::string&) { color.g = 254; }},
        Change{"AnotherSize", [](KeptTextTest&, fs::path, std::vector<Font>& fonts, Color&,
                                 std::string&) { fonts[0].size = 25; }},
        Change{"AnEditedFontFile",
               [](KeptTextTest&, fs::path root, std::vector<Font>&, Color&, std::string&) {
                 const fs::path font = root / "fonts" / "DejaVuSans.ttf";
                 fs::last_write_time(font, fs::last_write_time(font) + std::chrono::seconds(5));
               }},
        Change{"AnUpdatedSdlTtfOrFreeType",
               [](KeptTextTest&, fs::path root, std::vector<Font>&, Color&, std::string&) {
                 std::ofstream(root / "art" / "typesetter") << "SDL_ttf 9.9.9 FreeType 9.9.9\n";
               }}),
    [](const testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

// Each launch keeps its first picture's texts (a credit that changed is a new one): the folder
// holds the last launch's only.
TEST_F(KeptTextTest, TheTextsOfEarlierLaunchesAreRemovedAfterTheFirstPicture) {
  const auto kept_texts = [this] {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "art")) {
      count += entry.path().filename().string().starts_with("text-") ? 1 : 0;
    }
    return count;
  };
  for (const char* credit : {"Credit 100", "Credit 95", "Credit 90"}) {
    Launch(&Text);
    Draw(Screen(credit));
    for (int turn = 0; turn < 3; ++turn) canvas_->WarmUp(pictures_);
  }
  Launch(&NoText);  // the last canvas has finished its removal
  EXPECT_EQ(kept_texts(), 2);
  const std::vector<Uint32> last = Draw(Screen("Credit 90"));
  EXPECT_EQ(canvas_->texts_rendered(), 0);
  Launch(&NoText);
  EXPECT_LT(Lit(Draw(Screen("Credit 95"))), Lit(last)) << "an earlier launch's text is still kept";
}

TEST_F(KeptTextTest, SdlTtfLoadsAsideFromTheTurnAfterTheFirstPicture) {
  Launch(&Text);
  Draw(Screen(kFirst));

  Launch(&CountedText);
  Draw(Screen(kFirst));
  canvas_->WarmUp(pictures_);  // the turn of the first picture
  EXPECT_EQ(CountedLoads().count, 0);
  // Later turns start the loading and take it over once done.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (CountedLoads().count == 0 && std::chrono::steady_clock::now() < until) {
    canvas_->WarmUp(pictures_);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(CountedLoads().aside);
  EXPECT_GT(Lit(Draw(Screen(kLater))), 0);
  EXPECT_EQ(canvas_->texts_rendered(), 1);
  EXPECT_EQ(CountedLoads().count, 1);
}

}  // namespace
}  // namespace keno::rt::sdl
