#pragma once

// Relative to the file itself: the compiler looks beside the includer first.
#include "../game/game.h"
