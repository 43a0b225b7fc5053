#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/geometry.h"
#include "runtime/picture.h"

namespace keno::rt::sdl {

// What a rendered text depends on: the same font, colour and characters give the same pixels.
struct TextKey {
  FontId font = 0;
  std::uint32_t rgba = 0;
  std::string text;

  friend bool operator==(const TextKey&, const TextKey&) = default;
};

inline std::uint32_t PackColor(Color color) {
  return static_cast<std::uint32_t>(color.r) << 24 | static_cast<std::uint32_t>(color.g) << 16 |
         static_cast<std::uint32_t>(color.b) << 8 | color.a;
}

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const {
    const std::size_t h = std::hash<std::string>{}(key.text);
    // The multiplier is a 64-bit golden-ratio constant; on 32-bit targets its low half serves.
    const auto spread = static_cast<std::size_t>(std::uint64_t{key.rgba} * 0x9E3779B97F4A7C15ull);
    return h ^ spread ^ static_cast<std::size_t>(key.font);
  }
};

}  // namespace keno::rt::sdl
