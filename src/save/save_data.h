#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "rules/game_state.h"
#include "runtime/storage.h"

namespace keno {

inline constexpr std::string_view kSaveFileName = "savedata.ini";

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

}  // namespace keno
