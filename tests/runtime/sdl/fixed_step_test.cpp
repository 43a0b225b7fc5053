/*
 * Checks how FixedStep turns elapsed seconds into whole frames to run, carrying the remainder over
 * between calls.
 */
#include "runtime/sdl/fixed_step.h"

#include <gtest/gtest.h>

namespace keno::rt::sdl {
namespace {

int FramesOver(FixedStep& step, double each_seconds, int turns) {
  int frames = 0;
  for (int i = 0; i < turns; ++i) frames += step.Advance(each_seconds);
  return frames;
}

TEST(FixedStep, RunsSixtyFramesASecondAtAnyDisplayRate) {
  for (const double hz : {30.0, 59.94, 60.0, 75.0, 144.0, 240.0, 1000.0}) {
    FixedStep step(60);
    // Ten seconds of turns, rounded: 1440 at 144 Hz, where most turns run no frame.
    const int frames = FramesOver(step, 1 / hz, static_cast<int>(hz * 10 + 0.5));
    EXPECT_NEAR(frames, 600, 1) << hz << " Hz";
  }
}

TEST(FixedStep, ClockTicksOfExactlyOneFrameRunOneFrameEach) {
  FixedStep step(60);
  // Rounding in the carried time must not make a turn run 0 or 2 frames.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(step.Advance(1.0 / 60), 1) << "turn " << i;
}

TEST(FixedStep, ALongStallRunsAFewFramesAndDropsTheRest) {
  FixedStep step(60, 5);
  // Three seconds are 180 frames; 5 run, and the next call shows none were kept.
  EXPECT_EQ(step.Advance(3.0), 5);
  EXPECT_EQ(step.Advance(0), 0);
  EXPECT_EQ(step.Advance(1.0 / 60), 1);
}

TEST(FixedStep, SaysHowLongUntilTheNextFrame) {
  FixedStep step(60);
  EXPECT_EQ(step.Advance(0.004), 0);
  EXPECT_NEAR(step.UntilNext(), 1.0 / 60 - 0.004, 1e-12);
  EXPECT_EQ(step.Advance(-1), 0);  // a clock that stepped back runs nothing
}

}  // namespace
}  // namespace keno::rt::sdl
