#pragma once

#include <cstdint>

namespace keno::rt {

// An axis-aligned rectangle in logical screen pixels, y growing downward.
struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(double px, double py) const {
    return !Empty() && px >= x && px < x + w && py >= y && py < y + h;
  }
  // Touching edges do not overlap; only a shared area does.
  bool Overlaps(const Rect& o) const { return !Empty() && !o.Empty() && AreasMeet(o); }
  // Overlaps, for two rectangles already known not to be empty.
  bool AreasMeet(const Rect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  // From #RRGGBB written as 0xRRGGBB.
  static constexpr Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb), alpha};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace keno::rt
