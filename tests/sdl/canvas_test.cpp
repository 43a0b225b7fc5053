#include "runtime/sdl/canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime.h"
#include "screens/catalog.h"
#include "sdl/software_output.h"

namespace keno::rt::sdl {
namespace {

// A canvas drawing into memory with the software renderer, as screenshots do.
class CanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    TTF_Init();
    RegisterCatalog(runtime_);
  }
  void TearDown() override {
    output_.reset();
    TTF_Quit();
  }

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

}  // namespace
}  // namespace keno::rt::sdl
