#include "app/sim/sim_world.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "screens/layouts.h"

namespace keno::sim {
namespace {

constexpr const char* kSimAdAppId = "keno-sim-app";
constexpr const char* kSimBannerId = "keno-sim-banner";

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keno-sim-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary save folder");
  }
  return pattern;
}

}  // namespace

SimWorld::SimWorld(std::optional<std::uint64_t> seed, std::optional<std::filesystem::path> save_dir,
                   bool durable_saves)
    : folder_(save_dir ? *save_dir : MakeTemporaryFolder()),
      temporary_(!save_dir),
      game_(runtime_, GameConfig{kSimAdAppId, kSimBannerId}),
      headless_(runtime_) {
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
