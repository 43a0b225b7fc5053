#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/board/celebration.h"
#include "game/game.h"
#include "runtime/draw_list.h"

namespace keno {

// Highlighted texts flash: `colorchange` toggles every second.
inline constexpr int kFlashTimer = 0;
inline constexpr int kFlashFrames = rt::Runtime::kFramesPerSecond;
void ToggleFlash(GameState& state);

inline constexpr std::string_view kFirstPrompt = "MAKE BET - MARK SPOTS AND TOUCH START";
inline constexpr std::string_view kLaterPrompt = "CHANGE BET OR TOUCH START";

// The prompt between the board's halves; none while a round runs.
std::string_view Prompt(const GameState& state);
// The line that commits to the next round before its marks: "ROUND 12: 649bb054", its number and
// the first 8 hex digits of SHA-256 of the secret seed the next Start uses.
std::string CommitmentLine(const GameState& state);
// The same line in words, as the page reads it under the label ROUND: "12, commitment 649bb054".
std::string CommitmentReading(const GameState& state);
// "25¢" for a denomination in cents, "$1" for 100.
std::string DenominationLabel(double denom);
// The credit field: the credit count, or "$" and the dollars.
std::string CreditField(const GameState& state, const BarMoney& money);
std::string CreditField(const GameState& state);

// One row of the pay-table column: a paying hit count and what it wins at the current bet.
struct PayColumnRow {
  int hits = 0;
  double win = 0;
  bool highlighted = false;  // the row of the current hit count, red while `colorchange` is 1
};
// The rows for the current spot count, smallest hit count first; none below two spots.
std::vector<PayColumnRow> PayColumnRows(const GameState& state);

// Everything the game screen draws around its cells, every frame, with the PAID and CREDIT
// fields showing `money`.
void DrawGameScreen(const Arrangement& arrangement, const GameState& state, const BarMoney& money,
                    rt::DrawList& draw);
void DrawGameScreen(const Arrangement& arrangement, const GameState& state, rt::DrawList& draw);

// Leaves the game screen for the start screen; refused while the session summary is on show.
class HomeButton : public GameObject {
 public:
  static constexpr std::string_view kKind = "HomeButton";

 protected:
  void OnCreate() override;
  void OnTap() override;
};

// Cycles the draw speed 1 → 2 → 3 → 1 between rounds and saves it.
class SpeedPick : public GameObject {
 public:
  static constexpr std::string_view kKind = "SpeedPick";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

// Frames the credit field; a tap between rounds switches it between credits and dollars.
class OpenButtonLong : public GameObject {
 public:
  static constexpr std::string_view kKind = "OpenButtonLong";

 protected:
  void OnCreate() override;
  void OnTap() override;
};

}  // namespace keno
