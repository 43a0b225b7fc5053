#pragma once

#include "game/game.h"

namespace keno::web {

// The game the page's accessibility layer (access_layer.js) reads and drives; set once the game
// runs.
void ServeAccessLayer(Game& game);

}  // namespace keno::web
