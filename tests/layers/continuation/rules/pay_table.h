#pragma once

// The header name on a continued line (kept as written: no formatting).
// clang-format off
#include \
    "game/game.h"
