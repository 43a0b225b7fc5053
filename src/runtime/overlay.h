#pragma once

#include <functional>

#include "runtime/draw_list.h"

namespace keno::rt {

// Drawing over the game in display pixels, for platform parts that are not screen objects (an
// advertising SDK's banner and interstitial). Display pixels are those of the game's 960 x 600
// area as the device shows it: (0, 0) is its top-left corner and scale() display pixels make
// one logical pixel. Commands keep the draw list's meaning, with positions and rectangle sizes
// in display pixels; pictures and texts are drawn at the display's scale. The owner clears and
// refills the list whenever what it shows changes; the backend draws it after every frame.
class DisplayOverlay {
 public:
  DrawList& draw() { return draw_; }
  const DrawList& draw() const { return draw_; }
  double scale() const { return scale_; }
  void set_scale(double scale) { scale_ = scale > 0 ? scale : 1; }

  // While set, every tap goes here first, at display pixels; a handler that returns true keeps
  // the tap from the game (a full-screen advert takes the touches meant for it).
  using TapHandler = std::function<bool(double x, double y)>;
  void set_tap_handler(TapHandler handler) { tap_handler_ = std::move(handler); }
  bool OfferTap(double x, double y) const { return tap_handler_ && tap_handler_(x, y); }

 private:
  DrawList draw_;
  double scale_ = 1;
  TapHandler tap_handler_;
};

}  // namespace keno::rt
