#pragma once

// A game object that draws with SDL itself: only the backend and the programs may.
#include <SDL.h>
