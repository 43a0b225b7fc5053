#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace keno::rt::sdl {

// Where the logical screen stands in a window's pixels: as large as fits, centred,
// with bars on the two sides that are left over.
struct Letterbox {
  double scale = 1;  // pixels per logical pixel
  double x = 0;      // the game area's top-left corner, in pixels
  double y = 0;
  double w = 0;  // the game area's size, in pixels
  double h = 0;
};

struct LogicalPoint {
  double x;
  double y;
};

// The letterbox of the logical screen in an output of `width` x `height` pixels.
Letterbox FitLetterbox(int width, int height, double logical_width, double logical_height);

// The logical point under output pixel (px, py); nothing when it lies in a bar.
std::optional<LogicalPoint> PixelToLogical(const Letterbox& box, double px, double py,
                                           double logical_width, double logical_height);

// Window coordinates (what mouse events carry) to output pixels: they differ on high-density
// displays, where a window of w x h points has more pixels.
double WindowToPixels(double window_coordinate, int window_size, int pixel_size);

// A row of ARGB pixels (straight alpha) as the bars above and below the game's area show it:
// each pixel the mean of the row's pixels up to `radius` either side (fewer at the row's ends),
// weighted by their opacity, so that a fine line on the row leaves no streak down the bar and
// a plain row stays exactly as it is.
std::vector<std::uint32_t> SmoothedEdgeRow(std::span<const std::uint32_t> row, int radius);

}  // namespace keno::rt::sdl
