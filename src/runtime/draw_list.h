#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/picture.h"

namespace keno::rt {

enum class Align : std::uint8_t { kLeft, kCenter, kRight };

struct DrawCommand {
  enum class Kind : std::uint8_t { kPicture, kRect, kText };
  Kind kind = Kind::kPicture;
  Align align = Align::kLeft;
  PictureId picture = kNoPicture;
  int frame = 0;
  FontId font = 0;
  // kPicture: where the picture's origin stands; kRect: the rectangle; kText: the anchor point.
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  Color color;
  std::uint32_t text_offset = 0;
  std::uint32_t text_length = 0;
};

// One frame's drawing, in order. Reused from frame to frame, so a steady frame allocates nothing.
class DrawList {
 public:
  void Clear();
  void Picture(PictureId picture, int frame, double x, double y, Color tint = Color{});
  void FillRect(const Rect& rect, Color color);
  // Text anchored at (x, y): the left end, the centre or the right end of its top line.
  void Text(FontId font, Color color, Align align, double x, double y, std::string_view text);

  std::span<const DrawCommand> Commands() const { return commands_; }
  std::string_view TextOf(const DrawCommand& command) const;

 private:
  std::vector<DrawCommand> commands_;
  std::vector<char> text_;
};

}  // namespace keno::rt
