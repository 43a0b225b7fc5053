#pragma once

// The directive itself split by a continued line.
#inc\
lude "game/game.h"
