#pragma once

#include "game/game.h"
#include "runtime/storage.h"

namespace keno {

// Calm motion on or off: the player's choice, kept in savedata.ini as prefs `calm` (1: on) beside
// the sound switch. A file without the key reads as off.
bool LoadCalm(rt::Storage& storage);
// Switches calm motion and saves the choice at once (it stands for later runs too, whatever
// this run was started with).
void SetCalm(Game& game, bool calm);
void ToggleCalm(Game& game);

}  // namespace keno
