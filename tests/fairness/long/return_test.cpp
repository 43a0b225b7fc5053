// A million rounds of every spot count through the real game: what it pays back, with the egg
// bonus, must lie within four standard errors of the exact return.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fairness/game_draw.h"
#include "rules/odds.h"
#include "rules/pay_table.h"

namespace keno::fairness {
namespace {

constexpr std::int64_t kRounds = 1'000'000;
constexpr double kStandardErrors = 4;

// The exact variance of the credits one round pays on a bet of one credit, with the eggs.
double PayoutVariance(int spots) {
  const PayRow& row = *PayTable(spots);
  Fraction square_mean;
  for (int hits = row.first_paying_hits(); hits <= spots; ++hits) {
    for (int cracked = 0; cracked <= 3; ++cracked) {
      const auto pay = static_cast<Wide>(row.multiplier[static_cast<size_t>(hits)] *
                                         kEggPayMultiplier[static_cast<size_t>(cracked)]);
      square_mean = square_mean + Fraction(pay * pay) * Hypergeometric(80, spots, 20, hits) *
                                      Hypergeometric(80 - spots, 20 - hits, 3, cracked);
    }
  }
  const double mean = OddsFor(spots).return_with_eggs.ToDouble();
  return square_mean.ToDouble() - mean * mean;
}

class MillionRounds : public ::testing::TestWithParam<int> {};

TEST_P(MillionRounds, ReturnWithinFourStandardErrors) {
  // Hours of processor time: only on request, never as part of a plain ctest run.
  if (std::getenv("KENO_FAIRNESS_LONG") == nullptr) {
    GTEST_SKIP() << "set KENO_FAIRNESS_LONG=1 to play a million rounds per spot count";
  }
  const int spots = GetParam();
  // Two independent games side by side, each with a seed of its own; ctest -j runs the spot
  // counts in parallel.
  const int workers = 2;
  std::vector<double> paid(static_cast<size_t>(workers));
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      const std::int64_t share = kRounds / workers + (w < kRounds % workers ? 1 : 0);
      GameDraw game({spots, Pick::kQuick, 9000u + static_cast<std::uint64_t>(100 * spots + w)});
      game.Play(share,
                [&](const RoundRecord& round) { paid[static_cast<size_t>(w)] += round.paid; });
    });
  }
  for (std::thread& thread : threads) thread.join();
  double total = 0;
  for (const double p : paid) total += p;

  const double simulated = total / static_cast<double>(kRounds);
  const double exact = OddsFor(spots).return_with_eggs.ToDouble();
  const double standard_error = std::sqrt(PayoutVariance(spots) / static_cast<double>(kRounds));
  RecordProperty("simulated_return", std::to_string(simulated));
  RecordProperty("exact_return", std::to_string(exact));
  EXPECT_LE(std::abs(simulated - exact), kStandardErrors * standard_error)
      << spots << " spots: simulated " << simulated << ", exact " << exact << ", standard error "
      << standard_error;
  std::printf("%d spots: simulated return %.6f, exact %.6f, %+.2f standard errors\n", spots,
              simulated, exact, (simulated - exact) / standard_error);
}

INSTANTIATE_TEST_SUITE_P(SpotCounts, MillionRounds, ::testing::Range(2, 11),
                         [](const auto& test_case) {
                           return std::to_string(test_case.param) + "Spots";
                         });

}  // namespace
}  // namespace keno::fairness
