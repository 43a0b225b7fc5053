#include "game/board/egg.h"

#include "rules/eggs.h"
#include "rules/fair_draw.h"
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
  const int p = NextRoundNumber(state);
  if (!LayEgg(state, p)) return;
  const CellPoint at = CellPosition(p);
  screen.CreateNumbered<Egg>(p, at.x, at.y);
}

}  // namespace keno
