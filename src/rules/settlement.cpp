/*
 * Turns a finished draw into credits, money and lifetime statistics, all held in the game state
 * passed in. The pay table row for the spot count decides whether the hits win, and exactly one of
 * the two paths then updates the state. A win is added to the credit, while the bet is charged
 * only to the running balances here.
 */
#include "rules/settlement.h"

#include <array>
#include <string_view>

#include "rules/game_rules.h"
#include "rules/pay_table.h"

namespace keno {
namespace {

Sound WinSound(const PayRow& row, int hits, std::int64_t paid) {
  // The jackpot goes by hits, before the amount is looked at; otherwise 100 credits give kWin and
  // 101 give kWinLong.
  if (hits > row.jackpot_above) return Sound::kWinJackpot;
  return paid < 101 ? Sound::kWin : Sound::kWinLong;
}

SettledRound SettleWin(GameState& s, const PayRow& row, int hits) {
  // A multiplier below 1 would wipe out or shrink the win. Bet 5, row multiplier 3 and egg
  // multiplier 4 pay 60.
  if (s.egg_multiplier < 1) s.egg_multiplier = 1;
  // In doubles and then held to a whole count: a hand-set bet or multiplier cannot overflow.
  s.paid = WholeCount(static_cast<double>(s.bet) * row.multiplier[static_cast<size_t>(hits)] *
                      s.egg_multiplier);
  if (row.spots == 10) s.ball10h[static_cast<size_t>(hits)] += 1;
  const Cents won = PaidMoney(s);
  s.credit += won;
  s.wins += 1;
  if (row.spots == 10) s.ball10games += 1;
  if (won > s.bestwin) s.bestwin = won;
  const Cents wagered = BetCost(s);
  s.overall += won - wagered;
  s.ball[static_cast<size_t>(row.spots)] += won - wagered;
  if (s.egg_multiplier > 1) {
    if (s.egg_multiplier == 4) s.bonus4 += 1;
    if (s.egg_multiplier == 8) s.bonus8 += 1;
    s.bonuswins += 1;
    s.bonuscredits += won;
  }
  return {true, row.spots, WinSound(row, hits, s.paid)};
}

SettledRound SettleLoss(GameState& s, const PayRow& row, int hits) {
  s.losses += 1;
  if (row.spots == 10) s.ball10games += 1;
  const Cents wagered = BetCost(s);
  s.overall -= wagered;
  s.ball[static_cast<size_t>(row.spots)] -= wagered;
  // A losing ten-spot round with hits counts in ball10games but has no ball10h entry.
  if (hits == 0) {
    s.zerohits += 1;
    if (row.spots == 10) s.ball10h[0] += 1;
  }
  if (s.egg_multiplier > 1) s.bonuslosses += 1;
  return {false, row.spots, {}};
}

}  // namespace

std::optional<SettledRound> SettleRound(GameState& s) {
  const PayRow* row = PayTable(s.numberspicked);
  if (row == nullptr) return std::nullopt;
  // A hit count that no draw gives (only a test sets one) settles as a loss with hits.
  const int hits = s.hit >= 0 && s.hit <= kDrawSlots ? s.hit : kDrawSlots + 1;
  return row->Wins(hits) ? SettleWin(s, *row, hits) : SettleLoss(s, *row, hits);
}

}  // namespace keno
