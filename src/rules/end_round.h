#pragma once

#include "rules/game_state.h"

namespace keno {

// Ends a round and leaves its result on show. `won` is the win of a winning round, added to the
// session's winnings.
void EndRound(GameState& state, Cents won = {});

}  // namespace keno
