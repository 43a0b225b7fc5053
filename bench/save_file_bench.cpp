// The save file under load: a 100 MB savedata.ini of well-formed keys the game does not know,
// read by the real start-up (the load, its repairs, the first-launch check), with the memory it
// takes beyond what the process held before; and what one save costs the frame that makes it,
// handed to the writer thread or written inside the frame, flushed, on a real disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/game.h"
#include "game/screens/layouts.h"
#include "runtime/runtime.h"
#include "save/write_points.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder beside the working directory: on the disk, not on tmpfs.
fs::path DiskFolder() {
  std::string pattern = fs::absolute("keno-bench-save-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder");
  return pattern;
}

// A launched player's file with `bytes` of unknown keys between its sections.
void WriteLargeSaveFile(const fs::path& path, std::uintmax_t bytes) {
  std::ofstream out(path, std::ios::binary);
  out << "[prefs]\ndenom = 25\nmusic = 1\ntheme = 1\nspeedpick = 3\nshowcredits = 1\n"
         "firstlaunch = 1\n[fakemoney]\ncredit = 77\nwins = 3\n[extra]\n";
  std::string chunk;
  std::uintmax_t written = 0;
  for (long k = 0; written < bytes; ++k) {
    chunk += "key" + std::to_string(k) + " = 12345.5\n";
    if (chunk.size() < (1 << 20)) continue;
    out << chunk;
    written += chunk.size();
    chunk.clear();
  }
  out << chunk << "[stats]\nball2 = -4\n";
}

// A line of /proc/self/status, in KiB ("VmRSS", "VmHWM").
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

// Lets VmHWM count from now on (the kernel's own reset of the peak resident size).
void ResetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

class StartedGame {
 public:
  explicit StartedGame(const fs::path& folder, bool background_writes) {
    runtime_.storage().set_folder(folder);
    runtime_.storage().set_background_writes(background_writes);
    runtime_.set_drawing(false);
    keno::InstallGame(runtime_, game_, 7);
    runtime_.Start(keno::kGameStart);
  }
  keno::Game& game() { return game_; }
  keno::rt::Runtime& runtime() { return runtime_; }

 private:
  keno::rt::Runtime runtime_;
  keno::Game game_{runtime_, keno::GameConfig{"bench", "bench"}};
};

void BM_LoadA100MegabyteFile(benchmark::State& bench) {
  const fs::path folder = DiskFolder();
  WriteLargeSaveFile(folder / "savedata.ini", 100'000'000);
  double most_memory_mib = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    ResetPeakMemory();
    const long before = StatusKiB("VmRSS");
    bench.ResumeTiming();
    {
      StartedGame game(folder, true);
      if (game.game().state().credit != keno::Dollars(77)) {
        throw std::runtime_error("the file was not read: credit " +
                                 keno::DollarText(game.game().state().credit));
      }
    }
    bench.PauseTiming();
    most_memory_mib =
        std::max(most_memory_mib, static_cast<double>(StatusKiB("VmHWM") - before) / 1024);
    bench.ResumeTiming();
  }
  bench.counters["file_MB"] = static_cast<double>(fs::file_size(folder / "savedata.ini")) / 1e6;
  bench.counters["more_memory_MiB"] = most_memory_mib;
  fs::remove_all(folder);
}
BENCHMARK(BM_LoadA100MegabyteFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Argument: 1 when the save goes to the writer thread, 0 when the frame writes it itself.
void BM_OneSaveInTheFrame(benchmark::State& bench) {
  const bool background = bench.range(0) != 0;
  const fs::path folder = DiskFolder();
  {
    StartedGame game(folder, background);
    for (auto _ : bench) keno::SaveDenom(game.runtime().storage(), game.game().state());
    game.runtime().storage().Flush();
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_OneSaveInTheFrame)
    ->ArgNames({"writer_thread"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
