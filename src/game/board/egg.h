#pragma once

#include <string_view>

#include "game/game.h"

namespace keno {

// A bonus egg on an unmarked number (`Egg17` lies on 17). It cracks once, in the frame its number
// is drawn, and each crack advances the round's multiplier `egg1` 0 → 1 → 4 → 8.
class Egg : public GameObject {
 public:
  static constexpr std::string_view kKind = "Egg";
  static constexpr double kCrackAnimationSpeed = 0.4;

 protected:
  void OnCreate() override;
  void OnStep() override;
};

// One attempt to lay egg `eggs` (1..3) of the round (PickEggs) on a random number that the rules
// accept; a refused number sets `same` to 1 and changes nothing else.
void PickEggs(rt::Screen& screen, GameState& state);

}  // namespace keno
