/*
 * Ties a game to its runtime, through which every game object reaches the state, and draws
 * numbered pictures.
 */
#include "game/game.h"

#include "rules/number_text.h"

namespace keno {

Game::Game(rt::Runtime& runtime, GameConfig config)
    : runtime_(runtime), config_(std::move(config)) {
  runtime_.set_app(this);
}

void GameObject::DrawPictureWithNumber(rt::DrawList& draw, rt::FontId font, rt::Color color) const {
  if (picture() == rt::kNoPicture) return;
  draw.Picture(picture(), Frame(), x(), y());
  const rt::Picture& look = runtime().pictures().Get(picture());
  const auto& fonts = runtime().fonts();
  const double font_size =
      static_cast<size_t>(font) < fonts.size() ? fonts[static_cast<size_t>(font)].size : 16;
  // Subtracting the origin gives the picture's top left corner. A 62 x 47 cell with a size 20 font
  // puts its number at x + 31, y + 13.5.
  draw.Text(font, color, rt::Align::kCenter, x() - look.origin_x + look.width / 2,
            y() - look.origin_y + (look.height - font_size) / 2, NumberText(number()));
}

}  // namespace keno
