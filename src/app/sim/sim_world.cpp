#include "app/sim/sim_world.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "screens/layouts.h"

namespace keno::sim {
namespace {

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keno-sim-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary save folder");
  }
  return pattern;
}

}  // namespace

SimWorld::SimWorld(std::optional<std::uint64_t> seed, std::optional<std::filesystem::path> save_dir,
                   bool durable_saves, StandInMode ads)
    : folder_(save_dir ? *save_dir : MakeTemporaryFolder()),
      temporary_(!save_dir),
      ads_(ads),
      game_(runtime_, GameConfig{KENO_AD_APP_ID, KENO_AD_BANNER_ID}),
      headless_(runtime_, ads_) {
  std::filesystem::create_directories(folder_);
  runtime_.storage().set_folder(folder_);
  runtime_.storage().set_durable(durable_saves);
  InstallGame(runtime_, game_, seed);
  runtime_.Start(kGameStart);
}

SimWorld::~SimWorld() {
  if (!temporary_) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace keno::sim
