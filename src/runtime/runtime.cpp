/*
 * Runs a game frame by frame over one current screen, which Enter builds from the layout stored
 * under its name. RunFrame takes over the queued taps and back key and passes them to the screen
 * in the course of its phases. EndPhase comes between phases, so destroyed objects are dropped and
 * a requested switch is made while no loop over the objects is running.
 */
#include "runtime/runtime.h"

#include <algorithm>
#include <chrono>

namespace keno::rt {

std::int64_t Runtime::WallSeconds() const {
  if (wall_clock_) return wall_clock_();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Runtime::Runtime() {
  queued_taps_.reserve(16);
  frame_taps_.reserve(16);
}

Runtime::~Runtime() = default;

void Runtime::AddScreen(ScreenName name, Layout layout) {
  for (auto& [existing, existing_layout] : layouts_) {
    if (existing == name) {
      existing_layout = std::move(layout);
      return;
    }
  }
  layouts_.emplace_back(name, std::move(layout));
}

void Runtime::Start(ScreenName screen_name) {
  Enter(screen_name);
}

void Runtime::GoTo(ScreenName screen_name) {
  if (!in_frame_) {
    Enter(screen_name);
    return;
  }
  // Inside a frame the request only waits, since a handler of the current screen may be running
  // and Enter would free that screen under it. A second request before the phase ends replaces the
  // first.
  pending_screen_ = screen_name;
  switch_pending_ = true;
  if (screen_) screen_->interrupted_ = true;
}

void Runtime::Enter(ScreenName screen_name) {
  const auto found = std::find_if(layouts_.begin(), layouts_.end(),
                                  [&](const auto& entry) { return entry.first == screen_name; });
  if (found == layouts_.end()) return;
  // The old screen, its objects and their timers go first; then the new one is laid out.
  screen_.reset();
  screen_ = std::make_unique<Screen>(*this, screen_name);
  screen_->interrupted_ = quit_;
  found->second(*screen_);
}

void Runtime::EndPhase() {
  if (screen_) screen_->Compact();
  if (switch_pending_ && !quit_) {
    // Cleared before Enter, so a GoTo made by the new layout stays pending until the next
    // EndPhase.
    switch_pending_ = false;
    Enter(*pending_screen_);
    if (screen_) screen_->Compact();
  }
}

void Runtime::QueueTap(double x, double y) {
  queued_taps_.push_back({x, y});
}

void Runtime::RunFrame() {
  // The outcomes of save writes made on the writer thread arrive here, on the game's thread.
  storage_.Poll();
  if (quit_ || !screen_) return;
  ++frame_;
  in_frame_ = true;
  // After the swap, a tap queued by a handler during this frame waits for the next one.
  frame_taps_.swap(queued_taps_);
  queued_taps_.clear();
  back_pressed_ = back_queued_;
  back_queued_ = false;
  ads_->Tick();

  screen_->RunTimers(frame_);
  EndPhase();
  screen_->tapped_kinds_.clear();
  for (const Tap& tap : frame_taps_) {
    if (quit_ || switch_pending_) break;
    screen_->DeliverTap(tap.x, tap.y);
  }
  frame_taps_.clear();
  if (back_pressed_ && !quit_ && !switch_pending_) screen_->DeliverBack();
  EndPhase();
  if (!quit_) screen_->RunSteps();
  EndPhase();
  if (!quit_) screen_->RunMotion(width_, height_);
  EndPhase();
  if (!quit_) screen_->RunOverlaps();
  EndPhase();
  draw_list_.Clear();
  if (drawing_) screen_->Draw(draw_list_);
  if (drawing_ && draw_over_ && !quit_) draw_over_(draw_list_);
  in_frame_ = false;
}

}  // namespace keno::rt
