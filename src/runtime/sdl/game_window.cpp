#include "runtime/sdl/game_window.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <string_view>

#include "runtime/sdl/environment_default.h"
#include "runtime/sdl/letterbox.h"
#include "runtime/sdl/sdl_libraries.h"
#include "runtime/sdl/software_gl.h"

namespace keno::rt::sdl {
namespace {

// After a resize the art is made afresh for the new scale once the size has held this long.
constexpr double kResizeSettleSeconds = 0.15;
// Without threads, a turn busy for less than this also makes one picture of the art made ahead.
constexpr double kWarmUpBusyBefore = 0.004;

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.align == b.align && a.picture == b.picture && a.frame == b.frame &&
         a.font == b.font && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
         a.color == b.color;
}

bool IsBackKey(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// The game's key for a key of the keyboard, with Shift held or not.
std::optional<Key> GameKey(SDL_Keycode key, bool shift) {
  switch (key) {
    case SDLK_TAB:
      return shift ? Key::kBackTab : Key::kTab;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::kEnter;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_s:
      return Key::kS;
    case SDLK_q:
      return Key::kQ;
    case SDLK_e:
      return Key::kE;
    case SDLK_1:
    case SDLK_KP_1:
      return Key::kOne;
    case SDLK_0:
    case SDLK_KP_0:
      return Key::kZero;
    case SDLK_p:
      return Key::kP;
    case SDLK_c:
      return Key::kC;
    case SDLK_m:
      return Key::kM;
    default:
      return std::nullopt;
  }
}

// Keys that move the focus repeat while held; every other key acts once a press.
bool Repeats(Key key) {
  return key == Key::kTab || key == Key::kBackTab || key == Key::kLeft || key == Key::kRight ||
         key == Key::kUp || key == Key::kDown;
}

// Whether the point lies on one of the displays: a window placed where a display used to be would
// open out of sight.
bool OnSomeDisplay(int x, int y) {
  const SDL_Point point{x, y};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) {
      return true;
    }
  }
  return false;
}

// The display whose bounds hold the point, else the first.
int DisplayAt(int x, int y) {
  const SDL_Point point{x, y};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) {
      return display;
    }
  }
  return 0;
}

double Seconds(std::uint64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool SameDrawing(const DrawList& a, const DrawList& b) {
  const auto left = a.Commands();
  const auto right = b.Commands();
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i) {
    if (!SameCommand(left[i], right[i])) return false;
    if (left[i].kind == DrawCommand::Kind::kText && a.TextOf(left[i]) != b.TextOf(right[i])) {
      return false;
    }
  }
  return true;
}

GameWindow::GameWindow(Runtime& runtime, WindowOptions options)
    : runtime_(runtime), options_(std::move(options)) {}

GameWindow::~GameWindow() {
  canvas_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool GameWindow::Open(std::string& error) {
  // The first frame runs now, and its pictures are rasterised for the size asked for while the
  // window system makes the window: most of a launch is spent waiting for one or the other.
  std::future<Canvas::Prefetched> prefetch;
  // The video system starts before the rasterising thread: while the process has one thread, the
  // C library reads files without locking them, and the window system's start-up reads its
  // keyboard tables a character at a time (a sixth of a launch's processor time with the lock).
  if (!options_.offscreen && !StartVideo(error)) return false;
  // The application chooses its view for the output's shape before anything is drawn.
  runtime_.OutputResized(options_.width, options_.height);
  if (options_.first_frame_at_open && runtime_.has_screen() && runtime_.frame() == 0) {
    runtime_.RunFrame();
    const double scale =
        FitLetterbox(options_.width, options_.height, runtime_.width(), runtime_.height()).scale;
    // Without threads (in a browser) nothing is made aside: the turns make the art a picture each.
    if (Canvas::kWarmsUpAside) {
      prefetch = std::async(std::launch::async, [this, scale] {
        return Canvas::Prefetch(runtime_.draw_list(), runtime_.pictures(), options_.sources, scale);
      });
    }
  }
  const bool opened = OpenOutput(error);
  if (prefetch.valid()) {
    Canvas::Prefetched prefetched = prefetch.get();
    if (opened)
      canvas_->Adopt(std::move(prefetched), runtime_.pictures());
    else
      for (auto& entry : prefetched.surfaces) FreeArt(entry.second);
  }
  return opened;
}

bool GameWindow::StartVideo(std::string& error) {
  // The game reads taps and a few keys, never typed text, so the input method's table of compose
  // sequences goes unused; the window system parses it while the video system starts (thousands
  // of lines, a third of a bare SDL2 program's launch). Pointed at an empty file for that time,
  // unless the player named a table of their own. Keys and their names are unaffected.
  const EnvironmentDefault no_compose_table("XCOMPOSEFILE", "/dev/null");
  // Mesa's OpenGL done by the processor (llvmpipe) hands every flush to a rasterising thread a
  // core and waits for them all; the game's frames are a few small rectangles, for which those
  // hand-offs cost more than the threads save (between rounds, twice the processor time of
  // rasterising on the drawing thread). Read when the driver starts, later, while other threads
  // run, so set now and for the window's life; ignored by graphics drivers; a count the player
  // set is kept.
  one_rasteriser_.emplace("LP_NUM_THREADS", "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  error = SDL_GetError();
  return false;
}

bool GameWindow::OpenOutput(std::string& error) {
  if (options_.offscreen) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                              SDL_PIXELFORMAT_XRGB8888);
    if (surface_ == nullptr) {
      error = SDL_GetError();
      return false;
    }
  } else {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Otherwise SDL opens a hidden OpenGL window to see whether GL beats the window system's own
    // framebuffer, which costs the software renderer a GL driver's start-up time and memory.
    if (options_.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    fullscreen_ = options_.fullscreen;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    // Placed where it stood when its title bar is still on a display.
    if (options_.x && options_.y && OnSomeDisplay(*options_.x + 40, *options_.y + 10)) {
      x = *options_.x;
      y = *options_.y;
    }
    if (options_.kept_size) HoldToDisplay(x, y);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), x, y, options_.width, options_.height, flags);
    if (window_ == nullptr) {
      error = SDL_GetError();
      return false;
    }
    windowed_ = {options_.width, options_.height, std::nullopt, std::nullopt, false};
    RememberWindowed();
  }
  if (!CreateRenderer(error)) return false;
  canvas_ = std::make_unique<Canvas>(renderer_, options_.sources);
  UpdateOutputSize();
  last_tick_ = SDL_GetPerformanceCounter();
  return true;
}

void GameWindow::HoldToDisplay(int x, int y) {
  const bool placed = x != static_cast<int>(SDL_WINDOWPOS_CENTERED);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(placed ? DisplayAt(x + 40, y + 10) : 0, &usable) != 0) return;
  WindowPlace kept;
  kept.width = options_.width;
  kept.height = options_.height;
  const WindowPlace held = HeldToDisplay(kept, usable.w, usable.h);
  options_.width = held.width;
  options_.height = held.height;
}

bool GameWindow::CreateRenderer(std::string& error) {
  if (surface_ != nullptr) {
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    if (!options_.software) {
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    // With an OpenGL done by the processor, even drawing only what changed and copying only that
    // to the window costs several times what SDL's own software renderer spends on the same
    // frames, so the game takes that one instead. A renderer the player asked for by name
    // (SDL_RENDER_DRIVER) is kept whatever it costs.
    if (renderer_ != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
        DrawsWithSoftwareGl(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

std::string GameWindow::renderer_name() const {
  SDL_RendererInfo info{};
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name;
}

void GameWindow::UpdateOutputSize() {
  int width = options_.width;
  int height = options_.height;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  runtime_.OutputResized(width, height);
  canvas_->SetLogicalSize(runtime_.width(), runtime_.height());
  canvas_->SetOutputSize(width, height);
  overlay_.set_scale(canvas_->letterbox().scale);
  runtime_.set_display_width(canvas_->letterbox().w);
  redraw_ = true;
}

void GameWindow::SetIcon() {
  icon_set_ = true;
  if (window_ == nullptr || options_.icon.empty()) return;
  // Rasterised at the size window systems show, not the SVG's own (often far larger).
  constexpr int kIconSize = 64;
  const ImageLibrary* image = Image();
  if (image == nullptr) return;
  SDL_RWops* rw = SDL_RWFromFile(options_.icon.c_str(), "rb");
  if (rw == nullptr) return;
  if (SDL_Surface* icon = image->load_sized_svg(rw, kIconSize, kIconSize)) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  SDL_RWclose(rw);
  // SDL_image is in the process now: the art cache learns which one it is.
  canvas_->cache().NoteRasteriser();
}

void GameWindow::RememberWindowed() {
  if (window_ == nullptr || fullscreen_) return;
  int x = 0;
  int y = 0;
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  SDL_GetWindowPosition(window_, &x, &y);
  windowed_.x = x;
  windowed_.y = y;
}

WindowPlace GameWindow::place() const {
  WindowPlace place = windowed_;
  place.fullscreen = fullscreen_;
  return place;
}

void GameWindow::ToggleFullscreen() {
  if (window_ == nullptr) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Back at the size and place it had before: not every window system restores them itself.
  if (!fullscreen_) {
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    if (windowed_.x && windowed_.y) SDL_SetWindowPosition(window_, *windowed_.x, *windowed_.y);
  }
  UpdateOutputSize();
}

void GameWindow::TapAtPixels(double px, double py) {
  const Letterbox& box = canvas_->letterbox();
  if (overlay_.OfferTap(px - box.x, py - box.y)) return;
  if (const auto point = PixelToLogical(box, px, py, runtime_.width(), runtime_.height())) {
    runtime_.QueueTap(point->x, point->y);
  }
}

void GameWindow::Tap(double window_x, double window_y) {
  int window_w = 0;
  int window_h = 0;
  int pixel_w = 0;
  int pixel_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer_, &pixel_w, &pixel_h);
  TapAtPixels(WindowToPixels(window_x, window_w, pixel_w),
              WindowToPixels(window_y, window_h, pixel_h));
}

void GameWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      runtime_.Quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A touch also arrives as a finger event; its mouse twin would tap twice.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        Tap(event.button.x, event.button.y);
      }
      break;
    case SDL_FINGERDOWN: {
      int pixel_w = 0;
      int pixel_h = 0;
      SDL_GetRendererOutputSize(renderer_, &pixel_w, &pixel_h);
      TapAtPixels(static_cast<double>(event.tfinger.x) * pixel_w,
                  static_cast<double>(event.tfinger.y) * pixel_h);
      break;
    }
    case SDL_KEYDOWN: {
      const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      const std::optional<Key> key = GameKey(event.key.keysym.sym, shift);
      if (key && on_key_ && (event.key.repeat == 0 || Repeats(*key))) on_key_(*key);
      if (event.key.repeat != 0) break;
      if (IsBackKey(event.key.keysym.sym)) runtime_.QueueBack();
      if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        UpdateOutputSize();
        resized_at_ = SDL_GetPerformanceCounter();
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_MOVED) {
        RememberWindowed();
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) redraw_ = true;
      // Minimised or hidden (in the browser, a hidden page) the game is out of the foreground.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        runtime_.set_foreground(false);
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        runtime_.set_foreground(true);
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The textures may be gone with the device: make the art afresh.
      canvas_ = std::make_unique<Canvas>(renderer_, options_.sources);
      UpdateOutputSize();
      break;
    default:
      break;
  }
}

bool GameWindow::PictureChanged() const {
  return redraw_ || !SameDrawing(runtime_.draw_list(), drawn_game_) ||
         !SameDrawing(overlay_.draw(), drawn_overlay_);
}

void GameWindow::DrawNow() {
  const std::uint64_t start = SDL_GetPerformanceCounter();
  if (redraw_) canvas_->Invalidate();
  const bool changed =
      canvas_->Update(runtime_.draw_list(), runtime_.pictures(), runtime_.fonts(), &overlay_);
  drawn_game_ = runtime_.draw_list();
  drawn_overlay_ = overlay_.draw();
  redraw_ = false;
  // The renderer may keep the drawing for the present: done here, it is timed apart from the
  // present's wait for the window system.
  SDL_RenderFlush(renderer_);
  const std::uint64_t updated = SDL_GetPerformanceCounter();
  phases_.update = Seconds(updated - start);
  // A list can change without a pixel changing (a spider moved less than a pixel).
  if (!changed && presented_ > 0) return;
  canvas_->Present();
  phases_.present = Seconds(SDL_GetPerformanceCounter() - updated);
  ++presented_;
  if (on_present_) on_present_(presented_);
}

bool GameWindow::Turn() {
  const std::uint64_t start = SDL_GetPerformanceCounter();
  phases_ = {};
  if (presented_ > 0 && !icon_set_) SetIcon();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  const std::uint64_t now = SDL_GetPerformanceCounter();
  phases_.events = Seconds(now - start);
  // The first frame runs at once, so that the first picture shown is the game's.
  const int due = runtime_.frame() == 0 ? 1 : step_.Advance(Seconds(now - last_tick_));
  last_tick_ = now;
  for (int i = 0; i < due && !runtime_.quitting(); ++i) runtime_.RunFrame();
  if (runtime_.quitting()) return false;
  last_frames_ = due;
  phases_.frames = Seconds(SDL_GetPerformanceCounter() - now);

  if (!canvas_->art_matches_output() && Seconds(now - resized_at_) >= kResizeSettleSeconds) {
    canvas_->RasteriseForOutput();
    redraw_ = true;
  }
  // Without threads a turn makes at most one picture: a screen whose art is not all made is drawn
  // a few turns later, once it is, and no turn holds the page for all of its pictures at once.
  // The overlay's pictures (a full-screen advert) too: made whole while drawing, they would hold
  // the turn.
  const bool art_made = Canvas::kWarmsUpAside ||
                        (canvas_->MakeOnePictureFor(runtime_.draw_list(), runtime_.pictures()) &&
                         canvas_->MakeOnePictureFor(overlay_.draw(), runtime_.pictures()));
  const bool changed = art_made && PictureChanged();
  if (changed) DrawNow();
  const std::uint64_t drawn = SDL_GetPerformanceCounter();
  // There, the art no screen has needed yet is made a picture a turn once the turn has made none
  // and left most of its frame's time.
  if (Canvas::kWarmsUpAside ||
      (art_made && (!changed || Seconds(drawn - start) < kWarmUpBusyBefore))) {
    canvas_->WarmUp(runtime_.pictures());
  }
  const std::uint64_t end = SDL_GetPerformanceCounter();
  phases_.warm_up = Seconds(end - drawn);
  last_busy_ = Seconds(end - start);
#ifndef __EMSCRIPTEN__
  // Sleeps until the next frame is due (or an event comes), whether or not vsync waited. The
  // sleep is rounded up to whole milliseconds: waking a little late only delays a frame, which
  // the fixed step then runs, where waking early would spin through empty turns. In a browser
  // the page calls each turn from its animation frame and a turn must never block.
  const double wait = step_.UntilNext() - Seconds(SDL_GetPerformanceCounter() - now);
  if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
#endif
  return true;
}

void GameWindow::Run() {
  while (Turn()) {
  }
}

namespace {

// A file written through SDL's streams that keeps the cause of its first failure: SDL_image
// leaves a failed write or close unsaid, and SDL's own file streams keep no cause.
struct FileOut {
  int fd = -1;
  int error = 0;  // errno of the first failure
};

Sint64 FileOutSize(SDL_RWops*) {
  return -1;
}

Sint64 FileOutSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  auto* file = static_cast<FileOut*>(stream->hidden.unknown.data1);
  const int from = whence == RW_SEEK_SET ? SEEK_SET : whence == RW_SEEK_CUR ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(file->fd, static_cast<off_t>(offset), from);
  return at < 0 ? SDL_SetError("cannot seek: %s", std::strerror(errno)) : at;
}

size_t FileOutRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

size_t FileOutWrite(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
  auto* file = static_cast<FileOut*>(stream->hidden.unknown.data1);
  const size_t total = size * count;
  size_t done = 0;
  while (done < total && file->error == 0) {
    const ssize_t wrote = ::write(file->fd, static_cast<const char*>(bytes) + done, total - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) file->error = wrote < 0 ? errno : ENOSPC;
    if (wrote > 0) done += static_cast<size_t>(wrote);
  }
  return size == 0 ? 0 : done / size;
}

int FileOutClose(SDL_RWops*) {
  return 0;  // closed by SaveToFile, which reads the cause first
}

// Writes the surface as a PNG file at `path`; false with the cause when any step fails.
bool SaveToFile(const ImageLibrary& image, SDL_Surface* shot, const std::filesystem::path& path,
                std::string& error) {
  FileOut file;
  file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file.fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    error = SDL_GetError();
    ::close(file.fd);
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = FileOutSize;
  stream->seek = FileOutSeek;
  stream->read = FileOutRead;
  stream->write = FileOutWrite;
  stream->close = FileOutClose;
  stream->hidden.unknown.data1 = &file;
  const bool encoded = image.save_png_rw(shot, stream, 0) == 0;
  if (!encoded && file.error == 0) error = SDL_GetError();
  SDL_FreeRW(stream);
  if (::close(file.fd) != 0 && file.error == 0) file.error = errno;
  if (file.error != 0) error = std::strerror(file.error);
  return encoded && file.error == 0;
}

}  // namespace

bool GameWindow::SavePng(const std::filesystem::path& path, std::string& error) {
  // Drawn afresh: after a present the back buffer's content is undefined.
  canvas_->Draw(runtime_.draw_list(), runtime_.pictures(), runtime_.fonts(), &overlay_);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (shot == nullptr) {
    error = SDL_GetError();
    return false;
  }
  const ImageLibrary* image = Image();
  bool ok = false;
  if (image == nullptr) {
    error = "SDL_image cannot be loaded";
  } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels,
                                  shot->pitch) != 0) {
    error = SDL_GetError();
  } else {
    ok = SaveToFile(*image, shot, path, error);
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace keno::rt::sdl
