#include "game/screens/backdrop.h"

#include <string>

namespace keno {

void Backdrop::OnCreate() {
  ShowPicture(picture_name_);
  layer = drawn_at_;
}

void Backdrop::OnDraw(rt::DrawList& draw) {
  const Arrangement& arrangement = game().arrangement();
  if (!arrangement.picture_suffix.empty() &&
      runtime().pictures().Find(std::string(picture_name_) +
                                std::string(arrangement.picture_suffix)) == rt::kNoPicture &&
      drawn_at_ != kLayerBackdrop) {
    return;
  }
  draw.Picture(picture(), Frame(), x(), y());
}

}  // namespace keno
