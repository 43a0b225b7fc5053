#pragma once

#include <string_view>

#include "game/game.h"

namespace keno {

// The ball of one drawn number (`Bs17` shows 17): it falls straight down the tube until it meets
// the stop bar, and shows the hit look when its number was marked.
class Ball : public GameObject {
 public:
  static constexpr std::string_view kKind = "Bs";
  static constexpr double kLeftColumnX = 200;
  static constexpr double kRightColumnX = 240;
  static constexpr double kFallSpeed = 8;

 protected:
  void OnCreate() override;
  void OnOverlap(rt::Object& other) override;
  // The ball's number, drawn with the font over its picture.
  void OnDraw(rt::DrawList& draw) override;
};

// The stop bar the balls land on; it rises one row after every second landing.
class FalseTop : public GameObject {
 public:
  static constexpr std::string_view kKind = "FalseTop";
  static constexpr double kX = 80;
  static constexpr double kBottomY = 540;

 protected:
  void OnCreate() override;
  void OnStep() override;
};

// One attempt to draw ball `marked` of the round (PickBalls): a random number that the rules
// accept drops its ball into the tube column that `leftside` chooses; a refused one sets `same`.
void PickBalls(rt::Screen& screen, GameState& state);

// Empties the tube for a new draw: no balls, no landings, the bar back at the bottom.
void ClearTube(rt::Screen& screen, GameState& state);

}  // namespace keno
