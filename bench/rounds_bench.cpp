// Whole rounds of the real game, headless, at the fastest draw: Start, three eggs, twenty balls,
// settlement, every frame through the frame loop and the game's objects, as a player plays them
// (10 spots by quick pick before every round, bet 1). Beside them the floor no frame loop can
// beat: drawing 20 distinct numbers and settling them against the pay table, nothing else.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/board/marking.h"
#include "game/game.h"
#include "game/screens/layouts.h"
#include "rules/pay_table.h"
#include "runtime/random.h"
#include "runtime/runtime.h"

namespace {

using keno::Game;
using keno::GameState;

// A player at the game screen, with the save file in `folder`.
// Where the save file goes: kept in memory as keno-sim keeps it without --save-dir, or written to
// a folder at every write point.
enum class Saves { kInMemory, kTmpfs, kTmpfsFlushed, kDiskFlushed };

class Player {
 public:
  // `folder` is empty for saves kept in memory.
  Player(const std::filesystem::path& folder, bool durable, bool drawing) {
    constexpr std::string_view kFastestDraw = "[prefs]\nspeedpick=3\n";
    if (folder.empty()) {
      runtime_.storage().KeepInMemory();
      keno::rt::IniFile file = runtime_.storage().Open("savedata.ini");
      file.WriteNumber("prefs", "speedpick", 3);
      file.Close();
    } else {
      std::ofstream(folder / "savedata.ini") << kFastestDraw;
      runtime_.storage().set_folder(folder);
    }
    runtime_.storage().set_durable(durable);
    runtime_.set_drawing(drawing);
    keno::InstallGame(runtime_, game_, 42);
    runtime_.Start(keno::kGameStart);
    Tap("Play");
    Tap("BetOne");
    for (int k = 1; k <= 10; ++k) Tap("Normal" + std::to_string(k));
  }

  // One round; returns its frames.
  std::int64_t PlayRound() {
    const std::int64_t first = runtime_.frame();
    Tap("QuickPick");
    while (keno::QuickPickRunning(runtime_.screen())) runtime_.RunFrame();
    Tap("StartRoll");
    while (state().ispicking == 1) runtime_.RunFrame();
    return runtime_.frame() - first;
  }

  GameState& state() { return game_.state(); }

 private:
  void Tap(const std::string& name) {
    const keno::rt::Object* object = runtime_.screen().FindByName(name);
    if (object == nullptr) throw std::runtime_error("no " + name);
    const keno::rt::Rect box = object->Box();
    runtime_.QueueTap(box.x + box.w / 2, box.y + box.h / 2);
    runtime_.RunFrame();
  }

  keno::rt::Runtime runtime_;
  Game game_{runtime_, keno::GameConfig{"bench", "bench"}};
};

// A fresh folder for the save file: in memory (tmpfs) unless `on_disk`.
std::filesystem::path SaveFolder(bool on_disk) {
  const std::filesystem::path base = on_disk || !std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path(".")
                                         : std::filesystem::path("/dev/shm");
  std::string pattern = std::filesystem::absolute(base / "keno-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder");
  return pattern;
}

// Arguments: saves (a Saves), drawing (each frame draws its list).
void BM_FullRound(benchmark::State& bench) {
  const auto saves = static_cast<Saves>(bench.range(0));
  const bool drawing = bench.range(1) != 0;
  const bool durable = saves == Saves::kTmpfsFlushed || saves == Saves::kDiskFlushed;
  const std::filesystem::path folder = saves == Saves::kInMemory
                                           ? std::filesystem::path()
                                           : SaveFolder(saves == Saves::kDiskFlushed);
  {
    Player player(folder, durable, drawing);
    std::int64_t frames = 0;
    for (auto _ : bench) frames += player.PlayRound();
    bench.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    bench.counters["frames/round"] =
        static_cast<double>(frames) / static_cast<double>(bench.iterations());
  }
  if (!folder.empty()) std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullRound)
    ->ArgNames({"saves", "drawing"})
    ->Args({0, 0})  // a simulation, as keno-sim --rounds plays: saves in memory, no drawing
    ->Args({1, 0})  // each save write replaces the file on tmpfs, not flushed
    ->Args({0, 1})  // drawing every frame's list as a shown game does
    ->Args({2, 0})  // flushed save writes, on tmpfs
    ->Args({3, 0})  // flushed save writes on a real disk: what a phone's game pays
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The floor: 20 distinct numbers drawn by the game's generator, the way the game refuses a number
// already drawn, then the hits of ten marks, three eggs and the pay table.
void BM_BareDrawAndSettle(benchmark::State& bench) {
  keno::rt::Random random(42);
  const keno::PayRow& row = *keno::PayTable(10);
  constexpr std::array<int, 4> kEggMultiplier{1, 1, 4, 8};
  std::int64_t paid = 0;
  for (auto _ : bench) {
    std::array<bool, 81> drawn{};
    for (int ball = 0; ball < 20;) {
      const auto p = static_cast<size_t>(random.Int(1, 80));
      if (drawn[p]) continue;
      drawn[p] = true;
      ++ball;
    }
    int hits = 0;
    for (size_t k = 1; k <= 10; ++k) hits += drawn[k];
    int cracked = 0;
    for (size_t k = 71; k <= 73; ++k) cracked += drawn[k];
    if (row.Wins(hits)) {
      paid +=
          row.multiplier[static_cast<size_t>(hits)] * kEggMultiplier[static_cast<size_t>(cracked)];
    }
    benchmark::DoNotOptimize(paid);
  }
  bench.counters["rounds/s"] =
      benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareDrawAndSettle)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
