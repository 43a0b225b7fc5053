#include "game/game.h"

#include <cstdio>
#include <cstdlib>

#include "rules/number_text.h"

namespace keno {

Game::Game(rt::Runtime& runtime, GameConfig config)
    : AppContext(std::type_identity<Game>{}), runtime_(runtime), config_(std::move(config)) {
  runtime_.set_app(this);
}

Game& GameOf(rt::Runtime& runtime) {
  Game* game = runtime.app() != nullptr ? runtime.app()->As<Game>() : nullptr;
  if (game == nullptr) {
    std::fputs("keno: an object of the game runs on a runtime without the game\n", stderr);
    std::abort();
  }
  return *game;
}

void GameObject::DrawPictureWithNumber(rt::DrawList& draw, rt::FontId font, rt::Color color) const {
  if (picture() == rt::kNoPicture) return;
  draw.Picture(picture(), Frame(), x(), y());
  const rt::Picture& look = runtime().pictures().Get(picture());
  const auto& fonts = runtime().fonts();
  const double font_size =
      static_cast<size_t>(font) < fonts.size() ? fonts[static_cast<size_t>(font)].size : 16;
  draw.Text(font, color, rt::Align::kCenter, x() - look.origin_x + look.width / 2,
            y() - look.origin_y + (look.height - font_size) / 2, NumberText(number()));
}

}  // namespace keno
