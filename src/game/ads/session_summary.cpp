#include "game/ads/session_summary.h"

#include <array>

#include "game/catalog.h"
#include "game/round_end.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"

namespace keno {
namespace {

constexpr std::string_view kBetweenWageredAndWon = "     ";

}  // namespace

std::string WageredLine(const GameState& state) {
  return "WAGERED: " + DollarText(state.sessionwagered);
}

std::string WonLine(const GameState& state) {
  return "WON: " + DollarText(state.sessionmoney);
}

std::string WageredAndWonLine(const GameState& state) {
  return WageredLine(state) + std::string(kBetweenWageredAndWon) + WonLine(state);
}

std::string SummaryLineText(SummaryText text, const GameState& state) {
  switch (text) {
    case SummaryText::kTitle:
      return std::string(kSummaryTitle);
    case SummaryText::kWageredAndWon:
      return WageredAndWonLine(state);
    case SummaryText::kWagered:
      return WageredLine(state);
    case SummaryText::kWon:
      return WonLine(state);
    case SummaryText::kPayback:
      return PaybackLine(state);
  }
  return {};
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
  ShowPicture("sAdTransparent");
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
  const Arrangement& at = arrangement();
  for (const SummaryRow& row : at.summary) {
    draw.Text(row.font, row.color, rt::Align::kCenter, at.summary_centre_x, row.y,
              SummaryLineText(row.text, state()));
  }
}

// ---- AdContinue ----

void AdContinue::OnCreate() {
  ShowPicture("sAdContinue");
  layer = kLayerOverlayControl;
  takes_taps = true;
}

void AdContinue::OnTap() {
  PlaySound(Sound::kMenuSelect);
  Destroy();
  // The round's Start button sees the spinner and waits for it before the interstitial.
  const Point at = arrangement().Later(AdSpinner::kKind);
  screen().Create<AdSpinner>(at.x, at.y);
}

// ---- AdSpinner ----

void AdSpinner::OnCreate() {
  ShowPicture("sAdSpinner");
  layer = kLayerOverlayControl;
  SetImageSpeed(0.25);
}

// ---- The steps ----

void OfferSummary(rt::Screen& screen, GameState& state) {
  state.adisready = 0;
  const Arrangement& arrangement = GameOf(screen.runtime()).arrangement();
  const Point overlay = arrangement.Later(AdTransparent::kKind);
  screen.Create<AdTransparent>(overlay.x, overlay.y);
  const Point button = arrangement.Later(AdContinue::kKind);
  screen.Create<AdContinue>(button.x, button.y);
}

void CloseSummary(rt::Screen& screen,
                  GameState& /*state: the game's, reached through the screen*/) {
  screen.RemoveAll<AdTransparent>();
  screen.RemoveAll<AdSpinner>();
  EndOfRound(GameOf(screen.runtime()), RoundEnd::kSummaryClosed);
}

}  // namespace keno
