#include "game/board/egg.h"

#include "rules/eggs.h"
#include "rules/game_rules.h"

namespace keno {

void Egg::OnCreate() {
  ShowPicture("sEgg");
  image_index = 0;
  SetImageSpeed(0);
}

void Egg::OnStep() {
  if (!CrackEgg(state(), number())) return;
  PlaySound(Sound::kEggCrack);
  SetImageSpeed(kCrackAnimationSpeed);
}

void PickEggs(rt::Screen& screen, GameState& state) {
  const auto p = static_cast<int>(screen.runtime().random().Int(1, kNumbers));
  if (!LayEgg(state, p)) return;
  const Point at = GameOf(screen.runtime()).arrangement().board.Cell(p);
  screen.CreateNumbered<Egg>(p, at.x, at.y);
}

}  // namespace keno
