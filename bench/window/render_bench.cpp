// What drawing one game-screen frame costs with the software renderer: the screen in the middle
// of a draw (ten spots marked, eggs laid, balls falling and resting in the tube), drawn into a
// 960 x 600 surface at scale 1 and, for a high-density display, at 1920 x 1200; each as the window
// draws it (what changed since the last frame) and drawn whole, as before that.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <sstream>
#include <string>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "runtime/sdl/canvas.h"

namespace {

using keno::rt::sdl::Canvas;
using keno::rt::sdl::CanvasSources;

void ToMiddleOfADraw(keno::sim::SimWorld& world) {
  std::ostringstream ignored;
  keno::sim::ScriptRunner script(world, ignored);
  for (const char* line : {"tap Play", "frames 1", "tap BetMax", "frames 1", "tap QuickPick",
                           "frames 120", "tap StartRoll", "frames 240"}) {
    script.RunLine(line);
  }
}

void BM_GameScreenFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const bool whole = state.range(1) != 0;
  const int height = width * 600 / 960;
  keno::sim::SimWorld world(5, std::nullopt);
  ToMiddleOfADraw(world);
  keno::rt::Runtime& runtime = world.runtime();

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Canvas canvas(renderer, CanvasSources{std::string(KENO_ASSET_DIR) + "/pictures",
                                          {"/usr/share/fonts/truetype/dejavu"},
                                          {}});
    canvas.SetOutputSize(width, height);
    canvas.set_redraw_everything(whole);
    // The first frame makes the art and the texts; the steady cost is what follows.
    runtime.RunFrame();
    canvas.Draw(runtime.draw_list(), runtime.pictures(), runtime.fonts(), nullptr);
    for (auto _ : state) {
      runtime.RunFrame();
      canvas.Draw(runtime.draw_list(), runtime.pictures(), runtime.fonts(), nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_GameScreenFrame)
    ->ArgNames({"width", "whole"})
    ->ArgsProduct({{960, 1920}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Init(SDL_INIT_EVENTS);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
