/*
 * Keeps the objects of one screen and runs the phases of a frame over them. objects_ owns them in
 * creation order, while the lists of steppers, movers, timed and watched objects hold plain
 * pointers, so those phases read just the objects they concern. Handlers may create or destroy
 * objects in mid-phase: a destroyed one is skipped but stays allocated until Compact, which must
 * run between phases. For overlaps, changed boxes are taken in first, then the pair lists are
 * brought up to date, then the handlers run.
 */
#include "runtime/screen.h"

#include <algorithm>

#include "runtime/draw_list.h"
#include "runtime/runtime.h"

namespace keno::rt {

Screen::Screen(Runtime& runtime, ScreenName name) : runtime_(runtime), name_(name) {
  objects_.reserve(256);
  scratch_a_.reserve(256);
  draw_order_.reserve(256);
  sweep_.reserve(256);
  steppers_.Reserve(256);
  movers_.Reserve(256);
  timed_.Reserve(256);
}

Screen::~Screen() = default;

// Keeps the list sorted by sequence_, also in the middle of a visit. With 2, 5, 9 listed and 5
// being visited (cursor_ 1), a 3 goes in at index 1 and cursor_ becomes 2, so the pass goes on
// with 9; a 7 goes in at index 2, cursor_ stays, and 7 is visited next.
void Screen::Visits::Insert(Object* object) {
  const auto at = std::upper_bound(
      objects_.begin(), objects_.end(), object->sequence_,
      [](std::uint64_t sequence, const Object* other) { return sequence < other->sequence_; });
  const auto index = static_cast<size_t>(at - objects_.begin());
  objects_.insert(at, object);
  if (!visiting_) return;
  // Joining before the object being visited: that part of the pass is over.
  if (index <= cursor_) ++cursor_;
  joined_ = true;
}

// Calls f on the live objects older than sequence_limit, in creation order, until go() says stop.
// The array pointer and count are held locally and read again only when joined_ is set, so entries
// must not be erased during a visit; the callers do that afterwards.
template <class F, class G>
void Screen::Visits::Visit(std::uint64_t sequence_limit, G&& go, F&& f) {
  visiting_ = true;
  joined_ = false;
  Object* const* objects = objects_.data();
  size_t count = objects_.size();
  for (size_t i = 0; i < count && go(); ++i) {
    Object* object = objects[i];
    if (object->sequence_ >= sequence_limit) break;  // created during this phase
    if (object->destroyed()) continue;
    // Set before the call, because an Insert made by f compares its position with cursor_.
    cursor_ = i;
    f(*object);
    if (joined_) {  // the list grew under the visit: go on from where the visited one stands now
      joined_ = false;
      i = cursor_;
      objects = objects_.data();
      count = objects_.size();
    }
  }
  visiting_ = false;
}

// Kinds are found by their tag's index, and the list grows on demand: index 7 in a list of 3 makes
// it 8 long. Entries passed over that way have no name yet, which is why FindByName skips empty
// names. A later growth invalidates the returned reference.
Screen::KindEntry& Screen::Kind(KindTag kind) {
  if (kind->index() >= kinds_.size()) kinds_.resize(kind->index() + 1);
  return kinds_[kind->index()];
}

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
  ref.id_ = TakeSlot(ref);
  ref.x_ = x;
  ref.y_ = y;
  objects_.push_back(std::move(object));
  draw_order_.push_back(&ref);
  // The newest object has the highest sequence_, so appending keeps the order. Movers and timed
  // objects need Insert instead, since an old object may join those lists late.
  steppers_.PushBack(&ref);
  KindEntry& entry = Kind(kind);
  entry.name = kind_name;
  entry.count += 1;
  entry.members.push_back(&ref);
  for (size_t k = 0; k < watched_kinds_.size(); ++k) {
    if (watched_kinds_[k].kind == kind) {
      ref.watched_kind_ = static_cast<int>(k);
      WatchedBoxChanged(ref);
    }
  }
  // Set up before adoption (a constructor may have); the setters tell the screen from now on.
  if (ref.Moving()) AddMover(ref);
  if (ref.armed_timers_ > 0) AddTimed(ref);
  // Comes last, so the handler finds the object with its id, position and place in the lists
  // already set.
  ref.OnCreate();
}

// Queues the object's box to be taken again in the next overlap phase. The object must belong to a
// watched kind and not be queued already: box_dirty_ is set here but not tested, and a second
// entry in dirty would give UpdatePairs the same box twice.
void Screen::WatchedBoxChanged(Object& object) {
  WatchedKind& watched = watched_kinds_[static_cast<size_t>(object.watched_kind_)];
  object.box_dirty_ = true;
  ++box_changes_;
  watched.dirty.push_back(&object);
  watched.changed = true;
}

void Screen::AddMover(Object& object) {
  object.in_movers_ = true;
  movers_.Insert(&object);
}

void Screen::AddTimed(Object& object) {
  object.in_timed_ = true;
  timed_.Insert(&object);
}

int Screen::Count(KindTag kind) const {
  return kind->index() < kinds_.size() ? kinds_[kind->index()].count : 0;
}

// Members are appended as they are created and erased without reordering, so the first live one is
// the oldest.
Object* Screen::First(KindTag kind) const {
  if (kind->index() >= kinds_.size()) return nullptr;
  for (Object* object : kinds_[kind->index()].members) {
    if (!object->destroyed()) return object;
  }
  return nullptr;
}

void Screen::RemoveAll(KindTag kind) {
  if (kind->index() >= kinds_.size()) return;
  for (Object* object : kinds_[kind->index()].members) object->Destroy();
}

Object* Screen::FindByName(std::string_view name) const {
  // The earliest created object whose kind name and number spell `name`, the kind alone naming
  // its first member. Looked for kind by kind, so a tap by name does not read every object.
  Object* found = nullptr;
  // More than one kind can match: "Ball12" is number 12 of a kind "Ball" and also number 2 of a
  // kind "Ball1". The lower sequence_ then decides.
  for (const KindEntry& entry : kinds_) {
    if (entry.name.empty() || !name.starts_with(entry.name)) continue;
    const std::string_view rest = name.substr(entry.name.size());
    // A number written as std::to_string writes it: digits, no leading zero, not zero itself.
    int number = 0;
    if (!rest.empty()) {
      // Nine digits at most keep the number within a 32-bit int.
      if (rest.size() > 9 || rest.front() == '0') continue;
      if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      for (const char c : rest) number = number * 10 + (c - '0');
    }
    for (Object* object : entry.members) {
      if (object->destroyed() || (number != 0 && object->number() != number)) continue;
      if (found == nullptr || object->sequence_ < found->sequence_) found = object;
      // Members are in creation order, so the first match is this kind's earliest and the rest
      // need no look.
      break;
    }
  }
  return found;
}

int Screen::CountByKindName(std::string_view kind_name) const {
  int count = 0;
  for (const auto& object : objects_) {
    if (!object->destroyed() && object->kind_name() == kind_name) ++count;
  }
  return count;
}

void Screen::RunTimers(std::int64_t frame) {
  // Most frames no timer is due: the earliest due frame is known, so they cost nothing here.
  if (frame < next_timer_due_) return;
  next_timer_due_ = INT64_MAX;
  // The pass goes on even after an interruption: next_timer_due_ was just reset, and a timer left
  // unvisited would not be noted again.
  const auto go = [] { return true; };
  timed_.Visit(next_sequence_, go, [&](Object& object) {
    for (int t = 0; t < Object::kTimerCount && object.armed_timers_ > 0; ++t) {
      auto& timer = object.timers_[static_cast<size_t>(t)];
      if (timer < 0) continue;
      if (timer != frame || object.destroyed() || Interrupted()) {
        NoteTimer(timer);
        continue;
      }
      // Disarmed before the call, so that a handler can arm the same timer again without having it
      // wiped on return.
      timer = -1;
      --object.armed_timers_;
      object.OnTimer(t);
    }
  });
  timed_.EraseIf([](Object* object) {
    if (object->armed_timers_ > 0) return false;
    object->in_timed_ = false;
    return true;
  });
}

// Collects the objects under the point before calling a handler, so one that moves, hides or
// creates objects does not change who gets this tap. Objects that overlap there all receive it, in
// creation order, not just the topmost; tap_floor_, when set, shuts out the layers below it.
void Screen::DeliverTap(double x, double y) {
  scratch_a_.clear();
  for (const auto& object : objects_) {
    if (!object->destroyed() && object->takes_taps && object->visible &&
        (!tap_floor_ || object->layer >= *tap_floor_) && object->Box().Contains(x, y)) {
      scratch_a_.push_back(object.get());
    }
  }
  for (Object* object : scratch_a_) {
    if (Interrupted()) break;
    if (object->destroyed()) continue;
    tapped_kinds_.push_back(object->kind_name());
    object->OnTap();
  }
}

void Screen::DeliverBack() {
  // The count is fixed beforehand, so objects created by a handler do not hear this key press.
  // Indexing also survives objects_ being reallocated when they are added.
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && !Interrupted(); ++i) {
    if (!objects_[i]->destroyed()) objects_[i]->OnBack();
  }
}

void Screen::RunSteps() {
  const auto go = [this] { return !Interrupted(); };
  steppers_.Visit(next_sequence_, go, [](Object& object) {
    if (object.steps_) object.OnStep();
  });
  // An object whose steps_ is off is already passed over by the visit; it leaves the list only
  // here, once the visit no longer holds positions in it.
  if (steppers_changed_) {
    steppers_changed_ = false;
    steppers_.EraseIf([](const Object* object) { return !object->steps_; });
  }
}

void Screen::RunMotion(double width, double height) {
  const auto go = [this] { return !Interrupted(); };
  bool stopped = false;
  movers_.Visit(next_sequence_, go, [&](Object& object) {
    const bool moving = object.step_x_ != 0 || object.step_y_ != 0;
    if (!moving && object.image_speed_ == 0) {
      stopped = true;
      return;
    }
    object.AdvanceMotionAndAnimation();
    // Only motion takes an object off the screen; still objects are where their layout put them.
    if (!moving || object.picture_ == kNoPicture) return;
    const Rect bounds = object.Bounds();
    // An object is off the screen once no part of it is inside. At a width of 960, one 32 wide has
    // left at x = 960 or x = -32, but not at 959 or -31. Nothing records the call, so it is
    // repeated each frame while the object keeps moving outside.
    if (bounds.x + bounds.w <= 0 || bounds.x >= width || bounds.y + bounds.h <= 0 ||
        bounds.y >= height) {
      object.OnLeftScreen();
    }
  });
  if (!stopped) return;
  movers_.EraseIf([](Object* object) {
    // Asked again here, because a handler later in the pass may have set a stopped object going.
    if (object->Moving()) return false;
    object->in_movers_ = false;
    return true;
  });
}

// Registers a pair whose overlaps call OnOverlap on the member of kind a. Kinds are kept as
// indices, since watched_kinds_ may grow. Not to be called from an overlap handler: RunOverlaps is
// then walking watched_pairs_, which this may reallocate.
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
  watched.boxes.reserve(128);
  watched.dirty.reserve(128);
  watched_kinds_.push_back(std::move(watched));
  const size_t index = watched_kinds_.size() - 1;
  // Members created before the kind was watched are queued now, so the next overlap phase takes
  // their boxes; later ones are queued by Adopt.
  for (Object* member : Kind(kind).members) {
    member->watched_kind_ = static_cast<int>(index);
    if (!member->destroyed()) WatchedBoxChanged(*member);
  }
  return index;
}

// Brings the box lists up to date by reading only the queued members. Each list stays in creation
// order, which both the binary search here and the pair order in FindPairs rely on.
void Screen::TakeWatchedBoxes() {
  ++overlap_phases_;
  for (WatchedKind& watched : watched_kinds_) {
    watched.moved_boxes.clear();
    std::vector<Boxed>& boxes = watched.boxes;
    for (Object* member : watched.dirty) {
      member->box_dirty_ = false;
      // Stamped even when the member turns out to have no box, so UpdatePairs drops its old pairs.
      member->box_taken_in_ = overlap_phases_;
      // Where its box stands: the hint, unless entries before it have come or gone since.
      auto at =
          boxes.begin() + static_cast<std::ptrdiff_t>(std::min(member->box_slot_, boxes.size()));
      if (at == boxes.end() || at->object != member) {
        at = std::lower_bound(
            boxes.begin(), boxes.end(), member->sequence_,
            [](const Boxed& boxed, std::uint64_t sequence) { return boxed.sequence < sequence; });
      }
      // After a search, the position is either the member's own entry or the place where inserting
      // it keeps the order.
      const bool present = at != boxes.end() && at->object == member;
      const Rect box = member->Box();
      const bool wanted = !member->destroyed() && member->picture_ != kNoPicture && !box.Empty();
      if (wanted) {
        if (present)
          at->box = box;
        else
          at = boxes.insert(at, Boxed{member, member->sequence_, box});
        member->box_slot_ = static_cast<size_t>(at - boxes.begin());
        watched.moved_boxes.push_back(*at);
      } else if (present) {
        boxes.erase(at);
      }
    }
    watched.dirty.clear();
  }
}

// Rebuilds a pair list from nothing. When a kind is watched against itself, two meeting objects
// give two pairs, one each way, so both get the handler.
void Screen::FindPairs(size_t index) {
  WatchedPair& pair = watched_pairs_[index];
  const std::vector<Boxed>& as = watched_kinds_[pair.a].boxes;
  const std::vector<Boxed>& bs = watched_kinds_[pair.b].boxes;
  pair.pairs.clear();
  pair.valid = true;
  if (as.empty() || bs.empty()) return;
  // Few enough to try every pair: both lists are in creation order, and so are the pairs found.
  constexpr size_t kTryEveryPairUpTo = 256;
  // 16 by 16 objects are 256 tries and stay here; 16 by 17 are 272 and go to the sweep.
  if (as.size() * bs.size() <= kTryEveryPairUpTo) {
    for (const Boxed& a : as) {
      for (const Boxed& b : bs) {
        if (a.object != b.object && a.box.AreasMeet(b.box))
          pair.pairs.push_back({a.object, b.object});
      }
    }
    return;
  }
  // Sweep along x: sort the shorter list, and for each object of the longer one look only at
  // those whose left edge lies within its reach.
  const bool a_shorter = as.size() < bs.size();
  // Sorted as a copy, because the watched list itself must stay in creation order.
  sweep_.assign(a_shorter ? as.begin() : bs.begin(), a_shorter ? as.end() : bs.end());
  const std::vector<Boxed>& longer = a_shorter ? bs : as;
  double widest = 0;
  for (const Boxed& boxed : sweep_) widest = std::max(widest, boxed.box.w);
  std::sort(sweep_.begin(), sweep_.end(), [](const Boxed& l, const Boxed& r) {
    return l.box.x != r.box.x ? l.box.x < r.box.x : l.sequence < r.sequence;
  });
  for (const Boxed& one : longer) {
    // With one at x = 100, 30 wide, and a widest box of 20, the scan starts at left edge 80 and
    // stops at 130: a box starting at 79 ends at 99 at the latest.
    auto other = std::lower_bound(sweep_.begin(), sweep_.end(), one.box.x - widest,
                                  [](const Boxed& l, double x) { return l.box.x < x; });
    for (; other != sweep_.end() && other->box.x < one.box.x + one.box.w; ++other) {
      if (other->object == one.object || !one.box.AreasMeet(other->box)) continue;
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

// Repairs a pair list when members of just one of its two different kinds changed. Pairs of
// unchanged members are kept, and only the boxes taken in this phase are tried against the other
// kind.
void Screen::UpdatePairs(size_t index, bool moved_first) {
  WatchedPair& pair = watched_pairs_[index];
  const WatchedKind& moved = watched_kinds_[moved_first ? pair.a : pair.b];
  const std::vector<Boxed>& others = watched_kinds_[moved_first ? pair.b : pair.a].boxes;
  // A pair goes if its member of the changed kind had its box taken again in this phase.
  const std::uint64_t now = overlap_phases_;
  if (moved_first) {
    std::erase_if(pair.pairs,
                  [now](const auto& found) { return found.first->box_taken_in_ == now; });
  } else {
    std::erase_if(pair.pairs,
                  [now](const auto& found) { return found.second->box_taken_in_ == now; });
  }
  const size_t kept = pair.pairs.size();
  for (const Boxed& one : moved.moved_boxes) {
    for (const Boxed& other : others) {
      if (other.object == one.object || !one.box.AreasMeet(other.box)) continue;
      if (moved_first)
        pair.pairs.push_back({one.object, other.object});
      else
        pair.pairs.push_back({other.object, one.object});
    }
  }
  // Erasing kept the order, so a sort is needed only if pairs were added.
  if (pair.pairs.size() == kept) return;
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
    const WatchedKind& a = watched_kinds_[pair.a];
    const WatchedKind& b = watched_kinds_[pair.b];
    if (!a.changed && !b.changed && pair.valid) continue;
    // One kind changed, the other did not: only the pairs of the members that changed can differ.
    const bool one_side =
        pair.valid && pair.a != pair.b && !a.rescan && !b.rescan && (a.changed != b.changed);
    // A kind paired with itself takes the full search, since a moved member can stand on either
    // side of its pairs and UpdatePairs looks at one side.
    if (one_side)
      UpdatePairs(p, a.changed);
    else
      FindPairs(p);
  }
  // Reset only after the last pair is examined, as pairs may share a kind, and before the
  // handlers, so that what they move is flagged for the retest below and for the next phase.
  for (WatchedKind& watched : watched_kinds_) {
    watched.changed = false;
    watched.rescan = false;
  }
  const std::uint64_t changes_before = box_changes_;
  // The kept lists are walked in full, so a pair that goes on overlapping is handled again each
  // frame, even if neither object moved.
  for (const WatchedPair& pair : watched_pairs_) {
    for (const auto& [a, b] : pair.pairs) {
      if (Interrupted()) return;
      // A handler may have moved or removed either one since the boxes were taken.
      if (a->destroyed() || b->destroyed()) continue;
      // As long as no watched box has changed since the handlers began, the recorded pairs still
      // hold and the boxes need no second test.
      const bool moved = box_changes_ != changes_before &&
                         (watched_kinds_[pair.a].changed || watched_kinds_[pair.b].changed);
      if (!moved || a->Box().Overlaps(b->Box())) a->OnOverlap(*b);
    }
  }
}

void Screen::Draw(DrawList& draw) {
  const auto below = [](const Object* a, const Object* b) {
    // Low layers are drawn first and so end up underneath; within a layer, later objects cover
    // earlier ones. Sequence numbers differ, so the order has no ties for std::sort to shuffle.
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

// Gives the object an id made of a slot and that slot's generation. If slot 4 is freed at
// generation 0, its next object gets {4, 1}, and Get answers nullptr to the old {4, 0}.
ObjectId Screen::TakeSlot(Object& object) {
  if (free_slots_.empty()) {
    slots_.push_back({&object, 0});
    return {static_cast<std::uint32_t>(slots_.size() - 1), 0};
  }
  const std::uint32_t index = free_slots_.back();
  free_slots_.pop_back();
  slots_[index].object = &object;
  return {index, slots_[index].generation};
}

Object* Screen::Get(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || slot.object == nullptr) return nullptr;
  // A destroyed object keeps its slot until Compact, so it has to be turned away here.
  return slot.object->destroyed() ? nullptr : slot.object;
}

// Takes destroyed objects out of the pointer lists first and frees them last, since the tests read
// destroyed() through those pointers.
void Screen::Compact() {
  if (!has_destroyed_) return;
  has_destroyed_ = false;
  const auto gone = [](const Object* object) { return object->destroyed(); };
  for (const auto& object : objects_) {
    if (!object->destroyed()) continue;
    Slot& slot = slots_[object->id_.index];
    slot.object = nullptr;
    slot.generation += 1;
    free_slots_.push_back(object->id_.index);
  }
  std::erase_if(draw_order_, gone);
  steppers_.EraseIf(gone);
  movers_.EraseIf(gone);
  timed_.EraseIf(gone);
  for (KindEntry& entry : kinds_) std::erase_if(entry.members, gone);
  // A watched kind that lost members finds its pairs again before the next overlaps.
  for (WatchedKind& watched : watched_kinds_) {
    std::erase_if(watched.dirty, gone);
    const auto gone_box = [](const Boxed& boxed) { return boxed.object->destroyed(); };
    if (std::erase_if(watched.boxes, gone_box) > 0) {
      watched.changed = true;
      // Makes RunOverlaps use FindPairs, which clears the old pairs unread. UpdatePairs would read
      // box_taken_in_ through them, and some of those objects are freed below.
      watched.rescan = true;
    }
  }
  std::erase_if(objects_,
                [](const std::unique_ptr<Object>& object) { return object->destroyed(); });
}

}  // namespace keno::rt
