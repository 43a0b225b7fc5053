#pragma once

// A comment between the hash and the directive.
#/* the board */ include "game/game.h"
