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
// The smallest window a kept size opens: a third of the logical screen, where its texts still
// read.
inline constexpr int kSmallestWidth = 320;
inline constexpr int kSmallestHeight = 200;
// A kept size held to the `usable_w` x `usable_h` the display has for windows (without its
// panels and docks), and to the smallest window; on a display smaller than that, the smallest.
WindowPlace HeldToDisplay(WindowPlace place, int usable_w, int usable_h);

// Keeps `place` in `storage` (a failed write leaves the next start centred, at the default size).
void SaveWindowPlace(Storage& storage, const WindowPlace& place);

}  // namespace keno::rt::sdl
