#include "rules/game_rules.h"

#include <array>

#include "ads/session_summary.h"
#include "screens/decorations.h"

namespace keno {
namespace {

constexpr std::array<double, 8> kRowY{110, 160, 210, 260, 335, 385, 435, 485};

constexpr std::array<double, 7> kDenominations{1, 2, 5, 10, 25, 50, 100};

struct DrawSpeed {
  double speedpick;
  int frames;
};
constexpr std::array<DrawSpeed, 3> kDrawSpeeds{{{1, 36}, {2, 24}, {3, 12}}};

}  // namespace

CellPoint CellPosition(int k) {
  const int column = (k - 1) % 10;
  const int row = (k - 1) / 10;
  return {290.0 + 65.0 * column, kRowY[static_cast<size_t>(row)]};
}

Cents CentsPerCredit(double denom) {
  for (const double cents : kDenominations) {
    if (cents == denom) return Cents::Count(static_cast<std::int64_t>(cents));
  }
  return {};
}

bool IsDenomination(double denom) {
  return CentsPerCredit(denom) > Cents();
}

int DrawIntervalFrames(double speedpick) {
  for (const DrawSpeed& speed : kDrawSpeeds) {
    if (speed.speedpick == speedpick) return speed.frames;
  }
  return kDrawSpeeds[0].frames;
}

Cents BetCost(const GameState& state) {
  return state.denom2 * WholeCount(state.bet);
}

Cents PaidMoney(const GameState& state) {
  return state.denom2 * WholeCount(state.paid);
}

void RecountCredits(GameState& state) {
  // Without a valid denomination there is no credit count to show.
  state.credits = static_cast<double>(WholeCredits(state.credit, state.denom2));
}

void ApplyGameStartValues(GameState& state) {
  state.bet = 0;
  state.paid = 0;
  state.hit = 0;
  state.gameover = 0;
  state.tempsound = 0;
  state.marked = 0;
  state.statsflashing = 1;
  state.colorchange = 0;
  state.sessionwagered = {};
  state.sessionmoney = {};
  state.sessionpercent = 0;
  state.spincount = 0;
  state.adisready = 0;
  state.ispicking = 0;
}

void ResetOnGameScreenEntry(GameState& state) {
  state.n.fill(cell::kUnmarked);
  state.z.fill(0);
  state.hitball.fill(0);
  state.e.fill(0);
  state.denom2 = CentsPerCredit(state.denom);
  RecountCredits(state);
  state.session = {};
  for (double* value : {&state.ispicking, &state.numberspicked, &state.runthru, &state.same,
                        &state.shuffleup, &state.eggs, &state.e1, &state.e2, &state.leftside,
                        &state.falldown, &state.egg1, &state.marked}) {
    *value = 0;
  }
}

void ResetOnLeavingGameScreen(GameState& state) {
  state.hit = 0;
  state.bet = 0;
  state.paid = 0;
  state.gameover = 0;
}

bool ResultOnShow(const rt::Screen& screen) {
  return screen.Exists<Crown>();
}

bool SummaryOverlayPresent(const rt::Screen& screen) {
  return screen.Exists<AdTransparent>();
}

bool SpinnerPresent(const rt::Screen& screen) {
  return screen.Exists<AdSpinner>();
}

}  // namespace keno
