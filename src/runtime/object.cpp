#include "runtime/object.h"

#include <cmath>
#include <numbers>

#include "runtime/draw_list.h"
#include "runtime/runtime.h"
#include "runtime/screen.h"

namespace keno::rt {
namespace {

// Unit vector of a direction in degrees, exact at the four right angles so that objects moving
// straight along an axis stay on whole pixels.
void DirectionVector(double degrees, double& dx, double& dy) {
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0) reduced += 360.0;
  if (reduced == 0) {
    dx = 1, dy = 0;
  } else if (reduced == 90) {
    dx = 0, dy = -1;
  } else if (reduced == 180) {
    dx = -1, dy = 0;
  } else if (reduced == 270) {
    dx = 0, dy = 1;
  } else {
    const double radians = reduced * std::numbers::pi / 180.0;
    dx = std::cos(radians);
    dy = -std::sin(radians);
  }
}

}  // namespace

std::string Object::Name() const {
  std::string name(kind_name_);
  if (number_ != 0) name += std::to_string(number_);
  return name;
}

void Object::SetMotion(double direction_degrees, double speed) {
  direction_ = direction_degrees;
  speed_ = speed;
  double dx = 0;
  double dy = 0;
  DirectionVector(direction_degrees, dx, dy);
  step_x_ = dx * speed;
  step_y_ = dy * speed;
}

int Object::Frame() const {
  if (picture == kNoPicture) return 0;
  const int frames = pictures_->Get(picture).frames;
  const int frame = static_cast<int>(std::floor(image_index));
  return ((frame % frames) + frames) % frames;
}

void Object::ArmTimer(int index, int frames) {
  if (index < 0 || index >= kTimerCount) return;
  auto& timer = timers_[static_cast<size_t>(index)];
  const std::int64_t due = frames >= 1 ? runtime().frame() + frames : -1;
  armed_timers_ += (due >= 0 ? 1 : 0) - (timer >= 0 ? 1 : 0);
  timer = due;
  if (due >= 0) screen_->NoteTimer(due);
}

void Object::StopTimer(int index) {
  ArmTimer(index, 0);
}

bool Object::TimerArmed(int index) const {
  return index >= 0 && index < kTimerCount && timers_[static_cast<size_t>(index)] >= 0;
}

void Object::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  screen_->CountKind(kind_, -1);
  screen_->has_destroyed_ = true;
}

Rect Object::Bounds() const {
  if (picture == kNoPicture) return Rect{x, y, 0, 0};
  const Picture& p = pictures_->Get(picture);
  return Rect{x - p.origin_x, y - p.origin_y, p.width, p.height};
}

Rect Object::Box() const {
  if (picture == kNoPicture) return Rect{x, y, 0, 0};
  const Picture& p = pictures_->Get(picture);
  return Rect{x - p.origin_x + p.box.x, y - p.origin_y + p.box.y, p.box.w, p.box.h};
}

void Object::WrapAround() {
  const Rect bounds = Bounds();
  const double width = Runtime::kWidth;
  const double height = Runtime::kHeight;
  if (bounds.x + bounds.w <= 0)
    x += width + bounds.w;
  else if (bounds.x >= width)
    x -= width + bounds.w;
  if (bounds.y + bounds.h <= 0)
    y += height + bounds.h;
  else if (bounds.y >= height)
    y -= height + bounds.h;
}

void Object::OnDraw(DrawList& draw) {
  if (picture != kNoPicture) draw.Picture(picture, Frame(), x, y);
}

void Object::AdvanceMotionAndAnimation() {
  x += step_x_;
  y += step_y_;
  if (image_speed == 0) return;
  if (picture != kNoPicture) {
    const double frames = pictures_->Get(picture).frames;
    image_index += image_speed;
    // Speeds such as 0.05 or 0.4 do not add up exactly in binary; a whole frame is a whole frame.
    const double whole = std::round(image_index);
    if (std::abs(image_index - whole) < 1e-9) image_index = whole;
    if (image_index >= frames || image_index < 0) {
      image_index = std::fmod(image_index, frames);
      if (image_index < 0) image_index += frames;
    }
  }
}

}  // namespace keno::rt
