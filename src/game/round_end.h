#pragma once

#include <functional>

#include "game/game.h"
#include "rules/round_record.h"

namespace keno {

// How a round ended. Every round that starts ends exactly once, through EndOfRound.
enum class RoundEnd {
  kWon,            // settled with a win: it ends in its settlement frame
  kLost,           // settled as a loss, counted towards the next interstitial
  kSummaryClosed,  // a loss that brought the session summary, ended when the summary closed
  kLeft,           // the player left the game screen (Home, back) before the round ended
};

// What a round's end tells those who listen: how it ended and, for a settled round, its record
// as the recall keeps it (the newest of the history).
struct RoundEnded {
  RoundEnd how;
  const RoundRecord* record = nullptr;  // none for a round left before its settlement
};

// Ends the round: the rules' end of a settled round (nothing more for one that was left), then
// every listener in the order they were added. A win's money is the settled round's pay.
void EndOfRound(Game& game, RoundEnd how);

// Adds a listener of every round's end of this game (auto-play, the records). A listener finds
// what it needs through the game's current screen; it keeps no object across frames.
void ListenToRoundEnds(Game& game, std::function<void(Game&, const RoundEnded&)> listener);

}  // namespace keno
