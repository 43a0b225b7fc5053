// Web smoke test: proves that the libraries from tools/web/deps.sh link and
// work in a browser. It decodes an SVG from memory, renders text with a TTF
// font, opens audio and queues a synthesised chunk, draws a frame and reads
// it back. Prints "smoke ok" on success and "smoke FAIL: ..." otherwise;
// tools/web/smoke.sh watches the browser console for those lines.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;

// A 40x40 picture: an opaque pure-red square on a transparent background.
constexpr char kSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' viewBox='0 0 40 40'>"
    "<rect x='8' y='8' width='24' height='24' fill='#ff0000'/>"
    "</svg>";

int fail(const char* what, const char* detail) {
  std::printf("smoke FAIL: %s: %s\n", what, detail ? detail : "");
  std::fflush(stdout);
  return 1;
}

// Reads one pixel of a surface as RGBA.
SDL_Color pixel_at(SDL_Surface* s, int x, int y) {
  SDL_Color c{0, 0, 0, 0};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return c;
  SDL_LockSurface(rgba);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  c = {p[0], p[1], p[2], p[3]};
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return c;
}

int run() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return fail("SDL_Init", SDL_GetError());

  // SVG from memory (nanosvg inside SDL2_image).
  SDL_RWops* rw = SDL_RWFromConstMem(kSvg, sizeof kSvg - 1);
  if (!IMG_isSVG(rw)) return fail("IMG_isSVG", "SVG support is not built in");
  SDL_Surface* svg = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (!svg) return fail("IMG_LoadSVG_RW", IMG_GetError());
  if (svg->w != 40 || svg->h != 40) return fail("SVG size", "expected 40x40");
  const SDL_Color inside = pixel_at(svg, 20, 20);
  const SDL_Color outside = pixel_at(svg, 2, 2);
  if (inside.r < 250 || inside.g > 5 || inside.b > 5 || inside.a < 250)
    return fail("SVG pixel", "centre is not red");
  if (outside.a > 5) return fail("SVG pixel", "corner is not transparent");

  // Text with the packed font.
  if (TTF_Init() != 0) return fail("TTF_Init", TTF_GetError());
  TTF_Font* font = TTF_OpenFont("/fonts/font.ttf", 28);
  if (!font) return fail("TTF_OpenFont", TTF_GetError());
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "80", SDL_Color{255, 255, 255, 255});
  if (!text) return fail("TTF_RenderUTF8_Blended", TTF_GetError());
  int inked = 0;
  for (int y = 0; y < text->h; ++y)
    for (int x = 0; x < text->w; ++x)
      if (pixel_at(text, x, y).a > 128) ++inked;
  if (inked < 20) return fail("TTF", "rendered text has no ink");

  // Audio: open the device and play a short synthesised tone.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    return fail("Mix_OpenAudio", Mix_GetError());
  static std::vector<std::int16_t> tone(44100 / 10 * 2);
  for (std::size_t i = 0; i < tone.size() / 2; ++i) {
    const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 880.0 * i / 44100.0));
    tone[2 * i] = tone[2 * i + 1] = v;
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.data()),
                                       static_cast<Uint32>(tone.size() * sizeof tone[0]));
  if (!chunk) return fail("Mix_QuickLoad_RAW", Mix_GetError());
  if (Mix_PlayChannel(-1, chunk, 0) < 0) return fail("Mix_PlayChannel", Mix_GetError());

  // One frame: dark background, the picture scaled up, the text.
  SDL_Window* window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kWidth, kHeight, 0);
  if (!window) return fail("SDL_CreateWindow", SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return fail("SDL_CreateRenderer", SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);

  SDL_Texture* svg_tex = SDL_CreateTextureFromSurface(renderer, svg);
  SDL_Texture* text_tex = SDL_CreateTextureFromSurface(renderer, text);
  if (!svg_tex || !text_tex) return fail("SDL_CreateTextureFromSurface", SDL_GetError());

  SDL_SetRenderDrawColor(renderer, 0, 0, 64, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect svg_dst{0, 0, 80, 80};
  SDL_RenderCopy(renderer, svg_tex, nullptr, &svg_dst);
  const SDL_Rect text_dst{100, 40, text->w, text->h};
  SDL_RenderCopy(renderer, text_tex, nullptr, &text_dst);

  std::uint8_t px[4] = {};
  const SDL_Rect probe{40, 40, 1, 1};  // centre of the scaled red square
  if (SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_RGBA32, px, 4) != 0)
    return fail("SDL_RenderReadPixels", SDL_GetError());
  if (px[0] < 240 || px[1] > 15 || px[2] > 15)
    return fail("frame", "the drawn picture is not red in the frame");
  SDL_RenderPresent(renderer);

  std::printf("smoke: renderer %s, audio %s, text %dx%d, %d inked pixels\n", info.name,
              SDL_GetCurrentAudioDriver(), text->w, text->h, inked);
  std::printf("smoke ok\n");
  std::fflush(stdout);

  SDL_DestroyTexture(text_tex);
  SDL_DestroyTexture(svg_tex);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  Mix_HaltChannel(-1);
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_FreeSurface(text);
  SDL_FreeSurface(svg);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int, char**) {
  return run();
}
