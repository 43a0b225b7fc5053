/*
 * Gives a background object the picture and layer set at construction.
 */
#include "game/screens/backdrop.h"

namespace keno {

void Backdrop::OnCreate() {
  ShowPicture(picture_name_);
  layer = drawn_at_;
}

}  // namespace keno
