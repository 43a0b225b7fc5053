#pragma once

// Where a drawn text stands, without the fonts: a generous box for checks that texts and
// controls keep apart.
#include "runtime/draw_list.h"
#include "runtime/geometry.h"

namespace keno::testing {

// A generous box for a text drawn at `size` pixels: every glyph of the face is narrower than 0.8
// of its size.
inline rt::Rect TextBox(const rt::DrawList& draw, const rt::DrawCommand& command, double size) {
  const std::string_view text = draw.TextOf(command);
  double glyphs = 0;
  for (const char c : text) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  const double width = glyphs * size * 0.8;
  const double left = command.align == rt::Align::kLeft     ? command.x
                      : command.align == rt::Align::kCenter ? command.x - width / 2
                                                            : command.x - width;
  return {left, command.y, width, size * 1.2};
}

}  // namespace keno::testing
