#pragma once

#include <optional>
#include <string>

#include "rules/game_state.h"

namespace keno {

// Lays egg `eggs` (1..3) of the round on `number` unless it is marked or carries an earlier egg
// of this laying; a refused number sets `same` to 1, changes nothing else and gives false.
bool LayEgg(GameState& state, int number);

// Cracks the egg on `number` once its number is drawn, unmarked: it is counted cracked and the
// multiplier advances. False, changing nothing, for an egg already cracked or not yet drawn.
bool CrackEgg(GameState& state, int number);

// The multiplier after one more crack.
int NextEggMultiplier(int egg1);

// The multiplier line, "BONUS X4" or "BONUS X8"; none while `egg1` is 0 or 1.
std::optional<std::string> BonusLine(int egg1);

}  // namespace keno
