#include "runtime/sdl/fixed_step.h"

namespace keno::rt::sdl {

int FixedStep::Advance(double elapsed_seconds) {
  if (elapsed_seconds > 0) accumulated_ += elapsed_seconds;
  int due = 0;
  // A small tolerance keeps a clock that ticks exactly one frame apart from missing a frame to
  // rounding.
  while (accumulated_ + 1e-9 >= frame_seconds_ && due < max_catch_up_) {
    accumulated_ -= frame_seconds_;
    ++due;
  }
  if (due == max_catch_up_ && accumulated_ >= frame_seconds_) accumulated_ = 0;
  if (accumulated_ < 0) accumulated_ = 0;
  return due;
}

}  // namespace keno::rt::sdl
