/*
 * Closes a round, recounting the credits and adding the win to `sessionmoney` but not to `credit`.
 */
#include "rules/end_round.h"

#include "rules/game_rules.h"

namespace keno {

void EndRound(GameState& state, Cents won) {
  state.ispicking = 0;
  state.runthru = 0;
  state.eggs = 0;
  RecountCredits(state);
  state.sessionmoney += won;
  state.z.fill(0);
}

}  // namespace keno
