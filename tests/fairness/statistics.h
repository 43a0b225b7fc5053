#pragma once

// Goodness-of-fit statistics for the fairness tests: Pearson's chi-square with its exact tail
// probability, and the distributions a fair draw must follow.

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/odds.h"

namespace keno::fairness {

// Chi-square tests are run at 99% confidence: a fair draw fails one in a hundred seeds.
inline constexpr double kConfidence = 0.99;

// The regularised lower incomplete gamma function P(a, x) = γ(a, x) / Γ(a), for a > 0, x >= 0:
// by its power series below a + 1, by the continued fraction of Q = 1 - P above (both converge
// fast there).
inline double RegularisedGammaP(double a, double x) {
  if (!(a > 0) || !(x >= 0)) throw std::domain_error("incomplete gamma outside its domain");
  if (x == 0) return 0;
  const double log_prefix = a * std::log(x) - x - std::lgamma(a);
  constexpr double kEpsilon = 1e-15;
  constexpr int kSteps = 10000;
  if (x < a + 1) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < kSteps && std::abs(term) > std::abs(sum) * kEpsilon; ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return sum * std::exp(log_prefix);
  }
  // Modified Lentz evaluation of Q(a, x) = e^-x x^a / Γ(a) · 1/(x+1-a- 1·(1-a)/(x+3-a- ...)).
  constexpr double kTiny = 1e-300;
  double b = x + 1 - a;
  double c = 1 / kTiny;
  double d = 1 / b;
  double h = d;
  for (int n = 1; n < kSteps; ++n) {
    const double an = -n * (n - a);
    b += 2;
    d = an * d + b;
    if (std::abs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::abs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    if (std::abs(step - 1) < kEpsilon) break;
  }
  return 1 - std::exp(log_prefix) * h;
}

// The chance that a chi-square variable with `freedom` degrees of freedom exceeds `statistic`.
inline double ChiSquareTail(double statistic, int freedom) {
  if (statistic <= 0) return 1;
  return 1 - RegularisedGammaP(freedom / 2.0, statistic / 2.0);
}

// The value a chi-square variable with `freedom` degrees of freedom stays below with chance
// `confidence` (by bisection on the tail).
inline double ChiSquareCritical(int freedom, double confidence = kConfidence) {
  double low = 0;
  double high = freedom + 20 * std::sqrt(2.0 * freedom) + 50;
  for (int i = 0; i < 200; ++i) {
    const double middle = (low + high) / 2;
    (ChiSquareTail(middle, freedom) > 1 - confidence ? low : high) = middle;
  }
  return (low + high) / 2;
}

struct ChiSquare {
  double statistic = 0;
  int freedom = 0;
  double p_value = 1;

  double critical() const { return ChiSquareCritical(freedom); }
  bool Passes() const { return statistic <= critical(); }
  std::string Describe() const {
    return "chi-square " + std::to_string(statistic) + " with " + std::to_string(freedom) +
           " degrees of freedom (99% critical value " + std::to_string(critical()) +
           "), p = " + std::to_string(p_value);
  }
};

// Pearson's chi-square of observed counts against the chances of a distribution. Neighbouring
// cells are pooled until each expects at least `min_expected` counts, so that the statistic
// follows its chi-square law; cells of chance zero must never be observed.
inline ChiSquare PearsonTest(const std::vector<std::int64_t>& observed,
                             const std::vector<double>& chances, double min_expected = 5) {
  if (observed.size() != chances.size()) throw std::invalid_argument("cells do not match");
  double total = 0;
  for (const std::int64_t count : observed) total += static_cast<double>(count);
  std::vector<double> pooled_observed, pooled_expected;
  double run_observed = 0, run_expected = 0;
  for (size_t i = 0; i < observed.size(); ++i) {
    run_observed += static_cast<double>(observed[i]);
    run_expected += chances[i] * total;
    if (run_expected >= min_expected) {
      pooled_observed.push_back(run_observed);
      pooled_expected.push_back(run_expected);
      run_observed = run_expected = 0;
    }
  }
  if (run_expected > 0 || run_observed > 0) {
    if (pooled_expected.empty()) throw std::invalid_argument("too few counts to test");
    pooled_observed.back() += run_observed;
    pooled_expected.back() += run_expected;
  }
  ChiSquare result;
  for (size_t i = 0; i < pooled_observed.size(); ++i) {
    if (pooled_expected[i] == 0) {
      result.statistic = std::numeric_limits<double>::infinity();
      continue;
    }
    const double excess = pooled_observed[i] - pooled_expected[i];
    result.statistic += excess * excess / pooled_expected[i];
  }
  result.freedom = static_cast<int>(pooled_observed.size()) - 1;
  if (result.freedom < 1) throw std::invalid_argument("one cell is no test");
  result.p_value = ChiSquareTail(result.statistic, result.freedom);
  return result;
}

// The same with every cell equally likely.
inline ChiSquare UniformTest(const std::vector<std::int64_t>& observed) {
  return PearsonTest(
      observed, std::vector<double>(observed.size(), 1.0 / static_cast<double>(observed.size())));
}

// Hypergeometric chances of 0..drawn special ones, as doubles.
inline std::vector<double> HypergeometricChances(int population, int special, int drawn) {
  std::vector<double> chances;
  for (int k = 0; k <= drawn; ++k) {
    chances.push_back(Hypergeometric(population, special, drawn, k).ToDouble());
  }
  return chances;
}

// How many numbers two independent rounds share: 20 of 80 against a fixed 20.
inline std::vector<double> SharedNumberChances() {
  return HypergeometricChances(80, 20, 20);
}

}  // namespace keno::fairness
