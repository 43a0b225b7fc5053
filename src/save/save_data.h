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

// The sound switch's key, kept beside the game state's.
inline constexpr SaveKey kMuteKey{"prefs", "mute"};

// Reads savedata.ini into the game state, repairs missing preferences and grants the starting
// play money on a first launch. Runs once per run of the application.
void LoadSaveData(rt::Storage& storage, GameState& state);

// One write point: opens savedata.ini, writes the current value of each persisted value named
// (its section and key from the state's table) in the order given, and closes it with one atomic
// replacement. The outcome is not reported.
void SaveKeys(rt::Storage& storage, const GameState& state,
              std::initializer_list<std::string_view> names);
void SaveKeys(rt::Storage& storage, const GameState& state,
              std::span<const std::string_view> names);
// The same write, with the player's records (save/records.h) in it when `with_records`.
void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const std::string_view> names,
              bool with_records);

// Whether the game reads and writes the key: a persisted value of the state's table or the sound
// switch's. A large savedata.ini keeps only these.
bool IsSaveFileKey(std::string_view section, std::string_view key);

}  // namespace keno
