#include "rules/game_rules.h"

#include <array>
#include <cmath>

namespace keno {
namespace {

constexpr std::array<double, 8> kRowY{110, 160, 210, 260, 335, 385, 435, 485};

struct Denomination {
  double cents;
  double dollars;
};
constexpr std::array<Denomination, 7> kDenominations{
    {{1, 0.01}, {2, 0.02}, {5, 0.05}, {10, 0.1}, {25, 0.25}, {50, 0.5}, {100, 1}}};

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

double DollarsPerCredit(double denom) {
  for (const Denomination& d : kDenominations) {
    if (d.cents == denom) return d.dollars;
  }
  return 0;
}

bool IsDenomination(double denom) {
  return DollarsPerCredit(denom) > 0;
}

int DrawIntervalFrames(double speedpick) {
  for (const DrawSpeed& speed : kDrawSpeeds) {
    if (speed.speedpick == speedpick) return speed.frames;
  }
  return kDrawSpeeds[0].frames;
}

void RecountCredits(GameState& state) {
  // Without a valid denomination there is no credit count to show.
  state.credits = state.denom2 > 0 ? std::round(state.credit / state.denom2) : 0;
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
  state.sessionwagered = 0;
  state.sessionmoney = 0;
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
  state.denom2 = DollarsPerCredit(state.denom);
  RecountCredits(state);
  for (double* value : {&state.ispicking, &state.numberspicked, &state.session, &state.runthru,
                        &state.same, &state.shuffleup, &state.eggs, &state.e1, &state.e2,
                        &state.leftside, &state.falldown, &state.egg1, &state.marked}) {
    *value = 0;
  }
}

void ResetOnLeavingGameScreen(GameState& state) {
  state.hit = 0;
  state.bet = 0;
  state.paid = 0;
  state.gameover = 0;
}

}  // namespace keno
