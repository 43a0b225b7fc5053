#include "game/board/decorations.h"

#include "game/catalog.h"

namespace keno {

void Crown::OnCreate() {
  layer = kLayerBadge;
  if (state().theme == 2) {
    SetPicture(runtime().pictures().Find("sAlien"));
    image_index = 0;
    SetImageSpeed(1);
  } else {
    SetPicture(runtime().pictures().Find("sCrown"));
    SetImageSpeed(0.2);
  }
}

bool ResultOnShow(const rt::Screen& screen) {
  return screen.Exists<Crown>();
}

void Pterodactyl::OnCreate() {
  SetPicture(runtime().pictures().Find("sPterodactyl"));
  layer = kLayerFlyer;
  SetImageSpeed(0.5);
  if (runtime().random().OneIn(5)) PlaySound(Sound::kBirdRoar);
}

void Pterodactyl::OnLeftScreen() {
  Destroy();
}

void Pterodactyl::OnDraw(rt::DrawList& draw) {
  if (!game().calm()) GameObject::OnDraw(draw);
}

void Spider::OnCreate() {
  SetPicture(runtime().pictures().Find("sSpider"));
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
  SetPicture(runtime().pictures().Find("sBonusFlash"));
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
  SetPicture(runtime().pictures().Find("sBonusText"));
  SetImageSpeed(0.6);
}

}  // namespace keno
