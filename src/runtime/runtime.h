#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/ads.h"
#include "runtime/audio.h"
#include "runtime/draw_list.h"
#include "runtime/picture.h"
#include "runtime/random.h"
#include "runtime/screen.h"
#include "runtime/screen_name.h"
#include "runtime/storage.h"
#include "runtime/storage_status.h"

namespace keno::rt {

// Whatever the application keeps beside the engine (the game's state); objects reach it through
// their runtime. It knows its own type, so the way back to it is checked: As<T>() gives nullptr
// for a context of another type, never a wrong object.
class AppContext {
 public:
  virtual ~AppContext() = default;

  template <class T>
  T* As() {
    static_assert(std::is_base_of_v<AppContext, T>);
    return kind_ == &kKind<T> ? static_cast<T*>(this) : nullptr;
  }

 protected:
  // A context of type T: T's constructor passes std::type_identity<T>{}.
  template <class T>
  explicit AppContext(std::type_identity<T>) : kind_(&kKind<T>) {}

 private:
  // One address per type, the tag As<T>() compares.
  template <class T>
  static constexpr char kKind = 0;
  const void* kind_;
};

// The frame loop. One frame runs, in this order: the timers of the objects, taps and the back
// key, the step of each object, motion, overlap handlers, drawing. A screen switch asked for
// during a phase happens at the end of that phase; the frame's later phases run on the new
// screen.
class Runtime {
 public:
  static constexpr int kFramesPerSecond = 60;

  using Layout = std::function<void(Screen&)>;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Screens by name, each built afresh from its layout whenever it is entered.
  void AddScreen(ScreenName name, Layout layout);
  // Opens the first screen before any frame has run.
  void Start(ScreenName screen_name);
  // Switches screens at the end of the current phase (at once outside a frame).
  void GoTo(ScreenName screen_name);
  // Ends the application: no further frame runs.
  void Quit() {
    quit_ = true;
    if (screen_) screen_->interrupted_ = true;
  }
  bool quitting() const { return quit_; }

  void RunFrame();
  // Whether a frame ends by drawing its list. Drawing never changes state, so a simulation that
  // shows no frame may switch it off; the draw list then stays empty.
  void set_drawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }
  // Drawn over the screen's objects at the end of every drawn frame, by a part of the game that
  // is no screen object (the keyboard's focus ring): it changes no object, position or timing.
  using DrawOver = std::function<void(DrawList&)>;
  void set_draw_over(DrawOver draw_over) { draw_over_ = std::move(draw_over); }
  // The number of the frame running now, or of the last one run; 0 before the first.
  std::int64_t frame() const { return frame_; }

  // Input for the next frame.
  void QueueTap(double x, double y);
  void QueueBack() { back_queued_ = true; }
  // Whether the back key was pressed in the frame running now.
  bool back_pressed() const { return back_pressed_; }

  Screen& screen() { return *screen_; }
  const Screen& screen() const { return *screen_; }
  bool has_screen() const { return screen_ != nullptr; }

  PictureSet& pictures() { return pictures_; }
  const PictureSet& pictures() const { return pictures_; }
  std::vector<Font>& fonts() { return fonts_; }
  const DrawList& draw_list() const { return draw_list_; }
  Random& random() { return random_; }
  // The secret seeds of the rounds, apart from the generator above.
  SeedSource& seeds() { return seeds_; }

  AudioSink& audio() { return *audio_; }
  const AudioSink& audio() const { return *audio_; }
  void set_audio(AudioSink* audio) { audio_ = audio ? audio : &silent_; }
  AdSdk& ads() { return *ads_; }
  void set_ads(AdSdk* ads) { ads_ = ads ? ads : &no_ads_; }
  Storage& storage() { return storage_; }
  // Whether the storage's writes are being kept; whoever starts the game follows them into it.
  StorageStatus& storage_status() { return storage_status_; }
  const StorageStatus& storage_status() const { return storage_status_; }
  // The logical screen, in logical pixels: what objects are placed in, what motion leaves and
  // wraps around, what a backend letterboxes into its output. The application sets it from the
  // arrangement in force and may change it between frames (a phone turned).
  double width() const { return width_; }
  double height() const { return height_; }
  void set_view(double width, double height) {
    width_ = width;
    height_ = height;
  }
  // A backend tells the runtime its output's size in pixels whenever it changes (and once before
  // the first picture); the application may answer with another view. Called between frames.
  void set_on_output_size(std::function<void(int width, int height)> handler) {
    on_output_size_ = std::move(handler);
  }
  void OutputResized(int width, int height) {
    if (on_output_size_) on_output_size_(width, height);
  }
  // Seconds since 1970-01-01 UTC by the wall clock, for what the player reads (the time of a
  // round in the recall); the game's timing counts frames and never reads it. A simulation may
  // give a clock of its own.
  std::int64_t WallSeconds() const;
  void set_wall_clock(std::function<std::int64_t()> clock) { wall_clock_ = std::move(clock); }
  // Whether the game is in the foreground: false while the window is minimised or hidden or the
  // page is hidden, as the backend reports it.
  bool foreground() const { return foreground_; }
  void set_foreground(bool foreground) { foreground_ = foreground; }
  // Width of the device's display in pixels.
  double display_width() const { return display_width_; }
  void set_display_width(double width) { display_width_ = width; }

  AppContext* app() const { return app_; }
  void set_app(AppContext* app) { app_ = app; }

 private:
  // Ends a phase: drops destroyed objects and makes a pending screen switch.
  void EndPhase();
  void Enter(ScreenName screen_name);

  struct Tap {
    double x;
    double y;
  };

  std::vector<std::pair<ScreenName, Layout>> layouts_;
  std::unique_ptr<Screen> screen_;
  // The screen to switch to at the end of the phase (set when switch_pending_ is).
  std::optional<ScreenName> pending_screen_;
  bool switch_pending_ = false;
  bool in_frame_ = false;
  bool quit_ = false;
  bool drawing_ = true;
  std::int64_t frame_ = 0;

  std::vector<Tap> queued_taps_;
  std::vector<Tap> frame_taps_;
  bool back_queued_ = false;
  bool back_pressed_ = false;

  PictureSet pictures_;
  std::vector<Font> fonts_;
  DrawList draw_list_;
  DrawOver draw_over_;
  Random random_;
  SeedSource seeds_;
  SilentAudio silent_;
  NoAds no_ads_;
  AudioSink* audio_ = &silent_;
  AdSdk* ads_ = &no_ads_;
  // Before the storage: a write that reports while the storage winds down still finds it.
  StorageStatus storage_status_;
  Storage storage_;
  // Until the application sets its own.
  double width_ = 960;
  double height_ = 600;
  double display_width_ = width_;
  std::function<std::int64_t()> wall_clock_;
  bool foreground_ = true;
  AppContext* app_ = nullptr;
  std::function<void(int, int)> on_output_size_;

  friend class Screen;
};

}  // namespace keno::rt
