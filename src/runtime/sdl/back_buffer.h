#pragma once

#include <memory>
#include <vector>

#include "runtime/sdl/damage.h"

struct SDL_Renderer;
struct SDL_Window;

namespace keno::rt::sdl {

// Puts rectangles of SDL's OpenGL back buffer on the window without swapping buffers
// (GLX_MESA_copy_sub_buffer, which Mesa has under X), so the back buffer keeps the picture from
// frame to frame, defined: a frame draws into it only what changed and copies only that to the
// window. A swap leaves the back buffer undefined, and keeping the picture anywhere else costs a
// copy of the whole window a frame, which for an OpenGL done by the processor (llvmpipe) is a
// fragment shader run over every pixel.
class BackBufferCopy {
 public:
  // Null unless the renderer is SDL's OpenGL one on GLX with the extension, done by the
  // processor, with its context current (as it is just after SDL_CreateRenderer).
  static std::unique_ptr<BackBufferCopy> For(SDL_Renderer* renderer);
  ~BackBufferCopy();
  BackBufferCopy(const BackBufferCopy&) = delete;
  BackBufferCopy& operator=(const BackBufferCopy&) = delete;

  // Draws what SDL has queued and copies the rectangles (in output pixels, y down) of the
  // back buffer, `height` pixels high, to the window. False when it could not.
  bool Present(const std::vector<PixelRect>& rects, int height);

 private:
  struct Glx;
  BackBufferCopy(SDL_Renderer* renderer, std::unique_ptr<Glx> glx);

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  void* context_;  // SDL's, made current again where another renderer's is
  std::unique_ptr<Glx> glx_;
};

}  // namespace keno::rt::sdl
