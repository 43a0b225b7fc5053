/*
 * Fits the logical screen into the output's pixels, and maps window coordinates to pixels and
 * pixels back to logical points, holding no state.
 */
#include "runtime/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace keno::rt::sdl {

Letterbox FitLetterbox(int width, int height, double logical_width, double logical_height) {
  Letterbox box;
  // The default box has zero w and h, which PixelToLogical answers with nullopt.
  if (width <= 0 || height <= 0) return box;
  // The tighter side decides: 960 x 600 in 1000 x 600 gives min(1.04, 1) = 1, so w is 960 and x is
  // 20.
  box.scale = std::min(width / logical_width, height / logical_height);
  // Whole pixels for the area, so that its edges are sharp and the bars even.
  box.w = std::round(logical_width * box.scale);
  box.h = std::round(logical_height * box.scale);
  box.x = std::floor((width - box.w) / 2);
  box.y = std::floor((height - box.h) / 2);
  return box;
}

std::optional<LogicalPoint> PixelToLogical(const Letterbox& box, double px, double py,
                                           double logical_width, double logical_height) {
  if (box.w <= 0 || box.h <= 0) return std::nullopt;
  const double lx = (px - box.x) * logical_width / box.w;
  const double ly = (py - box.y) * logical_height / box.h;
  // The far edges are excluded: a returned x is below logical_width.
  if (lx < 0 || ly < 0 || lx >= logical_width || ly >= logical_height) return std::nullopt;
  return LogicalPoint{lx, ly};
}

double WindowToPixels(double window_coordinate, int window_size, int pixel_size) {
  if (window_size <= 0) return window_coordinate;
  return window_coordinate * pixel_size / window_size;
}

}  // namespace keno::rt::sdl
