#pragma once

// A comment between the hash and the directive (kept as written: no formatting).
// clang-format off
#/* the board */include "game/game.h"
