/*
 * Ties one game's state to the runtime that runs it. The constructor registers the Game with the
 * runtime, which is how GameOf finds it again for every object, and picture names resolve through
 * the arrangement in force.
 */
#include "game/game.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rules/number_text.h"

namespace keno {

Game::Game(rt::Runtime& runtime, GameConfig config)
    : AppContext(std::type_identity<Game>{}), runtime_(runtime), config_(std::move(config)) {
  runtime_.set_app(this);
  runtime_.set_view(arrangement_->width, arrangement_->height);
}

void Game::set_arrangement(const Arrangement& arrangement) {
  // Only the address is kept, so the arrangement must outlive its use here.
  arrangement_ = &arrangement;
  runtime_.set_view(arrangement.width, arrangement.height);
}

rt::PictureId Game::Picture(std::string_view name) const {
  return PictureIn(runtime_.pictures(), *arrangement_, name);
}

rt::PictureId PictureIn(const rt::PictureSet& pictures, const Arrangement& arrangement,
                        std::string_view name) {
  // With the suffix "Portrait", "sBall" finds "sBallPortrait", while "sWheel" has no such version
  // and falls back to its plain name.
  if (!arrangement.picture_suffix.empty()) {
    std::string own(name);
    own += arrangement.picture_suffix;
    if (const rt::PictureId id = pictures.Find(own); id != rt::kNoPicture) return id;
  }
  return pictures.Find(name);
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
  // Subtracting the origin gives the picture's top-left corner; a 20-pixel font on a 47-pixel-high
  // picture then starts 13.5 pixels below it.
  draw.Text(font, color, rt::Align::kCenter, x() - look.origin_x + look.width / 2,
            y() - look.origin_y + (look.height - font_size) / 2, NumberText(number()));
}

}  // namespace keno
