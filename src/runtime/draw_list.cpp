/*
 * Appends each picture, rectangle and text as one command in call order, packing the characters of
 * all texts end to end in one buffer that text commands point into by offset and length.
 */
#include "runtime/draw_list.h"

namespace keno::rt {

void DrawList::Clear() {
  commands_.clear();
  // Emptied together with the commands, whose offsets index it.
  text_.clear();
}

void DrawList::Picture(PictureId picture, int frame, double x, double y, Color tint) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::kPicture;
  command.picture = picture;
  command.frame = frame;
  command.x = x;
  command.y = y;
  command.color = tint;
  commands_.push_back(command);
}

void DrawList::FillRect(const Rect& rect, Color color) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::kRect;
  command.x = rect.x;
  command.y = rect.y;
  command.w = rect.w;
  command.h = rect.h;
  command.color = color;
  commands_.push_back(command);
}

void DrawList::Text(FontId font, Color color, Align align, double x, double y,
                    std::string_view text) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::kText;
  command.font = font;
  command.color = color;
  command.align = align;
  command.x = x;
  command.y = y;
  // Taken before the insert below: after "AB", "CDE" gets offset 2 and length 3. An offset stays
  // right when the buffer reallocates.
  command.text_offset = static_cast<std::uint32_t>(text_.size());
  command.text_length = static_cast<std::uint32_t>(text.size());
  text_.insert(text_.end(), text.begin(), text.end());
  commands_.push_back(command);
}

// The view points into the shared buffer, so a later Text or Clear invalidates it.
std::string_view DrawList::TextOf(const DrawCommand& command) const {
  if (command.kind != DrawCommand::Kind::kText) return {};
  return std::string_view(text_.data() + command.text_offset, command.text_length);
}

}  // namespace keno::rt
