// Helper of the end-to-end test: where the controls stand, and whether a screenshot shows the
// twenty balls in the tube and the result badge. Positions come from the game's own layout,
// played headless through the same taps as the test makes in the window.
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/board/ball_tube.h"
#include "game/board/decorations.h"
#include "game/game.h"
#include "game/screens/layouts.h"
#include "runtime/headless/headless.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;
using keno::rt::Rect;

struct Place {
  std::string name;
  double x;
  double y;
};

struct Places {
  std::vector<Place> controls;  // in the order the test taps them
  std::vector<Place> after_round;
};

Place CentreOf(const std::string& name, const Rect& box) {
  return {name, box.x + box.w / 2, box.y + box.h / 2};
}

// Plays the test's round headless: Play, BetMax, QuickPick, Start, then the whole draw.
Places PlayRound(const fs::path& save_text) {
  std::string pattern = (fs::temp_directory_path() / "keno-probe-XXXXXX").string();
  const fs::path folder = ::mkdtemp(pattern.data());
  fs::copy_file(save_text, folder / "savedata.ini");
  keno::rt::Runtime runtime;
  runtime.storage().set_folder(folder);
  keno::Game game(runtime, keno::GameConfig{"probe", "probe"});
  keno::InstallGame(runtime, game, 1);
  keno::rt::headless::Headless headless(runtime);
  runtime.Start(keno::kGameStart);
  headless.RunFrames(1);

  Places places;
  auto tap = [&](const std::string& name, int then_frames) {
    const keno::rt::Object* object = runtime.screen().FindByName(name);
    if (object == nullptr) {
      std::fprintf(stderr, "e2e_probe: no %s on the screen\n", name.c_str());
      std::exit(1);
    }
    places.controls.push_back(CentreOf(name, object->Box()));
    headless.TapObject(name);
    headless.RunFrames(then_frames);
  };
  tap("Play", 2);
  tap("BetMax", 2);
  tap("QuickPick", 120);
  tap("StartRoll", 60 * 30);
  runtime.screen().ForEach<keno::Ball>(
      [&](const keno::Ball& ball) { places.after_round.push_back(CentreOf("Bs", ball.Box())); });
  runtime.screen().ForEach<keno::Crown>([&](const keno::Crown& crown) {
    places.after_round.push_back(CentreOf("Crown", crown.Box()));
  });
  fs::remove_all(folder);
  return places;
}

SDL_Surface* LoadRgb(const char* path) {
  SDL_Surface* loaded = IMG_Load(path);
  if (loaded == nullptr) return nullptr;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  return rgb;
}

Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
}

// Whether most pixels of the 7 x 7 square around (x, y) changed between the two pictures.
bool Changed(SDL_Surface* before, SDL_Surface* after, double x, double y) {
  int changed = 0;
  int total = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      const int px = static_cast<int>(x) + dx;
      const int py = static_cast<int>(y) + dy;
      if (px < 0 || py < 0 || px >= after->w || py >= after->h) continue;
      ++total;
      if (PixelAt(before, px, py) != PixelAt(after, px, py)) ++changed;
    }
  }
  return total > 0 && changed * 2 > total;
}

int PrintControls(const Places& places) {
  for (const Place& place : places.controls) {
    std::printf("%s %d %d\n", place.name.c_str(), static_cast<int>(place.x),
                static_cast<int>(place.y));
  }
  return 0;
}

int CheckRound(const Places& places, const char* before_path, const char* after_path) {
  SDL_Surface* before = LoadRgb(before_path);
  SDL_Surface* after = LoadRgb(after_path);
  if (before == nullptr || after == nullptr || before->w != after->w || before->h != after->h) {
    std::fprintf(stderr, "e2e_probe: cannot compare %s and %s\n", before_path, after_path);
    return 1;
  }
  int balls = 0;
  int badges = 0;
  int failures = 0;
  for (const Place& place : places.after_round) {
    const bool shown = Changed(before, after, place.x, place.y);
    std::printf("%s at %.0f,%.0f: %s\n", place.name.c_str(), place.x, place.y,
                shown ? "shown" : "MISSING");
    if (!shown) ++failures;
    (place.name == "Bs" ? balls : badges) += 1;
  }
  SDL_FreeSurface(before);
  SDL_FreeSurface(after);
  if (balls != 20 || badges != 1) {
    std::fprintf(stderr, "e2e_probe: the headless round left %d balls and %d badges\n", balls,
                 badges);
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

// Whether the picture around (x, y) differs between the two screenshots: how the test sees that
// a tap took effect (a new screen, a button's new look) without guessing how long it takes.
int CheckChanged(const char* before_path, const char* after_path, const char* x, const char* y) {
  SDL_Surface* before = LoadRgb(before_path);
  SDL_Surface* after = LoadRgb(after_path);
  const bool comparable =
      before != nullptr && after != nullptr && before->w == after->w && before->h == after->h;
  const bool changed = comparable && Changed(before, after, std::atof(x), std::atof(y));
  SDL_FreeSurface(before);
  SDL_FreeSurface(after);
  if (!comparable)
    std::fprintf(stderr, "e2e_probe: cannot compare %s and %s\n", before_path, after_path);
  return comparable ? (changed ? 0 : 1) : 2;
}

}  // namespace

// e2e_probe controls SAVE_FILE            the centres of Play, BetMax, QuickPick and Start
// e2e_probe check SAVE_FILE BEFORE AFTER  whether AFTER shows the balls and the badge
// e2e_probe changed BEFORE AFTER X Y      whether the picture around X,Y changed (status 0)
int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "controls" && argc == 3) return PrintControls(PlayRound(argv[2]));
  if (command == "check" && argc == 5) return CheckRound(PlayRound(argv[2]), argv[3], argv[4]);
  if (command == "changed" && argc == 6) return CheckChanged(argv[2], argv[3], argv[4], argv[5]);
  std::fprintf(
      stderr,
      "usage: e2e_probe controls SAVE_FILE | check SAVE_FILE BEFORE AFTER | changed BEFORE "
      "AFTER X Y\n");
  return 2;
}
