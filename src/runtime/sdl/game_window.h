#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/draw_list.h"
#include "runtime/keys.h"
#include "runtime/overlay.h"
#include "runtime/runtime.h"
#include "runtime/sdl/canvas.h"
#include "runtime/sdl/environment_default.h"
#include "runtime/sdl/fixed_step.h"
#include "runtime/sdl/window_place.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace keno::rt::sdl {

struct WindowOptions {
  std::string title = "Keno";
  int width = 960;
  int height = 600;
  // Where the window opens; centred when not given or off every display.
  std::optional<int> x;
  std::optional<int> y;
  bool fullscreen = false;
  // The size was kept from an earlier run (window.ini), not asked for: it is held to the usable
  // area of the display the window opens on, and to the smallest window (HeldToDisplay).
  bool kept_size = false;
  // The software renderer even where an accelerated one exists.
  bool software = false;
  // Draws into memory with the software renderer and opens no window (screenshots, benchmarks).
  bool offscreen = false;
  // Open runs the game's first frame while the window is made (a launch's first picture comes
  // sooner); off, every frame is the caller's to run (a screenshot's script counts from the first).
  bool first_frame_at_open = true;
  std::filesystem::path icon;  // an SVG, optional; set once the first picture is up
  CanvasSources sources;
};

// Where a turn of the loop spent its busy time, in seconds of the wall clock, for measurements.
struct TurnPhases {
  double events = 0;   // reading the window system's events and handling them
  double frames = 0;   // the logic frames that were due, with the storage's hand-over
  double update = 0;   // bringing the kept picture up to date (with the texts and art it made)
  double present = 0;  // putting it on the output and presenting, with the window system's reply
  double warm_up = 0;  // turning art made aside into a texture
};

// The game in a window: the fixed 60 Hz frame loop of the runtime, driven by the wall clock and
// independent of the display's refresh and of drawing speed; mouse clicks and finger touches
// become taps, Escape, Backspace and the Android back key the back key, the game's other keys go to
// its key handler; closing the window ends
// the game. Draws only when the picture changed and sleeps until the next frame is due.
class GameWindow {
 public:
  GameWindow(Runtime& runtime, WindowOptions options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Creates the window (or the offscreen surface) and the renderer. False with a reason when
  // neither an accelerated nor a software renderer could be made.
  bool Open(std::string& error);

  // One turn of the loop: events, the frames that are due, a drawing when the picture changed,
  // then a sleep until the next frame is due (in a browser the next animation frame instead).
  // False once the game has ended.
  bool Turn();
  // Turns until the game ends.
  void Run();
  // Draws what changed in the runtime's last frame and presents it, unless no pixel changed.
  void DrawNow();
  // Saves what was drawn last as a PNG file.
  bool SavePng(const std::filesystem::path& path, std::string& error);

  void ToggleFullscreen();
  // The window's windowed size and position and whether it fills the screen, to open it again
  // so next time.
  WindowPlace place() const;
  // Called for each press of a key the game listens to (runtime/keys.h); the focus keys again
  // while held.
  void set_on_key(std::function<void(Key)> handler) { on_key_ = std::move(handler); }
  // Called after each presented picture with its count (1 for the first).
  void set_on_present(std::function<void(std::int64_t)> handler) {
    on_present_ = std::move(handler);
  }

  DisplayOverlay& overlay() { return overlay_; }
  Canvas& canvas() { return *canvas_; }
  SDL_Renderer* renderer() { return renderer_; }
  std::int64_t presented() const { return presented_; }
  // What the last turn did, for measurements: the logic frames it ran and the seconds it was
  // busy (events, frames, drawing and presenting, not the sleep).
  int last_frames() const { return last_frames_; }
  double last_busy_seconds() const { return last_busy_; }
  const TurnPhases& last_phases() const { return phases_; }
  // The renderer's name ("opengl", "software", ...).
  std::string renderer_name() const;

 private:
  // Starts SDL's video system.
  bool StartVideo(std::string& error);
  bool OpenOutput(std::string& error);
  // Holds a kept size to the usable area of the display at (x, y), or of the first when the
  // window is centred.
  void HoldToDisplay(int x, int y);
  bool CreateRenderer(std::string& error);
  // Gives the window its icon, in the turn after the first picture: nobody waits for an icon.
  void SetIcon();
  void HandleEvent(const SDL_Event& event);
  void Tap(double window_x, double window_y);
  void TapAtPixels(double px, double py);
  void UpdateOutputSize();
  void RememberWindowed();
  bool PictureChanged() const;

  Runtime& runtime_;
  WindowOptions options_;
  std::optional<EnvironmentDefault> one_rasteriser_;  // while the window lives
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
  DisplayOverlay overlay_;
  FixedStep step_{Runtime::kFramesPerSecond};
  std::uint64_t last_tick_ = 0;
  std::uint64_t resized_at_ = 0;
  bool redraw_ = true;
  bool fullscreen_ = false;
  bool icon_set_ = false;
  WindowPlace windowed_;  // the last size and position outside full screen
  std::int64_t presented_ = 0;
  int last_frames_ = 0;
  double last_busy_ = 0;
  TurnPhases phases_;
  // What the last presented picture showed, to tell whether a new one is needed.
  rt::DrawList drawn_game_;
  rt::DrawList drawn_overlay_;
  std::function<void(Key)> on_key_;
  std::function<void(std::int64_t)> on_present_;
};

// Whether two draw lists draw the same picture.
bool SameDrawing(const DrawList& a, const DrawList& b);

}  // namespace keno::rt::sdl
