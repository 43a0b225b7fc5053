#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace keno {

// An amount of play money in whole cents. Every sum the game keeps is exact: a debit and a pay
// leave no residue, so $50.00 is never $49.99999999995 and the top-up follows what the player
// sees. Dollars come in and go out only at the edges (the save file, keno-sim, text), through the
// functions below; there is no conversion from a double.
//
// An amount never lies beyond a trillion dollars either way, a balance no play reaches and far
// inside what a double and the count hold exactly: amounts and sums beyond it stop at it (money
// read from a hand-edited file, a hand-set bet), so that no sum can overflow.
class Cents {
 public:
  static constexpr std::int64_t kMostCount = 100'000'000'000'000;

  constexpr Cents() = default;
  static constexpr Cents Count(std::int64_t cents) {
    return Cents(cents > kMostCount ? kMostCount : cents < -kMostCount ? -kMostCount : cents);
  }

  // No amount comes from a double but through CentsFromDollars, which says how it rounds.
  template <std::floating_point F>
  static Cents Count(F) = delete;

  constexpr std::int64_t count() const { return cents_; }

  friend Cents operator+(Cents a, Cents b);
  friend Cents operator-(Cents a, Cents b);
  friend Cents operator-(Cents a) { return Cents() - a; }
  Cents& operator+=(Cents other) { return *this = *this + other; }
  Cents& operator-=(Cents other) { return *this = *this - other; }
  // A whole number of credits, bets or rounds times an amount.
  friend Cents operator*(Cents a, std::int64_t times);
  template <std::floating_point F>
  friend Cents operator*(Cents a, F times) = delete;
  friend constexpr auto operator<=>(Cents a, Cents b) = default;

 private:
  explicit constexpr Cents(std::int64_t cents) : cents_(cents) {}
  std::int64_t cents_ = 0;
};

// A whole number of dollars.
constexpr Cents Dollars(std::int64_t dollars) {
  return Cents::Count(dollars * 100);
}

// The most money any value may hold, either way.
inline constexpr Cents kMostMoney = Cents::Count(Cents::kMostCount);

// Dollars read from outside, rounded to the nearest cent (halves away from zero) and clamped to
// kMostMoney either way; a value that is not a number reads as none.
Cents CentsFromDollars(double dollars);
// Whether `dollars` lies within kMostMoney, so that reading it clamps nothing.
bool WithinMostMoney(double dollars);
// The amount in dollars, for the edges that speak dollars as numbers (keno-sim's JSON): exact to
// the cent, its shortest text has at most two decimals.
double ToDollars(Cents amount);
// The amount in dollars as the save file and keno-sim's print write it: plain decimals, at most
// two and no trailing zero ("495.47", "500", "-2.5", "1000000000000").
std::string PlainDollars(Cents amount);

// `amount` / `per_credit` as a whole count, halves away from zero; 0 when `per_credit` is none.
std::int64_t WholeCredits(Cents amount, Cents per_credit);

// A count kept as a double (a bet, a pay in credits) as a whole number for money arithmetic:
// rounded to the nearest whole, a value that is not a number as 0, and clamped so that no
// product with an amount can overflow.
std::int64_t WholeCount(double count);

// The game's number-to-text rule for money: whole dollars without decimals ("500"), other amounts
// with two ("539.50"), the sign first ("-2.50"). The caller puts a "$" after the sign.
std::string MoneyText(Cents amount);
// "$500", "-$2.50": the sign before the dollar sign.
std::string DollarText(Cents amount);

// For test output: the amount as DollarText gives it.
void PrintTo(Cents amount, std::ostream* out);

}  // namespace keno
