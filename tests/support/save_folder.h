#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "rules/game_state.h"
#include "runtime/storage.h"
#include "save/save_data.h"

namespace keno::testing {

// The save layer alone: a bare GameState and the engine's storage on a fresh folder of its own,
// holding `save_text` as savedata.ini when given. No game, no screens.
class SaveFolder {
 public:
  explicit SaveFolder(const std::string& save_text = "") {
    std::string pattern = (std::filesystem::temp_directory_path() / "keno-save-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    if (!save_text.empty()) std::ofstream(folder_ / "savedata.ini") << save_text;
    storage_.set_folder(folder_);
    // As the game has it: a large file keeps only the game's keys.
    storage_.set_known_keys(IsSaveFileKey);
  }
  ~SaveFolder() {
    storage_.Flush();  // no write may land in the folder while it is removed
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  // The game-start load of the file into the state.
  SaveFolder& Load() {
    LoadSaveData(storage_, state_);
    return *this;
  }

  // The file on disk once every save handed to the writer has landed.
  std::string SaveText() {
    storage_.Flush();
    std::ifstream in(folder_ / kSaveFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  GameState& state() { return state_; }
  rt::Storage& storage() { return storage_; }

 private:
  std::filesystem::path folder_;
  rt::Storage storage_;
  GameState state_;
};

}  // namespace keno::testing
