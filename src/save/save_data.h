#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "rules/game_state.h"
#include "rules/state_names.h"
#include "runtime/storage.h"

namespace keno {

inline constexpr std::string_view kSaveFileName = "savedata.ini";

// Reads savedata.ini into the game state, repairs missing preferences and grants the starting
// play money on a first launch. Runs once per run of the application.
void LoadSaveData(rt::Storage& storage, GameState& state);

// One write point: opens savedata.ini, writes the current value of each key given (its section
// and name from the state's table) in the order given, and closes it with one atomic
// replacement. The outcome is not reported.
void SaveKeys(rt::Storage& storage, const GameState& state, std::initializer_list<SaveKey> keys);
void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const SaveKey> keys);
// The same write, with the player's records (save/records.h) in it when `with_records`.
void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const SaveKey> keys,
              bool with_records);
// The same, with more writes of the same write after the keys and records (the round's seeds,
// its journal).
using MoreWrites = std::function<void(rt::IniFile&)>;
void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const SaveKey> keys,
              bool with_records, const MoreWrites& more);

// Reads one key straight from the file, before the state is loaded (the sound switch is set
// before the first screen opens); `fallback` where the file lacks it.
double ReadSavedKey(rt::Storage& storage, SaveKey key, double fallback);

// Whether the game reads and writes the key: a persisted value of the state's table. A large
// savedata.ini keeps only these.
bool IsSaveFileKey(std::string_view section, std::string_view key);

// Every key the game reads and writes, with its section, as the file spells it: the persisted
// values of the state's table in the file's order, then [seeds], [journal] and the records.
void ForEachSaveFileKey(
    const std::function<void(std::string_view section, std::string_view key)>& visit);
// The preferences the loader repairs, in the order it writes them (each its own write).
std::vector<SaveKey> RepairedPreferences();

}  // namespace keno
