/*
 * Passes the banner steps on to the runtime's ad SDK, which measures the width that the centring
 * needs.
 */
#include "game/ads/banner.h"

namespace keno {

void AddBanner(Game& game) {
  game.runtime().ads().AddBanner(game.config().ad_banner_id, kBannerSizeCode, kBannerDefaultX,
                                 kBannerDefaultY);
}

void PlaceBanner(Game& game) {
  rt::Runtime& runtime = game.runtime();
  const double width = runtime.ads().BannerWidth();
  // A display 1280 wide and a banner 320 wide give x 480.
  runtime.ads().MoveBanner((runtime.display_width() - width) / 2, 0);
}

void RemoveBanner(Game& game) {
  game.runtime().ads().RemoveBanner();
}

}  // namespace keno
