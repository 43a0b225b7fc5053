/*
 * Checks the keno odds for each allowed number of spots as exact fractions, so sums and chances
 * are compared without a tolerance. OddsFor gives the chance of each hit count and each
 * cracked-egg count, the chance to win, and the return with and without eggs. The other tests
 * cover Fraction itself: rounding to decimal text, exact ordering, and throwing when a result
 * would not fit.
 */
#include "rules/odds.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace keno {
namespace {

Fraction Sum(const auto& fractions) {
  Fraction total;
  for (const Fraction& f : fractions) total = total + f;
  return total;
}

class OddsBySpots : public ::testing::TestWithParam<int> {};

TEST_P(OddsBySpots, EveryDistributionSumsToExactlyOne) {
  const SpotOdds odds = OddsFor(GetParam());
  // A round can hit from none to all of its spots, hence one entry more than there are spots,
  // indexed by the hit count.
  ASSERT_EQ(odds.p_hits.size(), static_cast<size_t>(GetParam()) + 1);
  EXPECT_EQ(Sum(odds.p_hits), Fraction(1));
  EXPECT_EQ(Sum(odds.p_eggs), Fraction(1));
}

// The eggs lie on three numbers the draw knows nothing of, so however the marks fall the
// cracked count is that of three numbers among the 20 of 80 drawn.
TEST_P(OddsBySpots, CrackedEggsFollowThreeNumbersAmongTheDrawn) {
  const SpotOdds odds = OddsFor(GetParam());
  for (int cracked = 0; cracked <= 3; ++cracked) {
    EXPECT_EQ(odds.p_eggs[static_cast<size_t>(cracked)], Hypergeometric(80, 3, 20, cracked));
  }
}

TEST_P(OddsBySpots, EggsOnlyEverAddToTheReturn) {
  const SpotOdds odds = OddsFor(GetParam());
  EXPECT_GT(odds.return_with_eggs, odds.return_plain);
  EXPECT_LT(odds.p_win, Fraction(1));
}

// Range leaves out its end, so this runs 2 to 10 spots; 1 and 11 are refused in a test below.
INSTANTIATE_TEST_SUITE_P(AllSpotCounts, OddsBySpots, ::testing::Range(2, 11),
                         [](const auto& test_case) {
                           return std::to_string(test_case.param) + "Spots";
                         });

TEST(Odds, KnownValues) {
  EXPECT_EQ(Choose(80, 20), static_cast<Wide>(3535316142212174320ull));
  // Both spots among the 20 drawn: 20/80 × 19/79.
  EXPECT_EQ(OddsFor(2).p_hits[2], Fraction(19, 316));
  // 10 × 19/316 = 190/316, which reduces to 95/158.
  EXPECT_EQ(OddsFor(2).return_plain, Fraction(95, 158));  // 10 credits at that chance
  // Ten of ten: about one in 8.9 million.
  EXPECT_EQ(OddsFor(10).p_hits[10], Fraction(17, 151499090));
  EXPECT_EQ(OddsFor(10).p_hits[0], Fraction(13874499, 302998180));
  EXPECT_EQ(OddsFor(10).p_hits[0].Decimal(9), "0.0457907008");
  EXPECT_EQ(OddsFor(10).return_plain, Fraction(40381001, 59354438));
  EXPECT_EQ(OddsFor(8).p_win.Decimal(9), "0.317124027");
  EXPECT_EQ(OddsFor(2).return_with_eggs.Decimal(9), "0.864072636");
}

TEST(Odds, RefusesSpotCountsWithoutARow) {
  EXPECT_THROW(OddsFor(1), std::invalid_argument);
  EXPECT_THROW(OddsFor(11), std::invalid_argument);
}

struct DecimalCase {
  Wide numerator;
  Wide denominator;
  int significant;
  const char* text;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
  *os << static_cast<unsigned long long>(c.numerator) << "/"
      << static_cast<unsigned long long>(c.denominator) << " to " << c.significant
      << " digits: " << c.text;
}

class FractionDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FractionDecimal, RoundsHalfUpToSignificantDigits) {
  const DecimalCase& c = GetParam();
  EXPECT_EQ(Fraction(c.numerator, c.denominator).Decimal(c.significant), c.text);
}

// At nine digits 0.9999999995 carries all the way up to 1.00000000. Leading zeros do not count as
// significant, and whole digits past the limit become zeros: 123456 to three digits is 123000.
INSTANTIATE_TEST_SUITE_P(
    Cases, FractionDecimal,
    ::testing::Values(DecimalCase{0, 7, 9, "0"}, DecimalCase{1, 3, 9, "0.333333333"},
                      DecimalCase{2, 3, 9, "0.666666667"}, DecimalCase{1, 1, 9, "1.00000000"},
                      DecimalCase{1, 2, 1, "0.5"}, DecimalCase{1, 20, 1, "0.05"},
                      DecimalCase{1, 40, 1, "0.03"},  // 0.025: half rounds up
                      DecimalCase{9999999995, 10000000000, 9, "1.00000000"},
                      DecimalCase{999, 1, 2, "1000"}, DecimalCase{123456, 1, 3, "123000"},
                      DecimalCase{17, 151499090, 9, "0.000000112211895"}),
    [](const auto& test_case) {
      const DecimalCase& c = test_case.param;
      // Test names must be unique and may hold only letters, digits and underscores, hence
      // 1Over3To9Digits. The values here fit in 64 bits, so the casts lose nothing.
      return std::to_string(static_cast<unsigned long long>(c.numerator)) + "Over" +
             std::to_string(static_cast<unsigned long long>(c.denominator)) + "To" +
             std::to_string(c.significant) + "Digits";
    });

TEST(Fraction, OrdersExactlyWhereDoublesCannot) {
  const Wide big = static_cast<Wide>(1) << 100;
  // As doubles both fractions are 1. Cross-multiplying would give products near 2^200, which the
  // overflow test below shows Fraction cannot hold, so the comparison must not depend on forming
  // them there.
  EXPECT_LT(Fraction(big, big + 1), Fraction(big + 1, big + 2));
  EXPECT_GT(Fraction(big + 1, big), Fraction(big + 2, big + 1));
  EXPECT_EQ(Fraction(6, 4), Fraction(3, 2));
  EXPECT_LT(Fraction(3), Fraction(7, 2));
  EXPECT_LT(Fraction(1, 3), Fraction(1, 2));
}

TEST(Fraction, ThrowsRatherThanOverflow) {
  const Wide big = static_cast<Wide>(1) << 100;
  EXPECT_THROW(Fraction(big) * Fraction(big), std::overflow_error);
  // Both denominators are odd and differ by 2, so they share no factor and the common denominator
  // is about 2^200.
  EXPECT_THROW(Fraction(1, big - 1) + Fraction(1, big - 3), std::overflow_error);
  EXPECT_THROW(Fraction(1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace keno
