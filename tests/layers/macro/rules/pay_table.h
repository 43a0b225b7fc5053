#pragma once

// The header named by a macro: no reading of the line can tell which it is.
#define KENO_BOARD_HEADER "game/game.h"
#include KENO_BOARD_HEADER
