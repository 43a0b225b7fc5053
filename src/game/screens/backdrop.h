#pragma once

#include <string_view>

#include "game/catalog.h"
#include "game/game.h"

namespace keno {

// A screen's background picture, drawn under everything else.
class Backdrop : public GameObject {
 public:
  static constexpr std::string_view kKind = "Backdrop";

  explicit Backdrop(std::string_view picture_name) : picture_name_(picture_name) {}

 protected:
  void OnCreate() override;

 private:
  std::string_view picture_name_;
};

}  // namespace keno
