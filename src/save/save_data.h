#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "rules/game.h"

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
void LoadSaveData(Game& game);

// One write point: opens savedata.ini, writes the current value of each key's variable in the
// order given, and closes it with one atomic replacement. The outcome is not reported.
void SaveKeys(Game& game, std::initializer_list<SaveKey> keys);
void SaveKeys(Game& game, std::span<const SaveKey> keys);

// Every key of the file, in the order the load reads them.
std::span<const SaveKey> SaveFileKeys();
// Whether the game reads and writes the key: one of SaveFileKeys or the sound switch's. A large
// savedata.ini keeps only these.
bool IsSaveFileKey(std::string_view section, std::string_view key);

}  // namespace keno
