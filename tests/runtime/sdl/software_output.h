#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/sdl/canvas.h"

namespace keno::rt::sdl {

// A canvas of the output's size with the game's pictures and the system's DejaVu fonts.
inline std::unique_ptr<Canvas> MakeTestCanvas(SDL_Renderer* renderer, int width, int height) {
  auto canvas =
      std::make_unique<Canvas>(renderer, CanvasSources{std::string(KENO_ASSET_DIR) + "/pictures",
                                                       {"/usr/share/fonts/truetype/dejavu"},
                                                       {}});
  canvas->SetOutputSize(width, height);
  return canvas;
}

// A canvas drawing into a surface in memory with SDL's software renderer, as screenshots do,
// with the game's pictures and the system's DejaVu fonts.
struct SoftwareOutput {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Canvas> canvas;

  SoftwareOutput(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    canvas = MakeTestCanvas(renderer, width, height);
  }
  ~SoftwareOutput() {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareOutput(const SoftwareOutput&) = delete;
  SoftwareOutput& operator=(const SoftwareOutput&) = delete;

  // Draws a logical screen of `width` x `height` into the whole surface, with the art made
  // afresh for that scale: the canvas began at the landscape screen's size, and its art kept at
  // that scale would be stretched (a portrait screen's more than twice).
  void SetLogicalSize(double width, double height) {
    canvas->SetLogicalSize(width, height);
    canvas->RasteriseForOutput();
  }

  // The colour at (x, y), #RRGGBB.
  Uint32 Pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
  }
};

}  // namespace keno::rt::sdl
