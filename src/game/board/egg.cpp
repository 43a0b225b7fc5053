#include "game/board/egg.h"

#include "rules/eggs.h"
#include "rules/game_rules.h"

namespace keno {

void Egg::OnCreate() {
  SetPicture(runtime().pictures().Find("sEgg"));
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
  const CellPoint at = CellPosition(p);
  screen.CreateNumbered<Egg>(p, at.x, at.y);
}

}  // namespace keno
