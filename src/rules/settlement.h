#pragma once

#include <optional>
#include <string_view>

#include "rules/game_state.h"
#include "rules/sounds.h"

namespace keno {

// What a settled round leaves for the game to do: the write point of its outcome and the win sound.
struct SettledRound {
  bool won = false;
  int spots = 0;
  std::optional<Sound> sound;  // none for a lost round
};

// Pays a finished round from the pay table (bet × multiplier × egg multiplier) and updates the
// lifetime statistics. Settles nothing, and gives nothing, for a spot count outside 2..10. On
// return `paid` is above 0 exactly when the round was won.
std::optional<SettledRound> SettleRound(GameState& state);

}  // namespace keno
