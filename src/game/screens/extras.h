#pragma once

#include <string_view>

#include "game/game.h"

namespace keno {

// The three square buttons beside the round's own controls: auto-play (`Auto`, in
// auto_play.h), the recall of the last rounds (`History`) and the player's own figures (`Stats`).
// Each answers only between rounds, never while a round runs or the session summary is up; it
// shows its dim look while a touch would be refused.

// HISTORY opens the recall, STATS the player's figures (game/screens/overlays.h).
class HistoryButton : public GameObject {
 public:
  static constexpr std::string_view kKind = "History";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

class StatsButton : public GameObject {
 public:
  static constexpr std::string_view kKind = "Stats";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

// Whether a round runs or the session summary is up: no overlay opens then.
bool RoundUnderWay(const rt::Screen& screen, const GameState& state);

// A square button's picture, layer and touch; frame 1 is its dim look.
inline constexpr int kSquareButtonDim = 1;
void CreateSquareButton(GameObject& button, std::string_view picture);

}  // namespace keno
