#pragma once

// The fairness checks, each a goodness-of-fit test at 99% confidence over rounds from any draw
// source. A check made of several chi-square tests (one per ball position, one per spot count)
// runs each at 1 - 1% / count, so that the check as a whole still wrongly fails a fair draw at
// most one time in a hundred.

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fairness/draw_source.h"
#include "fairness/statistics.h"
#include "rules/odds.h"

namespace keno::fairness {

using SourceFactory = std::function<std::unique_ptr<DrawSource>(const Plan&)>;

struct Finding {
  bool fair = true;
  std::string detail;
};

// Passes when every test of the family passes at its share of the 1% allowed.
inline Finding Judge(const std::vector<std::pair<std::string, ChiSquare>>& tests) {
  const double share = (1 - kConfidence) / static_cast<double>(tests.size());
  Finding finding;
  std::ostringstream detail;
  for (const auto& [name, test] : tests) {
    const bool fair = test.p_value >= share;
    finding.fair = finding.fair && fair;
    if (!fair || tests.size() == 1) {
      detail << name << ": " << test.Describe() << (fair ? "" : " FAILS") << "\n";
    }
  }
  detail << tests.size() << " test(s), each must reach p >= " << share;
  finding.detail = detail.str();
  return finding;
}

// A round draws 20 numbers without replacement, which makes the counts of the 80 numbers vary
// less than independent counts would: Pearson's statistic then has mean 60, not 79, and scaled by
// 79/60 it follows the chi-square law of 79 degrees of freedom.
inline Finding EveryNumberEquallyOften(DrawSource& source, int rounds) {
  std::vector<std::int64_t> counts(80);
  source.Play(rounds, [&](const RoundRecord& round) {
    for (const int ball : round.balls) ++counts[static_cast<size_t>(ball - 1)];
  });
  ChiSquare test = UniformTest(counts);
  test.statistic *= 79.0 / 60.0;
  test.p_value = ChiSquareTail(test.statistic, test.freedom);
  return Judge({{"numbers 1..80 over every ball", test}});
}

// Ball 1, ball 2, ..., ball 20: each is, on its own, uniform over the 80 numbers.
inline Finding EveryBallPositionUniform(DrawSource& source, int rounds) {
  std::vector<std::vector<std::int64_t>> counts(20, std::vector<std::int64_t>(80));
  source.Play(rounds, [&](const RoundRecord& round) {
    for (size_t m = 0; m < 20; ++m) ++counts[m][static_cast<size_t>(round.balls[m] - 1)];
  });
  std::vector<std::pair<std::string, ChiSquare>> tests;
  for (size_t m = 0; m < 20; ++m) {
    tests.emplace_back("ball " + std::to_string(m + 1), UniformTest(counts[m]));
  }
  return Judge(tests);
}

// The game's own hit count of every round, for every spot count, against the hypergeometric.
inline Finding HitsFollowTheOdds(const SourceFactory& make, Pick pick, int rounds,
                                 std::uint64_t seed) {
  std::vector<std::pair<std::string, ChiSquare>> tests;
  for (int spots = 2; spots <= 10; ++spots) {
    const auto source = make(Plan{spots, pick, seed + static_cast<std::uint64_t>(spots)});
    std::vector<std::int64_t> counts(static_cast<size_t>(spots) + 1);
    source->Play(rounds,
                 [&](const RoundRecord& round) { ++counts[static_cast<size_t>(round.hits)]; });
    std::vector<double> chances;
    for (const Fraction& p : OddsFor(spots).p_hits) chances.push_back(p.ToDouble());
    tests.emplace_back(std::to_string(spots) + " spots", PearsonTest(counts, chances));
  }
  return Judge(tests);
}

// The game's count of cracked eggs, together with its hit count, against their exact joint law:
// given h hits, 20 - h of the 80 - spots unmarked numbers are drawn, and the three eggs lie on
// unmarked numbers. The payout with eggs depends on exactly this pair.
inline Finding CrackedEggsFollowTheOdds(DrawSource& source, int spots, int rounds) {
  const size_t cracked_counts = 4;
  std::vector<std::int64_t> counts((static_cast<size_t>(spots) + 1) * cracked_counts);
  source.Play(rounds, [&](const RoundRecord& round) {
    ++counts[static_cast<size_t>(round.hits) * cracked_counts + static_cast<size_t>(round.cracked)];
  });
  std::vector<double> chances;
  for (int hits = 0; hits <= spots; ++hits) {
    for (int cracked = 0; cracked < 4; ++cracked) {
      chances.push_back(
          (Hypergeometric(80, spots, 20, hits) * Hypergeometric(80 - spots, 20 - hits, 3, cracked))
              .ToDouble());
    }
  }
  return Judge({{"hits and cracked eggs", PearsonTest(counts, chances)}});
}

// How many numbers round r shares with round r + 1 is, for independent rounds, the count of one
// round's 20 among another's 20.
inline Finding ConsecutiveRoundsIndependent(DrawSource& source, int rounds) {
  std::vector<std::int64_t> counts(21);
  std::array<bool, 81> previous{};
  bool first = true;
  source.Play(rounds, [&](const RoundRecord& round) {
    std::array<bool, 81> drawn{};
    int shared = 0;
    for (const int ball : round.balls) {
      drawn[static_cast<size_t>(ball)] = true;
      shared += previous[static_cast<size_t>(ball)];
    }
    if (!first) ++counts[static_cast<size_t>(shared)];
    first = false;
    previous = drawn;
  });
  return Judge(
      {{"numbers shared by consecutive rounds", PearsonTest(counts, SharedNumberChances())}});
}

}  // namespace keno::fairness
