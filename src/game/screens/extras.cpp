/*
 * Sets up the square buttons and opens the recall and statistics overlays from two of them. The
 * buttons work out their look anew on each step from the screen's state, so nothing has to tell
 * them when a round or a run ends.
 */
#include "game/screens/extras.h"

#include "game/ads/session_summary.h"
#include "game/catalog.h"
#include "game/screens/auto_play.h"
#include "game/screens/overlays.h"

namespace keno {
namespace {

constexpr int kEnabledFrame = 0;

// Dim during a round and during a run of auto-play, between its rounds too.
int LookBetweenRounds(const GameObject& button) {
  return RoundUnderWay(button.screen(), button.state()) || AutoRunning(button.screen())
             ? kSquareButtonDim
             : kEnabledFrame;
}

}  // namespace

bool RoundUnderWay(const rt::Screen& screen, const GameState& state) {
  // The summary counts too, so callers also wait for it to close when ispicking is no longer 1.
  return state.ispicking == 1 || SummaryOverlayPresent(screen);
}

void CreateSquareButton(GameObject& button, std::string_view picture) {
  button.ShowPicture(picture);
  button.layer = kLayerOverBalls;
  button.takes_taps = true;
}

void HistoryButton::OnCreate() {
  CreateSquareButton(*this, "sHistory");
}

void HistoryButton::OnTap() {
  // There is no test here: refusing during a round or a run is left to OpenOverlay.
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
