// The game in its real window under a steady load, for what it costs beside bench/window/bare_sdl
// (processor time, timed from outside as a whole process) and for how long its frames take:
//   window_bench [--seconds S] [--software] [--game] [--rounds N --save-dir DIR]
// Without --game the start screen stands untouched for S seconds (default 20). With --game the
// game screen stands after one round, between rounds, with its banner. With --rounds the game
// plays N rounds in the window (a quick pick of ten, the highest bet, the slowest draw, about
// 15 s a round, with its save writes flushed to DIR) and prints the busy time of every turn of
// the loop that ran a frame: median, 99th percentile and longest, in milliseconds, with the same
// for the game thread's own processor time and for each phase of the turn (and with --slow MS
// each turn busier than that, with --top N the N busiest, taken apart into their phases).
#include <SDL.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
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
  double slow_ms = 0;  // turns busier than this are printed, taken apart
  int top = 0;         // the busiest turns printed, taken apart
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
    if (std::strcmp(argv[i], "--top") == 0 && more) args.top = std::atoi(argv[++i]);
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

// What the calling thread has used so far: processor time (what a turn cost it, without the
// time it waited for the X server or for a processor another program held), page faults, and
// the times it gave up the processor (to wait) or had it taken away (by the scheduler).
struct ThreadUse {
  double seconds = 0;
  long faults = 0;
  long waits = 0;
  long preempted = 0;
  double queued = 0;  // seconds ready to run but waiting for a processor
  ThreadUse operator-(const ThreadUse& before) const {
    return {seconds - before.seconds, faults - before.faults, waits - before.waits,
            preempted - before.preempted, queued - before.queued};
  }
};

// The seconds the calling thread has waited for a processor while ready to run (Linux's
// scheduler statistics; 0 where they cannot be read). The file stays open: opening it each turn
// would cost the turns more than what is measured.
class QueuedClock {
 public:
  QueuedClock() : fd_(::open("/proc/thread-self/schedstat", O_RDONLY)) {}
  ~QueuedClock() {
    if (fd_ >= 0) ::close(fd_);
  }
  QueuedClock(const QueuedClock&) = delete;
  QueuedClock& operator=(const QueuedClock&) = delete;
  double Seconds() const {
    char text[128] = {};
    if (fd_ < 0 || ::pread(fd_, text, sizeof text - 1, 0) <= 0) return 0;
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    return std::sscanf(text, "%llu %llu", &running, &waiting) == 2
               ? static_cast<double>(waiting) * 1e-9
               : 0;
  }

 private:
  int fd_;
};

ThreadUse ThreadNow(const QueuedClock& queued) {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  rusage use{};
  getrusage(RUSAGE_THREAD, &use);
  return {static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9,
          use.ru_minflt + use.ru_majflt, use.ru_nvcsw, use.ru_nivcsw, queued.Seconds()};
}

// One turn of the loop that ran a frame, as the bench saw it.
struct TurnRecord {
  int round = 0;
  std::int64_t frame = 0;  // in its round
  double busy = 0;
  keno::rt::sdl::TurnPhases phases;
  ThreadUse use;
  std::int64_t texts = 0;     // texts rendered in it
  std::int64_t pictures = 0;  // textures made of pictures in it (one a band)
  size_t rects = 0;           // rectangles drawn again
  long long pixels = 0;       // and their pixels
};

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

template <class Field>
void PrintDistributionOf(const char* what, const std::vector<TurnRecord>& turns, Field field) {
  std::vector<double> values;
  values.reserve(turns.size());
  for (const TurnRecord& turn : turns) values.push_back(field(turn));
  PrintDistribution(what, std::move(values));
}

void PrintTurn(const TurnRecord& turn) {
  const keno::rt::sdl::TurnPhases& p = turn.phases;
  std::printf(
      "round %d frame %4lld: busy %.3f = events %.3f + frames %.3f + update %.3f + present %.3f + "
      "warm-up %.3f; thread %.3f, queued %.3f, faults %ld, waits %ld, preempted %ld, texts %lld, "
      "pictures "
      "%lld, redrawn %zu rectangles, %lld pixels\n",
      turn.round, static_cast<long long>(turn.frame), turn.busy * 1000, p.events * 1000,
      p.frames * 1000, p.update * 1000, p.present * 1000, p.warm_up * 1000, turn.use.seconds * 1000,
      turn.use.queued * 1000, turn.use.faults, turn.use.waits, turn.use.preempted,
      static_cast<long long>(turn.texts), static_cast<long long>(turn.pictures), turn.rects,
      turn.pixels);
}

// The distributions of the busy time, of the thread's own time and of each phase, then the
// turns busier than `slow_ms` and the `top` busiest, each taken apart.
void Report(std::vector<TurnRecord> turns, double slow_ms, int top) {
  PrintDistributionOf("busy", turns, [](const TurnRecord& t) { return t.busy; });
  PrintDistributionOf("processor", turns, [](const TurnRecord& t) { return t.use.seconds; });
  PrintDistributionOf("events", turns, [](const TurnRecord& t) { return t.phases.events; });
  PrintDistributionOf("frames", turns, [](const TurnRecord& t) { return t.phases.frames; });
  PrintDistributionOf("update", turns, [](const TurnRecord& t) { return t.phases.update; });
  PrintDistributionOf("present", turns, [](const TurnRecord& t) { return t.phases.present; });
  PrintDistributionOf("warm-up", turns, [](const TurnRecord& t) { return t.phases.warm_up; });
  long preempted = 0;
  for (const TurnRecord& turn : turns) preempted += turn.use.preempted > 0 ? 1 : 0;
  std::printf("turns preempted: %ld\n", preempted);
  if (slow_ms > 0) {
    for (const TurnRecord& turn : turns) {
      if (turn.busy * 1000 > slow_ms) PrintTurn(turn);
    }
  }
  if (top <= 0) return;
  std::sort(turns.begin(), turns.end(),
            [](const TurnRecord& a, const TurnRecord& b) { return a.busy > b.busy; });
  std::printf("busiest turns:\n");
  for (size_t i = 0; i < std::min(turns.size(), static_cast<size_t>(top)); ++i) PrintTurn(turns[i]);
  std::sort(turns.begin(), turns.end(),
            [](const TurnRecord& a, const TurnRecord& b) { return a.use.seconds > b.use.seconds; });
  std::printf("turns that cost the thread most:\n");
  for (size_t i = 0; i < std::min(turns.size(), static_cast<size_t>(top)); ++i) PrintTurn(turns[i]);
}

// Plays the rounds in the window and records every turn that ran a frame.
std::vector<TurnRecord> PlayRounds(keno::sim::SimWorld& world, keno::rt::sdl::GameWindow& window,
                                   int rounds) {
  keno::rt::Runtime& runtime = world.runtime();
  const QueuedClock queued;
  std::vector<TurnRecord> turns;
  for (int round = 0; round < rounds; ++round) {
    const std::int64_t begin = runtime.frame();
    for (const Step& step : kRound) {
      ThreadUse before = ThreadNow(queued);
      std::int64_t texts = window.canvas().texts_rendered();
      std::int64_t pictures = window.canvas().pictures_made();
      while (runtime.frame() < begin + step.frame && window.Turn()) {
        const ThreadUse now = ThreadNow(queued);
        TurnRecord turn{round + 1,
                        runtime.frame() - begin,
                        window.last_busy_seconds(),
                        window.last_phases(),
                        now - before,
                        window.canvas().texts_rendered() - texts,
                        window.canvas().pictures_made() - pictures};
        if (turn.phases.update > 0) {
          for (const keno::rt::sdl::PixelRect& rect : window.canvas().last_redrawn()) {
            ++turn.rects;
            turn.pixels += rect.Area();
          }
        }
        before = now;
        texts = window.canvas().texts_rendered();
        pictures = window.canvas().pictures_made();
        if (window.last_frames() > 0) turns.push_back(turn);
      }
      if (step.tap != nullptr) world.headless().TapObject(step.tap);
    }
  }
  return turns;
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
  if (args.rounds > 0) {
    Report(PlayRounds(world, window, args.rounds), args.slow_ms, args.top);
    return 0;
  }
  std::vector<double> busy;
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
  const int status = Run(args);
  SDL_Quit();
  return status;
}
