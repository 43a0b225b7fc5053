#pragma once

#include <atomic>

namespace keno::rt {

// Whether what the program writes to its storage is being kept. Saving is off from a failed
// write (or read) until a later write succeeds, and for the whole run once switched off (there is
// nowhere to keep the files). Outcomes may arrive from a thread other than the frame loop's.
class StorageStatus {
 public:
  // Records the outcome of a write or read; true when it turned saving on or off.
  bool Record(bool ok) { return failing_.exchange(!ok) == ok; }
  // There is no place to keep the files in this run: saving stays off.
  void SwitchOff() { switched_off_ = true; }

  bool saving() const { return !switched_off_ && !failing_; }
  bool switched_off() const { return switched_off_; }

 private:
  std::atomic<bool> failing_ = false;
  std::atomic<bool> switched_off_ = false;
};

}  // namespace keno::rt
