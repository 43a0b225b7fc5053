#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/screens/layouts.h"
#include "runtime/headless/headless.h"
#include "runtime/runtime.h"

namespace keno::testing {

// A whole game, headless, with its save file in a fresh folder of its own. Its ad calls go to
// `ads` when given, else to an SDK that is never ready.
class GameHarness {
 public:
  explicit GameHarness(std::uint64_t seed = 1, const std::string& save_text = "",
                       rt::AdSdk* ads = nullptr)
      : ads_(ads != nullptr ? ads : &no_ads_) {
    std::string pattern = (std::filesystem::temp_directory_path() / "keno-test-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    if (!save_text.empty()) std::ofstream(folder_ / "savedata.ini") << save_text;
    runtime_.storage().set_folder(folder_);
    InstallGame(runtime_, game_, seed);
  }
  ~GameHarness() {
    runtime_.storage().Flush();  // no write may land in the folder while it is removed
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Opens the start screen, which runs the game-start sequence.
  GameHarness& Launch() {
    runtime_.Start(kGameStart);
    return *this;
  }
  // Launches and goes straight to the game screen, as a tap on Play would.
  GameHarness& EnterGame() {
    if (!runtime_.has_screen()) Launch();
    runtime_.GoTo(kClassicRoom);
    return *this;
  }

  void Frames(int count) { headless_.RunFrames(count); }
  void Tap(std::string_view name) { headless_.TapObject(name); }

  // The file on disk once every save handed to the writer has landed.
  std::string SaveText() {
    runtime_.storage().Flush();
    std::ifstream in(folder_ / "savedata.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteSaveText(const std::string& text) const {
    std::ofstream(folder_ / "savedata.ini") << text;
  }

  rt::Runtime& runtime() { return runtime_; }
  rt::Screen& screen() { return runtime_.screen(); }
  Game& game() { return game_; }
  GameState& state() { return game_.state(); }
  rt::headless::Headless& headless() { return headless_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  rt::Runtime runtime_;
  Game game_{runtime_, GameConfig{"test-app", "test-banner"}};
  rt::NoAds no_ads_;
  rt::AdSdk* ads_;
  rt::headless::Headless headless_{runtime_, *ads_};
};

}  // namespace keno::testing
