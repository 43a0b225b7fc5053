#include "rules/settlement.h"

#include <array>
#include <string_view>

#include "rules/pay_table.h"

namespace keno {
namespace {

// The net result of the rounds of each spot count, by spot count.
double& SpotStatistic(GameState& s, int spots) {
  const std::array<double*, 11> by_spots{nullptr,  nullptr,  &s.ball2, &s.ball3, &s.ball4, &s.ball5,
                                         &s.ball6, &s.ball7, &s.ball8, &s.ball9, &s.ball10};
  return *by_spots[static_cast<size_t>(spots)];
}

std::string_view WinSound(const PayRow& row, int hits, double paid) {
  if (hits > row.jackpot_above) return "WinJackpot";
  return paid < 101 ? "Win" : "WinLong";
}

SettledRound SettleWin(GameState& s, const PayRow& row, int hits) {
  if (s.egg_multiplier < 1) s.egg_multiplier = 1;
  s.paid = s.bet * row.multiplier[static_cast<size_t>(hits)] * s.egg_multiplier;
  if (row.spots == 10) s.ball10h[static_cast<size_t>(hits)] += 1;
  const double won = s.paid * s.denom2;
  s.credit += won;
  s.wins += 1;
  if (row.spots == 10) s.ball10games += 1;
  if (won > s.bestwin) s.bestwin = won;
  const double wagered = s.bet * s.denom2;
  s.overall = s.overall + won - wagered;
  double& spot_statistic = SpotStatistic(s, row.spots);
  spot_statistic = spot_statistic + won - wagered;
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
  const double wagered = s.bet * s.denom2;
  s.overall -= wagered;
  SpotStatistic(s, row.spots) -= wagered;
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
  const auto hits = static_cast<int>(s.hit);
  return row->Wins(hits) ? SettleWin(s, *row, hits) : SettleLoss(s, *row, hits);
}

}  // namespace keno
