#include "runtime/screen.h"

#include <algorithm>

#include "runtime/draw_list.h"
#include "runtime/runtime.h"

namespace keno::rt {

Screen::Screen(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {
  objects_.reserve(256);
  scratch_a_.reserve(256);
  boxed_a_.reserve(256);
  boxed_b_.reserve(256);
}

Screen::~Screen() = default;

void Screen::Adopt(std::unique_ptr<Object> object, KindTag kind, std::string_view kind_name,
                   int number, double x, double y) {
  Object& ref = *object;
  ref.screen_ = this;
  ref.kind_ = kind;
  ref.kind_name_ = kind_name;
  ref.number_ = number;
  ref.sequence_ = next_sequence_++;
  ref.x = x;
  ref.y = y;
  objects_.push_back(std::move(object));
  CountKind(kind, +1);
  ref.OnCreate();
}

void Screen::CountKind(KindTag kind, int delta) {
  for (auto& [tag, count] : kind_counts_) {
    if (tag == kind) {
      count += delta;
      return;
    }
  }
  kind_counts_.emplace_back(kind, delta);
}

int Screen::Count(KindTag kind) const {
  for (const auto& [tag, count] : kind_counts_) {
    if (tag == kind) return count;
  }
  return 0;
}

Object* Screen::First(KindTag kind) const {
  for (const auto& object : objects_) {
    if (!object->destroyed() && object->kind() == kind) return object.get();
  }
  return nullptr;
}

void Screen::RemoveAll(KindTag kind) {
  for (const auto& object : objects_) {
    if (object->kind() == kind) object->Destroy();
  }
}

Object* Screen::FindByName(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->destroyed()) continue;
    const std::string_view kind = object->kind_name();
    if (!name.starts_with(kind)) continue;
    const std::string_view rest = name.substr(kind.size());
    if (rest.empty() || (object->number() != 0 && rest == std::to_string(object->number()))) {
      return object.get();
    }
  }
  return nullptr;
}

int Screen::CountByKindName(std::string_view kind_name) const {
  int count = 0;
  for (const auto& object : objects_) {
    if (!object->destroyed() && object->kind_name() == kind_name) ++count;
  }
  return count;
}

bool Screen::Interrupted() const {
  return runtime_.switch_pending_ || runtime_.quit_;
}

void Screen::RunTimers(std::int64_t frame) {
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && !Interrupted(); ++i) {
    Object& object = *objects_[i];
    if (object.armed_timers_ == 0) continue;
    for (int t = 0; t < Object::kTimerCount && !object.destroyed() && !Interrupted(); ++t) {
      auto& timer = object.timers_[static_cast<size_t>(t)];
      if (timer != frame) continue;
      timer = -1;
      --object.armed_timers_;
      object.OnTimer(t);
    }
  }
}

void Screen::DeliverTap(double x, double y) {
  scratch_a_.clear();
  for (const auto& object : objects_) {
    if (!object->destroyed() && object->takes_taps && object->visible &&
        object->Box().Contains(x, y)) {
      scratch_a_.push_back(object.get());
    }
  }
  for (Object* object : scratch_a_) {
    if (Interrupted()) break;
    if (!object->destroyed()) object->OnTap();
  }
}

void Screen::DeliverBack() {
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && !Interrupted(); ++i) {
    if (!objects_[i]->destroyed()) objects_[i]->OnBack();
  }
}

void Screen::RunSteps() {
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && !Interrupted(); ++i) {
    if (!objects_[i]->destroyed()) objects_[i]->OnStep();
  }
}

void Screen::RunMotion(double width, double height) {
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && !Interrupted(); ++i) {
    Object& object = *objects_[i];
    if (object.destroyed()) continue;
    object.AdvanceMotionAndAnimation();
    if (object.picture == kNoPicture) continue;
    const Rect bounds = object.Bounds();
    if (bounds.x + bounds.w <= 0 || bounds.x >= width || bounds.y + bounds.h <= 0 ||
        bounds.y >= height) {
      object.OnLeftScreen();
    }
  }
}

void Screen::RunOverlaps() {
  for (const auto& [kind_a, kind_b] : watched_) {
    boxed_a_.clear();
    boxed_b_.clear();
    for (const auto& object : objects_) {
      if (object->destroyed() || object->picture == kNoPicture) continue;
      if (object->kind() != kind_a && object->kind() != kind_b) continue;
      const Rect box = object->Box();
      if (box.Empty()) continue;
      if (object->kind() == kind_a) boxed_a_.push_back({object.get(), box});
      if (object->kind() == kind_b) boxed_b_.push_back({object.get(), box});
    }
    for (const Boxed& a : boxed_a_) {
      for (const Boxed& b : boxed_b_) {
        // Both boxes are known not to be empty here.
        if (!(a.box.x < b.box.x + b.box.w && b.box.x < a.box.x + a.box.w &&
              a.box.y < b.box.y + b.box.h && b.box.y < a.box.y + a.box.h) ||
            a.object == b.object) {
          continue;
        }
        if (Interrupted()) return;
        // A handler may have moved or removed either one since the boxes were taken.
        if (a.object->destroyed() || b.object->destroyed()) continue;
        if (a.object->Box().Overlaps(b.object->Box())) a.object->OnOverlap(*b.object);
      }
    }
  }
}

void Screen::Draw(DrawList& draw) {
  scratch_a_.clear();
  for (const auto& object : objects_) {
    if (!object->destroyed() && object->visible) scratch_a_.push_back(object.get());
  }
  const auto below = [](const Object* a, const Object* b) {
    return a->layer != b->layer ? a->layer < b->layer : a->sequence_ < b->sequence_;
  };
  if (!std::is_sorted(scratch_a_.begin(), scratch_a_.end(), below)) {
    std::sort(scratch_a_.begin(), scratch_a_.end(), below);
  }
  for (Object* object : scratch_a_) object->OnDraw(draw);
}

void Screen::Compact() {
  if (!has_destroyed_) return;
  has_destroyed_ = false;
  std::erase_if(objects_,
                [](const std::unique_ptr<Object>& object) { return object->destroyed(); });
}

}  // namespace keno::rt
