#pragma once

// The directive itself split by a continued line (kept as written: no formatting).
// clang-format off
#inc\
lude "game/game.h"
