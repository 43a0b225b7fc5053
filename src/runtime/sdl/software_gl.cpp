/*
 * Asks the current OpenGL context for its renderer name and looks in it for the names of known
 * software rasterisers; whatever cannot be found out counts as hardware.
 */
#include "runtime/sdl/software_gl.h"

#include <SDL.h>

#include <string_view>

namespace keno::rt::sdl {

bool DrawsWithSoftwareGl(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
  (void)renderer;
  return false;
#else
  SDL_RendererInfo info{};
  // Six letters are compared, so "opengles2" passes as well as "opengl", while another backend
  // stops here before any GL call.
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name).substr(0, 6) != "opengl") {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get_string(kGlRenderer);
  if (name == nullptr) return false;
  const std::string_view text(reinterpret_cast<const char*>(name));
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
    if (text.find(software) != std::string_view::npos) return true;
  }
  return false;
#endif
}

}  // namespace keno::rt::sdl
