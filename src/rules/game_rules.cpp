#include "rules/game_rules.h"

#include <array>

namespace keno {
namespace {

constexpr std::array<double, 7> kDenominations{1, 2, 5, 10, 25, 50, 100};

struct DrawSpeed {
  double speedpick;
  int frames;
};
constexpr std::array<DrawSpeed, 3> kDrawSpeeds{{{1, 36}, {2, 24}, {3, 12}}};

}  // namespace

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
  return state.denom2 * state.bet;
}

Cents PaidMoney(const GameState& state) {
  return state.denom2 * state.paid;
}

void RecountCredits(GameState& state) {
  // Without a valid denomination there is no credit count to show.
  state.credits = WholeCredits(state.credit, state.denom2);
}

void TakeStartMoney(GameState& state) {
  if (state.credit < kTopUpBelow) state.credit += kTopUp;
  const Cents cost = BetCost(state);
  state.credit -= cost;
  RecountCredits(state);
  state.session += cost;
  state.sessionwagered += cost;
}

void ApplyGameStartValues(GameState& state) {
  state.bet = 0;
  state.paid = 0;
  state.hit = 0;
  state.gameover = false;
  state.tempsound = false;
  state.draw_slot = 0;
  state.statsflashing = 1;
  state.colorchange = false;
  state.sessionwagered = {};
  state.sessionmoney = {};
  state.sessionpercent = 0;
  state.spincount = 0;
  state.adisready = false;
  state.ispicking = false;
}

void ResetOnGameScreenEntry(GameState& state) {
  state.n.fill(cell::kUnmarked);
  state.z.fill(0);
  state.hitball.fill(false);
  state.e.fill(false);
  state.denom2 = CentsPerCredit(state.denom);
  RecountCredits(state);
  state.ispicking = false;
  state.numberspicked = 0;
  state.session = {};
  state.runthru = false;
  state.refused = false;
  state.shuffleup = 0;
  state.eggs = 0;
  state.e1 = 0;
  state.e2 = 0;
  state.leftside = false;
  state.falldown = 0;
  state.egg_multiplier = 0;
  state.draw_slot = 0;
}

void ResetOnLeavingGameScreen(GameState& state) {
  state.hit = 0;
  state.bet = 0;
  state.paid = 0;
  state.gameover = false;
}

}  // namespace keno
