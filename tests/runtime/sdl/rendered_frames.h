#pragma once

// Measuring what the player sees: frames rendered by the game's own canvas into memory, and the
// luminance and contrast of their pixels as the web's accessibility guidelines define them.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/runtime.h"
#include "runtime/sdl/software_output.h"

namespace keno::rt::sdl {

inline constexpr int kFrameWidth = 960;
inline constexpr int kFrameHeight = 600;

using FramePixels = std::vector<std::uint32_t>;  // #RRGGBB, row by row from the top

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double Luminance(std::uint32_t rgb) {
  const auto channel = [](std::uint32_t value) {
    const double c = static_cast<double>(value & 0xFF) / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}
inline double Luminance(Color color) {
  return Luminance((std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b);
}

// The contrast ratio of two luminances, 1 to 21.
inline double Contrast(double a, double b) {
  const double light = a > b ? a : b;
  const double dark = a > b ? b : a;
  return (light + 0.05) / (dark + 0.05);
}

// The contrast a text needs against what is behind it: 4.5:1, and 3:1 for text of 24 px and more.
inline double NeededTextContrast(double size) {
  return size >= 24 ? 3 : 4.5;
}

// How many of a text's pixels, sorted best first, a measure keeps: a stray pixel of a gradient
// behind a glyph's corner does not decide, so the worst twentieth is left out (one at least).
inline size_t MeasuredShare(size_t pixels) {
  return std::max<size_t>(1, static_cast<size_t>(static_cast<double>(pixels) * 0.95));
}

// The draw list with the commands `leave_out` picks left out.
template <typename LeaveOut>
DrawList WithoutCommands(const DrawList& list, LeaveOut leave_out) {
  DrawList copy;
  for (const DrawCommand& command : list.Commands()) {
    if (leave_out(command)) continue;
    switch (command.kind) {
      case DrawCommand::Kind::kPicture:
        copy.Picture(command.picture, command.frame, command.x, command.y, command.color);
        break;
      case DrawCommand::Kind::kRect:
        copy.FillRect({command.x, command.y, command.w, command.h}, command.color);
        break;
      case DrawCommand::Kind::kText:
        copy.Text(command.font, command.color, command.align, command.x, command.y,
                  list.TextOf(command));
        break;
    }
  }
  return copy;
}

// The draw list with one command left out (none when `skip` is past its end).
inline DrawList Without(const DrawList& list, size_t skip) {
  size_t index = 0;
  return WithoutCommands(list, [&](const DrawCommand&) { return index++ == skip; });
}

// The whole surface of an output, as it was last presented.
inline FramePixels PixelsOf(const SoftwareOutput& output) {
  const SDL_Surface& surface = *output.surface;
  FramePixels pixels(static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h));
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      pixels[static_cast<size_t>(y) * static_cast<size_t>(surface.w) + static_cast<size_t>(x)] =
          output.Pixel(x, y);
    }
  }
  return pixels;
}

// Renders draw lists of a runtime's pictures and fonts at the size of its view (the arrangement
// in force), one pixel a logical pixel, as a screenshot does.
class FrameRenderer {
 public:
  explicit FrameRenderer(Runtime& runtime)
      : runtime_(runtime),
        width_(static_cast<int>(runtime.width())),
        height_(static_cast<int>(runtime.height())),
        output_(width_, height_) {
    output_.SetLogicalSize(runtime.width(), runtime.height());
    output_.canvas->set_redraw_everything(true);
  }
  int width() const { return width_; }
  int height() const { return height_; }

  FramePixels Render(const DrawList& list) {
    output_.canvas->Draw(list, runtime_.pictures(), runtime_.fonts(), nullptr);
    SDL_RenderPresent(output_.renderer);
    return PixelsOf(output_);
  }

 private:
  Runtime& runtime_;
  int width_;
  int height_;
  SoftwareOutput output_;
};

}  // namespace keno::rt::sdl
