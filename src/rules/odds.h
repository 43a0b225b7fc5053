#pragma once

#include <array>
#include <compare>
#include <string>
#include <vector>

namespace keno {

// Wide enough for every count the odds need: C(80, 20) × C(78, 3) × 8 × 1000 is about 2^91.
__extension__ typedef unsigned __int128 Wide;

// An exact non-negative fraction, always in lowest terms. Arithmetic that would not fit in 128 bits
// throws std::overflow_error rather than give a wrong answer.
class Fraction {
 public:
  Fraction() = default;
  Fraction(Wide numerator, Wide denominator = 1);  // NOLINT: a whole number is a fraction

  Wide numerator() const { return numerator_; }
  Wide denominator() const { return denominator_; }

  double ToDouble() const;
  // The value in positional notation, rounded half up to `significant` significant digits
  // ("0.0000011220", "1.00000000"); zero is "0".
  std::string Decimal(int significant) const;

  friend Fraction operator+(const Fraction& a, const Fraction& b);
  friend Fraction operator*(const Fraction& a, const Fraction& b);
  friend bool operator==(const Fraction& a, const Fraction& b) = default;
  friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b);

 private:
  Wide numerator_ = 0;
  Wide denominator_ = 1;
};

// The decimal digits of a wide whole number.
std::string ToString(Wide value);

// The number of ways to choose k of n things; 0 when k is outside 0..n.
Wide Choose(int n, int k);

// The chance that `drawn` things taken at random from `population`, of which `special` are
// special, include exactly k special ones.
Fraction Hypergeometric(int population, int special, int drawn, int k);

// The multiplier a win is paid at after 0, 1, 2 or 3 cracked eggs (no crack counts as 1).
inline constexpr std::array<int, 4> kEggPayMultiplier{1, 1, 4, 8};

// What the pay table promises a player of one spot count, exactly.
struct SpotOdds {
  int spots = 0;
  std::vector<Fraction> p_hits;    // the chance of 0..spots hits
  std::array<Fraction, 4> p_eggs;  // the chance of 0..3 cracked eggs
  Fraction p_win;
  Fraction return_plain;      // credits paid per credit bet, before the egg bonus
  Fraction return_with_eggs;  // the same with the egg multiplier
};

// The odds of a spot count 2..10.
SpotOdds OddsFor(int spots);
// The odds of every spot count, 2 to 10.
std::vector<SpotOdds> AllOdds();

// A table for people: one row per spot count with the chance to win and both returns, then the
// chance of every hit count; every value to `significant` significant digits.
std::string OddsTable(const std::vector<SpotOdds>& odds, int significant = 9);

}  // namespace keno
