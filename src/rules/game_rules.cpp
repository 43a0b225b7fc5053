/*
 * Keeps the money and reset rules of the game state. ResetOnGameScreenEntry turns the chosen
 * `denom` into `denom2`, the money value of one credit, and the bet cost, the paid money and the
 * credit count all build on it. TakeStartMoney charges a bet, and the other resets clear different
 * sets of fields.
 */
#include "rules/game_rules.h"

#include <array>

namespace keno {

Cents CentsPerCredit(double denom) {
  for (const int cents : kDenominations) {
    // Only an exact match counts: 2.5 finds nothing and gives zero cents, which IsDenomination
    // reads as invalid.
    if (cents == denom) return Cents::Count(cents);
  }
  return {};
}

bool IsDenomination(double denom) {
  return CentsPerCredit(denom) > Cents();
}

bool IsDrawSpeed(double speedpick) {
  for (int speed = 1; speed <= kDrawSpeeds; ++speed) {
    if (speed == speedpick) return true;
  }
  return false;
}

int DrawIntervalFrames(double speedpick) {
  // Past this check the speed is a whole number from 1 up, so the cast loses nothing and speed 1
  // reads index 0.
  if (!IsDrawSpeed(speedpick)) return kDrawIntervals[0];
  return kDrawIntervals[static_cast<size_t>(speedpick) - 1];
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
  // The top-up comes before the charge and is not counted in the session's figures, which grow by
  // the cost alone.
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
  // This must precede RecountCredits, which works with `denom2`.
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
