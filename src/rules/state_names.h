#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/game_state.h"

namespace keno {

// A program-wide variable found by its name: a number, or an amount of money, which the edges
// that name variables (the save file, keno-sim's set and print) read and set in dollars.
class StateVariable {
 public:
  StateVariable() = default;
  explicit StateVariable(double* number) : number_(number) {}
  explicit StateVariable(Cents* money) : money_(money) {}

  explicit operator bool() const { return number_ != nullptr || money_ != nullptr; }
  double* number() const { return number_; }
  Cents* money() const { return money_; }

  // The value; money in dollars.
  double Get() const;
  // Sets the value; money from dollars, rounded to the nearest cent and clamped to kMostMoney.
  void Set(double value) const;

 private:
  double* number_ = nullptr;
  Cents* money_ = nullptr;
};

// The program-wide variable or array item called `name` ("credit", "n[5]", "z[20]"), or none
// when there is none: an unknown name, or an index outside the array's 1-based range.
StateVariable FindVariable(GameState& state, std::string_view name);

// Every scalar variable's name, in the order of GameState.
const std::vector<std::string_view>& ScalarNames();

}  // namespace keno
