#include "runtime/screen.h"

#include <algorithm>

#include "runtime/draw_list.h"
#include "runtime/runtime.h"

namespace keno::rt {

Screen::Screen(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {
  objects_.reserve(256);
  scratch_a_.reserve(256);
  draw_order_.reserve(256);
  sweep_.reserve(256);
}

Screen::~Screen() = default;

void Screen::Adopt(std::unique_ptr<Object> object, KindTag kind, std::string_view kind_name,
                   int number, double x, double y) {
  Object& ref = *object;
  ref.screen_ = this;
  ref.runtime_ = &runtime_;
  ref.pictures_ = &runtime_.pictures();
  ref.kind_ = kind;
  ref.kind_name_ = kind_name;
  ref.number_ = number;
  ref.sequence_ = next_sequence_++;
  ref.x = x;
  ref.y = y;
  objects_.push_back(std::move(object));
  draw_order_.push_back(&ref);
  for (WatchedKind& watched : watched_kinds_) {
    if (watched.kind == kind) {
      watched.members.push_back(MemberOf(ref));
      watched.changed = true;
    }
  }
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
  // Most frames no timer is due: the earliest due frame is known, so they cost nothing here.
  if (frame < next_timer_due_) return;
  next_timer_due_ = INT64_MAX;
  const size_t count = objects_.size();
  for (size_t i = 0; i < count; ++i) {
    Object& object = *objects_[i];
    if (object.armed_timers_ == 0 || object.destroyed()) continue;
    for (int t = 0; t < Object::kTimerCount; ++t) {
      auto& timer = object.timers_[static_cast<size_t>(t)];
      if (timer < 0) continue;
      if (timer != frame || object.destroyed() || Interrupted()) {
        NoteTimer(timer);
        continue;
      }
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
    const bool moving = object.step_x_ != 0 || object.step_y_ != 0;
    if (!moving && object.image_speed == 0) continue;  // most objects stand still
    object.AdvanceMotionAndAnimation();
    // Only motion takes an object off the screen; still objects are where their layout put them.
    if (!moving || object.picture == kNoPicture) continue;
    const Rect bounds = object.Bounds();
    if (bounds.x + bounds.w <= 0 || bounds.x >= width || bounds.y + bounds.h <= 0 ||
        bounds.y >= height) {
      object.OnLeftScreen();
    }
  }
}

void Screen::WatchPair(KindTag a, KindTag b) {
  WatchedPair pair;
  pair.a = WatchedIndex(a);
  pair.b = WatchedIndex(b);
  pair.pairs.reserve(64);
  watched_pairs_.push_back(std::move(pair));
}

size_t Screen::WatchedIndex(KindTag kind) {
  for (size_t k = 0; k < watched_kinds_.size(); ++k) {
    if (watched_kinds_[k].kind == kind) return k;
  }
  WatchedKind watched;
  watched.kind = kind;
  watched.members.reserve(128);
  watched.boxes.reserve(128);
  for (const auto& object : objects_) {
    if (object->kind() == kind && !object->destroyed())
      watched.members.push_back(MemberOf(*object));
  }
  watched_kinds_.push_back(std::move(watched));
  return watched_kinds_.size() - 1;
}

Screen::Member Screen::MemberOf(Object& object) {
  return Member{&object, object.x, object.y, object.picture, object.Box()};
}

void Screen::TakeWatchedBoxes() {
  for (WatchedKind& watched : watched_kinds_) {
    // A box changes only with the position or the picture; most frames nothing here moves.
    for (Member& member : watched.members) {
      const Object& object = *member.object;
      if (object.destroyed()) {
        watched.changed = true;
      } else if (object.x != member.x || object.y != member.y || object.picture != member.picture) {
        member = MemberOf(*member.object);
        watched.changed = true;
      }
    }
    if (!watched.changed) continue;
    watched.boxes.clear();
    for (const Member& member : watched.members) {
      if (!member.object->destroyed() && member.picture != kNoPicture && !member.box.Empty()) {
        watched.boxes.push_back({member.object, member.box});
      }
    }
  }
}

void Screen::FindPairs(size_t index) {
  WatchedPair& pair = watched_pairs_[index];
  const std::vector<Boxed>& as = watched_kinds_[pair.a].boxes;
  const std::vector<Boxed>& bs = watched_kinds_[pair.b].boxes;
  pair.pairs.clear();
  pair.valid = true;
  if (as.empty() || bs.empty()) return;
  // Sweep along x: sort the shorter list, and for each object of the longer one look only at
  // those whose left edge lies within its reach.
  const bool a_shorter = as.size() < bs.size();
  sweep_.assign(a_shorter ? as.begin() : bs.begin(), a_shorter ? as.end() : bs.end());
  const std::vector<Boxed>& longer = a_shorter ? bs : as;
  double widest = 0;
  for (const Boxed& boxed : sweep_) widest = std::max(widest, boxed.box.w);
  std::sort(sweep_.begin(), sweep_.end(), [](const Boxed& l, const Boxed& r) {
    return l.box.x != r.box.x ? l.box.x < r.box.x : l.object->sequence_ < r.object->sequence_;
  });
  for (const Boxed& one : longer) {
    auto other = std::lower_bound(sweep_.begin(), sweep_.end(), one.box.x - widest,
                                  [](const Boxed& l, double x) { return l.box.x < x; });
    for (; other != sweep_.end() && other->box.x < one.box.x + one.box.w; ++other) {
      if (other->object == one.object || !one.box.Overlaps(other->box)) continue;
      if (a_shorter)
        pair.pairs.push_back({other->object, one.object});
      else
        pair.pairs.push_back({one.object, other->object});
    }
  }
  // Handlers run in creation order of the As, then of the Bs, whatever order the sweep found.
  std::sort(pair.pairs.begin(), pair.pairs.end(), [](const auto& l, const auto& r) {
    return l.first->sequence_ != r.first->sequence_ ? l.first->sequence_ < r.first->sequence_
                                                    : l.second->sequence_ < r.second->sequence_;
  });
}

void Screen::RunOverlaps() {
  if (watched_pairs_.empty()) return;
  TakeWatchedBoxes();
  for (size_t p = 0; p < watched_pairs_.size(); ++p) {
    const WatchedPair& pair = watched_pairs_[p];
    if (!pair.valid || watched_kinds_[pair.a].changed || watched_kinds_[pair.b].changed) {
      FindPairs(p);
    }
  }
  for (WatchedKind& watched : watched_kinds_) watched.changed = false;
  for (const WatchedPair& pair : watched_pairs_) {
    for (const auto& [a, b] : pair.pairs) {
      if (Interrupted()) return;
      // A handler may have moved or removed either one since the boxes were taken.
      if (a->destroyed() || b->destroyed()) continue;
      if (a->Box().Overlaps(b->Box())) a->OnOverlap(*b);
    }
  }
}

void Screen::Draw(DrawList& draw) {
  const auto below = [](const Object* a, const Object* b) {
    return a->layer != b->layer ? a->layer < b->layer : a->sequence_ < b->sequence_;
  };
  // The order only changes when objects arrive or change layer, so it is kept between frames.
  if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), below)) {
    std::sort(draw_order_.begin(), draw_order_.end(), below);
  }
  for (Object* object : draw_order_) {
    if (!object->destroyed() && object->visible) object->OnDraw(draw);
  }
}

void Screen::Compact() {
  if (!has_destroyed_) return;
  has_destroyed_ = false;
  const auto gone = [](const Object* object) { return object->destroyed(); };
  std::erase_if(draw_order_, gone);
  // The boxes and the overlap pairs of a kind that lost members still point at them: they are
  // taken again before the next overlaps run.
  for (WatchedKind& watched : watched_kinds_) {
    const auto gone_member = [](const Member& member) { return member.object->destroyed(); };
    if (std::erase_if(watched.members, gone_member) > 0) watched.changed = true;
  }
  std::erase_if(objects_,
                [](const std::unique_ptr<Object>& object) { return object->destroyed(); });
}

}  // namespace keno::rt
