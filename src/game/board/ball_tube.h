#pragma once

#include <string_view>

#include "game/game.h"

namespace keno {

// The ball of one drawn number (`Bs17` shows 17): it falls along the tube (straight down in
// landscape) until it meets the stop bar, and shows the hit look when its number was marked.
class Ball : public GameObject {
 public:
  static constexpr std::string_view kKind = "Bs";

 protected:
  void OnCreate() override;
  void OnOverlap(rt::Object& other) override;
  // The ball's number, drawn with the font over its picture.
  void OnDraw(rt::DrawList& draw) override;
};

// The stop bar the balls land on; it moves back one row after every second landing, up to the
// tube's last row.
class FalseTop : public GameObject {
 public:
  static constexpr std::string_view kKind = "FalseTop";

 protected:
  void OnCreate() override;
  void OnStep() override;
};

// One attempt to draw ball `marked` of the round (PickBalls): a random number that the rules
// accept drops its ball into the tube column that `leftside` chooses; a refused one sets `same`.
// The tube's places are those of the arrangement in force.
void PickBalls(rt::Screen& screen, GameState& state);

// Empties the tube for a new draw: no balls, no landings, the bar back at the bottom.
void ClearTube(rt::Screen& screen, GameState& state);

}  // namespace keno
