#pragma once

// The header name on a continued line.
#include "game/game.h"
