/*
 * Closes a settled round in the rules' state first, then tells the game's listeners how it ended.
 */
#include "game/round_end.h"

#include "rules/end_round.h"
#include "rules/game_rules.h"

namespace keno {

void EndOfRound(Game& game, RoundEnd how) {
  GameState& s = game.state();
  const bool settled = how != RoundEnd::kLeft;
  if (how == RoundEnd::kWon) {
    EndRound(s, PaidMoney(s));
  } else if (settled) {
    EndRound(s);
  }
  // Points into the history itself, so it holds only while that front entry stays in place; null
  // for a round that was left.
  const RoundEnded ended{how, settled && !s.history.empty() ? &s.history.front() : nullptr};
  // A listener may add another: the list is walked by index.
  auto& listeners = game.round_end_listeners();
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i](game, ended);
}

void ListenToRoundEnds(Game& game, std::function<void(Game&, const RoundEnded&)> listener) {
  game.round_end_listeners().push_back(std::move(listener));
}

}  // namespace keno
