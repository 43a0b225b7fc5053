#pragma once

// A header by another extension.
#include "game/game.h"
