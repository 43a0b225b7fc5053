#pragma once

// The back-include with angle brackets: the compiler finds it on src/ all the same.
#include <game/game.h>
