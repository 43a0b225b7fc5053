// Money is conserved through the real game, to the cent: from each starting credit, at each
// denomination and every bet, each round leaves the credit it found, plus $500 exactly when that
// was below $50, less the bet's cost, plus the pay; and the save file spells the same amount.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/sim/rounds.h"
#include "rules/game_rules.h"
#include "support/money_checks.h"

namespace keno::sim {
namespace {

struct Start {
  const char* name;
  Cents credit;
};

void PrintTo(const Start& start, std::ostream* os) {
  *os << start.name;
}

constexpr Start kStarts[] = {
    {"OneCent", Cents::Count(1)},  {"FortyNineNinetyNine", Cents::Count(4999)},
    {"Fifty", Dollars(50)},        {"FiftyThirty", Cents::Count(5030)},
    {"FiveHundred", Dollars(500)}, {"Large", Cents::Count(12'345'678'901'234)},
};
constexpr int kDenominations[] = {1, 2, 5, 10, 25, 50, 100};
constexpr long kRoundsPerBet = 10;

using ConservationCase = std::tuple<Start, int>;

class MoneyConservationTest : public ::testing::TestWithParam<ConservationCase> {};

TEST_P(MoneyConservationTest, EveryRoundMovesTheCreditByItsCostTopUpAndPay) {
  const auto& [start, denom] = GetParam();
  SimWorld world(/*seed=*/static_cast<std::uint64_t>(denom) * 977 + 5, std::nullopt,
                 /*durable_saves=*/false, StandInMode::kAlwaysReady);
  world.runtime().set_drawing(false);
  GameState& s = world.game().state();
  s.credit = start.credit;
  Cents before = start.credit;
  long rounds = 0;
  for (int bet = 1; bet <= 10; ++bet) {
    RoundsOptions options;
    options.rounds = kRoundsPerBet;
    options.spots = 2 + bet % 9;  // every spot count comes up
    options.bet = bet;
    options.denom = denom;
    PlayRounds(world, options, [&](const RoundRecord& r) {
      ++rounds;
      const Cents cost = CentsPerCredit(denom) * bet;
      EXPECT_EQ(r.wagered, cost) << "round " << rounds;
      EXPECT_EQ(s.credit, testing::CreditAfterStart(before, cost) + r.won)
          << "round " << rounds << " from " << DollarText(before);
      EXPECT_EQ(testing::FileCreditFault(world.runtime().storage(), s.credit), "");
      before = s.credit;
    });
    // Back to the start screen, where the next bet's run begins.
    world.headless().PressBack();
    world.headless().RunFrames(1);
  }
  EXPECT_EQ(rounds, 10 * kRoundsPerBet);
}

INSTANTIATE_TEST_SUITE_P(StartsAndDenominations, MoneyConservationTest,
                         ::testing::Combine(::testing::ValuesIn(kStarts),
                                            ::testing::ValuesIn(kDenominations)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "At" +
                                  std::to_string(std::get<1>(test.param));
                         });

}  // namespace
}  // namespace keno::sim
