#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "game/ads/stand_in_ads.h"
#include "game/game.h"
#include "runtime/headless/headless.h"
#include "runtime/runtime.h"

namespace keno::sim {

// The whole game, headless, launched as the application is: the start screen open and its
// start-up sequence run, no frame run yet. The save file lives in `save_dir`, or without one in
// memory only (read and written as text, as the file would be). Without `durable_saves` the save
// writes skip the disk flush: still atomic, far faster, and enough for simulations that nobody's
// play money depends on. Its adverts come from the stand-in SDK in `ads` mode, under the build's ad
// identifiers. With `save_dir` (made when missing; SaveFolderUnmakeable when it cannot be) its
// storage holds the folder's lock for its whole life; it throws SaveFolderInUse when another game
// holds it; trouble with the file is reported on stderr under
// the name `program`, as the window game reports it. Its screens are laid out in `arrangement`.
class SimWorld {
 public:
  SimWorld(std::optional<std::uint64_t> seed, std::optional<std::filesystem::path> save_dir,
           bool durable_saves = true, StandInMode ads = StandInMode::kLoads,
           std::string_view program = "keno-sim",
           const Arrangement& arrangement = LandscapeArrangement());
  ~SimWorld();
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  rt::Runtime& runtime() { return runtime_; }
  Game& game() { return game_; }
  rt::headless::Headless& headless() { return headless_; }
  StandInAds& ads() { return ads_; }

 private:
  rt::Runtime runtime_;
  StandInAds ads_;
  Game game_;
  rt::headless::Headless headless_;
};

}  // namespace keno::sim
