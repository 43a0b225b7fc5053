/*
 * Places a fixed-shape logical screen inside an output of another size and maps points back onto
 * it. FitLetterbox makes the box that PixelToLogical later inverts, so both need the same logical
 * size; WindowToPixels comes before that for coordinates given in window units. SmoothedEdgeRow
 * stands apart and blurs one row of pixels through prefix sums, so its cost does not grow with the
 * radius.
 */
#include "runtime/sdl/letterbox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace keno::rt::sdl {

Letterbox FitLetterbox(int width, int height, double logical_width, double logical_height) {
  Letterbox box;
  // The default box has no area, which PixelToLogical answers with nothing.
  if (width <= 0 || height <= 0) return box;
  box.scale = std::min(width / logical_width, height / logical_height);
  // Whole pixels for the area, so that its edges are sharp and the bars even.
  box.w = std::round(logical_width * box.scale);
  box.h = std::round(logical_height * box.scale);
  // An odd leftover pixel goes right or below: 400 x 300 in 1000 x 500 gives w = 667 and x = 166,
  // leaving 167 on the right.
  box.x = std::floor((width - box.w) / 2);
  box.y = std::floor((height - box.h) / 2);
  return box;
}

std::optional<LogicalPoint> PixelToLogical(const Letterbox& box, double px, double py,
                                           double logical_width, double logical_height) {
  if (box.w <= 0 || box.h <= 0) return std::nullopt;
  // Divides by the rounded width, not by scale, so the area's drawn edges map exactly to 0 and
  // logical_width.
  const double lx = (px - box.x) * logical_width / box.w;
  const double ly = (py - box.y) * logical_height / box.h;
  if (lx < 0 || ly < 0 || lx >= logical_width || ly >= logical_height) return std::nullopt;
  return LogicalPoint{lx, ly};
}

double WindowToPixels(double window_coordinate, int window_size, int pixel_size) {
  if (window_size <= 0) return window_coordinate;
  return window_coordinate * pixel_size / window_size;
}

std::vector<std::uint32_t> SmoothedEdgeRow(std::span<const std::uint32_t> row, int radius) {
  const auto n = static_cast<std::ptrdiff_t>(row.size());
  // Running sums of opacity and of each channel times opacity, from the left.
  std::vector<std::array<std::uint64_t, 4>> sums(row.size() + 1, {0, 0, 0, 0});
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const std::uint32_t p = row[static_cast<size_t>(i)];
    const std::uint64_t a = p >> 24;
    const auto& before = sums[static_cast<size_t>(i)];
    sums[static_cast<size_t>(i) + 1] = {before[0] + a, before[1] + ((p >> 16) & 0xFF) * a,
                                        before[2] + ((p >> 8) & 0xFF) * a,
                                        before[3] + (p & 0xFF) * a};
  }
  std::vector<std::uint32_t> smoothed(row.size());
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    // Entry k sums the pixels before k, so high - low covers the clipped window; with radius 1,
    // pixel 0 takes sums[2] - sums[0] and count 2.
    const auto& low = sums[static_cast<size_t>(std::max<std::ptrdiff_t>(0, i - radius))];
    const auto& high = sums[static_cast<size_t>(std::min(n, i + radius + 1))];
    const std::uint64_t count = static_cast<std::uint64_t>(std::min(n, i + radius + 1) -
                                                           std::max<std::ptrdiff_t>(0, i - radius));
    const std::uint64_t alpha = high[0] - low[0];
    // Wholly transparent pixels have no colour to average, and alpha is the divisor below.
    if (alpha == 0) {
      smoothed[static_cast<size_t>(i)] = 0;
      continue;
    }
    const auto channel = [&](size_t c) {
      return static_cast<std::uint32_t>((high[c] - low[c] + alpha / 2) / alpha);
    };
    // Opacity is averaged over all pixels, colour by opacity only: one opaque pixel between two
    // clear ones gives alpha 256 / 3 = 85 with its colour unchanged.
    smoothed[static_cast<size_t>(i)] =
        (static_cast<std::uint32_t>((alpha + count / 2) / count) << 24) | (channel(1) << 16) |
        (channel(2) << 8) | channel(3);
  }
  return smoothed;
}

}  // namespace keno::rt::sdl
