// One frame of a busy screen like the game screen in the middle of a draw: 80 still cells with
// markers on ten of them, 30 moving objects, a panel of texts, and the overlap pairs it watches.
// Also counts heap allocations in a steady frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "runtime/runtime.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using keno::rt::Object;
using keno::rt::Runtime;
using keno::rt::Screen;

class Cell : public Object {
 public:
  static constexpr std::string_view kKind = "Cell";

 protected:
  void OnStep() override { image_index = (number() % 4 == 0) ? 1 : 0; }
  void OnOverlap(Object& other) override {
    if (number() % 7 == 0) benchmark::DoNotOptimize(other.x());
  }
};

class Marker : public Object {
 public:
  static constexpr std::string_view kKind = "Marker";

 protected:
  void OnOverlap(Object&) override { SetImageSpeed(1); }
};

class Mover : public Object {
 public:
  static constexpr std::string_view kKind = "Mover";

 protected:
  void OnLeftScreen() override { WrapAround(); }
};

class Bar : public Object {
 public:
  static constexpr std::string_view kKind = "Bar";
};

class Panel : public Object {
 public:
  static constexpr std::string_view kKind = "Panel";

 protected:
  void OnTimer(int) override { ArmTimer(0, 60); }
  void OnDraw(keno::rt::DrawList& draw) override {
    for (int row = 0; row < 8; ++row)
      draw.Text(0, {}, keno::rt::Align::kRight, 180, 100 + 20 * row, "1000");
    draw.FillRect({290, 300, 650, 3}, {});
  }
};

constexpr keno::rt::ScreenName kBusy{"Busy"};

void BuildBusyScreen(Runtime& runtime) {
  auto& pictures = runtime.pictures();
  const auto cell = pictures.Add({"sCell", 4, 62, 47, 0, 0, {}, {}});
  const auto marker = pictures.Add({"sMarker", 8, 48, 47, 0, 0, {6, 6, 36, 35}, {}});
  const auto ball = pictures.Add({"sBall", 2, 40, 40, 0, 0, {}, {}});
  const auto bar = pictures.Add({"sBar", 1, 200, 8, 0, 0, {120, 0, 80, 8}, {}});
  runtime.AddScreen(kBusy, [=](Screen& screen) {
    // Markers look at the cell under them (to spin or to go), balls at the bar they land on.
    screen.WatchOverlap<Marker, Cell>();
    screen.WatchOverlap<Mover, Bar>();
    for (int k = 1; k <= 80; ++k) {
      const double x = 290 + 65 * ((k - 1) % 10);
      const double y = 110 + 50 * ((k - 1) / 10);
      screen.CreateNumbered<Cell>(k, x, y).SetPicture(cell);
      if (k % 8 == 1) screen.Create<Marker>(x + 7, y).SetPicture(marker);
    }
    for (int i = 0; i < 30; ++i) {
      Mover& mover = screen.Create<Mover>(200 + 40 * (i % 2), 16.0 * i);
      mover.SetPicture(ball);
      mover.SetMotion(i < 20 ? 270 : 37.0 * i, i < 20 ? 8 : 3);
    }
    screen.Create<Bar>(80, 540).SetPicture(bar);
    Panel& panel = screen.Create<Panel>(0, 0);
    panel.ArmTimer(0, 60);
    for (int i = 0; i < 79; ++i) screen.Create<Bar>(-500, -500);  // idle objects, as layouts have
  });
  runtime.Start(kBusy);
}

void BM_BusyFrame(benchmark::State& state) {
  Runtime runtime;
  BuildBusyScreen(runtime);
  for (int i = 0; i < 120; ++i) runtime.RunFrame();  // warm up: vectors reach their size
  // Exact count over 10,000 steady frames, outside the timing loop and its bookkeeping.
  const long before = allocations.load();
  for (int i = 0; i < 10000; ++i) runtime.RunFrame();
  const long steady_allocations = allocations.load() - before;
  for (auto _ : state) runtime.RunFrame();
  state.counters["objects"] = 200;
  state.counters["allocs_in_10k_frames"] = static_cast<double>(steady_allocations);
}
BENCHMARK(BM_BusyFrame);

}  // namespace

BENCHMARK_MAIN();
