// The page's pictures rasterised a few shapes at a time (runtime/sdl/svg_steps.h) must be the
// very pixels SDL_image makes of them in one call: every picture of the game, at its own size,
// at the size of a large screen and at an odd one, split one part a step and several parts a
// step. Built with the page (it runs under Node.js, the pictures embedded) and run by CTest.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/sdl/svg_steps.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the two differ, or "" when they hold the same pixels.
std::string Difference(SDL_Surface* whole, SDL_Surface* stepped) {
  if (whole == nullptr || stepped == nullptr) {
    return whole == stepped ? ""
                            : (whole == nullptr ? "only the steps made it" : "the steps made none");
  }
  if (whole->w != stepped->w || whole->h != stepped->h ||
      whole->format->format != stepped->format->format) {
    return "size " + std::to_string(stepped->w) + "x" + std::to_string(stepped->h) + ", not " +
           std::to_string(whole->w) + "x" + std::to_string(whole->h);
  }
  const auto* a = static_cast<const unsigned char*>(whole->pixels);
  const auto* b = static_cast<const unsigned char*>(stepped->pixels);
  for (int y = 0; y < whole->h; ++y) {
    const auto* row_a = a + static_cast<std::ptrdiff_t>(y) * whole->pitch;
    const auto* row_b = b + static_cast<std::ptrdiff_t>(y) * stepped->pitch;
    for (int x = 0; x < whole->w * 4; ++x) {
      if (row_a[x] != row_b[x]) {
        return "first difference at (" + std::to_string(x / 4) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

SDL_Surface* Stepped(const std::string& svg, int width, int parts, int& steps) {
  KenoSvgSteps* work = KenoSvgBegin(svg.data(), svg.size(), width);
  if (work == nullptr) return nullptr;
  steps = 1;
  while (KenoSvgStep(work, parts) == 0) ++steps;
  SDL_Surface* surface = KenoSvgTake(work);
  KenoSvgEnd(work);
  return surface;
}

}  // namespace

int main() {
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator("/pictures")) {
    if (entry.path().extension() == ".svg") pictures.push_back(entry.path());
  }
  std::sort(pictures.begin(), pictures.end());
  int passed = 0;
  int failed = 0;
  for (const auto& path : pictures) {
    const std::string svg = ReadText(path);
    SDL_Surface* own = IMG_LoadSVG_RW(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    const int own_width = own != nullptr ? own->w : 100;
    SDL_FreeSurface(own);
    // Its own size, a large screen's (the backdrop filling 2400 pixels) and an odd size.
    for (const int width : {own_width, own_width * 5 / 2, own_width * 7 / 10 + 1}) {
      SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
      SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, width, 0);
      SDL_RWclose(rw);
      for (const int parts : {1, 7}) {
        int steps = 0;
        SDL_Surface* stepped = Stepped(svg, width, parts, steps);
        const std::string difference = Difference(whole, stepped);
        const bool same = difference.empty();
        // A picture of several shapes must have been split, or the check shows nothing.
        const bool split = whole == nullptr || steps > 2 || parts > 1;
        (same && split ? passed : failed) += 1;
        if (!same || !split) {
          std::printf("FAILED %s at %d px, %d part(s) a step (%d steps): %s\n",
                      path.filename().c_str(), width, parts, steps,
                      same ? "not split" : difference.c_str());
        }
        SDL_FreeSurface(stepped);
      }
      SDL_FreeSurface(whole);
    }
  }
  std::printf("%d pictures\n%d passed, %d failed\n", static_cast<int>(pictures.size()), passed,
              failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
