#include "game/board/ball_tube.h"

#include <array>

#include "game/catalog.h"
#include "rules/ball_draw.h"
#include "rules/fair_draw.h"

namespace keno {
namespace {

struct BarStep {
  int falldown;
  double y;
};

// After every second landing the bar stands one row (40 px) higher; from the 18th on it stays.
constexpr std::array<BarStep, 9> kBarSteps{{{2, 500},
                                            {4, 460},
                                            {6, 420},
                                            {8, 380},
                                            {10, 340},
                                            {12, 300},
                                            {14, 260},
                                            {16, 220},
                                            {18, 180}}};

}  // namespace

void Ball::OnCreate() {
  SetPicture(runtime().pictures().Find("sBall"));
  image_index = state().n[static_cast<size_t>(number())] == cell::kHit ? 1 : 0;
  SetImageSpeed(0);
  layer = kLayerBall;
  SetMotion(270, kFallSpeed);
}

void Ball::OnDraw(rt::DrawList& draw) {
  constexpr rt::Color kNumberColor = rt::Color::Hex(0x102040);
  DrawPictureWithNumber(draw, kFontBall, kNumberColor);
}

void Ball::OnOverlap(rt::Object& /*bar*/) {
  bool& landed = state().hitball[static_cast<size_t>(number())];
  if (landed) return;
  SetSpeed(0);
  landed = true;
  state().falldown += 1;
}

void FalseTop::OnCreate() {
  SetPicture(runtime().pictures().Find("sFalseTop"));
  // One watch serves every bar of the screen.
  if (screen().Count<FalseTop>() == 1) screen().WatchOverlap<Ball, FalseTop>();
}

void FalseTop::OnStep() {
  for (const BarStep& step : kBarSteps) {
    if (state().falldown == step.falldown) {
      MoveTo(kX, step.y);
      return;
    }
  }
}

void PickBalls(rt::Screen& screen, GameState& state) {
  if (!DrawSlotOpen(state)) return;
  const int p = NextRoundNumber(state);
  if (!DrawBall(state, p)) return;
  const double x = state.leftside ? Ball::kLeftColumnX : Ball::kRightColumnX;
  screen.CreateNumbered<Ball>(p, x, 0);
}

void ClearTube(rt::Screen& screen, GameState& state) {
  screen.RemoveAll<Ball>();
  state.hitball.fill(false);
  state.falldown = 0;
  if (FalseTop* bar = screen.First<FalseTop>()) {
    bar->MoveTo(FalseTop::kX, FalseTop::kBottomY);
  }
}

}  // namespace keno
