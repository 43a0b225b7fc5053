// The yardstick for keno's window: a bare SDL2 program that opens a window of the same size,
// makes a renderer the same way and presents cleared frames at 60 a second.
//   bare_sdl [--frames N] [--software]   quits after N presented frames (default 1)
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  long frames = 1;
  bool software = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
    if (std::strcmp(argv[i], "--software") == 0) software = true;
  }
  // As keno does for its software renderer: no probe of OpenGL behind the window's framebuffer.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                                        600, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer =
      software
          ? nullptr
          : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return 1;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 next = SDL_GetPerformanceCounter();
  for (long presented = 0; presented < frames;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) frames = 0;
    }
    SDL_SetRenderDrawColor(renderer, 16, 24, 64, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    ++presented;
    next += frequency / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
