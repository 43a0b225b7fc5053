#pragma once

#include <optional>
#include <string_view>

#include "runtime/storage.h"

namespace keno::rt::sdl {

// Where the window stood and how big it was when the game last ended, and whether it filled the
// screen: a desktop window opens again as the player left it.
struct WindowPlace {
  int width = 0;  // the size in windowed mode, also while the window fills the screen
  int height = 0;
  std::optional<int> x;  // where the window was, when the window system said
  std::optional<int> y;
  bool fullscreen = false;
};

// The window's own preferences file beside the save file, so that the game's file holds only
// the game and its write points stay the game's.
inline constexpr std::string_view kWindowFileName = "window.ini";

// The place kept in `storage`; nothing when the file is absent or its size is not a window's.
std::optional<WindowPlace> LoadWindowPlace(Storage& storage);
// Keeps `place` in `storage` (a failed write leaves the next start centred, at the default size).
void SaveWindowPlace(Storage& storage, const WindowPlace& place);

}  // namespace keno::rt::sdl
