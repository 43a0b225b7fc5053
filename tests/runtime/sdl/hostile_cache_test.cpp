// The game launched over an art cache that someone has tampered with: whatever the cache holds,
// the game neither crashes, nor hangs, nor shows a wrong pixel, and a damaged file is made afresh.
// Each launch is the game's own window (offscreen, SDL's software renderer) over the real
// objects, one frame a turn at the game's pace: the first picture from the cache, the art no
// screen needs yet made aside from the 30th turn, the game screen opened at frame 60, and the
// picture of frame 120 compared with that of a launch whose cache was made afresh.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_world.h"
#include "runtime/sdl/game_window.h"

namespace keno::rt::sdl {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kLastFrame = 120;
constexpr std::int64_t kGameScreenAt = 60;

// A picture drawn, row after row.
using Picture = std::vector<Uint32>;

// What a launch showed: its first picture (the start screen) and that of its last frame (the
// game screen).
struct Shown {
  Picture first;
  Picture last;
};

Picture ReadBack(GameWindow& window) {
  window.canvas().Invalidate();
  window.DrawNow();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(window.renderer(), &width, &height);
  Picture picture(static_cast<size_t>(width) * static_cast<size_t>(height));
  EXPECT_EQ(SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_XRGB8888,
                                 picture.data(), width * 4),
            0);
  return picture;
}

// Called once a turn, after it, with the turn's number (the first picture's is 1).
using EachTurn = std::function<void(int turn, const Canvas& canvas)>;

Shown LaunchOver(const fs::path& cache, const EachTurn& each_turn = {}) {
  keno::sim::SimWorld world(7, std::nullopt);
  Runtime& runtime = world.runtime();
  WindowOptions options;
  options.offscreen = true;
  options.sources = {fs::path(KENO_ASSET_DIR) / "pictures",
                     {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"},
                     cache};
  GameWindow window(runtime, options);
  std::string error;
  EXPECT_TRUE(window.Open(error)) << error;
  if (!error.empty()) return {};
  world.ads().ShowOn(window.overlay(), runtime.pictures());
  std::ostringstream printed;
  keno::sim::ScriptRunner script(world, printed);
  auto due = std::chrono::steady_clock::now();
  Shown shown;
  for (int turn = 1;; ++turn) {
    if (turn > 1) runtime.RunFrame();
    window.DrawNow();
    if (turn == 1) shown.first = ReadBack(window);
    window.canvas().WarmUp(runtime.pictures());
    if (each_turn) each_turn(turn, window.canvas());
    if (runtime.frame() == kGameScreenAt) script.RunLine("tap Play");
    if (runtime.frame() == kLastFrame) break;
    due += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(due);
  }
  shown.last = ReadBack(window);
  return shown;
}

// How many pixels differ (a count reads better in a failure than two long vectors).
long Differing(const Picture& a, const Picture& b) {
  if (a.size() != b.size()) return -1;
  long count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i] ? 1 : 0;
  return count;
}

// The one file of the cache whose name starts with `prefix` and ends with `suffix`.
fs::path FindIn(const fs::path& cache, const std::string& prefix, const std::string& suffix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(cache)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(suffix)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found.empty() ? fs::path() : found.front();
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// An entry's header: magic, format, width, height, opacity, then the pixels' checksum.
constexpr size_t kHeaderBytes = 32;

// An entry that claims `w` x `h` pixels and is as long as that would make it (a sparse file:
// nothing of it is written but its header).
void ClaimSize(const fs::path& path, std::int32_t w, std::int32_t h) {
  std::string header = ReadAll(path).substr(0, kHeaderBytes);
  std::memcpy(header.data() + 8, &w, 4);
  std::memcpy(header.data() + 12, &h, 4);
  WriteAll(path, header);
  fs::resize_file(path, kHeaderBytes + std::uint64_t{static_cast<std::uint32_t>(w)} *
                                           static_cast<std::uint32_t>(h) * 4);
}

struct Damage {
  const char* name;
  void (*apply)(const fs::path& path);
  bool entries_only;  // it rewrites an entry's header
};

const Damage kDamages[] = {
    {"LinkToDevZero",
     [](const fs::path& path) {
       fs::remove_all(path);
       fs::create_symlink("/dev/zero", path);
     },
     false},
    {"Fifo",
     [](const fs::path& path) {
       fs::remove_all(path);
       ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
     },
     false},
    {"Folder",
     [](const fs::path& path) {
       fs::remove_all(path);
       fs::create_directories(path / "inside");
     },
     false},
    {"TruncatedToZero", [](const fs::path& path) { fs::resize_file(path, 0); }, false},
    {"TruncatedToHalf",
     [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); }, false},
    {"RandomBytesOfTheSameLength",
     [](const fs::path& path) {
       std::string bytes = ReadAll(path);
       std::mt19937 random(5);
       // An entry keeps its header: only its pixels are wrong.
       const size_t from =
           path.extension() == ".art" || path.extension() == ".text" ? kHeaderBytes : 0;
       for (size_t i = from; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
       WriteAll(path, bytes);
     },
     false},
    // 16384 x 16384: each side one a renderer takes, 1 GiB of pixels in all.
    {"HugeHeader", [](const fs::path& path) { ClaimSize(path, 16384, 16384); }, true},
    // Four bytes a pixel overflow an int at this width.
    {"OverflowingHeader", [](const fs::path& path) { ClaimSize(path, (1 << 29) + 1, 1); }, true},
};

// A file of the cache, found in a cache the game made.
struct Kind {
  const char* name;
  std::string prefix;
  std::string suffix;
  bool entry;
};

const Kind kKinds[] = {
    {"StartScreenArt", "sBgStart-", ".art", true},  // read for the first picture
    {"GameScreenArt", "sBgGame-", ".art", true},    // read aside, or when the game screen opens
    {"Text", "text-", ".text", true},               // one of the first picture's texts
    {"RasteriserNote", "rasteriser", "", false},
    {"TypesetterNote", "typesetter", "", false},
};

struct Case {
  Kind kind;
  Damage damage;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Kind& kind : kKinds) {
    for (const Damage& damage : kDamages) {
      if (!damage.entries_only || kind.entry) cases.push_back({kind, damage});
    }
  }
  return cases;
}

// One fresh launch for every case: its picture and the cache it left.
class HostileCacheTest : public testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::path(testing::TempDir()) / ("hostile_cache_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fresh_ = LaunchOver(root_ / "fresh");
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  // A copy of the fresh cache, of this test's own.
  fs::path CopyOfTheFreshCache() const {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path copy = root_ / name;
    fs::remove_all(copy);
    fs::copy(root_ / "fresh", copy, fs::copy_options::recursive);
    return copy;
  }

  static inline fs::path root_;
  static inline Shown fresh_;
};

TEST_P(HostileCacheTest, TheGameDrawsWhatAFreshCacheShowsAndMakesTheFileAfresh) {
  ASSERT_FALSE(fresh_.last.empty());
  const fs::path cache = CopyOfTheFreshCache();
  const Case& param = GetParam();
  const fs::path damaged = FindIn(cache, param.kind.prefix, param.kind.suffix);
  ASSERT_FALSE(damaged.empty()) << "the fresh cache holds no " << param.kind.name;
  param.damage.apply(damaged);
  const Shown shown = LaunchOver(cache);
  EXPECT_EQ(Differing(shown.first, fresh_.first), 0) << "in the first picture";
  EXPECT_EQ(Differing(shown.last, fresh_.last), 0) << "in the last picture";
  struct stat status {};
  ASSERT_EQ(::lstat(damaged.c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode)) << "not made afresh";
  if (param.kind.entry) {
    EXPECT_GT(status.st_size, static_cast<off_t>(kHeaderBytes));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileCacheTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& test) {
                           return std::string(test.param.kind.name) + test.param.damage.name;
                         });

// Every file of the cache truncated to nothing while the game runs, once the art made aside is
// being turned into textures: the game lives on and draws the same picture.
TEST(CacheTruncatedWhileRunning, TheGameLivesOnAndDrawsTheSamePicture) {
  const fs::path root =
      fs::path(testing::TempDir()) / ("truncated_cache_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const Shown fresh = LaunchOver(root / "cache");
  std::int64_t made_by_the_first_picture = -1;
  bool truncated = false;
  const Shown after = LaunchOver(root / "cache", [&](int turn, const Canvas& canvas) {
    if (turn == 1) made_by_the_first_picture = canvas.pictures_made();
    if (truncated || turn <= Canvas::kWarmUpAfterTurns ||
        canvas.pictures_made() <= made_by_the_first_picture) {
      return;
    }
    // The writer may rename or remove a file between the listing and its truncation: such a
    // file is gone, not truncated, and the rest are still cut.
    std::error_code gone;
    for (auto it = fs::recursive_directory_iterator(root / "cache", gone);
         it != fs::recursive_directory_iterator(); it.increment(gone)) {
      if (it->is_regular_file(gone)) fs::resize_file(it->path(), 0, gone);
    }
    truncated = true;
  });
  EXPECT_TRUE(truncated) << "no art was made aside";
  EXPECT_EQ(Differing(after.last, fresh.last), 0);
  fs::remove_all(root);
}

}  // namespace
}  // namespace keno::rt::sdl
