#include "runtime/sdl/canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/session_summary.h"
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

TEST_F(CanvasTest, PicturesOfSeveralBandsShowTheirWholeStrip) {
  Open(960, 600);
  const std::vector<PictureId> banded = BandedPictures(runtime_.pictures());
  ASSERT_FALSE(banded.empty());
  for (PictureId id : banded) ExpectDrawnWhole(*output_, runtime_, list_, id);
}

// The art made ahead is turned into textures a band a turn; a screen that needs a picture
// whose bands are under way gets all of it at once.
TEST_F(CanvasTest, PicturesNeededWhileMadeAheadShowWhole) {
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

// Outside the game's area a window shows the backdrop and the panels running on by their edge
// pixels, never black: row by row beside the area, column by column above and below it.
struct Surround {
  const char* name;
  int width;
  int height;
};
void PrintTo(const Surround& c, std::ostream* os) {
  *os << c.name;
}

class SurroundTest : public CanvasTest, public ::testing::WithParamInterface<Surround> {
 protected:
  // The same colour, give or take the rounding of a stretched copy blended over another.
  bool Near(int x, int y, int edge_x, int edge_y) const {
    const Uint32 a = output_->Pixel(x, y);
    const Uint32 b = output_->Pixel(edge_x, edge_y);
    for (const int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
          3) {
        return false;
      }
    }
    return true;
  }
  // How many sampled pixels of the bars differ from the area's edge pixel beside them.
  int DifferingFromTheEdge() const {
    const Letterbox& box = canvas_->letterbox();
    const int ax = static_cast<int>(std::lround(box.x));
    const int ay = static_cast<int>(std::lround(box.y));
    const int aw = static_cast<int>(std::lround(box.w));
    const int ah = static_cast<int>(std::lround(box.h));
    const int w = output_->surface->w;
    const int h = output_->surface->h;
    int differing = 0;
    if (ax > 0) {
      for (int y = 0; y < h; y += 3) {
        for (const int x : {0, ax - 1}) differing += !Near(x, y, ax, y);
        for (const int x : {ax + aw, w - 1}) {
          differing += !Near(x, y, ax + aw - 1, y);
        }
      }
    }
    if (ay > 0) {
      for (int x = 0; x < w; x += 3) {
        for (const int y : {0, ay - 1}) differing += !Near(x, y, x, ay);
        for (const int y : {ay + ah, h - 1}) {
          differing += !Near(x, y, x, ay + ah - 1);
        }
      }
    }
    return differing;
  }
  void DrawScreen(std::initializer_list<const char*> pictures) {
    list_.Clear();
    for (const char* name : pictures) list_.Picture(runtime_.pictures().Find(name), 0, 0, 0);
    list_.Text(0, Color::Hex(0xFFFFFF), Align::kCenter, 480, 300, "CURRENT CREDIT $500");
    Draw();
  }
};

TEST_P(SurroundTest, TheBackdropAndThePanelsRunOutToTheEdges) {
  Open(GetParam().width, GetParam().height);
  DrawScreen({"sBgStart"});
  EXPECT_EQ(DifferingFromTheEdge(), 0);
  // Another screen's backdrop: the bars follow it, though only the area's damage is drawn.
  DrawScreen({"sBgGame", "sGamePanels"});
  EXPECT_EQ(DifferingFromTheEdge(), 0);
  const int w = output_->surface->w;
  const int h = output_->surface->h;
  EXPECT_EQ(Lit(0, 0, 1, h) + Lit(0, 0, w, 1), w + h) << "no black in the corners' rows";
}

INSTANTIATE_TEST_SUITE_P(Windows, SurroundTest,
                         ::testing::Values(Surround{"Wide16By9", 1920, 1080},
                                           Surround{"PhoneOnItsSide", 2340, 1080},
                                           Surround{"Tall", 960, 900},
                                           Surround{"PhoneUpright", 1080, 1920}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace keno::rt::sdl
