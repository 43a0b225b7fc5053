/*
 * Keeps pictures in a flat list where an id is the position, so ids stay good: entries are
 * replaced in place or appended, never removed.
 */
#include "runtime/picture.h"

namespace keno::rt {

PictureId PictureSet::Add(Picture picture) {
  // Object::Frame takes a remainder by this count, so zero must not get in.
  if (picture.frames < 1) picture.frames = 1;
  if (picture.box.Empty()) picture.box = Rect{0, 0, picture.width, picture.height};
  const PictureId existing = Find(picture.name);
  if (existing != kNoPicture) {
    pictures_[static_cast<size_t>(existing)] = std::move(picture);
    return existing;
  }
  pictures_.push_back(std::move(picture));
  return static_cast<PictureId>(pictures_.size() - 1);
}

PictureId PictureSet::Find(std::string_view name) const {
  for (size_t i = 0; i < pictures_.size(); ++i) {
    if (pictures_[i].name == name) return static_cast<PictureId>(i);
  }
  return kNoPicture;
}

}  // namespace keno::rt
