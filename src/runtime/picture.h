#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"

namespace keno::rt {

using PictureId = int;
inline constexpr PictureId kNoPicture = -1;

// A named picture: a strip of equally sized frames with one collision box.
struct Picture {
  std::string name;
  int frames = 1;
  double width = 0;
  double height = 0;
  // The point of the frame that stands at an object's (x, y).
  double origin_x = 0;
  double origin_y = 0;
  // Collision box relative to the frame's top-left corner; empty means the whole frame.
  Rect box;
  // The art drawn for it, by picture name: empty for its own; another picture's art is drawn at
  // this picture's size.
  std::string art;
};

class PictureSet {
 public:
  PictureId Add(Picture picture);
  // kNoPicture when no picture has that name.
  PictureId Find(std::string_view name) const;
  const Picture& Get(PictureId id) const { return pictures_[static_cast<size_t>(id)]; }
  int Size() const { return static_cast<int>(pictures_.size()); }

 private:
  std::vector<Picture> pictures_;
};

// A font the game draws text with: a face name the backend resolves and a size in logical pixels.
struct Font {
  std::string face;
  double size = 16;
};

using FontId = int;

}  // namespace keno::rt
