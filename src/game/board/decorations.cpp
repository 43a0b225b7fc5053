/*
 * Sets the look and motion of the board's ornaments, which read the shared game state but never
 * write it. Calm motion skips only the drawing, so the flyer and the spider keep moving unseen.
 * The badge's mere presence is what ResultOnShow reports.
 */
#include "game/board/decorations.h"

#include "game/catalog.h"

namespace keno {

void Crown::OnCreate() {
  layer = kLayerBadge;
  if (state().theme == 2) {
    ShowPicture("sAlien");
    image_index = 0;
    SetImageSpeed(1);
  } else {
    ShowPicture("sCrown");
    SetImageSpeed(0.2);
  }
}

bool ResultOnShow(const rt::Screen& screen) {
  return screen.Exists<Crown>();
}

void Pterodactyl::OnCreate() {
  ShowPicture("sPterodactyl");
  layer = kLayerFlyer;
  SetImageSpeed(0.5);
  // This roll and the spider's draws take from the same generator as quick pick, so adding or
  // reordering draws changes the numbers picked later.
  if (runtime().random().OneIn(5)) PlaySound(Sound::kBirdRoar);
}

void Pterodactyl::OnLeftScreen() {
  Destroy();
}

void Pterodactyl::OnDraw(rt::DrawList& draw) {
  if (!game().calm()) GameObject::OnDraw(draw);
}

void Spider::OnCreate() {
  ShowPicture("sSpider");
  SetImageSpeed(0.2);
  layer = kLayerCritters;
  rt::Random& random = runtime().random();
  const double direction = random.Real(360);
  SetMotion(direction, kMinSpeed + random.Real(kSpeedRange));
}

void Spider::OnLeftScreen() {
  WrapAround();
}

void Spider::OnDraw(rt::DrawList& draw) {
  if (!game().calm()) GameObject::OnDraw(draw);
}

void BonusFlash::OnCreate() {
  ShowPicture("sBonusFlash");
}

void BonusFlash::OnStep() {
  if (state().ispicking == 1) {
    visible = false;
    return;
  }
  SetImageSpeed(0.2);
  visible = true;
}

void BonusText::OnCreate() {
  ShowPicture("sBonusText");
  SetImageSpeed(0.6);
}

}  // namespace keno
