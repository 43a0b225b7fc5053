#pragma once

// The back-include as a C++20 header unit: the import finds the header on src/ as an include does.
import "game/game.h";
