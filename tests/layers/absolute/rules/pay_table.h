#pragma once

// A header by its absolute place.
#include "/src/game/game.h"
