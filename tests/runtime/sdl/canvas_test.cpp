#include "runtime/sdl/canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/session_summary.h"
#include "game/arrangement.h"
#include "game/catalog.h"
#include "runtime/runtime.h"
#include "runtime/sdl/art_cache.h"
#include "runtime/sdl/software_output.h"

namespace keno::rt::sdl {
namespace {

// A canvas drawing into memory with the software renderer, as screenshots do.
class CanvasTest : public testing::Test {
 protected:
  void SetUp() override { RegisterCatalog(runtime_); }
  void TearDown() override { output_.reset(); }

  void Open(int width, int height) {
    output_ = std::make_unique<SoftwareOutput>(width, height);
    canvas_ = output_->canvas.get();
  }

  void Draw() {
    canvas_->Draw(list_, runtime_.pictures(), runtime_.fonts(), nullptr);
    SDL_RenderPresent(output_->renderer);
  }

  // How many pixels of the rectangle are not black.
  int Lit(int x, int y, int w, int h) const {
    int lit = 0;
    for (int row = y; row < y + h && row < output_->surface->h; ++row) {
      for (int col = x; col < x + w && col < output_->surface->w; ++col) {
        if (output_->Pixel(col, row) != 0) ++lit;
      }
    }
    return lit;
  }

  // The first and the last row with a lit pixel, or {-1, -1}.
  std::pair<int, int> LitRows() const {
    std::pair<int, int> rows{-1, -1};
    for (int row = 0; row < output_->surface->h; ++row) {
      if (Lit(0, row, output_->surface->w, 1) == 0) continue;
      if (rows.first < 0) rows.first = row;
      rows.second = row;
    }
    return rows;
  }
  std::pair<int, int> RowsOf(const SummaryRow& line, std::string_view text) {
    list_.Clear();
    list_.Text(line.font, line.color, Align::kCenter, 480, line.y, text);
    Draw();
    return LitRows();
  }

  // Which pixels of the rectangle are not black, row by row.
  std::vector<bool> LitMask(int x, int y, int w, int h) const {
    std::vector<bool> mask;
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) mask.push_back(output_->Pixel(col, row) != 0);
    }
    return mask;
  }

  Runtime runtime_;
  DrawList list_;
  std::unique_ptr<SoftwareOutput> output_;
  Canvas* canvas_ = nullptr;
};

TEST_F(CanvasTest, EveryPictureOfTheCatalogueHasArtForEachOfItsFrames) {
  Open(960, 600);
  const PictureSet& pictures = runtime_.pictures();
  for (PictureId id = 0; id < pictures.Size(); ++id) {
    const Picture& picture = pictures.Get(id);
    for (int frame = 0; frame < picture.frames; ++frame) {
      list_.Clear();
      list_.Picture(id, frame, picture.origin_x, picture.origin_y);
      Draw();
      const int w = static_cast<int>(picture.width);
      const int h = static_cast<int>(picture.height);
      EXPECT_GT(Lit(0, 0, w, h), w * h / 50) << picture.name << " frame " << frame;
      // Nothing of a frame spills past its own size.
      EXPECT_EQ(Lit(w + 1, 0, 960 - w - 1, 600), 0) << picture.name << " frame " << frame;
    }
  }
}

// The pictures whose strip is made of several textures (bands of rows) at scale 1.
std::vector<PictureId> BandedPictures(const PictureSet& pictures) {
  std::vector<PictureId> banded;
  for (PictureId id = 0; id < pictures.Size(); ++id) {
    const Picture& picture = pictures.Get(id);
    if (picture.width * picture.frames * picture.height * 4 > Canvas::kBandBytes) {
      banded.push_back(id);
    }
  }
  return banded;
}

// A picture drawn from its bands shows the very pixels of its strip blitted whole onto black.
void ExpectDrawnWhole(SoftwareOutput& output, Runtime& runtime, DrawList& list, PictureId id) {
  const Picture& picture = runtime.pictures().Get(id);
  list.Clear();
  list.Picture(id, 0, picture.origin_x, picture.origin_y);
  output.canvas->Draw(list, runtime.pictures(), runtime.fonts(), nullptr);
  SDL_RenderPresent(output.renderer);
  std::ifstream in(std::string(KENO_ASSET_DIR) + "/pictures/" + picture.name + ".svg");
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SDL_Surface* strip =
      ArtCache().Rasterise(picture.name, svg, static_cast<int>(picture.width), picture.frames, 1.0);
  ASSERT_NE(strip, nullptr) << picture.name;
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, output.surface->w, output.surface->h, 32,
                                                      SDL_PIXELFORMAT_XRGB8888);
  SDL_Rect frame{0, 0, static_cast<int>(picture.width), strip->h};
  SDL_BlitSurface(strip, &frame, whole, nullptr);
  int differ = 0;
  for (int y = 0; y < whole->h; ++y) {
    const auto* want = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) +
                                                       y * whole->pitch);
    for (int x = 0; x < whole->w; ++x) differ += (want[x] & 0xFFFFFF) != output.Pixel(x, y);
  }
  EXPECT_EQ(differ, 0) << picture.name;
  SDL_FreeSurface(whole);
  FreeArt(strip);
}

// Each band a texture (the desktop), or one texture whose rows come a band at a time (the page).
class BandedArtTest : public CanvasTest, public testing::WithParamInterface<bool> {
 protected:
  void Open(int width, int height) {
    CanvasTest::Open(width, height);
    canvas_->set_one_texture_per_picture(GetParam());
  }
};

TEST_P(BandedArtTest, PicturesOfSeveralBandsShowTheirWholeStrip) {
  Open(960, 600);
  const std::vector<PictureId> banded = BandedPictures(runtime_.pictures());
  ASSERT_FALSE(banded.empty());
  for (PictureId id : banded) ExpectDrawnWhole(*output_, runtime_, list_, id);
}

// The art made ahead is turned into textures a band a turn; a screen that needs a picture
// whose bands are under way gets all of it at once.
TEST_P(BandedArtTest, PicturesNeededWhileMadeAheadShowWhole) {
  Open(960, 600);
  const PictureSet& pictures = runtime_.pictures();
  bool banding = false;
  for (int turn = 0; turn < 20000 && !banding; ++turn) {
    banding = canvas_->WarmUp(pictures);
    if (turn > Canvas::kWarmUpAfterTurns) SDL_Delay(1);
  }
  ASSERT_TRUE(banding);
  for (PictureId id : BandedPictures(pictures)) {
    ExpectDrawnWhole(*output_, runtime_, list_, id);
  }
}

INSTANTIATE_TEST_SUITE_P(Textures, BandedArtTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "OneAPicture" : "OneABand";
                         });

TEST_F(CanvasTest, TextsAreDrawnWithTheFontAndTheBarsStayBlack) {
  Open(1440, 600);  // scale 1, bars of 240 pixels left and right
  list_.FillRect(Rect{0, 0, 960, 600}, Color::Hex(0x000000));
  list_.Text(0, Color::Hex(0xFFFFFF), Align::kCenter, 480, 300, "CURRENT CREDIT $500");
  list_.FillRect(Rect{-100, 0, 50, 50}, Color::Hex(0xFF0000));  // outside the screen
  Draw();
  EXPECT_GT(Lit(240 + 300, 300, 360, 30), 200);
  EXPECT_EQ(Lit(0, 0, 240, 600), 0);
  EXPECT_EQ(Lit(1200, 0, 240, 600), 0);
  EXPECT_EQ(canvas_->cached_texts(), 1u);
  Draw();
  EXPECT_EQ(canvas_->cached_texts(), 1u);  // the same text again is the cached one
}

TEST_F(CanvasTest, PicturesAreMadeAtTheOutputsOwnScale) {
  Open(1920, 1200);
  const PictureId play = runtime_.pictures().Find("sPlay");
  list_.Picture(play, 0, 0, 0);
  Draw();
  const Picture& picture = runtime_.pictures().Get(play);
  // Twice the size: the frame covers twice its logical width and no more.
  EXPECT_GT(Lit(static_cast<int>(picture.width) + 20, 40, 40, 40), 0);
  EXPECT_EQ(Lit(static_cast<int>(picture.width * 2) + 2, 0, 200, 200), 0);
}

// An egg stands at its cell's top-left corner; no frame of it, whole or hatched, may hide a pixel
// of the widest numbers the cell shows (drawn as a cell draws its number: centred, in the cell
// font). At twice the size, where a pixel of overlap would show.
TEST_F(CanvasTest, EggsLeaveTheirCellsDigitsUncovered) {
  Open(1920, 1200);
  const PictureSet& pictures = runtime_.pictures();
  const Picture& cell = pictures.Get(pictures.Find("sNormal"));
  const PictureId egg = pictures.Find("sEgg");
  const double font_size = runtime_.fonts()[static_cast<size_t>(kFontCell)].size;
  const double x = 290;
  const double y = 110;
  const auto mask = [&] { return LitMask(2 * 290 - 20, 2 * 110 - 20, 2 * 62 + 40, 2 * 47 + 40); };
  for (const char* number : {"60", "80", "44", "8"}) {
    list_.Clear();
    list_.Text(kFontCell, Color::Hex(0xFFFFFF), Align::kCenter, x + cell.width / 2,
               y + (cell.height - font_size) / 2, number);
    Draw();
    const std::vector<bool> digits = mask();
    for (int frame = 0; frame < pictures.Get(egg).frames; ++frame) {
      list_.Clear();
      list_.Picture(egg, frame, x, y);
      Draw();
      const std::vector<bool> shown = mask();
      int covered = 0;
      for (size_t i = 0; i < shown.size(); ++i) covered += shown[i] && digits[i] ? 1 : 0;
      EXPECT_EQ(covered, 0) << "number " << number << ", egg frame " << frame;
    }
  }
}

// A marker's ring stands round its cell's number: no frame of it comes within a pixel of the
// digits of any number (drawn as a cell draws its number: centred, in the cell font). At twice
// the size, where that pixel is two.
TEST_F(CanvasTest, MarkerRingsLeaveAPixelClearOfEveryDigit) {
  Open(1920, 1200);
  const PictureSet& pictures = runtime_.pictures();
  const Picture& cell = pictures.Get(pictures.Find("sNormal"));
  const PictureId wheel = pictures.Find("sWheel");
  const double font_size = runtime_.fonts()[static_cast<size_t>(kFontCell)].size;
  constexpr double kX = 290;
  constexpr double kY = 110;
  constexpr int kLeft = 2 * 290 - 20;
  constexpr int kTop = 2 * 110 - 20;
  constexpr int kWidth = 2 * 62 + 40;
  constexpr int kHeight = 2 * 47 + 40;
  const auto mask = [&] { return LitMask(kLeft, kTop, kWidth, kHeight); };
  std::vector<std::vector<bool>> rings;
  for (int frame = 0; frame < pictures.Get(wheel).frames; ++frame) {
    list_.Clear();
    list_.Picture(wheel, frame, kX + 7, kY);
    Draw();
    rings.push_back(mask());
  }
  for (int number = 1; number <= 80; ++number) {
    list_.Clear();
    list_.Text(kFontCell, Color::Hex(0xFFFFFF), Align::kCenter, kX + cell.width / 2,
               kY + (cell.height - font_size) / 2, std::to_string(number));
    Draw();
    const std::vector<bool> digits = mask();
    // The digits grown by two pixels each way.
    std::vector<bool> near(digits.size(), false);
    for (int row = 0; row < kHeight; ++row) {
      for (int col = 0; col < kWidth; ++col) {
        if (!digits[static_cast<size_t>(row * kWidth + col)]) continue;
        for (int dy = -2; dy <= 2; ++dy) {
          for (int dx = -2; dx <= 2; ++dx) {
            const int r = row + dy;
            const int c = col + dx;
            if (r >= 0 && r < kHeight && c >= 0 && c < kWidth) {
              near[static_cast<size_t>(r * kWidth + c)] = true;
            }
          }
        }
      }
    }
    for (size_t frame = 0; frame < rings.size(); ++frame) {
      int touching = 0;
      for (size_t i = 0; i < near.size(); ++i) touching += near[i] && rings[frame][i] ? 1 : 0;
      EXPECT_EQ(touching, 0) << "number " << number << ", ring frame " << frame;
    }
  }
}

// The summary's two lines of amounts stand 30 pixels apart: the lettering leaves clear air
// between them (the "$" reaches lowest: at 26 pixels, 7 rows were left, and they looked as if they
// touched), and the amounts are taller than the title over them.
TEST_F(CanvasTest, SessionSummaryLinesKeepAirBetweenThem) {
  Open(960, 600);
  GameState state;
  state.sessionwagered = Cents::Count(123450);
  state.sessionmoney = Cents::Count(98725);
  state.sessionpercent = 79.97;
  const auto amounts = RowsOf(LandscapeArrangement().summary[1], WageredAndWonLine(state));
  const auto payback = RowsOf(LandscapeArrangement().summary[2], PaybackLine(state));
  const auto title = RowsOf(LandscapeArrangement().summary[0], kSummaryTitle);
  ASSERT_GE(amounts.first, 0);
  ASSERT_GE(payback.first, 0);
  EXPECT_GE(payback.first - amounts.second, 11);
  const auto digits = RowsOf(LandscapeArrangement().summary[2], "0123456789");
  const auto title_caps = RowsOf(LandscapeArrangement().summary[0], "CURRENT");
  EXPECT_GT(digits.second - digits.first, title_caps.second - title_caps.first);
  EXPECT_GT(amounts.first - title.second, 8);
}

// Outside the game's area a window shows the screen's full-size pictures running on, never
// black: beside the area each row by its edge pixel, so the scene's bands run on; above and below
// it each column by the edge row smoothed, so that no star, stroke or border on that row draws a
// streak down the bar. Every screen of both arrangements, drawn in windows of every shape.
struct Surround {
  const char* name;
  int width;
  int height;
  bool portrait = false;
};
void PrintTo(const Surround& c, std::ostream* os) {
  *os << c.name;
}

// What each screen draws over its whole area, in landscape; in portrait each picture's own
// version where it has one.
const std::vector<std::vector<std::string>> kFullScreens = {
    {"sBgStart", "sStartPanels"},
    {"sBgGame", "sGamePanels"},
    {"sBgGame", "sGamePanels", "sAdTransparent"},
    {"sBgGame", "sGamePanels", "sOverlay"},
    {"sHouseInterstitial"},
};

// The largest step, in any channel, between two neighbouring pixels of a row: a streak is one.
int LargestStep(const SoftwareOutput& output, int y, int from, int to) {
  int largest = 0;
  for (int x = from; x + 1 < to; ++x) {
    const Uint32 a = output.Pixel(x, y);
    const Uint32 b = output.Pixel(x + 1, y);
    for (const int shift : {0, 8, 16}) {
      largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                           static_cast<int>((b >> shift) & 0xFF)));
    }
  }
  return largest;
}

// A bar pixel beside a smoothed edge row steps at most this much from its neighbour; a fine line
// on the edge row stretched as it is steps by its whole contrast.
constexpr int kMostStep = 12;

class SurroundTest : public CanvasTest, public ::testing::WithParamInterface<Surround> {
 protected:
  // Within a rounding of a stretched copy blended over another of the channels' range among
  // the output's pixels (x0..x1, y0..y1).
  bool Within(Uint32 pixel, int x0, int x1, int y0, int y1) const {
    for (const int shift : {0, 8, 16}) {
      int low = 255;
      int high = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = std::max(0, x0); x <= std::min(output_->surface->w - 1, x1); ++x) {
          const int c = static_cast<int>((output_->Pixel(x, y) >> shift) & 0xFF);
          low = std::min(low, c);
          high = std::max(high, c);
        }
      }
      const int c = static_cast<int>((pixel >> shift) & 0xFF);
      if (c < low - 3 || c > high + 3) return false;
    }
    return true;
  }
  // How many sampled pixels of the bars show no colour of the area's edge beside them: the
  // edge pixel of its row for the side bars, one of the edge row within the smoothing for the
  // bars above and below.
  int DifferingFromTheEdge() const {
    const Letterbox& box = canvas_->letterbox();
    const int ax = static_cast<int>(std::lround(box.x));
    const int ay = static_cast<int>(std::lround(box.y));
    const int aw = static_cast<int>(std::lround(box.w));
    const int ah = static_cast<int>(std::lround(box.h));
    const int w = output_->surface->w;
    const int h = output_->surface->h;
    const int reach = static_cast<int>(std::ceil(Canvas::kEdgeSmoothing * box.scale)) + 1;
    int differing = 0;
    if (ax > 0) {
      for (int y = 0; y < h; y += 3) {
        for (const int x : {0, ax - 1}) differing += !Within(output_->Pixel(x, y), ax, ax, y, y);
        for (const int x : {ax + aw, w - 1}) {
          differing += !Within(output_->Pixel(x, y), ax + aw - 1, ax + aw - 1, y, y);
        }
      }
    }
    if (ay > 0) {
      for (int x = 0; x < w; x += 3) {
        for (const int y : {0, ay - 1}) {
          differing += !Within(output_->Pixel(x, y), x - reach, x + reach, ay, ay);
        }
        for (const int y : {ay + ah, h - 1}) {
          differing +=
              !Within(output_->Pixel(x, y), x - reach, x + reach, ay + ah - 1, ay + ah - 1);
        }
      }
    }
    return differing;
  }
  // The largest step between neighbours along the rows of the bars above and below the area.
  int LargestStepAboveAndBelow() const {
    const Letterbox& box = canvas_->letterbox();
    const int ay = static_cast<int>(std::lround(box.y));
    const int ah = static_cast<int>(std::lround(box.h));
    if (ay <= 0) return 0;
    int largest = 0;
    for (const int y : {0, ay - 1, ay + ah, output_->surface->h - 1}) {
      largest = std::max(largest, LargestStep(*output_, y, 0, output_->surface->w));
    }
    return largest;
  }
  void DrawScreen(const std::vector<std::string>& pictures, bool portrait) {
    list_.Clear();
    for (const std::string& name : pictures) {
      const PictureId own = runtime_.pictures().Find(name + "Portrait");
      list_.Picture(portrait && own != kNoPicture ? own : runtime_.pictures().Find(name), 0, 0, 0);
    }
    list_.Text(0, Color::Hex(0xFFFFFF), Align::kCenter, 200, 300, "CURRENT CREDIT $500");
    Draw();
  }
};

TEST_P(SurroundTest, EveryScreenRunsOutToTheEdgesWithoutStreaks) {
  const Surround& shape = GetParam();
  Open(shape.width, shape.height);
  const Arrangement& arrangement = shape.portrait ? PortraitArrangement() : LandscapeArrangement();
  canvas_->SetLogicalSize(arrangement.width, arrangement.height);
  // One screen after another: the bars follow each, though only the area's damage is drawn.
  for (const auto& screen : kFullScreens) {
    const std::string own = screen.back() + (shape.portrait ? "Portrait" : "");
    const PictureId last = runtime_.pictures().Find(own);
    if (shape.portrait && last == kNoPicture && screen.size() == 1) continue;  // not in portrait
    DrawScreen(screen, shape.portrait);
    EXPECT_EQ(DifferingFromTheEdge(), 0) << screen.back();
    EXPECT_LE(LargestStepAboveAndBelow(), kMostStep) << screen.back();
    const int w = output_->surface->w;
    const int h = output_->surface->h;
    EXPECT_EQ(Lit(0, 0, 1, h) + Lit(0, 0, w, 1), w + h)
        << screen.back() << ": no black in the corners' rows";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, SurroundTest,
                         ::testing::Values(Surround{"Wide16By9", 1920, 1080},
                                           Surround{"PhoneOnItsSide", 2340, 1080},
                                           Surround{"Tall", 960, 900},
                                           Surround{"NearlySquare", 1000, 990},
                                           Surround{"PortraitPhone", 390, 844, true},
                                           Surround{"PortraitTallPhone", 1080, 2340, true},
                                           Surround{"PortraitWide", 500, 850, true}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// Every picture the size of an arrangement's screen is drawn by one of the screens above.
TEST(SurroundScreens, CoverEveryFullSizePictureOfTheCatalogue) {
  Runtime runtime;
  RegisterCatalog(runtime);
  const PictureSet& pictures = runtime.pictures();
  for (PictureId id = 0; id < pictures.Size(); ++id) {
    const Picture& picture = pictures.Get(id);
    bool full = false;
    for (const Arrangement* a : {&LandscapeArrangement(), &PortraitArrangement()}) {
      full = full || (picture.width == a->width && picture.height == a->height);
    }
    if (!full) continue;
    std::string name = picture.name;
    if (name.ends_with("Portrait")) name.resize(name.size() - std::string_view("Portrait").size());
    bool drawn = false;
    for (const auto& screen : kFullScreens) {
      drawn = drawn || std::find(screen.begin(), screen.end(), name) != screen.end();
    }
    EXPECT_TRUE(drawn) << picture.name;
  }
}

// A fine bright line down a picture, its edge rows among them, draws no streak down the bars
// above and below, and the bars show the row's colour where it is plain.
TEST(SurroundStreaks, AFineLineOnTheEdgeRowLeavesNoStreak) {
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / "surround_streak_pictures";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "sLined.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="600" viewBox="0 0 960 600">)"
      << R"(<rect x="0" y="0" width="960" height="600" fill="#102040"/>)"
      << R"(<rect x="400" y="0" width="2" height="600" fill="#ffffff"/></svg>)";
  Runtime runtime;
  runtime.pictures().Add(Picture{"sLined", 1, 960, 600, 0, 0, {}, ""});
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 1000, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Canvas canvas(renderer, CanvasSources{dir, {"/usr/share/fonts/truetype/dejavu"}, {}});
    canvas.SetOutputSize(960, 1000);  // bars of 200 above and below
    DrawList list;
    list.Picture(0, 0, 0, 0);
    canvas.Draw(list, runtime.pictures(), runtime.fonts(), nullptr);
    SDL_RenderPresent(renderer);
    const auto pixel = [&](int x, int y) {
      return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                             y * surface->pitch)[x] &
             0xFFFFFF;
    };
    EXPECT_EQ(pixel(401, 500), 0xFFFFFFu) << "the line is drawn in the area";
    for (const int y : {0, 100, 199, 800, 999}) {
      int largest = 0;
      for (int x = 0; x + 1 < 960; ++x) {
        for (const int shift : {0, 8, 16}) {
          largest =
              std::max(largest, std::abs(static_cast<int>((pixel(x, y) >> shift) & 0xFF) -
                                         static_cast<int>((pixel(x + 1, y) >> shift) & 0xFF)));
        }
      }
      EXPECT_LE(largest, kMostStep) << "row " << y;
      EXPECT_EQ(pixel(100, y), 0x102040u) << "row " << y;
      EXPECT_NE(pixel(401, y), 0x102040u) << "row " << y << ": the line shows as a shade";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace keno::rt::sdl
