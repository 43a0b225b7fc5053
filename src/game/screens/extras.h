#pragma once

#include <string_view>

#include "game/game.h"

namespace keno {

// The three square buttons beside the round's own controls: auto-play (`Auto`), the recall of
// the last rounds (`History`) and the player's own figures (`Stats`). Each answers only between
// rounds, never while a round runs or the session summary is up; it shows its dim look while a
// touch would be refused.

class AutoButton : public GameObject {
 public:
  static constexpr std::string_view kKind = "Auto";

 protected:
  void OnCreate() override;
  void OnStep() override;
};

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

}  // namespace keno
