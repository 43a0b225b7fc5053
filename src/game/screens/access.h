#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace keno {

// The game as assistive technology is told of it, for a page that shows it beside the canvas
// (a screen reader reads that page, not the pixels): the controls of the screen in force with
// their names and states, the fields as text, and a line for each thing that happens.

// A control: a button, or a toggle with its state.
struct AccessControl {
  std::string name;   // the object's name, which presses it ("Normal23", "BetOne")
  std::string label;  // what it is called now: "23, marked", "BET ONE, bet 3 credits"
  int pressed = -1;   // a toggle's state, 1 on and 0 off; -1 for a plain button
  bool disabled = false;
};
// The controls in the keyboard's order, the board's 80 cells in place of its one stop.
std::vector<AccessControl> AccessControls(const Game& game);

// A field of text: "CREDIT", "500".
struct AccessField {
  std::string label;
  std::string value;
};
// The fields of the screen in force, with the game's own values (not the count after a win).
std::vector<AccessField> AccessFields(const Game& game);
// The start screen's statistics line as it stands, for a player who asks for it (it changes
// every 3 seconds and is not told each time).
std::string StatisticsOnRequest(const Game& game);

// Says what happens, a line at a time, by comparing the game with what it saw last: the screen
// opened, the marks and the bet, the eggs laid and cracked, each ball as it lands, the result,
// the session summary. Lines come in the order things happened, each once.
class Narrator {
 public:
  std::vector<std::string> Take(const Game& game);

 private:
  void TellScreen(const Game& game, std::vector<std::string>& lines);
  void TellEggs(const Game& game, std::vector<std::string>& lines);
  void TellBalls(const Game& game, std::vector<std::string>& lines);
  void TellResult(const Game& game, std::vector<std::string>& lines);
  void TellChoices(const Game& game, std::vector<std::string>& lines);
  void TellOverlay(const Game& game, std::vector<std::string>& lines);

  std::string screen_;        // empty before the first look
  std::vector<int> eggs_;     // numbers of the eggs told as laid
  std::vector<int> cracked_;  // and as cracked
  int balls_ = 0;             // draw slots told
  bool result_ = false;       // the result on show has been told
  bool summary_ = false;      // the session summary on show has been told
  int marked_ = -1;           // the spots and bet told last
  int bet_ = -1;
  std::string overlay_;  // the overlay's view told last, empty while none is open
};

}  // namespace keno
