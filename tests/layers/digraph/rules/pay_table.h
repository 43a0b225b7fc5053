#pragma once

// The hash spelt as its digraph (kept as written: no formatting).
// clang-format off
%:include "game/game.h"
