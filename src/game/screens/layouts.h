#pragma once

#include "game/game.h"
#include "game/screens/controllers.h"
#include "runtime/runtime.h"

namespace keno {

// Registers the game's pictures and its two screens on the runtime. The start screen opens with
// runtime.Start(kGameStart); its controller then runs the game-start sequence once, seeded by
// `seed` when given and by the clock otherwise.
void InstallGame(rt::Runtime& runtime, Game& game);
void InstallGame(rt::Runtime& runtime, Game& game, std::optional<std::uint64_t> seed);

// The objects of each screen, in the order they are placed.
void LayOutGameStart(rt::Screen& screen, StartUp& start_up);
void LayOutClassicRoom(rt::Screen& screen);

}  // namespace keno
