#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef KENO_TEST_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sdl/canvas.h"
#include "runtime/sdl/software_output.h"

namespace keno::rt::sdl {

// A canvas in a window of its own drawn by one of SDL's renderers, by name ("opengl": under a
// virtual X server, Mesa's llvmpipe; "software"), read back either from the renderer or from the
// window itself, as the X server shows it. Opening fails (error() says why) where there is no
// display or no such renderer.
class WindowOutput {
 public:
  WindowOutput(int width, int height, bool shown, std::string_view driver)
      : width_(width), height_(height) {
    window_ = SDL_CreateWindow("keno test", 0, 0, width, height,
                               shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
      error_ = SDL_GetError();
      return;
    }
    for (int i = 0; i < SDL_GetNumRenderDrivers() && renderer_ == nullptr; ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == driver) {
        renderer_ = SDL_CreateRenderer(window_, i, 0);
      }
    }
    if (renderer_ == nullptr) {
      error_ = "no " + std::string(driver) + " renderer";
      return;
    }
    canvas = MakeTestCanvas(renderer_, width, height);
  }
  ~WindowOutput() {
    canvas.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }
  WindowOutput(const WindowOutput&) = delete;
  WindowOutput& operator=(const WindowOutput&) = delete;

  const std::string& error() const { return error_; }

  // What the renderer holds (OpenGL: the back buffer), #RRGGBB a pixel, row by row from the top.
  std::vector<std::uint32_t> BackBuffer() const {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width_) * height_);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width_ * 4);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
  }

  // What the window shows on the X server, the same way; empty when it cannot be read.
  std::vector<std::uint32_t> Window() const {
#ifndef KENO_TEST_X11
    return {};
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) {
      return {};
    }
    XImage* image =
        XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(width_),
                  static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<std::uint32_t> pixels;
    if (image->bits_per_pixel == 32) {
      pixels.resize(static_cast<size_t>(width_) * height_);
      for (int y = 0; y < height_; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < width_; ++x)
          pixels[static_cast<size_t>(y) * width_ + x] = row[x] & 0xFFFFFF;
      }
    }
    XDestroyImage(image);
    return pixels;
#endif
  }

  std::unique_ptr<Canvas> canvas;

 private:
  int width_;
  int height_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace keno::rt::sdl
