#include "rules/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace keno {

std::string NumberText(double value) {
  if (!std::isfinite(value)) return "0";
  // The largest double has 309 digits before the point. std::to_chars rounds as printf's "%.*f"
  // does, from the exact binary value, without printf's per-call locale and format parsing
  // (a screen formats its numbers every frame).
  std::array<char, 400> buffer;
  const double whole = std::round(value);
  // A sum of cents such as 0.1 + 0.2 may miss a whole number by a hair: that is still whole.
  const bool is_whole = std::abs(value - whole) <= 1e-9 * std::max(1.0, std::abs(value));
  const auto written = is_whole
                           ? std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                           whole == 0 ? 0.0 : whole, std::chars_format::fixed, 0)
                           : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                           std::chars_format::fixed, 2);
  return std::string(buffer.data(), written.ptr);
}

}  // namespace keno
