#include "game/board/ball_tube.h"

#include "game/catalog.h"
#include "rules/ball_draw.h"
#include "rules/fair_draw.h"

namespace keno {
void Ball::OnCreate() {
  ShowPicture("sBall");
  image_index = state().n[static_cast<size_t>(number())] == cell::kHit ? 1 : 0;
  SetImageSpeed(0);
  layer = kLayerBall;
  SetMotion(arrangement().tube.direction, arrangement().tube.speed);
}

void Ball::OnDraw(rt::DrawList& draw) {
  constexpr rt::Color kNumberColor = rt::Color::Hex(0x102040);
  DrawPictureWithNumber(draw, arrangement().tube.ball_font, kNumberColor);
}

void Ball::OnOverlap(rt::Object& /*bar*/) {
  bool& landed = state().hitball[static_cast<size_t>(number())];
  // The flag lets each number count as one landing, even if its ball overlaps the bar again.
  if (landed) return;
  SetSpeed(0);
  landed = true;
  state().falldown += 1;
}

void FalseTop::OnCreate() {
  ShowPicture("sFalseTop");
  // One watch serves every bar of the screen.
  if (screen().Count<FalseTop>() == 1) screen().WatchOverlap<Ball, FalseTop>();
}

// After every second landing the bar stands one row further back; once it stands under the last
// row (after the 18th landing of a tube of ten rows) it stays.
void FalseTop::OnStep() {
  const TubeGeometry& tube = arrangement().tube;
  const int falldown = state().falldown;
  if (falldown < 2 || falldown % 2 != 0 || falldown / 2 > tube.rows - 1) return;
  const Point at = tube.BarAt(falldown / 2);
  MoveTo(at.x, at.y);
}

void PickBalls(rt::Screen& screen, GameState& state) {
  if (!DrawSlotOpen(state)) return;
  const int p = NextRoundNumber(state);
  if (!DrawBall(state, p)) return;
  const TubeGeometry& tube = GameOf(screen.runtime()).arrangement().tube;
  const Point at = tube.drops[state.leftside ? 0 : 1];
  screen.CreateNumbered<Ball>(p, at.x, at.y);
}

void ClearTube(rt::Screen& screen, GameState& state) {
  screen.RemoveAll<Ball>();
  state.hitball.fill(false);
  state.falldown = 0;
  if (FalseTop* bar = screen.First<FalseTop>()) {
    const Point at = GameOf(screen.runtime()).arrangement().tube.bar;
    bar->MoveTo(at.x, at.y);
  }
}

}  // namespace keno
