#include "rules/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace keno {

std::string NumberText(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[400];
  const double whole = std::round(value);
  // A sum of cents such as 0.1 + 0.2 may miss a whole number by a hair: that is still whole.
  if (std::abs(value - whole) <= 1e-9 * std::max(1.0, std::abs(value))) {
    std::snprintf(buffer, sizeof buffer, "%.0f", whole == 0 ? 0.0 : whole);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
  }
  return buffer;
}

}  // namespace keno
