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

size_t KindInfo::Give() const {
  static std::atomic<size_t> next{0};
  size_t expected = kNotGiven;
  const size_t fresh = next.fetch_add(1, std::memory_order_relaxed);
  // Another thread may have given one first: then that one stands (this number goes unused).
  if (index_.compare_exchange_strong(expected, fresh, std::memory_order_relaxed)) return fresh;
  return expected;
}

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
  MotionChanged();
}

void Object::OnStep() {
  steps_ = false;
  if (screen_ != nullptr) screen_->steppers_changed_ = true;
}

void Object::WatchedBoxChanged() {
  if (screen_ != nullptr) screen_->WatchedBoxChanged(*this);
}

void Object::MotionChanged() {
  if (!in_movers_ && Moving() && screen_ != nullptr) screen_->AddMover(*this);
}

int Object::Frame() const {
  if (picture_ == kNoPicture) return 0;
  const int frames = pictures_->Get(picture_).frames;
  const int frame = static_cast<int>(std::floor(image_index));
  return ((frame % frames) + frames) % frames;
}

void Object::ArmTimer(int index, int frames) {
  if (index < 0 || index >= kTimerCount) return;
  auto& timer = timers_[static_cast<size_t>(index)];
  const std::int64_t due = frames >= 1 ? runtime().frame() + frames : -1;
  armed_timers_ += (due >= 0 ? 1 : 0) - (timer >= 0 ? 1 : 0);
  timer = due;
  if (due >= 0) {
    screen_->NoteTimer(due);
    if (!in_timed_) screen_->AddTimed(*this);
  }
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
  screen_->kinds_[kind_->index()].count -= 1;
  screen_->has_destroyed_ = true;
  BoxChanged();  // a watched kind takes its boxes again without this one
}

Rect Object::Bounds() const {
  if (picture_ == kNoPicture) return Rect{x_, y_, 0, 0};
  const Picture& p = pictures_->Get(picture_);
  return Rect{x_ - p.origin_x, y_ - p.origin_y, p.width, p.height};
}

Rect Object::Box() const {
  if (picture_ == kNoPicture) return Rect{x_, y_, 0, 0};
  const Picture& p = pictures_->Get(picture_);
  return Rect{x_ - p.origin_x + p.box.x, y_ - p.origin_y + p.box.y, p.box.w, p.box.h};
}

void Object::WrapAround() {
  const Rect bounds = Bounds();
  const double width = runtime_->width();
  const double height = runtime_->height();
  double new_x = x_;
  double new_y = y_;
  if (bounds.x + bounds.w <= 0)
    new_x += width + bounds.w;
  else if (bounds.x >= width)
    new_x -= width + bounds.w;
  if (bounds.y + bounds.h <= 0)
    new_y += height + bounds.h;
  else if (bounds.y >= height)
    new_y -= height + bounds.h;
  MoveTo(new_x, new_y);
}

void Object::OnDraw(DrawList& draw) {
  if (picture_ != kNoPicture) draw.Picture(picture_, Frame(), x_, y_);
}

void Object::AdvanceMotionAndAnimation() {
  if (step_x_ != 0 || step_y_ != 0) {
    x_ += step_x_;
    y_ += step_y_;
    BoxChanged();
  }
  if (image_speed_ == 0) return;
  if (picture_ != kNoPicture) {
    const double frames = pictures_->Get(picture_).frames;
    image_index += image_speed_;
    // Speeds such as 0.05 or 0.4 do not add up exactly in binary; a whole frame is a whole frame.
    // Adding and taking away 2^52 rounds a small non-negative index to the nearest whole number
    // (ties to even, which no snap can tell apart: a tie lies half a frame away).
    constexpr double kTwoToThe52 = 4503599627370496.0;
    const double whole = image_index >= 0 && image_index < kTwoToThe52
                             ? (image_index + kTwoToThe52) - kTwoToThe52
                             : std::round(image_index);
    if (std::abs(image_index - whole) < 1e-9) image_index = whole;
    if (image_index >= frames || image_index < 0) {
      image_index = std::fmod(image_index, frames);
      if (image_index < 0) image_index += frames;
    }
  }
}

}  // namespace keno::rt
