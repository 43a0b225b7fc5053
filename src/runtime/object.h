#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/geometry.h"
#include "runtime/picture.h"

namespace keno::rt {

class DrawList;
class Runtime;
class Screen;

// What the engine knows of an object kind: a small number by which screens keep their per-kind
// tables, given on first use and the same in every thread.
class KindInfo {
 public:
  constexpr KindInfo() = default;
  size_t index() const {
    const size_t given = index_.load(std::memory_order_relaxed);
    return given != kNotGiven ? given : Give();
  }

 private:
  static constexpr size_t kNotGiven = SIZE_MAX;
  size_t Give() const;
  mutable std::atomic<size_t> index_{kNotGiven};
};

template <class T>
constinit inline KindInfo kKindInfo{};

// Identifies an object kind: one tag per C++ class.
using KindTag = const KindInfo*;
template <class T>
KindTag KindOf() {
  return &kKindInfo<T>;
}

// A checked reference to an object of a screen, to keep across frames instead of a pointer: the
// slot the screen gave the object and that slot's generation. When the object is removed the
// slot's generation moves on, so an old id finds nothing rather than another object. An id is
// good on the screen that made it, and is discarded with that screen like every object.
struct ObjectId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

// A screen object. A kind is a subclass with a `static constexpr std::string_view kKind` and
// the events it needs. The screen calls them in the frame's fixed order:
//   timers (OnTimer, each object's in ascending number), taps (OnTap) and the back key (OnBack),
//   OnStep, motion (then OnLeftScreen while the object is wholly outside the screen),
//   OnOverlap for the kinds its screen watches, and last OnDraw.
// OnCreate runs at once when the object is created.
//
// A phase visits only the objects it concerns: the step phase those whose kind has a step, motion
// those moving or animating, timers those with one armed. So position, picture, motion and
// animation speed change through setters, which tell the screen.
class Object {
 public:
  static constexpr int kTimerCount = 12;

  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  KindTag kind() const { return kind_; }
  std::string_view kind_name() const { return kind_name_; }
  // The number a family member stands for (`Normal23` is 23); 0 for other kinds.
  int number() const { return number_; }
  // The kind plus the number for families: "Normal23", "StartRoll".
  std::string Name() const;
  // How other objects keep hold of this one across frames (Screen::Get).
  ObjectId id() const { return id_; }

  // Position: the point where the picture's origin stands.
  double x() const { return x_; }
  double y() const { return y_; }
  void MoveTo(double new_x, double new_y) {
    if (new_x == x_ && new_y == y_) return;
    x_ = new_x;
    y_ = new_y;
    BoxChanged();
  }

  // Motion, applied once a frame: direction in degrees (0 to the right, 90 up), pixels a frame.
  void SetMotion(double direction_degrees, double speed);
  void SetSpeed(double speed) { SetMotion(direction_, speed); }
  void SetDirection(double direction_degrees) { SetMotion(direction_degrees, speed_); }
  double direction() const { return direction_; }
  double speed() const { return speed_; }

  // Look.
  PictureId picture() const { return picture_; }
  void SetPicture(PictureId new_picture) {
    if (new_picture == picture_) return;
    picture_ = new_picture;
    BoxChanged();
  }
  double image_index = 0;  // the frame shown, fractional while animating
  // Frames advanced every game frame.
  double image_speed() const { return image_speed_; }
  void SetImageSpeed(double speed) {
    image_speed_ = speed;
    if (!in_movers_ && speed != 0) MotionChanged();
  }
  bool visible = true;
  int layer = 0;            // drawing order: higher layers are drawn over lower ones
  bool takes_taps = false;  // whether taps on its collision box reach it
  // The whole frame shown now: image_index rounded down.
  int Frame() const;

  // Numbered countdown timers in frames: armed for k frames (k >= 1) a timer fires in the k-th
  // following frame and then idles until armed again. Arming with k <= 0 stops it.
  void ArmTimer(int index, int frames);
  void StopTimer(int index);
  bool TimerArmed(int index) const;

  // Removes the object at the end of the current phase; it takes part in nothing after this.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  // The collision box and the picture's whole frame, in screen coordinates; empty without a
  // picture.
  Rect Box() const;
  Rect Bounds() const;

  Screen& screen() const { return *screen_; }
  Runtime& runtime() const { return *runtime_; }

  // Moves the object to the opposite edge of the screen once it is wholly outside it.
  void WrapAround();

 protected:
  Object() = default;

  virtual void OnCreate() {}
  virtual void OnTimer(int /*index*/) {}
  virtual void OnTap() {}
  virtual void OnBack() {}
  // A kind without a step of its own is left out of the step phase after its first one.
  virtual void OnStep();
  virtual void OnLeftScreen() {}
  virtual void OnOverlap(Object& /*other*/) {}
  // By default draws the picture's current frame at the object's position.
  virtual void OnDraw(DrawList& draw);

 private:
  friend class Screen;

  void AdvanceMotionAndAnimation();
  bool Moving() const { return step_x_ != 0 || step_y_ != 0 || image_speed_ != 0; }
  // Tells the screen that the collision box may have changed, or that motion may have begun.
  void BoxChanged() {
    if (watched_kind_ >= 0 && !box_dirty_) WatchedBoxChanged();
  }
  void WatchedBoxChanged();
  void MotionChanged();

  Screen* screen_ = nullptr;
  Runtime* runtime_ = nullptr;
  const PictureSet* pictures_ = nullptr;
  KindTag kind_ = nullptr;
  std::string_view kind_name_;
  int number_ = 0;
  std::uint64_t sequence_ = 0;
  ObjectId id_;
  bool destroyed_ = false;
  bool steps_ = true;               // in the step phase: until the default OnStep has run once
  bool in_movers_ = false;          // in the screen's list of moving or animating objects
  bool in_timed_ = false;           // in the screen's list of objects with a timer armed
  int watched_kind_ = -1;           // the screen's watched kind this object belongs to, if any
  bool box_dirty_ = false;          // its watched kind has yet to take its box again
  std::uint64_t box_taken_in_ = 0;  // the overlap phase that last took its box
  size_t box_slot_ = 0;             // where its box last stood in its watched kind's list (a hint)
  double x_ = 0;
  double y_ = 0;
  PictureId picture_ = kNoPicture;
  double image_speed_ = 0;
  double direction_ = 0;
  double speed_ = 0;
  double step_x_ = 0;
  double step_y_ = 0;
  int armed_timers_ = 0;
  std::array<std::int64_t, kTimerCount> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace keno::rt
