// The game in its real window under a steady load, for what it costs beside bench/window/bare_sdl
// (processor time, timed from outside as a whole process) and for how long its frames take:
//   window_bench [--seconds S] [--software] [--game] [--rounds N --save-dir DIR]
// Without --game the start screen stands untouched for S seconds (default 20). With --game the
// game screen stands after one round, between rounds, with its banner. With --rounds the game
// plays N rounds in the window (a quick pick of ten, the highest bet, the slowest draw, about
// 15 s a round, with its save writes flushed to DIR) and prints the busy time of every turn of
// the loop that ran a frame: median, 99th percentile and longest, in milliseconds (and with
// --slow MS each turn busier than that, with its frame in the round).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "runtime/sdl/game_window.h"

namespace {

struct Args {
  double seconds = 20;
  bool software = false;
  bool game = false;
  int rounds = 0;
  std::optional<std::filesystem::path> save_dir;
  double slow_ms = 0;  // turns busier than this are printed, with their frame
};

Args Parse(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--seconds") == 0 && more) args.seconds = std::atof(argv[++i]);
    if (std::strcmp(argv[i], "--software") == 0) args.software = true;
    if (std::strcmp(argv[i], "--game") == 0) args.game = true;
    if (std::strcmp(argv[i], "--rounds") == 0 && more) args.rounds = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--save-dir") == 0 && more) args.save_dir = argv[++i];
    if (std::strcmp(argv[i], "--slow") == 0 && more) args.slow_ms = std::atof(argv[++i]);
  }
  return args;
}

keno::rt::sdl::WindowOptions OptionsFor(const Args& args) {
  keno::rt::sdl::WindowOptions options;
  options.title = "Keno";
  options.software = args.software;
  options.sources.picture_dir = std::filesystem::path(KENO_ASSET_DIR) / "pictures";
  options.sources.font_dirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"};
  // As the game keeps it, so that a launch reads the art made by the one before.
  const std::filesystem::path cache = keno::rt::sdl::UserCacheDir("keno");
  if (!cache.empty()) options.sources.art_cache = cache / "art";
  return options;
}

void RunLines(keno::sim::SimWorld& world, const std::vector<const char*>& lines) {
  std::ostringstream ignored;
  keno::sim::ScriptRunner script(world, ignored);
  for (const char* line : lines) script.RunLine(line);
}

// The taps of a round, at frames counted from its start; the round is over by its last entry.
struct Step {
  std::int64_t frame;
  const char* tap;  // null: nothing, the round's end
};
constexpr Step kRound[] = {{1, "BetMax"}, {3, "QuickPick"}, {70, "StartRoll"}, {960, nullptr}};

// Processor time of the calling thread so far, in seconds: what a turn cost it, without the
// time it waited for the X server or for a processor that another program held.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void PrintDistribution(const char* what, std::vector<double> seconds) {
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  const auto at = [&seconds](double fraction) {
    const auto index = static_cast<size_t>(fraction * static_cast<double>(seconds.size()));
    return seconds[std::min(seconds.size() - 1, index)] * 1000;
  };
  std::printf("turns %zu, %s ms: median %.3f, 99th percentile %.3f, longest %.3f\n", seconds.size(),
              what, at(0.5), at(0.99), seconds.back() * 1000);
}

int Run(const Args& args) {
  keno::sim::SimWorld world(5, args.save_dir, /*durable_saves=*/true);
  keno::rt::Runtime& runtime = world.runtime();
  if (args.game) {
    RunLines(world, {"tap Play", "frames 1", "tap BetMax", "frames 1", "tap QuickPick", "frames 60",
                     "set speedpick 3", "tap StartRoll", "until-idle"});
  } else if (args.rounds > 0) {
    RunLines(world, {"tap Play", "frames 1"});
  }
  keno::rt::sdl::GameWindow window(runtime, OptionsFor(args));
  std::string error;
  if (!window.Open(error)) {
    std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return 1;
  }
  world.ads().ShowOn(window.overlay(), runtime.pictures());
  std::vector<double> busy;
  std::vector<double> cpu;
  if (args.rounds > 0) {
    for (int round = 0; round < args.rounds; ++round) {
      const std::int64_t begin = runtime.frame();
      for (const Step& step : kRound) {
        double thread_before = ThreadSeconds();
        while (runtime.frame() < begin + step.frame && window.Turn()) {
          const double thread_now = ThreadSeconds();
          const double thread_spent = thread_now - thread_before;
          thread_before = thread_now;
          if (window.last_frames() == 0) continue;
          busy.push_back(window.last_busy_seconds());
          cpu.push_back(thread_spent);
          if (args.slow_ms > 0 && window.last_busy_seconds() * 1000 > args.slow_ms) {
            std::printf("frame %lld of round %d: %.3f ms\n",
                        static_cast<long long>(runtime.frame() - begin), round + 1,
                        window.last_busy_seconds() * 1000);
          }
        }
        if (step.tap != nullptr) world.headless().TapObject(step.tap);
      }
    }
    PrintDistribution("busy", busy);
    PrintDistribution("processor", cpu);
    return 0;
  }
  const std::int64_t frames = static_cast<std::int64_t>(args.seconds * 60);
  const std::int64_t begin = runtime.frame();
  while (runtime.frame() < begin + frames && window.Turn()) {
    if (window.last_frames() > 0) busy.push_back(window.last_busy_seconds());
  }
  PrintDistribution("busy", busy);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = Parse(argc, argv);
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  TTF_Init();
  const int status = Run(args);
  TTF_Quit();
  SDL_Quit();
  return status;
}
