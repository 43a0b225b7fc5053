/*
 * Registers the game as its runtime's app on construction.
 */
#include "rules/game.h"

namespace keno {

Game::Game(rt::Runtime& runtime, GameConfig config)
    : runtime_(runtime), config_(std::move(config)) {
  runtime_.set_app(this);
}

}  // namespace keno
