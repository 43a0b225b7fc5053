#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "rules/auto_play.h"

namespace keno {

struct RoundEnded;

// Auto-play's control (`Auto`). Between rounds, with a bet, at least two spots and a credit
// that pays the next bet without the top-up, a touch opens the panel of choices; START AUTO
// there presses Start, and every round that ends without a reason to stop is followed, once its
// result has been on show for a second, by the next press. A run plays exactly the rounds the
// same presses would: the marks, bet and speed on show, the session summary waited for. During
// a run the control shows the rounds left; a touch on it, the board, Quick Pick, Erase or a Bet
// button, or the game leaving the foreground, stops the run at once between rounds and after the
// round under way otherwise. Home and the back key leave the screen, and the run with it.
class AutoButton : public GameObject {
 public:
  static constexpr std::string_view kKind = "Auto";
  static constexpr int kNextRoundTimer = 0;
  static constexpr int kResultOnShowFrames = rt::Runtime::kFramesPerSecond;

  // Whether a touch would open the panel now.
  bool MayOpen() const;
  // Starts a run by pressing Start; false, with no run, when the choices are not complete or the
  // round does not start.
  bool Begin(const AutoChoices& choices);
  // A round of this screen ended.
  void OnRoundEnd(const RoundEnded& ended);

  bool running() const { return run_.has_value(); }
  const std::optional<AutoRun>& run() const { return run_; }
  std::optional<AutoStop> last_stop() const { return last_stop_; }
  // The panel's choices while it is open; the rounds and the win stop are offered again next
  // time, the loss limit is chosen afresh.
  AutoChoices& choices() { return choices_; }
  const AutoChoices& choices() const { return choices_; }

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
  void OnTimer(int index) override;
  void OnDraw(rt::DrawList& draw) override;

 private:
  void Stop(AutoStop why);
  void PressStart();

  AutoChoices choices_;
  std::optional<AutoRun> run_;
  std::optional<AutoStop> last_stop_;
  bool hidden_ = false;  // the game left the foreground during the run
};

// The panel's choices, a row each: `AutoRounds5`, `AutoRounds10`, `AutoRounds25`; `AutoLoss25`,
// `AutoLoss50` (a quarter or half of the credit the run starts with); `AutoWinOff` (no win
// stop), `AutoWin10`, `AutoWin100` (times the bet). The chosen one of each row is lit.
enum class AutoRow { kRounds, kLoss, kWin, kNoWin };

template <AutoRow kRow>
class AutoChoice : public GameObject {
 public:
  static constexpr std::string_view kKind = kRow == AutoRow::kRounds ? "AutoRounds"
                                            : kRow == AutoRow::kLoss ? "AutoLoss"
                                            : kRow == AutoRow::kWin  ? "AutoWin"
                                                                     : "AutoWinOff";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
  void OnDraw(rt::DrawList& draw) override;
};
using AutoRounds = AutoChoice<AutoRow::kRounds>;
using AutoLoss = AutoChoice<AutoRow::kLoss>;
using AutoWin = AutoChoice<AutoRow::kWin>;
using AutoWinOff = AutoChoice<AutoRow::kNoWin>;  // its number is 0: no win stop

// START AUTO: dim, and refused, until a loss limit is chosen.
class AutoGo : public GameObject {
 public:
  static constexpr std::string_view kKind = "AutoGo";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

// The panel's parts over the overlay (overlays.h opens and closes it): its buttons at their
// places, their names in the keyboard's order, and its texts.
void CreateAutoPanel(rt::Screen& screen, const Arrangement& arrangement);
void RemoveAutoPanel(rt::Screen& screen);
std::vector<std::string> AutoPanelStops(const rt::Screen& screen);
void DrawAutoPanel(const GameObject& panel, rt::DrawList& draw);

// What a choice of the panel is called, for the screen reader: "25 ROUNDS", "STOP ONCE IT HAS
// LOST 1/4 CREDIT", "NO STOP AFTER A WIN".
std::string AutoChoiceLabel(const rt::Object& choice);

// Whether a run of auto-play is under way on the screen: no overlay opens then, not even between
// its rounds.
bool AutoRunning(const rt::Screen& screen);

// Has auto-play hear every round's end of the game.
void ListenForAutoPlay(Game& game);

}  // namespace keno
