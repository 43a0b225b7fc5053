#include "game/ads/session_summary.h"

#include <array>

#include "game/catalog.h"
#include "game/round_end.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"

namespace keno {
namespace {

constexpr double kTextX = 480;

void DrawLine(rt::DrawList& draw, const SummaryLine& line, std::string_view text) {
  draw.Text(line.font, line.color, rt::Align::kCenter, kTextX, line.y, text);
}

}  // namespace

std::string WageredAndWonLine(const GameState& state) {
  return "WAGERED: " + DollarText(state.sessionwagered) +
         "     WON: " + DollarText(state.sessionmoney);
}

std::string PaybackLine(const GameState& state) {
  return "PAYBACK PERCENTAGE: " + NumberText(state.sessionpercent) + "%";
}

double SessionPercent(const GameState& state) {
  // Every offer follows rounds that took a bet; a summary put up without one shows 0, not NaN.
  if (state.sessionwagered == Cents()) return 0;
  return static_cast<double>(state.sessionmoney.count()) * 100 /
         static_cast<double>(state.sessionwagered.count());
}

bool SummaryOverlayPresent(const rt::Screen& screen) {
  return screen.Exists<AdTransparent>();
}

bool SpinnerPresent(const rt::Screen& screen) {
  return screen.Exists<AdSpinner>();
}

// ---- AdTransparent ----

void AdTransparent::OnCreate() {
  SetPicture(runtime().pictures().Find("sAdTransparent"));
  layer = kLayerOverlay;
}

// The payback is worked out afresh in every frame that shows it; the step runs just before the
// frame's drawing and after the touches that may bring the spinner.
void AdTransparent::OnStep() {
  if (!SpinnerPresent(screen())) state().sessionpercent = SessionPercent(state());
}

void AdTransparent::OnDraw(rt::DrawList& draw) {
  rt::Object::OnDraw(draw);
  if (SpinnerPresent(screen())) return;
  const GameState& s = state();
  DrawLine(draw, kSummaryLines[0], kSummaryTitle);
  DrawLine(draw, kSummaryLines[1], WageredAndWonLine(s));
  DrawLine(draw, kSummaryLines[2], PaybackLine(s));
}

// ---- AdContinue ----

void AdContinue::OnCreate() {
  SetPicture(runtime().pictures().Find("sAdContinue"));
  layer = kLayerOverlayControl;
  takes_taps = true;
}

void AdContinue::OnTap() {
  PlaySound(Sound::kMenuSelect);
  Destroy();
  // The round's Start button sees the spinner and waits for it before the interstitial.
  screen().Create<AdSpinner>(AdSpinner::kX, AdSpinner::kY);
}

// ---- AdSpinner ----

void AdSpinner::OnCreate() {
  SetPicture(runtime().pictures().Find("sAdSpinner"));
  layer = kLayerOverlayControl;
  SetImageSpeed(0.25);
}

// ---- The steps ----

void OfferSummary(rt::Screen& screen, GameState& state) {
  state.adisready = 0;
  screen.Create<AdTransparent>(0, 0);
  screen.Create<AdContinue>(AdContinue::kX, AdContinue::kY);
}

void CloseSummary(rt::Screen& screen,
                  GameState& /*state: the game's, reached through the screen*/) {
  screen.RemoveAll<AdTransparent>();
  screen.RemoveAll<AdSpinner>();
  EndOfRound(GameOf(screen.runtime()), RoundEnd::kSummaryClosed);
}

}  // namespace keno
