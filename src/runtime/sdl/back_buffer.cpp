#include "runtime/sdl/back_buffer.h"

#include <SDL.h>

#include <string_view>

#include "runtime/sdl/software_gl.h"

namespace keno::rt::sdl {
namespace {

constexpr int kGlxScreen = 0x800C;

// Whether a space-separated list of extensions names `name` whole.
bool Lists(std::string_view extensions, std::string_view name) {
  for (std::size_t at = extensions.find(name); at != std::string_view::npos;
       at = extensions.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || extensions[at - 1] == ' ') &&
        (end == extensions.size() || extensions[end] == ' ')) {
      return true;
    }
  }
  return false;
}

}  // namespace

// GLX's functions, found through SDL (the game links no GL library of its own).
struct BackBufferCopy::Glx {
  void* (*current_display)() = nullptr;
  unsigned long (*current_drawable)() = nullptr;
  void* (*current_context)() = nullptr;
  const char* (*query_extensions)(void*, int) = nullptr;
  int (*query_context)(void*, void*, int, int*) = nullptr;
  void (*copy_sub_buffer)(void*, unsigned long, int, int, int, int) = nullptr;
  void* display = nullptr;
  unsigned long drawable = 0;

  bool Load() {
    Get(current_display, "glXGetCurrentDisplay");
    Get(current_drawable, "glXGetCurrentDrawable");
    Get(current_context, "glXGetCurrentContext");
    Get(query_extensions, "glXQueryExtensionsString");
    Get(query_context, "glXQueryContext");
    Get(copy_sub_buffer, "glXCopySubBufferMESA");
    return current_display != nullptr && current_drawable != nullptr &&
           current_context != nullptr && query_extensions != nullptr && query_context != nullptr &&
           copy_sub_buffer != nullptr;
  }

  template <class Function>
  static void Get(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  }

  // Whether SDL's current context is GLX's and its screen has the extension.
  bool CanCopy() {
    void* context = SDL_GL_GetCurrentContext();
    if (context == nullptr || current_context() != context) return false;
    display = current_display();
    drawable = current_drawable();
    int screen = 0;
    if (display == nullptr || drawable == 0 ||
        query_context(display, context, kGlxScreen, &screen) != 0) {
      return false;
    }
    const char* extensions = query_extensions(display, screen);
    return extensions != nullptr && Lists(extensions, "GLX_MESA_copy_sub_buffer");
  }
};

std::unique_ptr<BackBufferCopy> BackBufferCopy::For(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL's OpenGL renderer under X uses GLX unless told to use EGL. A graphics driver copies a
  // whole texture for next to nothing, and its swaps wait for the display, which copies do not.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl" ||
      driver == nullptr || std::string_view(driver) != "x11" ||
      SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) == SDL_TRUE ||
      SDL_GL_GetCurrentWindow() != SDL_RenderGetWindow(renderer) ||
      !DrawsWithSoftwareGl(renderer)) {
    return nullptr;
  }
  auto glx = std::make_unique<Glx>();
  if (!glx->Load() || !glx->CanCopy()) return nullptr;
  return std::unique_ptr<BackBufferCopy>(new BackBufferCopy(renderer, std::move(glx)));
}

BackBufferCopy::BackBufferCopy(SDL_Renderer* renderer, std::unique_ptr<Glx> glx)
    : renderer_(renderer),
      window_(SDL_RenderGetWindow(renderer)),
      context_(SDL_GL_GetCurrentContext()),
      glx_(std::move(glx)) {}

BackBufferCopy::~BackBufferCopy() = default;

bool BackBufferCopy::Present(const std::vector<PixelRect>& rects, int height) {
  SDL_RenderFlush(renderer_);
  if (SDL_GL_GetCurrentContext() != context_ && SDL_GL_MakeCurrent(window_, context_) != 0) {
    return false;
  }
  // OpenGL counts rows from the bottom. Each copy flushes what was drawn first.
  for (const PixelRect& rect : rects) {
    glx_->copy_sub_buffer(glx_->display, glx_->drawable, rect.x, height - rect.y - rect.h, rect.w,
                          rect.h);
  }
  return true;
}

}  // namespace keno::rt::sdl
