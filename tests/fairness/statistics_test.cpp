#include "fairness/statistics.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <cmath>

namespace keno::fairness {
namespace {

// Published 99% points of the chi-square law.
struct Critical {
  int freedom;
  double value;
};

void PrintTo(const Critical& c, std::ostream* os) {
  *os << c.value << " at " << c.freedom << " degrees of freedom";
}

class ChiSquareCriticalValue : public ::testing::TestWithParam<Critical> {};

TEST_P(ChiSquareCriticalValue, MatchesTheTables) {
  EXPECT_NEAR(ChiSquareCritical(GetParam().freedom), GetParam().value, 5e-4);
  EXPECT_NEAR(ChiSquareTail(GetParam().value, GetParam().freedom), 0.01, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, ChiSquareCriticalValue,
                         ::testing::Values(Critical{1, 6.6349}, Critical{2, 9.2103},
                                           Critical{3, 11.3449}, Critical{10, 23.2093},
                                           Critical{20, 37.5662}, Critical{79, 111.1440},
                                           Critical{100, 135.8067}),
                         [](const auto& test_case) {
                           return "Freedom" + std::to_string(test_case.param.freedom);
                         });

TEST(RegularisedGamma, AgreesWithClosedForms) {
  // P(1, x) = 1 - e^-x; P(1/2, x) = erf(sqrt x); both sides of the series/fraction switch.
  for (const double x : {0.01, 0.5, 1.9, 2.1, 7.0, 40.0}) {
    EXPECT_NEAR(RegularisedGammaP(1, x), 1 - std::exp(-x), 1e-13) << x;
    EXPECT_NEAR(RegularisedGammaP(0.5, x), std::erf(std::sqrt(x)), 1e-13) << x;
  }
  EXPECT_EQ(RegularisedGammaP(3, 0), 0);
  EXPECT_THROW(RegularisedGammaP(0, 1), std::domain_error);
}

TEST(PearsonTest, PoolsCellsThatExpectTooLittle) {
  // 100 counts over chances 0.5, 0.3, 0.17, 0.02, 0.01: the last two expect 3 together, too
  // little for a cell of their own, so they join the third.
  const ChiSquare test = PearsonTest({50, 30, 18, 1, 1}, {0.5, 0.3, 0.17, 0.02, 0.01});
  EXPECT_EQ(test.freedom, 2);
  EXPECT_NEAR(test.statistic, 0, 1e-12);
  EXPECT_NEAR(test.p_value, 1, 1e-12);
}

TEST(PearsonTest, MeasuresTheDistanceFromTheChances) {
  const ChiSquare test = UniformTest({60, 40});
  EXPECT_NEAR(test.statistic, 4, 1e-12);  // (10² + 10²) / 50
  EXPECT_EQ(test.freedom, 1);
  EXPECT_NEAR(test.p_value, 0.0455003, 1e-6);
  EXPECT_TRUE(test.Passes());
  EXPECT_FALSE(UniformTest({70, 30}).Passes());  // 16: beyond 6.63
}

TEST(SharedNumbers, OfTwoRoundsAverageFive) {
  const std::vector<double> chances = SharedNumberChances();
  ASSERT_EQ(chances.size(), 21u);
  double total = 0, mean = 0;
  for (size_t k = 0; k < chances.size(); ++k) {
    total += chances[k];
    mean += static_cast<double>(k) * chances[k];
  }
  EXPECT_NEAR(total, 1, 1e-15);
  EXPECT_NEAR(mean, 5, 1e-13);  // 20 numbers, each drawn with chance 1/4
}

}  // namespace
}  // namespace keno::fairness
