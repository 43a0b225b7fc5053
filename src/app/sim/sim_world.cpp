#include "app/sim/sim_world.h"

#include <iostream>

#include "app/sim/save_folder.h"
#include "game/screens/layouts.h"

namespace keno::sim {

SimWorld::SimWorld(std::optional<std::uint64_t> seed, std::optional<std::filesystem::path> save_dir,
                   bool durable_saves, StandInMode ads, std::string_view program,
                   const Arrangement& arrangement)
    : ads_(ads),
      game_(runtime_, GameConfig{KENO_AD_APP_ID, KENO_AD_BANNER_ID}),
      headless_(runtime_, ads_) {
  if (save_dir) {
    MakeSaveFolder(*save_dir);
    StartSaving(runtime_, *save_dir, std::cerr, program);
  } else {
    runtime_.storage().KeepInMemory();
  }
  runtime_.storage().set_durable(durable_saves);
  game_.set_arrangement(arrangement);
  // The game's own time stands for the wall clock, so that a seed's recall is the same each run.
  runtime_.set_wall_clock([this] { return runtime_.frame() / rt::Runtime::kFramesPerSecond; });
  InstallGame(runtime_, game_, seed);
  runtime_.Start(kGameStart);
}

SimWorld::~SimWorld() = default;

}  // namespace keno::sim
