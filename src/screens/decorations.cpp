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

}  // namespace keno
