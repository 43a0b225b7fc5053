/*
 * Dresses the screen's ornaments: each picks its picture and animation speed when created, and
 * some react to steps or to leaving the screen. The flyer and the spider draw from the runtime's
 * one random generator, so an added or removed draw shifts what later draws give.
 */
#include "screens/decorations.h"

#include "screens/catalog.h"

namespace keno {

void Crown::OnCreate() {
  layer = kLayerBadge;
  if (state().theme == 2) {
    picture = runtime().pictures().Find("sAlien");
    image_index = 0;
    image_speed = 1;
  } else {
    picture = runtime().pictures().Find("sCrown");
    image_speed = 0.2;
  }
}

void Pterodactyl::OnCreate() {
  picture = runtime().pictures().Find("sPterodactyl");
  layer = kLayerFlyer;
  image_speed = 0.5;
  if (runtime().random().OneIn(5)) PlaySound("BirdRoar");
}

void Pterodactyl::OnLeftScreen() {
  Destroy();
}

void Spider::OnCreate() {
  picture = runtime().pictures().Find("sSpider");
  image_speed = 0.2;
  layer = kLayerCritters;
  rt::Random& random = runtime().random();
  // Drawn in its own statement, so the direction always takes the earlier random number and the
  // speed the later.
  const double direction = random.Real(360);
  SetMotion(direction, kMinSpeed + random.Real(kSpeedRange));
}

void Spider::OnLeftScreen() {
  WrapAround();
}

void BonusFlash::OnCreate() {
  picture = runtime().pictures().Find("sBonusFlash");
}

void BonusFlash::OnStep() {
  if (state().ispicking == 1) {
    visible = false;
    return;
  }
  image_speed = 0.2;
  visible = true;
}

void BonusText::OnCreate() {
  picture = runtime().pictures().Find("sBonusText");
  image_speed = 0.6;
}

}  // namespace keno
