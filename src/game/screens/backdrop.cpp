#include "game/screens/backdrop.h"

namespace keno {

void Backdrop::OnCreate() {
  SetPicture(runtime().pictures().Find(picture_name_));
  layer = drawn_at_;
}

}  // namespace keno
