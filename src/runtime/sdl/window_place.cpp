/*
 * Keeps the window's size, position and fullscreen state in one ini section and checks the numbers
 * when reading them back. A bad size discards the whole place, a bad coordinate only the position.
 * Fitting a size to a display is a separate step that touches no storage.
 */
#include "runtime/sdl/window_place.h"

#include <algorithm>
#include <cmath>

namespace keno::rt::sdl {
namespace {

constexpr std::string_view kSection = "window";
constexpr double kLargestSide = 16384;
// Window systems place windows within a 16-bit coordinate space.
constexpr double kFarthest = 32767;

// A whole number within [lowest, highest], or nothing.
std::optional<int> WholeIn(const IniFile& file, std::string_view key, double lowest,
                           double highest) {
  const std::optional<double> value = file.Find(kSection, key);
  // NaN fails the floor comparison and infinities fail the range, so the cast below only sees
  // values an int can hold; 800.5 gives nothing.
  if (!value || *value != std::floor(*value) || *value < lowest || *value > highest) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace

std::optional<WindowPlace> LoadWindowPlace(Storage& storage) {
  const IniFile file = storage.Open(kWindowFileName);
  const std::optional<int> width = WholeIn(file, "width", 1, kLargestSide);
  const std::optional<int> height = WholeIn(file, "height", 1, kLargestSide);
  if (!width || !height) return std::nullopt;
  WindowPlace place{*width, *height, WholeIn(file, "x", -kFarthest, kFarthest),
                    WholeIn(file, "y", -kFarthest, kFarthest),
                    file.ReadNumber(kSection, "fullscreen", 0) == 1};
  // A position is only of use whole.
  if (!place.x || !place.y) place.x = place.y = std::nullopt;
  return place;
}

WindowPlace HeldToDisplay(WindowPlace place, int usable_w, int usable_h) {
  // The minimum is applied last so that it wins: 1280 on a usable width of 300 becomes 300, then
  // 320.
  place.width = std::max(kSmallestWidth, std::min(place.width, usable_w));
  place.height = std::max(kSmallestHeight, std::min(place.height, usable_h));
  return place;
}

void SaveWindowPlace(Storage& storage, const WindowPlace& place) {
  IniFile file = storage.Open(kWindowFileName);
  file.WriteNumber(kSection, "width", place.width);
  file.WriteNumber(kSection, "height", place.height);
  if (place.x && place.y) {
    file.WriteNumber(kSection, "x", *place.x);
    file.WriteNumber(kSection, "y", *place.y);
  }
  file.WriteNumber(kSection, "fullscreen", place.fullscreen ? 1 : 0);
  // Writes wait in the IniFile until Close, which applies them together as one storage write;
  // without it they would be dropped.
  file.Close();
}

}  // namespace keno::rt::sdl
