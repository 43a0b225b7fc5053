/*
 * Checks how amounts and lists of numbers become text. A table pins the edge values, a long sweep
 * compares the same function with snprintf, and a last table covers how a list is joined.
 */
#include "rules/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace keno {
namespace {

struct TextCase {
  const char* name;
  double value;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup and shows the name instead of the case's raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, WholeWithoutDecimalsOthersWithTwo) {
  EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTest,
    ::testing::Values(TextCase{"Whole", 500, "500"}, TextCase{"Zero", 0, "0"},
                      TextCase{"NegativeZero", -0.0, "0"}, TextCase{"Cents", 539.5, "539.50"},
                      TextCase{"Third", 100.0 / 3, "33.33"},
                      TextCase{"HairBelowWhole", 0.1 + 0.2 + 0.7 - 1e-12, "1"},
                      TextCase{"TwoPointSixSevenFiveIsBelowInBinary", 2.675, "2.67"},
                      TextCase{"ExactHalfToEven", 0.125, "0.12"},
                      TextCase{"ExactHalfToEvenUp", 0.375, "0.38"},
                      TextCase{"SmallLoss", -0.001, "-0.00"}, TextCase{"Loss", -12.25, "-12.25"},
                      TextCase{"NotANumber", std::nan(""), "0"},
                      TextCase{"Infinity", std::numeric_limits<double>::infinity(), "0"},
                      TextCase{"LargeWhole", 1e22, "10000000000000000000000"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// The texts the game showed when they were made by printf: the same for every value.
TEST(NumberTextAsPrintf, AgreesOverCentsAndRandomValues) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-1e7, 1e7);
  for (int i = 0; i < 200000; ++i) {
    // The first half walks up cent by cent from -500 with a drift that grows to almost a cent, so
    // values fall on, beside and between whole cents.
    const double value = i < 100000 ? (i - 50000) / 100.0 + i * 1e-7 : any(random);
    char expected[400];
    const double whole = std::round(value);
    // The tolerance grows with the value: at 5,000,000 anything within 0.005 of a whole number
    // counts as whole.
    if (std::abs(value - whole) <= 1e-9 * std::max(1.0, std::abs(value))) {
      // A negative zero would print as "-0".
      std::snprintf(expected, sizeof expected, "%.0f", whole == 0 ? 0.0 : whole);
    } else {
      std::snprintf(expected, sizeof expected, "%.2f", value);
    }
    ASSERT_EQ(NumberText(value), expected) << value;
  }
}

TEST(NumberList, JoinsWithCommasAndTheLastJointBeforeTheLast) {
  const struct {
    std::vector<int> numbers;
    const char* last_joint;
    const char* text;
  } cases[] = {{{}, " or ", ""},
               {{7}, " or ", "7"},
               {{1, 2}, " or ", "1 or 2"},
               {{1, 2, 5, 100}, " or ", "1, 2, 5 or 100"},
               {{1, 2, 5, 100}, ", ", "1, 2, 5, 100"},
               {{-3, 0}, ", ", "-3, 0"}};
  for (const auto& c : cases) EXPECT_EQ(NumberList(c.numbers, c.last_joint), c.text) << c.text;
}

}  // namespace
}  // namespace keno
