#include "rules/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace keno {
namespace {

// `value` with `decimals` decimals. std::to_chars rounds as printf's "%.*f" does, from the exact
// binary value, without printf's per-call locale and format parsing (a screen formats its
// numbers every frame); a C++ library without it for floating point (the browser build's) uses
// printf.
std::string Fixed(double value, int decimals) {
  // The largest double has 309 digits before the point.
  std::array<char, 400> buffer;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                     std::chars_format::fixed, decimals);
  return std::string(buffer.data(), written.ptr);
#else
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  return buffer.data();
#endif
}

}  // namespace

std::string NumberText(double value) {
  if (!std::isfinite(value)) return "0";
  const double whole = std::round(value);
  // A sum of cents such as 0.1 + 0.2 may miss a whole number by a hair: that is still whole.
  if (std::abs(value - whole) <= 1e-9 * std::max(1.0, std::abs(value))) {
    return Fixed(whole == 0 ? 0.0 : whole, 0);
  }
  return Fixed(value, 2);
}

std::string NumberList(std::span<const int> numbers, std::string_view last_joint) {
  std::string list;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) list += i + 1 == numbers.size() ? last_joint : std::string_view(", ");
    list += std::to_string(numbers[i]);
  }
  return list;
}

}  // namespace keno
