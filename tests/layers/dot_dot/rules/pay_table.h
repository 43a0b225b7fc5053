#pragma once

// Down into the rules and back up into the game: the path still names the game.
#include "rules/../game/game.h"
