#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "rules/game_state.h"
#include "runtime/storage.h"

namespace keno {

inline constexpr std::string_view kSaveFileName = "savedata.ini";

struct SaveKey {
  std::string_view section;
  std::string_view key;
};

// Reads savedata.ini into the game state, repairs missing preferences and grants the starting
// play money on a first launch. Runs once per run of the application.
void LoadSaveData(rt::Storage& storage, GameState& state);

// One write point: opens savedata.ini, writes the current value of each key's variable in the
// order given, and closes it with one atomic replacement. The outcome is not reported.
void SaveKeys(rt::Storage& storage, const GameState& state, std::initializer_list<SaveKey> keys);
void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const SaveKey> keys);

// Every key of the file, in the order the load reads them.
std::span<const SaveKey> SaveFileKeys();

}  // namespace keno
