// keno: the game in a window, with sound, mouse and touch.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "app/sim/save_folder.h"
#include "app/sim/script.h"
#include "app/sim/seed_check.h"
#include "app/sim/sim_world.h"
#include "app/window_size.h"
#include "game/ads/stand_in_ads.h"
#include "game/game.h"
#include "game/screens/keyboard.h"
#include "game/screens/layouts.h"
#include "game/screens/sound_switch.h"
#include "runtime/runtime.h"
#include "runtime/sdl/game_window.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/sdl_audio.h"
#include "runtime/sdl/window_place.h"

namespace {

namespace fs = std::filesystem;
using keno::rt::Runtime;

struct Options {
  bool fullscreen = false;
  std::string window = "960x600";
  // Whether the size and full screen were asked for; otherwise the window opens as it was left.
  bool window_given = false;
  bool fullscreen_given = false;
  std::string save_dir;
  std::optional<std::uint64_t> seed;
  bool mute = false;
  bool calm = false;
  std::string ads;  // the stand-in's ordinary loading when empty
  std::string screenshot;
  int frames = 0;
  std::string script;
  bool software = false;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The assets beside an installed binary (../share/keno), else those of the source tree.
fs::path AssetDir() {
  if (const char* env = SDL_getenv("KENO_ASSET_DIR"); env != nullptr && *env != '\0') return env;
  if (char* base = SDL_GetBasePath()) {
    const fs::path installed = fs::path(base) / ".." / "share" / "keno";
    SDL_free(base);
    std::error_code error;
    if (fs::is_directory(installed / "pictures", error)) return installed;
  }
  return KENO_ASSET_DIR;
}

// The folder of savedata.ini: one asked for is made when it does not exist yet (throws
// SaveFolderUnmakeable when it cannot be). Nothing when there is no per-user folder (no HOME, or
// one where it cannot be made): the game then plays with saving off.
std::optional<fs::path> SaveDir(const Options& options) {
  if (!options.save_dir.empty()) {
    keno::sim::MakeSaveFolder(options.save_dir);
    return options.save_dir;
  }
  char* pref = SDL_GetPrefPath("keno", "keno");
  if (pref == nullptr) return std::nullopt;
  fs::path dir = pref;
  SDL_free(pref);
  return dir;
}

// Takes the save folder for this run, or plays with saving off when there is none.
void StartSaving(Runtime& runtime, const Options& options) {
  if (const std::optional<fs::path> dir = SaveDir(options)) {
    keno::sim::StartSaving(runtime, *dir, std::cerr, "keno");
    return;
  }
  keno::sim::SaveNowhere(runtime,
                         std::string("there is no per-user folder (") + SDL_GetError() + ")",
                         std::cerr, "keno");
}

keno::rt::sdl::WindowOptions WindowOptionsFor(const Options& options, const fs::path& assets,
                                              keno::app::WindowSize size) {
  keno::rt::sdl::WindowOptions window;
  window.title = "Keno";
  window.width = size.width;
  window.height = size.height;
  window.fullscreen = options.fullscreen;
  window.software = options.software;
  window.offscreen = !options.screenshot.empty();
  window.icon = assets / "icon.svg";
  window.sources.picture_dir = assets / "pictures";
  window.sources.font_dirs = {assets / "fonts", "/usr/share/fonts/truetype/dejavu",
                              "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                              "/usr/local/share/fonts"};
  // The window keeps its rasterised art for the next launch; screenshots leave no trace.
  const fs::path cache = keno::rt::sdl::UserCacheDir("keno");
  if (!window.offscreen && !cache.empty()) window.sources.art_cache = cache / "art";
  return window;
}

keno::StandInMode AdsMode(const Options& options) {
  return keno::ParseStandInMode(options.ads).value_or(keno::StandInMode::kLoads);
}

// The window as the player left it last time, unless the command line says otherwise.
void PlaceAsLeft(const Options& options, keno::rt::Storage& storage,
                 keno::rt::sdl::WindowOptions& window) {
  const auto place = keno::rt::sdl::LoadWindowPlace(storage);
  if (!place) return;
  if (!options.window_given) {
    window.width = place->width;
    window.height = place->height;
    window.kept_size = true;
    window.x = place->x;
    window.y = place->y;
  }
  if (!options.fullscreen_given) window.fullscreen = place->fullscreen;
}

// The most frames a run may count: about 19 days of game time, as keno-sim's scripts allow.
constexpr long kMostFrames = 100'000'000;

// What is wrong with a --frames value, in words; empty when it is a frame number.
std::string FrameProblem(const std::string& text) {
  long frames = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  if (error == std::errc() && end == text.data() + text.size() && frames >= 1 &&
      frames <= kMostFrames) {
    return "";
  }
  return "a frame number is a whole number from 1 to 100000000 (about 19 days of game time)";
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "keno: %s\n", message.c_str());
  return 1;
}

// Another game already plays on this save folder: the player is told why nothing opens.
int RefuseSecondGame(const keno::sim::SaveFolderInUse& busy) {
  const std::string message = std::string(busy.what()) + "; close that one first";
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Keno", message.c_str(), nullptr);
  return Fail(message);
}

int RunGame(const Options& options, keno::app::WindowSize size) {
  const fs::path assets = AssetDir();
  Runtime runtime;
  StartSaving(runtime, options);
  keno::StandInAds ads(AdsMode(options));
  runtime.set_ads(&ads);
  keno::Game game(runtime, keno::GameConfig{KENO_AD_APP_ID, KENO_AD_BANNER_ID});
  keno::InstallGame(runtime, game, options.seed);

  keno::rt::sdl::SdlAudio audio;
  runtime.set_audio(&audio);
  audio.SetMuted(options.mute || keno::LoadMuted(runtime.storage()));
  game.set_calm_for_run(options.calm);

  runtime.Start(keno::kGameStart);
  keno::rt::sdl::WindowOptions window_options = WindowOptionsFor(options, assets, size);
  PlaceAsLeft(options, runtime.storage(), window_options);
  keno::rt::sdl::GameWindow window(runtime, window_options);
  std::string error;
  if (!window.Open(error)) return Fail("cannot open a window: " + error);
  ads.ShowOn(window.overlay(), runtime.pictures());
  for (const std::string& face : window.canvas().MissingFaces(runtime.fonts())) {
    std::fprintf(stderr, "keno: font %s not found; its texts are not drawn\n", face.c_str());
  }
  window.set_on_key([&game](keno::rt::Key key) { keno::PressKey(game, key); });

  // The sounds are made once the first picture is up: nobody can tap before they see it.
  const auto done = [&] {
    return options.frames > 0 && runtime.frame() >= options.frames && window.presented() > 0;
  };
  window.set_on_present([&](std::int64_t presented) {
    // (Without SDL_mixer at all, its loading said so.)
    if (presented == 1 && !done() && !audio.Open(ReadText(assets / "sounds.txt")) &&
        keno::rt::sdl::Mixer() != nullptr) {
      std::fprintf(stderr, "keno: no sound device: playing without sound\n");
    }
  });
  while (!done() && window.Turn()) {
  }
  // A run that counts frames is a measurement: it leaves the next start's window alone.
  if (options.frames == 0) keno::rt::sdl::SaveWindowPlace(runtime.storage(), window.place());
  // The last save may still be on its way to the disk: the game ends once it is there.
  return keno::sim::FinishSaving(runtime, std::cerr, "keno") ? 0 : 1;
}

// Plays the game headless (its save file in memory only unless --save-dir names a folder), runs
// the script and then frames up to frame N, and saves what frame N shows.
int RunScreenshot(const Options& options, keno::app::WindowSize size) {
  const fs::path assets = AssetDir();
  std::optional<fs::path> save_dir;
  if (!options.save_dir.empty()) save_dir = options.save_dir;
  // Laid out from the start as the picture's shape asks: a script taps where it will be drawn.
  keno::sim::SimWorld world(options.seed, save_dir, /*durable_saves=*/true, AdsMode(options),
                            "keno", keno::ArrangementFor(size.width, size.height));
  Runtime& runtime = world.runtime();
  world.game().set_calm_for_run(options.calm);
  // Open before the first frame, as a window is: the game reads the display's size (the banner
  // is placed by it) and the adverts measure themselves at its scale.
  keno::rt::sdl::WindowOptions window_options = WindowOptionsFor(options, assets, size);
  window_options.first_frame_at_open = false;
  keno::rt::sdl::GameWindow window(runtime, window_options);
  std::string error;
  if (!window.Open(error)) return Fail("cannot draw offscreen: " + error);
  world.ads().ShowOn(window.overlay(), runtime.pictures());
  if (!options.script.empty()) {
    const int status =
        keno::sim::RunScriptFile(world, options.script, std::cout, std::cerr, "keno");
    if (status != 0) return status;
  }
  while (runtime.frame() < options.frames && !runtime.quitting()) runtime.RunFrame();
  if (!window.SavePng(options.screenshot, error)) {
    return Fail("cannot save the picture " + options.screenshot + ": " + error);
  }
  return keno::sim::FinishSaving(runtime, std::cerr, "keno") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Keno: 80-number keno with play money."};
  Options options;
  cli.add_flag("--fullscreen", options.fullscreen, "start in full screen (F11 toggles)");
  cli.add_option("--window", options.window, "window size in pixels, WxH")
      ->type_name("WxH")
      ->check([](const std::string& text) {
        return keno::app::ParseWindowSize(text) ? "" : "expects WxH, e.g. 1280x800";
      });
  cli.add_option("--save-dir", options.save_dir, "folder of savedata.ini (made when missing)")
      ->type_name("DIR");
  cli.add_option_function<std::string>(
         "--seed",
         [&options](const std::string& text) { options.seed = keno::sim::ParseSeed(text); },
         "seed of the random generator, a whole number (default: the clock)")
      ->type_name("N")
      ->check(keno::sim::SeedProblem);
  cli.add_flag("--mute", options.mute, "start with the sound off");
  cli.add_flag("--calm", options.calm,
               "start with calm motion: no fireworks, spiders or fly-by, no flashing (C toggles)");
  cli.add_option("--ads", options.ads,
                 "stand-in adverts always ready or never ready (default: they load)")
      ->check(CLI::IsMember({"ready", "never"}));
  auto* screenshot =
      cli.add_option("--screenshot", options.screenshot,
                     "draw offscreen, with no window, and save frame N (--frames) as a PNG FILE")
          ->type_name("FILE");
  cli.add_option("--frames", options.frames,
                 "with --screenshot the frame to save; otherwise quit once frame N is shown")
      ->type_name("N")
      ->check(FrameProblem);
  cli.add_option("--script", options.script,
                 "only with --screenshot: run the commands of FILE (keno-sim's script language: "
                 "taps, frames, checks) before frame N is saved")
      ->type_name("FILE")
      ->needs(screenshot);
  cli.add_flag("--software", options.software, "use the software renderer");
  cli.set_version_flag("--version", std::string("keno ") + KENO_VERSION);
  cli.footer(
      "Controls:\n"
      "  click or touch       press a button, mark a number\n"
      "  Tab, Shift+Tab       move the focus ring from control to control\n"
      "  arrow keys           move the ring; on the board, cell by cell\n"
      "  Enter or Space       press what the ring stands on\n"
      "  S                    Start\n"
      "  Q                    Quick Pick\n"
      "  E                    Erase\n"
      "  1                    Bet One\n"
      "  0                    Bet Max\n"
      "  P                    draw speed\n"
      "  M                    sound off and on (so does the speaker button)\n"
      "  C                    calm motion on and off (kept for the next start)\n"
      "  F11                  full screen on and off\n"
      "  Escape or Backspace  back: from the game to the start screen; there, end the game\n"
      "  the close button     end the game (everything is already saved)\n"
      "The window opens at the size, place and full screen it was left in (window.ini beside\n"
      "savedata.ini); --window and --fullscreen override them.");
  try {
    cli.parse(argc, argv);
    options.window_given = cli.count("--window") > 0;
    options.fullscreen_given = cli.count("--fullscreen") > 0;
    if (!options.screenshot.empty() && options.frames <= 0) {
      throw CLI::ValidationError("--screenshot", "needs --frames N");
    }
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return cli.exit(version);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "keno: %s (try --help)\n", error.what());
    return 2;
  }
  const keno::app::WindowSize size = *keno::app::ParseWindowSize(options.window);

  // Screenshots need no display: the software renderer draws into memory.
  if (!options.screenshot.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return Fail(SDL_GetError());
  int status = 0;
  try {
    status = options.screenshot.empty() ? RunGame(options, size) : RunScreenshot(options, size);
  } catch (const keno::sim::SaveFolderInUse& busy) {
    status = RefuseSecondGame(busy);
  } catch (const keno::sim::SaveFolderUnmakeable& unmakeable) {
    std::fprintf(stderr, "keno: %s\n", unmakeable.what());
    status = 2;
  }
  SDL_Quit();
  return status;
}
