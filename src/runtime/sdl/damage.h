#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/geometry.h"
#include "runtime/picture.h"

namespace keno::rt::sdl {

// A rectangle of output pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(w) * h; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both (an empty one adds nothing).
PixelRect Bounds(const PixelRect& a, const PixelRect& b);

// One drawing command as it lands on the output: where, and everything its pixels depend on
// besides the art itself. Two equal ones put the same pixels in the same place.
struct Placed {
  DrawCommand::Kind kind = DrawCommand::Kind::kPicture;
  PictureId picture = kNoPicture;
  FontId font = 0;
  Color color;
  PixelRect source;  // pictures: the frame's part of the picture's strip
  PixelRect where;   // where it is drawn
  PixelRect covers;  // the pixels it can change: `where` within the game's area
  std::uint32_t text_offset = 0;
  std::uint32_t text_length = 0;
};

// A picture's worth of placed commands in drawing order, with their texts.
class PlacedList {
 public:
  void Clear();
  void Add(const Placed& placed, std::string_view text = {});
  std::span<const Placed> items() const { return items_; }
  std::string_view TextOf(const Placed& placed) const;
  // Whether item i here draws exactly what item j of `other` draws.
  bool Same(std::size_t i, const PlacedList& other, std::size_t j) const;

 private:
  std::vector<Placed> items_;
  std::vector<char> text_;
};

// The rectangles outside which `after` shows the same pixels as `before`. The two lists are
// matched in order (each item to an equal one, never crossing an earlier match), so that an
// object that moved, appeared, vanished or changed look damages its old and new place and no
// other; what is outside every rectangle is covered by the same commands in the same order.
// Appends to `damage`, which keeps its capacity from frame to frame.
void FindDamage(const PlacedList& before, const PlacedList& after, std::vector<PixelRect>& damage);

// Joins rectangles that overlap or touch; while more than `most` remain, the two whose bounds
// waste the fewest pixels. All become one when they cover more than `most_area` pixels or come
// in far more than `most` pieces: past that, one redraw is cheaper.
void Coalesce(std::vector<PixelRect>& damage, std::size_t most, long long most_area);

}  // namespace keno::rt::sdl
