#pragma once

#include <string_view>

#include "game/catalog.h"
#include "game/game.h"

namespace keno {

// A screen's background picture, drawn under everything else; or, at kLayerPanels, the panels
// its texts stand on, drawn over the wandering decorations. Each arrangement has its own
// background and its own panels.
class Backdrop : public GameObject {
 public:
  static constexpr std::string_view kKind = "Backdrop";

  explicit Backdrop(std::string_view picture_name, int drawn_at = kLayerBackdrop)
      : picture_name_(picture_name), drawn_at_(drawn_at) {}

 protected:
  void OnCreate() override;

 private:
  std::string_view picture_name_;
  int drawn_at_;
};

}  // namespace keno
