#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/game_state.h"

namespace keno {

// The program-wide variable or array item called `name` ("credit", "n[5]", "z[20]"), or nullptr
// when there is none: an unknown name, or an index outside the array's 1-based range.
double* FindVariable(GameState& state, std::string_view name);
const double* FindVariable(const GameState& state, std::string_view name);

// Every scalar variable's name, in the order of GameState.
const std::vector<std::string_view>& ScalarNames();

}  // namespace keno
