/*
 * Splits the text at its first x or X and reads each half as a whole number; a size comes back
 * when both halves pass.
 */
#include "app/window_size.h"

#include <charconv>

namespace keno::app {
namespace {

constexpr int kLargestSide = 16384;

std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses leftover characters, so "800x600x2" fails on its second half, "600x2".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > kLargestSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  const size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, cross));
  const auto height = ParseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

}  // namespace keno::app
