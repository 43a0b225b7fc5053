/*
 * Puts the egg rules on screen: an egg object appears only for a number LayEgg accepts, and
 * animates once CrackEgg reports a crack.
 */
#include "game/board/egg.h"

#include "rules/eggs.h"
#include "rules/fair_draw.h"
#include "rules/game_rules.h"

namespace keno {

void Egg::OnCreate() {
  ShowPicture("sEgg");
  image_index = 0;
  // Speed 0 holds frame 0 until OnStep starts the crack.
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
  const Point at = GameOf(screen.runtime()).arrangement().board.Cell(p);
  screen.CreateNumbered<Egg>(p, at.x, at.y);
}

}  // namespace keno
