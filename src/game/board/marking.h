#pragma once

#include <array>
#include <string_view>

#include "game/game.h"
#include "runtime/screen.h"

namespace keno {

class Wheel;

// Number cell k of the board (`Normal1` .. `Normal80`): marks and unmarks its number and shows
// its state. Created with CreateNumbered(k, x, y).
class Normal : public GameObject {
 public:
  static constexpr std::string_view kKind = "Normal";

  // The look rule: the frame shown follows the cell's state. Run every frame by BoardLook.
  void ShowState();

 protected:
  void OnCreate() override;
  void OnTap() override;
  // The marker rule: an unmarked cell takes away every marker that touches it.
  void OnOverlap(rt::Object& other) override;
  void OnDraw(rt::DrawList& draw) override;

 private:
  CellState& State() const;
};

// Runs the cells' look rule for the whole board in one step. It is created just before Normal1,
// so every cell changes look in exactly the frame and phase its own step would have changed it;
// in a frame where no cell's state changed it costs one comparison of the board.
class BoardLook : public GameObject {
 public:
  static constexpr std::string_view kKind = "BoardLook";

  void Add(Normal& cell);

 protected:
  void OnStep() override;

 private:
  std::array<rt::ObjectId, kNumbers + 1> cells_{};  // checked on every use
  std::array<CellState, kNumbers + 1> shown_{};     // the states shown since the last step
  bool shown_once_ = false;
};

// The pick marker that stands on every marked number; it spins while its number is a hit.
class Wheel : public GameObject {
 public:
  static constexpr std::string_view kKind = "Wheel";

  // Follows the state of the cell it stands on: spinning while it is a hit, else still on frame 0.
  void Follow(CellState cell_state);

 protected:
  void OnCreate() override;
};

// Replaces the marks by as many random numbers (ten when fewer than two were marked), one a frame.
class QuickPick : public GameObject {
 public:
  static constexpr std::string_view kKind = "QuickPick";
  static constexpr int kPickTimer = 0;

  bool Picking() const { return TimerArmed(kPickTimer); }

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnTimer(int index) override;
  void OnStep() override;
};

class Erase : public GameObject {
 public:
  static constexpr std::string_view kKind = "Erase";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

// What BetOne and BetMax share: the same looks and refusals, the first press after a settled round.
class BetButton : public GameObject {
 protected:
  // first_press_bet: the bet the first press after a round sets; the ordinary tap is Raise().
  BetButton(std::string_view picture_name, int first_press_bet)
      : picture_name_(picture_name), first_press_bet_(first_press_bet) {}
  virtual void Raise() = 0;

  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;

 private:
  bool FirstPressPending() const;

  std::string_view picture_name_;
  int first_press_bet_;
};

class BetOne : public BetButton {
 public:
  static constexpr std::string_view kKind = "BetOne";
  BetOne() : BetButton("sBetOne", 1) {}

 protected:
  void Raise() override;
};

class BetMax : public BetButton {
 public:
  static constexpr std::string_view kKind = "BetMax";
  BetMax() : BetButton("sBetMax", 10) {}

 protected:
  void Raise() override;
};

// One attempt to place the quick pick's number for slot `shuffleup`: refused (`same` 1) when the
// number already stands in one of the ten pick slots, else stored, marked and given its marker.
void PickShuffle(Game& game);

// Lays out the 80 cells where the arrangement's board puts them and makes their marker rule run
// every frame.
void CreateBoard(rt::Screen& screen, const Arrangement& arrangement);
// Where the pick marker of number k stands: over its cell.
Point MarkerPlace(const BoardGeometry& board, int k);

// Whether a quick pick is still placing its numbers. Taps on the board, the marking and betting
// buttons and Start wait until it is done, so that the marks and `numberspicked` always agree.
bool QuickPickRunning(const rt::Screen& screen);

}  // namespace keno
