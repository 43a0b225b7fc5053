#include "rules/settlement.h"

#include <array>
#include <string_view>

#include "rules/game_rules.h"
#include "rules/pay_table.h"
#include "save/write_points.h"

namespace keno {
namespace {

// The net result of the rounds of each spot count, by spot count.
Cents& SpotStatistic(GameState& s, int spots) {
  const std::array<Cents*, 11> by_spots{nullptr,  nullptr,  &s.ball2, &s.ball3, &s.ball4, &s.ball5,
                                        &s.ball6, &s.ball7, &s.ball8, &s.ball9, &s.ball10};
  return *by_spots[static_cast<size_t>(spots)];
}

// The ten-spot hit-count statistic of a win, 4..10 hits.
double& TenSpotHits(GameState& s, int hits) {
  const std::array<double*, 7> by_hits{&s.ball10h4, &s.ball10h5, &s.ball10h6, &s.ball10h7,
                                       &s.ball10h8, &s.ball10h9, &s.ball10h10};
  return *by_hits[static_cast<size_t>(hits - 4)];
}

std::string_view WinSound(const PayRow& row, int hits, double paid) {
  if (hits > row.jackpot_above) return "WinJackpot";
  return paid < 101 ? "Win" : "WinLong";
}

void SettleWin(Game& game, const PayRow& row, int hits) {
  GameState& s = game.state();
  if (s.egg1 < 1) s.egg1 = 1;
  s.paid = s.bet * row.multiplier[static_cast<size_t>(hits)] * s.egg1;
  if (row.spots == 10) TenSpotHits(s, hits) += 1;
  const Cents won = PaidMoney(s);
  s.credit += won;
  s.wins += 1;
  if (row.spots == 10) s.ball10games += 1;
  if (won > s.bestwin) s.bestwin = won;
  const Cents wagered = BetCost(s);
  s.overall += won - wagered;
  SpotStatistic(s, row.spots) += won - wagered;
  if (s.egg1 > 1) {
    if (s.egg1 == 4) s.bonus4 += 1;
    if (s.egg1 == 8) s.bonus8 += 1;
    s.bonuswins += 1;
    s.bonuscredits += won;
  }
  SaveWonRound(game, row.spots);
  game.runtime().audio().Play(WinSound(row, hits, s.paid));
}

void SettleLoss(Game& game, const PayRow& row, int hits) {
  GameState& s = game.state();
  s.losses += 1;
  if (row.spots == 10) s.ball10games += 1;
  const Cents wagered = BetCost(s);
  s.overall -= wagered;
  SpotStatistic(s, row.spots) -= wagered;
  if (hits == 0) {
    s.zerohits += 1;
    if (row.spots == 10) s.ball10h0 += 1;
  }
  if (s.egg1 > 1) s.bonuslosses += 1;
  SaveLostRound(game, row.spots);
}

}  // namespace

void SettleRound(Game& game) {
  GameState& s = game.state();
  const PayRow* row = PayTable(s.numberspicked);
  if (row == nullptr) return;
  // A hit count that no draw gives (only a test sets one) settles as a loss with hits.
  const int hits = s.hit >= 0 && s.hit <= kDrawSlots ? static_cast<int>(s.hit) : kDrawSlots + 1;
  if (row->Wins(hits)) {
    SettleWin(game, *row, hits);
  } else {
    SettleLoss(game, *row, hits);
  }
}

}  // namespace keno
