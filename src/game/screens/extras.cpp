#include "game/screens/extras.h"

#include "game/ads/session_summary.h"
#include "game/catalog.h"
#include "game/screens/overlays.h"

namespace keno {
namespace {

constexpr int kEnabledFrame = 0;
constexpr int kDisabledFrame = 1;

void CreateSquareButton(GameObject& button, std::string_view picture) {
  button.ShowPicture(picture);
  button.layer = kLayerOverBalls;
  button.takes_taps = true;
}

int LookBetweenRounds(const GameObject& button) {
  return RoundUnderWay(button.screen(), button.state()) ? kDisabledFrame : kEnabledFrame;
}

}  // namespace

bool RoundUnderWay(const rt::Screen& screen, const GameState& state) {
  return state.ispicking == 1 || SummaryOverlayPresent(screen);
}

void AutoButton::OnCreate() {
  CreateSquareButton(*this, "sAuto");
}

// A run needs a bet and at least two spots as well.
void AutoButton::OnStep() {
  const GameState& s = state();
  image_index = LookBetweenRounds(*this) == kEnabledFrame && s.bet > 0 && s.numberspicked >= 2
                    ? kEnabledFrame
                    : kDisabledFrame;
}

void HistoryButton::OnCreate() {
  CreateSquareButton(*this, "sHistory");
}

void HistoryButton::OnTap() {
  OpenOverlay(screen(), OverlayKind::kRecall);
}

void HistoryButton::OnStep() {
  image_index = LookBetweenRounds(*this);
}

void StatsButton::OnCreate() {
  CreateSquareButton(*this, "sStats");
}

void StatsButton::OnTap() {
  OpenOverlay(screen(), OverlayKind::kStats);
}

void StatsButton::OnStep() {
  image_index = LookBetweenRounds(*this);
}

}  // namespace keno
