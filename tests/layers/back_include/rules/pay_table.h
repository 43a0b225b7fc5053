#pragma once

// A rule that reaches up into the objects above it: the check must refuse it.
#include "game/game.h"
