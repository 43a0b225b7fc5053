#pragma once

#include <optional>
#include <string_view>

namespace keno::app {

struct WindowSize {
  int width;
  int height;
};

// "1280x800" as a size; nothing for anything else or a side outside 1..16384.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace keno::app
