#pragma once

namespace keno::rt::sdl {

// Turns the wall clock into whole logic frames of a fixed rate, however fast or slow the display
// is: time accumulates, and each frame's worth runs one frame. After a long stall (a dragged
// window, a debugger) at most `max_catch_up` frames run at once and the rest of the backlog is
// dropped, so the game slows down instead of racing to catch up.
class FixedStep {
 public:
  explicit FixedStep(int frames_per_second, int max_catch_up = 5)
      : frame_seconds_(1.0 / frames_per_second), max_catch_up_(max_catch_up) {}

  // Adds `elapsed_seconds` of wall time; returns how many frames are due now.
  int Advance(double elapsed_seconds);
  // Seconds until the next frame is due.
  double UntilNext() const { return frame_seconds_ - accumulated_; }
  double frame_seconds() const { return frame_seconds_; }

 private:
  double frame_seconds_;
  int max_catch_up_;
  double accumulated_ = 0;
};

}  // namespace keno::rt::sdl
