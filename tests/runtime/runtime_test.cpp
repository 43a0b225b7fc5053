/*
 * Checks the order and timing of the runtime's frames, the lifetime of screens and their objects,
 * overlaps, motion, animation and drawing, and at the end the random number generator. The frame
 * tests share one fixture: a real Runtime is driven through Headless, probes append their events
 * to a common log, and Run clears that log, runs frames and returns what they added. A test sets
 * up its objects, taps and timers before it runs the frames they should act in. The random tests
 * need no runtime and use fixed seeds, so a failure can be repeated.
 */
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/headless/headless.h"
#include "runtime/random.h"

namespace keno::rt {
namespace {

// Every event of the probes lands here, as "Name:event".
using Log = std::vector<std::string>;

constexpr ScreenName kScreenA{"A"};
constexpr ScreenName kScreenB{"B"};

// An object that reports its events to the log and then runs the test's callback, if one is set.
// The note comes first, so whatever the callback causes is logged after the event that caused it.
class Probe : public Object {
 public:
  static constexpr std::string_view kKind = "Probe";
  // The log is borrowed, not owned: it must outlive any event the probe can still receive.
  explicit Probe(Log* log) : log_(log) {}

  std::function<void(Probe&, int)> on_timer;
  std::function<void(Probe&)> on_tap;
  std::function<void(Probe&)> on_step;

 protected:
  void OnCreate() override { Note("create"); }
  void OnTimer(int index) override {
    Note("timer" + std::to_string(index));
    // An unset callback is skipped, since calling an empty std::function throws.
    if (on_timer) on_timer(*this, index);
  }
  void OnTap() override {
    Note("tap");
    if (on_tap) on_tap(*this);
  }
  void OnBack() override { Note("back"); }
  void OnStep() override {
    Note("step");
    if (on_step) on_step(*this);
  }
  void OnLeftScreen() override { Note("left"); }
  void OnOverlap(Object& other) override { Note("overlap:" + other.Name()); }
  void OnDraw(DrawList& draw) override {
    Note("draw");
    Object::OnDraw(draw);
  }

 private:
  void Note(const std::string& event) { log_->push_back(Name() + ":" + event); }
  Log* log_;
};

// Derives from Probe but counts as a kind of its own: looking up a Probe's id as an Other finds
// nothing, and the overlap tests treat an Other as no Probe.
class Other : public Probe {
 public:
  static constexpr std::string_view kKind = "Other";
  using Probe::Probe;
};

class Wrapper : public Object {
 public:
  static constexpr std::string_view kKind = "Wrapper";

 protected:
  void OnLeftScreen() override { WrapAround(); }
};

// Kinds that no screen has seen before a test creates them, many of them so that the screen's
// tables must grow.
template <int N>
class Fresh : public Object {
 public:
  // The instances share this name and are still separate kinds, told apart by type: the counts of
  // Fresh<23> below rise by one for each batch.
  static constexpr std::string_view kKind = "Fresh";
};

// The fold creates one object per number in the sequence, in ascending order, so a sequence of 24
// adds 24 kinds in one call.
template <int... N>
void CreateFreshKinds(Screen& screen, std::integer_sequence<int, N...>) {
  (screen.Create<Fresh<N>>(0, 0), ...);
}

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() : headless(runtime) {
    // The collision box is left empty, so the whole 10 x 10 picture counts: with its origin at the
    // corner, an object at 100 covers 100 to 110. The tap, overlap and edge numbers below rest on
    // this.
    square = runtime.pictures().Add(Picture{"sSquare", 1, 10, 10, 0, 0, {}, {}});
    strip = runtime.pictures().Add(Picture{"sStrip", 4, 10, 10, 0, 0, {}, {}});
    runtime.AddScreen(kScreenA, [](Screen&) {});
    // The builder runs when the screen is entered, not here; built_b tells how often that
    // happened.
    runtime.AddScreen(kScreenB, [this](Screen& screen) {
      screen.Create<Probe>(0, 0, &log);
      built_b++;
    });
    runtime.Start(kScreenA);
  }

  // The default place puts probes on top of each other, so that a single tap at 105, 105 falls on
  // them all.
  Probe& AddProbe(double x = 100, double y = 100) {
    Probe& probe = runtime.screen().Create<Probe>(x, y, &log);
    probe.SetPicture(square);
    return probe;
  }

  // The events logged for frames run from now on.
  Log Run(int frames = 1) {
    // Clearing first drops what the setup logged, which is why the expected logs have no "create"
    // for objects made before the call. The result is a copy, so a later run leaves it unchanged.
    log.clear();
    headless.RunFrames(frames);
    return log;
  }

  // The headless backend is declared after the runtime it is attached to, so it is built after it
  // and destroyed before it.
  Runtime runtime;
  headless::Headless headless;
  PictureId square;
  PictureId strip;
  Log log;
  int built_b = 0;
};

TEST_F(RuntimeTest, PhasesRunInTheFixedOrder) {
  Probe& a = AddProbe();
  a.takes_taps = true;
  a.ArmTimer(0, 1);
  a.SetMotion(0, 1);
  Other& b = runtime.screen().Create<Other>(100, 100, &log);
  b.SetPicture(square);
  runtime.screen().WatchOverlap<Probe, Other>();
  headless.TapAt(105, 105);
  headless.PressBack();
  // Within a phase the objects come in order of creation. The tap reaches only the probe, as the
  // Other does not take taps, and the overlap is reported to the first kind named in WatchOverlap,
  // not to both.
  EXPECT_EQ(Run(), (Log{"Probe:timer0", "Probe:tap", "Probe:back", "Other:back", "Probe:step",
                        "Other:step", "Probe:overlap:Other", "Probe:draw", "Other:draw"}));
}

// A visit survives what its callback does to the screen: creating objects of its own kind and of
// kinds the screen has never seen (which grows the screen's tables), and removing objects.
TEST_F(RuntimeTest, IterationsSurviveCreationAndRemovalInTheirCallback) {
  Screen& screen = runtime.screen();
  for (int i = 0; i < 3; ++i) AddProbe();
  Other& other = screen.Create<Other>(0, 0, &log);
  int visited = 0;
  screen.ForEach<Probe>([&](Probe&) {
    if (++visited == 1) {
      // All of this happens during the first visit: 24 new kinds, 40 more objects of the kind
      // being visited and a removal, any of which could upset an iteration that held on to the
      // screen's tables.
      CreateFreshKinds(screen, std::make_integer_sequence<int, 24>());
      for (int i = 0; i < 40; ++i) AddProbe();
      other.Destroy();
    }
  });
  EXPECT_EQ(visited, 3) << "the probes created meanwhile are not visited";
  EXPECT_EQ(screen.Count<Fresh<23>>(), 1);

  int objects = 0;
  // There are now 3 + 40 = 43 probes and one object of each of the 24 fresh kinds, so 67 objects
  // should be visited.
  const int before = screen.Count<Probe>() + screen.Count<Fresh<0>>() * 24;
  screen.ForEachObject([&](Object&) {
    if (++objects == 1) CreateFreshKinds(screen, std::make_integer_sequence<int, 24>());
  });
  EXPECT_EQ(objects, before) << "the removed Other is skipped, the new objects are not visited";
  EXPECT_EQ(screen.Count<Fresh<23>>(), 2);
}

TEST_F(RuntimeTest, TimerArmedForKFiresInTheKthFollowingFrameOnly) {
  for (int k : {1, 2, 7, 60}) {
    Probe& probe = AddProbe();
    probe.ArmTimer(3, k);
    const std::int64_t armed_at = runtime.frame();
    std::vector<std::int64_t> fired;
    probe.on_timer = [&](Probe&, int) { fired.push_back(runtime.frame()); };
    // The five extra frames would show a timer that fires a second time.
    headless.RunFrames(k + 5);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{armed_at + k})) << "k = " << k;
    EXPECT_FALSE(probe.TimerArmed(3));
    // The callback refers to `fired`, which ends with this turn of the loop, so the probe must not
    // outlive it in use.
    probe.Destroy();
  }
}

TEST_F(RuntimeTest, TimerArmedInsideAFrameCountsFromThatFrame) {
  Probe& probe = AddProbe();
  std::vector<std::int64_t> fired;
  probe.on_step = [&](Probe& self) {
    // Steps run after the timers of the same frame. Armed in frame 1 for 3, the timer is due in
    // frame 1 + 3 = 4; the arming frame itself is not counted.
    if (runtime.frame() == 1) self.ArmTimer(0, 3);
  };
  probe.on_timer = [&](Probe&, int) { fired.push_back(runtime.frame()); };
  headless.RunFrames(6);
  EXPECT_EQ(fired, (std::vector<std::int64_t>{4}));
}

TEST_F(RuntimeTest, TimersFiringTogetherRunInAscendingNumber) {
  Probe& probe = AddProbe();
  for (int t : {9, 0, 5, 11, 3}) probe.ArmTimer(t, 2);
  // Armed for 2, the timers stay quiet in this first frame; the next Run clears its events and
  // sees only the frame in which they fire.
  Run();
  EXPECT_EQ(Run(), (Log{"Probe:timer0", "Probe:timer3", "Probe:timer5", "Probe:timer9",
                        "Probe:timer11", "Probe:step", "Probe:draw"}));
}

TEST_F(RuntimeTest, TimerRearmedFromItsOwnHandlerRepeats) {
  Probe& probe = AddProbe();
  int fired = 0;
  probe.ArmTimer(1, 10);
  probe.on_timer = [&](Probe& self, int) {
    ++fired;
    self.ArmTimer(1, 10);
  };
  // The handler arms the timer again from the frame it fires in, so it fires after 10, 20 and 30
  // frames, and the next time, 40, lies beyond the 35 run.
  headless.RunFrames(35);
  EXPECT_EQ(fired, 3);
}

TEST_F(RuntimeTest, RemovalDuringAPhaseTakesEffectAtItsEnd) {
  Probe& first = AddProbe();
  Probe& second = AddProbe();
  second.ArmTimer(0, 1);
  first.on_step = [&](Probe&) { second.Destroy(); };
  // The second probe's timer runs before the steps; once destroyed it takes no further part.
  EXPECT_EQ(Run(), (Log{"Probe:timer0", "Probe:step", "Probe:draw"}));
  EXPECT_EQ(runtime.screen().Count<Probe>(), 1);
}

TEST_F(RuntimeTest, RemovedObjectIsGoneForQueriesAtOnce) {
  Probe& probe = AddProbe();
  // Starts as true so that a step that never ran would fail the test too.
  bool seen_after = true;
  probe.on_step = [&](Probe& self) {
    self.Destroy();
    seen_after = runtime.screen().Exists<Probe>();
  };
  Run();
  EXPECT_FALSE(seen_after);
}

// An id kept across frames finds its object while it stands, and nothing once it is removed: not
// while the removal waits for the end of its phase, and not when a new object takes over its slot.
TEST_F(RuntimeTest, AnIdFindsItsObjectUntilItIsRemovedAndNeverItsSuccessor) {
  Screen& screen = runtime.screen();
  Probe& first = AddProbe();
  const ObjectId id = first.id();
  Run();
  EXPECT_EQ(screen.Get<Probe>(id), &first);
  EXPECT_EQ(screen.Get<Other>(id), nullptr) << "an id is checked against its kind";
  // The probe destroys itself while its own callback is running. That works because the object is
  // only freed at the end of the phase; queries stop finding it at once.
  first.on_step = [&](Probe& self) {
    self.Destroy();
    EXPECT_EQ(screen.Get<Probe>(id), nullptr) << "gone at once, as for every query";
  };
  Run();
  // The frame above has ended the phase and freed the slot, so the new probe gets the same index.
  // The index alone therefore cannot tell the two ids apart, and the old one must still find
  // nothing.
  Probe& successor = AddProbe();
  EXPECT_EQ(successor.id().index, id.index) << "the freed slot is used again";
  EXPECT_EQ(screen.Get<Probe>(id), nullptr);
  EXPECT_EQ(screen.Get<Probe>(successor.id()), &successor);
  EXPECT_EQ(screen.Get<Probe>(ObjectId{}), nullptr) << "an id never given finds nothing";
}

TEST_F(RuntimeTest, ObjectCreatedDuringAPhaseJoinsFromTheNextPhase) {
  Probe& maker = AddProbe();
  maker.on_timer = [&](Probe&, int) { runtime.screen().Create<Other>(0, 0, &log); };
  maker.ArmTimer(0, 1);
  // OnCreate runs at once, inside the timer phase. The new object then takes part in the step and
  // the drawing of the same frame.
  EXPECT_EQ(Run(), (Log{"Probe:timer0", "Other:create", "Probe:step", "Other:step", "Probe:draw",
                        "Other:draw"}));
}

TEST_F(RuntimeTest, ScreenSwitchDropsObjectsAndPendingTimers) {
  Probe& probe = AddProbe();
  probe.ArmTimer(0, 5);
  // The switch comes in the first frame, with the timer still four frames from firing. The ten
  // frames run afterwards go well past that point. `probe` must not be used once the switch is
  // done.
  probe.on_step = [&](Probe&) { runtime.GoTo(kScreenB); };
  Run();
  EXPECT_EQ(runtime.screen().name(), kScreenB);
  EXPECT_EQ(built_b, 1);
  // Only the fresh screen's probe is left; the old one's timer never fires.
  const Log later = Run(10);
  EXPECT_EQ(std::count(later.begin(), later.end(), "Probe:timer0"), 0);
  EXPECT_EQ(runtime.screen().Count<Probe>(), 1);
}

TEST_F(RuntimeTest, SwitchStopsTheRestOfThePhaseOnTheOldScreen) {
  Probe& home = AddProbe();
  Probe& below = AddProbe();
  home.takes_taps = below.takes_taps = true;
  // Both probes lie under the tap. The first one's handler leaves the screen, so the second must
  // not be tapped any more.
  home.on_tap = [&](Probe&) { runtime.GoTo(kScreenB); };
  headless.TapAt(105, 105);
  const Log log_of_frame = Run();
  EXPECT_EQ(std::count(log_of_frame.begin(), log_of_frame.end(), "Probe:tap"), 1);
}

TEST_F(RuntimeTest, TapReachesEveryTakingObjectUnderThePoint) {
  Probe& a = AddProbe(0, 0);
  Probe& b = AddProbe(5, 5);
  AddProbe(50, 50).takes_taps = true;
  Probe& hidden = AddProbe(0, 0);
  hidden.visible = false;
  hidden.takes_taps = true;
  a.takes_taps = b.takes_taps = true;
  int taps = 0;
  a.on_tap = b.on_tap = [&](Probe&) { ++taps; };
  // The point 7, 7 lies in the box of `a`, 0 to 10, and in that of `b`, 5 to 15, but not in the
  // one that starts at 50.
  headless.TapAt(7, 7);
  Run();
  EXPECT_EQ(taps, 2);
}

TEST_F(RuntimeTest, OverlapHandlerRunsEveryFrameWhileOverlappingAndNoneAfter) {
  Probe& mover = AddProbe(0, 100);
  Other& still = runtime.screen().Create<Other>(25, 100, &log);
  still.SetPicture(square);
  runtime.screen().WatchOverlap<Probe, Other>();
  mover.SetMotion(0, 5);
  int overlaps = 0;
  // Twelve frames at 5 a frame carry the mover from 0 to 60, right through the other box and out
  // on the far side.
  for (int frame = 0; frame < 12; ++frame) {
    const Log events = Run();
    overlaps += static_cast<int>(std::count(events.begin(), events.end(), "Probe:overlap:Other"));
  }
  // Boxes of 10 overlap while the mover's x lies strictly between 15 and 35: x = 20, 25, 30.
  EXPECT_EQ(overlaps, 3);
}

TEST_F(RuntimeTest, OverlapsForgetAnObjectRemovedBeforeTheirPhase) {
  // Nothing moves, so the pairs found in the first frame are kept; the removal must drop them.
  Probe& still = AddProbe(100, 100);
  Other& first = runtime.screen().Create<Other>(105, 100, &log);
  first.SetPicture(square);
  runtime.screen().WatchOverlap<Probe, Other>();
  Run();
  Other* doomed = &first;
  still.on_step = [&](Probe&) {
    // The handler runs again in the third run, when the object has been freed, so the pointer is
    // cleared after its first use.
    if (doomed != nullptr) doomed->Destroy();
    doomed = nullptr;
  };
  const Log events = Run();  // under a sanitizer a kept pair would touch freed memory here
  EXPECT_EQ(std::count(events.begin(), events.end(), "Probe:overlap:Other"), 0);
  // The probe has not moved since its pairs were found, yet a newcomer must still be paired with
  // it.
  Other& second = runtime.screen().Create<Other>(105, 100, &log);
  second.SetPicture(square);
  const Log later = Run();
  EXPECT_EQ(std::count(later.begin(), later.end(), "Probe:overlap:Other"), 1);
}

// The overlap phase keeps its pairs between frames and brings up to date only what changed; the
// handlers it runs must still be exactly those of trying every pair afresh. Objects come and go,
// jump, move, lose and regain their picture, before and during the frame, many at a time or few.
TEST_F(RuntimeTest, KeptOverlapPairsMatchTryingEveryPair) {
  Screen& screen = runtime.screen();
  screen.WatchOverlap<Probe, Other>();
  // A kind watched against itself reports a pair from both sides: Probe1 gets an overlap with
  // Probe2, and Probe2 one with Probe1.
  screen.WatchOverlap<Probe, Probe>();
  Random random(7);
  // The test's own list of the standing objects, in creation order. Each Destroy must be matched
  // by forget, which keeps the order of the rest; otherwise the list would hold a pointer to a
  // freed object.
  std::vector<Probe*> live;
  int next_number = 1;
  // Places are multiples of 10 from 0 to 120, so boxes coincide often, and neighbours such as 30
  // and 40 touch without overlapping.
  const auto place = [&] { return 10.0 * static_cast<double>(random.Int(0, 12)); };
  const auto pick = [&]() -> Probe* {
    if (live.empty()) return nullptr;
    // Int includes both of its ends, hence the size less one.
    return live[static_cast<size_t>(random.Int(0, static_cast<int>(live.size()) - 1))];
  };
  const auto forget = [&](Probe* gone) { std::erase(live, gone); };
  for (int frame = 0; frame < 3000; ++frame) {
    // A calm stretch now and then, so that kept pairs are relied on for a while.
    const int changes = frame % 50 < 20 ? 0 : static_cast<int>(random.Int(0, 6));
    for (int c = 0; c < changes; ++c) {
      Probe* some = pick();
      switch (random.Int(0, 6)) {
        case 0:
        case 1: {
          const bool other = random.OneIn(2);
          // Both kinds draw from one run of numbers, so a name such as "Probe12" stands for a
          // single object in the whole test. Both branches give a Probe&, so the list can hold
          // either kind.
          Probe& made = other ? screen.CreateNumbered<Other>(next_number, place(), place(), &log)
                              : screen.CreateNumbered<Probe>(next_number, place(), place(), &log);
          ++next_number;
          made.SetPicture(square);
          live.push_back(&made);
          break;
        }
        case 2:
          if (some != nullptr) {
            some->Destroy();
            forget(some);
          }
          break;
        case 3:
          if (some != nullptr) some->MoveTo(place(), place());
          break;
        case 4:
          if (some != nullptr) some->SetPicture(some->picture() == square ? kNoPicture : square);
          break;
        case 5:
          // Steps of 5 along an axis keep positions exact and bring boxes to half overlaps that
          // the grid of 10 never gives. The motion goes on in later frames, calm ones included.
          if (some != nullptr) some->SetMotion(90.0 * static_cast<double>(random.Int(0, 3)), 5);
          break;
        default:
          // During the frame's step phase: removes one and moves another.
          if (some != nullptr) {
            // The victim is chosen now but removed during the frame, whether its own step comes
            // before or after this one. The callback stays in place afterwards, so `done` makes it
            // act once only.
            some->on_step = [&, victim = pick(), done = false](Probe& self) mutable {
              if (done) return;
              done = true;
              // Only if nothing removed it since (it would be gone by now).
              const bool alive = std::find(live.begin(), live.end(), victim) != live.end();
              if (alive && victim != &self) {
                victim->Destroy();
                forget(victim);
              }
              self.MoveTo(place(), place());
            };
          }
          break;
      }
    }
    const Log events = Run();
    Log overlaps;
    for (const std::string& event : events) {
      if (event.find(":overlap:") != std::string::npos) overlaps.push_back(event);
    }
    Log expected;
    // Works out the answer the slow way once the frame is over. That is valid because the overlap
    // handlers only write to the log, so pictures and positions are still those the overlap phase
    // saw.
    const auto try_every_pair = [&](bool others) {
      for (Probe* a : live) {
        if (a->kind() != KindOf<Probe>()) continue;
        for (Probe* b : live) {
          // Skips the object itself and the kind not asked for: with `others` true only Others
          // pass, with false only Probes.
          if (b == a || (b->kind() == KindOf<Other>()) != others) continue;
          if (a->picture() == kNoPicture || b->picture() == kNoPicture) continue;
          if (a->Box().Overlaps(b->Box())) expected.push_back(a->Name() + ":overlap:" + b->Name());
        }
      }
    };
    // Others come first because that watch was set up first. The comparison covers the order and
    // number of calls as well as which pairs they are.
    try_every_pair(true);
    try_every_pair(false);
    ASSERT_EQ(overlaps, expected) << "frame " << frame;
    // Movers that wandered off come back, still, before the next frame.
    for (Probe* probe : live) {
      // Without this the movers would drift away from the grid and leave few overlaps to compare.
      if (probe->x() < 0 || probe->x() > 120 || probe->y() < 0 || probe->y() > 120) {
        probe->MoveTo(place(), place());
        probe->SetMotion(0, 0);
      }
    }
  }
}

TEST_F(RuntimeTest, MotionFollowsDirectionInDegreesExactlyOnAxes) {
  struct Case {
    double direction;
    double dx;
    double dy;
  };
  // Angles turn anticlockwise while y grows downwards, so 90 means up, with dy = -3. -90 equals
  // 270, and 450 equals 90. The results are compared exactly, so a tiny remainder from a sine or
  // cosine on an axis would fail.
  for (const Case& c : {Case{0, 3, 0}, Case{90, 0, -3}, Case{180, -3, 0}, Case{270, 0, 3},
                        Case{-90, 0, 3}, Case{450, 0, -3}}) {
    Probe& probe = AddProbe(100, 100);
    probe.SetMotion(c.direction, 3);
    headless.RunFrames(10);
    EXPECT_EQ(probe.x(), 100 + 10 * c.dx) << c.direction;
    EXPECT_EQ(probe.y(), 100 + 10 * c.dy) << c.direction;
    probe.Destroy();
  }
}

TEST_F(RuntimeTest, WrapsToTheOppositeEdgeAtEachEdge) {
  struct Case {
    double x, y, direction;
    double wrapped_x, wrapped_y;
  };
  // A 10 x 10 picture moving 4 a frame: it is wholly outside once its box has passed the edge.
  for (const Case& c : {Case{954, 100, 0, -8, 100}, Case{-4, 100, 180, 958, 100},
                        Case{100, 594, 270, 100, -8}, Case{100, -4, 90, 100, 598}}) {
    // In the first case x goes 954, 958, 962. At 962 the box is past the right edge at 960, and
    // the object is moved back by 960 + 10 = 970 to -8, so the 2 it had gone too far are kept.
    // Vertically the shift is 600 + 10: 602 becomes -8, and -12 becomes 598.
    Wrapper& w = runtime.screen().Create<Wrapper>(c.x, c.y);
    w.SetPicture(square);
    w.SetMotion(c.direction, 4);
    headless.RunFrames(2);
    EXPECT_EQ(w.x(), c.wrapped_x) << c.direction;
    EXPECT_EQ(w.y(), c.wrapped_y) << c.direction;
    EXPECT_EQ(w.direction(), c.direction);
    EXPECT_EQ(w.speed(), 4);
    w.Destroy();
  }
}

TEST_F(RuntimeTest, LeftScreenNoticeOnlyWhenWhollyOutside) {
  Probe& probe = AddProbe(955, 100);
  probe.SetMotion(0, 2);
  const Log first = Run(2);  // x 957, 959: still partly on screen
  EXPECT_EQ(std::count(first.begin(), first.end(), "Probe:left"), 0);
  const Log second = Run();  // x 961
  EXPECT_EQ(std::count(second.begin(), second.end(), "Probe:left"), 1);
}

TEST_F(RuntimeTest, FractionalAnimationSpeedsAdvanceAndWrap) {
  struct Case {
    double speed;
    int frames;
    int shown;
  };
  // The strip has 4 images: 0.6 x 7 = 4.2 wraps to 0.2 and shows image 0, and 1 x 6 wraps to 2. In
  // 0.05 x 20 and 0.4 x 10 the sum should be a whole number but the speed has no exact binary
  // form, so a rounding error must not leave the animation one image behind.
  for (const Case& c : {Case{0.05, 19, 0}, Case{0.05, 20, 1}, Case{0.2, 5, 1}, Case{0.4, 10, 0},
                        Case{0.6, 7, 0}, Case{1, 4, 0}, Case{1, 6, 2}, Case{0.5, 9, 0}}) {
    Probe& probe = AddProbe();
    probe.SetPicture(strip);
    probe.SetImageSpeed(c.speed);
    headless.RunFrames(c.frames);
    EXPECT_EQ(probe.Frame(), c.shown) << c.speed << " x " << c.frames;
    // The stored index has to wrap as well, not just the image shown.
    EXPECT_GE(probe.image_index, 0);
    EXPECT_LT(probe.image_index, 4);
    probe.Destroy();
  }
}

TEST_F(RuntimeTest, DrawOrderFollowsLayerThenCreation) {
  Probe& top = AddProbe();
  top.layer = 5;
  AddProbe().layer = 0;
  Other& middle = runtime.screen().Create<Other>(0, 0, &log);
  middle.layer = 1;
  // Steps keep to creation order whatever the layer; only the drawing goes by layer, 0, 1, 5, so
  // the probe made first is drawn last.
  EXPECT_EQ(Run(), (Log{"Probe:step", "Probe:step", "Other:step", "Probe:draw", "Other:draw",
                        "Probe:draw"}));
}

TEST_F(RuntimeTest, FamiliesAreFoundByNameAndCountedByKind) {
  Screen& screen = runtime.screen();
  screen.CreateNumbered<Probe>(17, 0, 0, &log);
  screen.CreateNumbered<Probe>(23, 0, 0, &log);
  ASSERT_NE(screen.FindByName("Probe23"), nullptr);
  EXPECT_EQ(screen.FindByName("Probe23")->number(), 23);
  // A name is the kind followed by the number and must match in full: "Probe2" is only the
  // beginning of "Probe23".
  EXPECT_EQ(screen.FindByName("Probe2"), nullptr);
  EXPECT_EQ(screen.CountByKindName("Probe"), 2);
}

TEST_F(RuntimeTest, QuitStopsFurtherFrames) {
  Probe& probe = AddProbe();
  probe.on_step = [&](Probe&) { runtime.Quit(); };
  Run();
  EXPECT_TRUE(Run(5).empty());
}

TEST(RandomTest, IntegersStayInRangeAndCoverIt) {
  Random random(42);
  // One entry more than there are values, so that 1 to 80 index it directly and entry 0 stays
  // unused.
  std::vector<int> seen(81, 0);
  for (int i = 0; i < 80000; ++i) {
    const auto value = random.Int(1, 80);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 80);
    ++seen[static_cast<size_t>(value)];
  }
  // An even spread gives about 80000 / 80 = 1000 of each value, with a standard deviation near 31,
  // so 800 leaves wide room for chance.
  for (int k = 1; k <= 80; ++k) EXPECT_GT(seen[static_cast<size_t>(k)], 800) << k;
}

// Ranges wider than the signed integers hold, down to the full 64 bits, without overflow.
TEST(RandomTest, WideRangesStayInRange) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Range {
    std::int64_t lo, hi;
  };
  Random random(9);
  // The first range holds 2^64 values, a count that itself wraps to 0 in 64 bits, and the second
  // holds one fewer. The last has just three values at the very top, where adding too large an
  // offset would overflow.
  for (const Range& r : {Range{kMin, kMax}, Range{kMin, kMax - 1}, Range{kMin + 1, kMax},
                         Range{-1, kMax}, Range{kMin, 0}, Range{kMax - 2, kMax}}) {
    bool below_zero = false;
    for (int i = 0; i < 2000; ++i) {
      const std::int64_t value = random.Int(r.lo, r.hi);
      ASSERT_GE(value, r.lo);
      ASSERT_LE(value, r.hi);
      below_zero |= value < 0;
    }
    // About half of these ranges lies below zero.
    if (r.lo <= kMin + 1 && r.hi > 0) {
      // Only the first three ranges get here. In -1 to kMax a single value is negative, so 2000
      // draws could not be expected to hit it.
      EXPECT_TRUE(below_zero) << r.lo << ".." << r.hi;
    }
  }
  // A range of one value must give that value, even at either end of the type.
  EXPECT_EQ(random.Int(kMax, kMax), kMax);
  EXPECT_EQ(random.Int(kMin, kMin), kMin);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(7);
  Random b(7);
  Random c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.Next();
    // The two generators are drawn from in turn, so they agree only if each keeps its own state.
    EXPECT_EQ(x, b.Next());
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, RealsStayInHalfOpenRange) {
  Random random(3);
  for (int i = 0; i < 10000; ++i) {
    const double value = random.Real(360);
    ASSERT_GE(value, 0);
    // The upper end is excluded here, unlike in Int, which can return it.
    ASSERT_LT(value, 360);
  }
}

}  // namespace
}  // namespace keno::rt
