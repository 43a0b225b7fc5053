/*
 * Holds the portable conversions between doubles and text against the standard library: one list
 * of doubles is written out, one list of texts is read, and std::to_chars and std::from_chars
 * supply the expected answers. No result is spelled out by hand, so a new case needs only its
 * input.
 */
#include "runtime/decimal.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace keno::rt {
namespace {

// The portable conversions stand in for std::from_chars and std::to_chars where the standard
// library lacks them, so they must give exactly what those give here.

class ShortestDoubleTest : public ::testing::TestWithParam<double> {};

TEST_P(ShortestDoubleTest, PortableTextIsTheStandardOne) {
  const double value = GetParam();
  char buffer[64];
  // Without a format, to_chars writes the shortest text that reads back as the same double. It
  // adds no closing null, so the end of the text comes from result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(portable::ShortestDouble(value), std::string(buffer, result.ptr));
  EXPECT_EQ(ShortestDouble(value), std::string(buffer, result.ptr));
}

INSTANTIATE_TEST_SUITE_P(Values, ShortestDoubleTest,
                         ::testing::Values(0.0, -0.0, 500.0, 499.9, 0.1, 0.1 + 0.2, 1.0 / 3.0,
                                           -13.75, 2.5, 1e-300, 1e5, 1e15, 1e16, 1e20, 1e21,
                                           123456.0, 1234567.0, 1.5e-7, 0.001, 0.0001, 1e-5, 5e-324,
                                           std::numeric_limits<double>::max(),
                                           std::numeric_limits<double>::min(), 9007199254740993.0,
                                           1.2345678901234568e20, -4.5e-10, 100.0, 1e100,
                                           std::numeric_limits<double>::infinity()),
                         [](const auto& test_case) {
                           return keno::testing::SpelledName(ShortestDouble(test_case.param));
                         });

class ReadDoubleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadDoubleTest, PortableReadingIsTheStandardOne) {
  const std::string text = GetParam();
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars succeeds on a leading number and stops at what follows: "1.5x" gives 1.5 with stop
  // at the x. Only a text used up to its end counts as a number here.
  const bool whole = !text.empty() && error == std::errc() && stop == text.data() + text.size();
  const auto portable = portable::ReadDouble(text);
  ASSERT_EQ(portable.has_value(), whole) << text;
  // A NaN equals nothing, itself included, so for "nan" only the presence of a result is compared.
  if (whole && !std::isnan(value)) {
    EXPECT_EQ(*portable, value) << text;
  }
}

// The smallest positive double is about 4.94e-324, so 3e-324 lies above half of it and 2e-324
// below.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDoubleTest,
    ::testing::Values("12", "-0.5", ".5", "5.", "1e-300", "1E5", "-0", "499.9",
                      "0.30000000000000004", "inf", "-inf", "nan", "", "-", " 1", "1 ", "+1", "-+1",
                      "0x10", "1e", "1e+", "abc", "1.5x", "--1", "1e999", ".", "1e-320", "5e-324",
                      "-5e-324", "3e-324", "2.2250738585072011e-308", "2.4703282292062328e-324",
                      "2e-324", "1e-400", "-1e-400", "0e-500"),
    [](const auto& test_case) { return keno::testing::SpelledName(test_case.param); });

}  // namespace
}  // namespace keno::rt
