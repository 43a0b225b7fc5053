#pragma once

#include <string_view>

#include "rules/game.h"

namespace keno {

// The result badge, on show from a round's settlement until the next Start touch, quick pick or
// erase. With `theme` 2 it wears the alien look.
class Crown : public GameObject {
 public:
  static constexpr std::string_view kKind = "Crown";

 protected:
  void OnCreate() override;
};

// The fly-by launched by some Start touches; its creator sets its flight, it removes itself once
// wholly off the screen.
class Pterodactyl : public GameObject {
 public:
  static constexpr std::string_view kKind = "Pterodactyl";
  static constexpr double kLaunchX = 950;
  static constexpr double kLaunchY = 100;
  static constexpr double kSettlementSpeed = 15;

 protected:
  void OnCreate() override;
  void OnLeftScreen() override;
};

}  // namespace keno
