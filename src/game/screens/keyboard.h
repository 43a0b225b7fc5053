#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "runtime/draw_list.h"
#include "runtime/keys.h"

namespace keno {

// Play by keyboard. A focus ring stands on one control of the screen in force; Tab and Shift+Tab
// step through the screen's stops, the arrows step too, and on the board they move cell by cell
// (Left and Right along the numbers, wrapping from one row into the next; Up and Down a row,
// wrapping within the column). Enter or Space presses what the ring stands on. The shortcuts
// press a control wherever the ring is: S Start, Q Quick Pick, E Erase, 1 Bet One, 0 Bet Max,
// P the speed; C switches calm motion and M the sound.
//
// A press is a tap on the centre of the control's collision box, queued for the next frame: it
// goes the same way as a touch there and is refused where a touch is. The ring itself is drawn
// over the frame and is no screen object: it changes no position, timing or overlap, and the
// game's state never sees it.
void PressKey(Game& game, rt::Key key);

// The stops of the screen in force, in Tab order, by object name; the board's 80 cells stand in
// one stop, listed here cell by cell ("Normal1" .. "Normal80") for whoever shows them all.
std::vector<std::string> FocusOrder(const Game& game);
// The object the ring stands on now ("StartRoll", "Normal23"); the first stop when none was
// chosen or the chosen one is gone; empty when the screen has no stop.
std::string Focused(const Game& game);
// Moves the ring to a stop of the screen in force (the page's own focus moved there); false,
// with nothing changed, for a name that is no stop now.
bool FocusOn(Game& game, std::string_view name);
// Taps the centre of the named object, as a touch would; false when there is none.
bool PressObject(Game& game, std::string_view name);

// The ring, drawn just outside the focused object's picture while the keyboard is in use.
void DrawFocusRing(const Game& game, rt::DrawList& draw);

}  // namespace keno
