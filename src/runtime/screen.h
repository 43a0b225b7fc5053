#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/object.h"
#include "runtime/screen_name.h"

namespace keno::rt {

class DrawList;
class Runtime;

// The objects of one screen. Leaving a screen discards it whole, objects and pending timers;
// entering builds a new one from its layout.
class Screen {
 public:
  Screen(Runtime& runtime, ScreenName name);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  ScreenName name() const { return name_; }
  Runtime& runtime() const { return runtime_; }

  // Creates an object of kind T at (x, y); its OnCreate runs before this returns.
  template <class T, class... Args>
  T& Create(double x, double y, Args&&... args) {
    return CreateNumbered<T>(0, x, y, std::forward<Args>(args)...);
  }
  // Creates a member of the family T standing for `number` (`Bs17`, `De25`).
  template <class T, class... Args>
  T& CreateNumbered(int number, double x, double y, Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *object;
    Adopt(std::move(object), KindOf<T>(), T::kKind, number, x, y);
    return ref;
  }

  template <class T>
  bool Exists() const {
    return Count(KindOf<T>()) > 0;
  }
  template <class T>
  int Count() const {
    return Count(KindOf<T>());
  }
  // The earliest created live object of kind T, or nullptr.
  template <class T>
  T* First() const {
    return static_cast<T*>(First(KindOf<T>()));
  }
  template <class T>
  void RemoveAll() {
    RemoveAll(KindOf<T>());
  }
  // Calls f(T&) for every live object of kind T, in creation order. f may create and remove
  // objects of any kind: objects created meanwhile are not visited, removed ones not after their
  // removal.
  template <class T, class F>
  void ForEach(F&& f) const {
    const size_t kind = KindOf<T>()->index();
    if (kind >= kinds_.size()) return;
    const size_t count = kinds_[kind].members.size();
    // Looked up afresh at every step: a creation may move the kind table and the member list.
    for (size_t i = 0; i < count; ++i) {
      Object* object = kinds_[kind].members[i];
      if (!object->destroyed()) f(static_cast<T&>(*object));
    }
  }
  // The live object of kind T that `id` was given to, or nullptr once it has been removed (or is
  // to be removed at the end of this phase) or when it is of another kind.
  template <class T>
  T* Get(ObjectId id) const {
    Object* object = Get(id);
    return object != nullptr && object->kind() == KindOf<T>() ? static_cast<T*>(object) : nullptr;
  }
  Object* Get(ObjectId id) const;
  // Asks for A::OnOverlap(B&) in every frame in which an A and a B overlap.
  template <class A, class B>
  void WatchOverlap() {
    WatchPair(KindOf<A>(), KindOf<B>());
  }

  int Count(KindTag kind) const;
  Object* First(KindTag kind) const;
  void RemoveAll(KindTag kind);
  // By name ("Normal23", "StartRoll") or, for a family, by its kind alone ("Normal").
  Object* FindByName(std::string_view name) const;
  int CountByKindName(std::string_view kind_name) const;
  // Every live object, in creation order; the same holds for creation and removal as in ForEach.
  template <class F>
  void ForEachObject(F&& f) const {
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
      Object& object = *objects_[i];
      if (!object.destroyed()) f(object);
    }
  }

  // Taps reach only objects at or above this layer while it is set (a modal overlay sets it
  // under itself); every object when it is unset.
  void set_tap_floor(std::optional<int> layer) { tap_floor_ = layer; }
  std::optional<int> tap_floor() const { return tap_floor_; }
  // The kinds of the objects that took a tap in this frame, in delivery order; a kind once per
  // tap. Cleared when the frame's taps begin.
  const std::vector<std::string_view>& tapped_kinds() const { return tapped_kinds_; }

  // The phases of a frame, run by the runtime.
  void RunTimers(std::int64_t frame);
  void DeliverTap(double x, double y);
  void DeliverBack();
  void RunSteps();
  void RunMotion(double width, double height);
  void RunOverlaps();
  void Draw(DrawList& draw);
  // Drops the objects destroyed during the phase that has just ended.
  void Compact();

 private:
  friend class Object;
  friend class Runtime;

  void Adopt(std::unique_ptr<Object> object, KindTag kind, std::string_view kind_name, int number,
             double x, double y);
  void WatchPair(KindTag a, KindTag b);
  size_t WatchedIndex(KindTag kind);
  // Brings the boxes of the members that changed up to date.
  void TakeWatchedBoxes();
  void FindPairs(size_t pair);
  // Brings a pair's list up to date after only one of its kinds changed (`moved_first`: the A).
  void UpdatePairs(size_t pair, bool moved_first);
  void NoteTimer(std::int64_t due) { next_timer_due_ = std::min(next_timer_due_, due); }
  void WatchedBoxChanged(Object& object);
  void AddMover(Object& object);
  void AddTimed(Object& object);
  // A screen switch or the end of the application was asked for: the phase stops.
  bool Interrupted() const { return interrupted_; }

  std::optional<int> tap_floor_;
  std::vector<std::string_view> tapped_kinds_;

  // Objects in creation order that one phase visits. An object may join while the phase is
  // visiting: it is then visited in this pass if it comes after the one being visited and existed
  // when the phase began, as a walk over every object would have done.
  class Visits {
   public:
    void Reserve(size_t n) { objects_.reserve(n); }
    void Insert(Object* object);
    // For an object created after all the others.
    void PushBack(Object* object) {
      objects_.push_back(object);
      joined_ = visiting_;
    }
    // Calls f(Object&) for each object created before `sequence_limit`, while go() holds.
    template <class F, class G>
    void Visit(std::uint64_t sequence_limit, G&& go, F&& f);
    template <class P>
    void EraseIf(P&& gone) {
      std::erase_if(objects_, gone);
    }

   private:
    std::vector<Object*> objects_;
    size_t cursor_ = 0;  // the object being visited
    bool visiting_ = false;
    bool joined_ = false;  // an object joined during the current visit
  };

  struct KindEntry {
    std::string_view name;  // the kind's name, once a member has been created
    int count = 0;
    std::vector<Object*> members;  // in creation order, destroyed ones until the phase ends
  };
  KindEntry& Kind(KindTag kind);
  ObjectId TakeSlot(Object& object);

  // The id slots: each holds its object, or nullptr while free; a free slot's generation has
  // already moved on, so an id of the object it held finds nothing.
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;

  Runtime& runtime_;
  ScreenName name_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<KindEntry> kinds_;
  std::uint64_t next_sequence_ = 0;
  bool has_destroyed_ = false;
  bool interrupted_ = false;  // set by the runtime
  Visits steppers_;
  bool steppers_changed_ = false;
  Visits movers_;
  Visits timed_;
  // Scratch lists kept between frames so that a steady frame allocates nothing.
  std::vector<Object*> scratch_a_;
  std::vector<Object*> draw_order_;
  struct Boxed {
    Object* object;
    std::uint64_t sequence;  // the object's, kept here so that a search reads no object
    Rect box;
  };
  // Overlaps are looked for only between watched kinds. A member tells its kind when its box may
  // have changed; the pairs found are kept while neither kind's boxes change, so a still screen
  // costs nothing here.
  struct WatchedKind {
    KindTag kind = nullptr;
    std::vector<Boxed> boxes;    // the members' non-empty boxes, in creation order
    std::vector<Object*> dirty;  // members whose box may have changed since it was taken
    // The new boxes of the members whose box the last overlap phase took again (each such member
    // is stamped with that phase). Pairs with an unchanged kind are brought up to date from these.
    std::vector<Boxed> moved_boxes;
    bool changed = true;  // a member moved, changed picture, arrived or left
    bool rescan = true;   // members left without an overlap phase seeing it: pairs found afresh
  };
  struct WatchedPair {
    size_t a = 0;
    size_t b = 0;
    bool valid = false;
    std::vector<std::pair<Object*, Object*>> pairs;
  };
  std::vector<WatchedKind> watched_kinds_;
  std::vector<WatchedPair> watched_pairs_;
  std::vector<Boxed> sweep_;
  std::uint64_t overlap_phases_ = 0;
  std::uint64_t box_changes_ = 0;  // watched boxes marked for taking again, ever  // overlap phases
                                   // run, counting the one running
  std::int64_t next_timer_due_ = INT64_MAX;
};

}  // namespace keno::rt
