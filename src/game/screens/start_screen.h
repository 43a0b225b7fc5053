#pragma once

#include <string>
#include <string_view>

#include "game/game.h"
#include "runtime/draw_list.h"

namespace keno {

// The statistics line changes every 3 seconds.
inline constexpr int kStatisticsTimer = 0;
inline constexpr int kStatisticsFrames = 3 * rt::Runtime::kFramesPerSecond;
inline constexpr int kStatisticsLines = 9;

// "CURRENT CREDIT $" and the play money.
std::string CreditLine(const GameState& state);
// The lifetime statistic chosen by `statsflashing` (1..9).
std::string StatisticsLine(const GameState& state);
// The next statistics line; line 9 is followed by line 1.
void AdvanceStatistics(GameState& state);

// The start screen's two centred lines, the credit line above the statistics line.
void DrawStartScreen(const StartScreenTexts& texts, const GameState& state, rt::DrawList& draw);
// The small line under the Play button while saving is off: play goes on from memory only.
inline constexpr std::string_view kSavingOffLine = "PROGRESS IS NOT BEING SAVED";
void DrawSavingOff(const StartScreenTexts& texts, rt::DrawList& draw);

// A denomination button (`De1` .. `De100`, created with CreateNumbered(cents, x, y)): selected
// while `denom` is its value; a tap on another one chooses it and saves it.
class De : public GameObject {
 public:
  static constexpr std::string_view kKind = "De";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

// Ends the application.
class ExitApp : public GameObject {
 public:
  static constexpr std::string_view kKind = "ExitApp";

 protected:
  void OnCreate() override;
  void OnTap() override;
};

// Places the seven denomination buttons where the arrangement has them, the smallest first.
void CreateDenominationButtons(rt::Screen& screen, const Arrangement& arrangement);

}  // namespace keno
