#pragma once

struct SDL_Renderer;

namespace keno::rt::sdl {

// Whether the renderer's OpenGL is done by the processor (Mesa's llvmpipe and its kin, as on a
// machine or a virtual display without a graphics driver), where every pixel it draws costs the
// processor a fragment shader's work.
bool DrawsWithSoftwareGl(SDL_Renderer* renderer);

}  // namespace keno::rt::sdl
