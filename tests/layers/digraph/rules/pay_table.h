#pragma once

// The hash spelt as its digraph.
% : include "game/game.h"
