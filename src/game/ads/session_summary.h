#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/catalog.h"
#include "game/game.h"

namespace keno {

// The session summary overlay: its picture over the whole game screen, with the money wagered
// and won since the game started drawn over it until the spinner arrives.
class AdTransparent : public GameObject {
 public:
  static constexpr std::string_view kKind = "AdTransparent";

 protected:
  void OnCreate() override;
  void OnStep() override;
  void OnDraw(rt::DrawList& draw) override;
};

// The continue button on the overlay, the only control that answers a touch while it is up.
class AdContinue : public GameObject {
 public:
  static constexpr std::string_view kKind = "AdContinue";

 protected:
  void OnCreate() override;
  void OnTap() override;
};

// The waiting picture between the continue touch and the close.
class AdSpinner : public GameObject {
 public:
  static constexpr std::string_view kKind = "AdSpinner";

 protected:
  void OnCreate() override;
};

// The presence facts of the overlay and of its spinner.
bool SummaryOverlayPresent(const rt::Screen& screen);
bool SpinnerPresent(const rt::Screen& screen);

inline constexpr int kShowAfterContinueFrames = 3 * rt::Runtime::kFramesPerSecond / 2;
inline constexpr int kCloseAfterShowFrames = rt::Runtime::kFramesPerSecond / 2;

// The lines of the summary, as the arrangement's rows of it say: the title, the money wagered and
// won (on one line, or on a line each), the payback.
inline constexpr std::string_view kSummaryTitle = "CURRENT SESSION";
std::string WageredLine(const GameState& state);
std::string WonLine(const GameState& state);
std::string WageredAndWonLine(const GameState& state);
std::string PaybackLine(const GameState& state);
// sessionmoney / sessionwagered x 100; 0 while nothing has been wagered.
double SessionPercent(const GameState& state);
std::string SummaryLineText(SummaryText text, const GameState& state);

// The steps of the offer, run by the Start button's timers: the offer (7) and the close (5), which
// ends the round; between them the Start button shows the interstitial (3).
void OfferSummary(rt::Screen& screen, GameState& state);
void CloseSummary(rt::Screen& screen, GameState& state);

}  // namespace keno
