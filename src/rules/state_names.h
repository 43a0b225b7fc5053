#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rules/game_state.h"

namespace keno {

// Every value savedata.ini keeps, in the order the file has always been read: the one list of
// the save file's keys. A write point names these, so a misspelt key does not compile; the row
// of each in the table of state_names.cpp gives its key as the file spells it and its section.
enum class SaveKey : std::uint8_t {
  // prefs
  kDenom,
  kMusic,
  kTheme,
  kSpeedpick,
  kShowcredits,
  kFirstlaunch,
  kMute,  // the sound switch: 1 while all sound is off
  kCalm,  // the calm-motion switch: 1 while what only moves for the eye stands still
  // fakemoney
  kCredit,
  kOverall,
  kWins,
  kLosses,
  kBonuses,
  kBonuscredits,
  kBonuswins,
  kBonuslosses,
  kBonus4,
  kBonus8,
  kGooseeggs,
  kBestwin,
  kZerohits,
  // stats
  kBall2,
  kBall3,
  kBall4,
  kBall5,
  kBall6,
  kBall7,
  kBall8,
  kBall9,
  kBall10,
  kBall10games,
  kBall10bonuses,
  kBall10bonusmoney,
  kBall10h0,
  kBall10h4,
  kBall10h5,
  kBall10h6,
  kBall10h7,
  kBall10h8,
  kBall10h9,
  kBall10h10,
};
inline constexpr size_t kSaveKeyCount = static_cast<size_t>(SaveKey::kBall10h10) + 1;

// One value of the game state under its name: the name keno-sim's `set` and `print` use and, for
// a persisted value, its key in savedata.ini, in `section`. The value is read and written as a
// number, as the file and the scripts hold it: money in dollars.
struct StateValue {
  std::string_view name;
  std::string_view section;  // "prefs", "fakemoney" or "stats"; empty when not persisted
  double (*read)(const GameState&);
  void (*write)(GameState&, double);
  bool whole = false;  // a count, slot or choice: only whole numbers are its values
  // Money, as it is: the edges write it in plain dollars. None for every other value.
  Cents (*money)(const GameState&) = nullptr;
  SaveKey key{};  // of a persisted value: its place in the file's list

  constexpr bool persisted() const { return !section.empty(); }
};

// The one table of the state's values: the persisted ones first, in the order the save file has
// always been read, then the others. The loader, the write points and keno-sim read only this.
std::span<const StateValue> StateValues();
// The persisted values alone, in the file's order: the row of each SaveKey, at its index.
std::span<const StateValue> PersistedValues();
// The row of a save key.
const StateValue& SavedValue(SaveKey key);
// The value called `name` (a scalar), or nullptr.
const StateValue* FindStateValue(std::string_view name);

// The value called `name`, a scalar or an array item ("credit", "n[5]", "z[20]"); none for an
// unknown name or an index outside the array's 1-based range.
std::optional<double> ReadVariable(const GameState& state, std::string_view name);
// Sets it, the number taking the value's type (money: dollars rounded to the nearest cent and
// clamped to kMostMoney); false, changing nothing, where ReadVariable finds none.
bool WriteVariable(GameState& state, std::string_view name, double value);

// Every scalar's name, in the table's order.
const std::vector<std::string_view>& ScalarNames();

}  // namespace keno
