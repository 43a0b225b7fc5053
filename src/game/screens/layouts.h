#pragma once

#include "game/arrangement.h"
#include "game/game.h"
#include "game/screens/controllers.h"
#include "runtime/runtime.h"

namespace keno {

// Registers the game's pictures and its two screens on the runtime. The start screen opens with
// runtime.Start(kGameStart); its controller then runs the game-start sequence once, seeded by
// `seed` when given and by the clock otherwise. Each screen is laid out in the arrangement in
// force, and the arrangement follows the shape of the output the backend reports.
void InstallGame(rt::Runtime& runtime, Game& game);
void InstallGame(rt::Runtime& runtime, Game& game, std::optional<std::uint64_t> seed);

// The objects of each screen, in the order they are placed, where the arrangement puts them.
void LayOutGameStart(rt::Screen& screen, const Arrangement& arrangement, StartUp& start_up);
void LayOutClassicRoom(rt::Screen& screen, const Arrangement& arrangement);

// Puts `to` in force and moves every object of the open screen to its place there, without
// creating or removing any: timers, motion, animation and the round go on. Nothing happens when
// `to` is already in force.
void Rearrange(Game& game, const Arrangement& to);

}  // namespace keno
