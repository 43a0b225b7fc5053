// Inline definitions kept apart from their header.
#include "game/game.h"
