#pragma once

#include "game/game.h"

namespace keno {

// The banner of the game screen: added on every entry, placed at the top centre 5 s later,
// removed when the player leaves.
inline constexpr int kBannerPlacementFrames = 5 * rt::Runtime::kFramesPerSecond;
inline constexpr int kBannerSizeCode = 1;
// Where the banner is added: the SDK's own default place.
inline constexpr double kBannerDefaultX = -1;
inline constexpr double kBannerDefaultY = -1;

void AddBanner(Game& game);
// Centres the banner at the top of the display, from its measured width.
void PlaceBanner(Game& game);
void RemoveBanner(Game& game);

}  // namespace keno
