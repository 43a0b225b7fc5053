/*
 * Money arithmetic on whole cents that stops at a limit instead of overflowing, with the
 * conversions between cents, dollars, credits and text. Sums, differences and products are
 * computed by the compiler's overflow builtins and then pass through Clamped, which holds them
 * within kMostMoney. PlainDollars and DollarText both reshape the text MoneyText gives, so a
 * change there shows in all three.
 */
#include "rules/money.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace keno {
namespace {

// A result of the builtins' overflow checks, kept within the most an amount may hold.
Cents Clamped(bool overflowed, std::int64_t value, bool upwards) {
  // After an overflow `value` has wrapped and means nothing, so only the direction the caller
  // worked out from the signs counts.
  if (overflowed) return upwards ? kMostMoney : -kMostMoney;
  return Cents::Count(value);
}

// Below 2^53, so a double holds it exactly and the cast in WholeCount stays in range.
constexpr double kMostWholeCount = 1e15;

}  // namespace

Cents operator+(Cents a, Cents b) {
  std::int64_t sum = 0;
  const bool overflowed = __builtin_add_overflow(a.cents_, b.cents_, &sum);
  return Clamped(overflowed, sum, b.cents_ > 0);
}

Cents operator-(Cents a, Cents b) {
  std::int64_t difference = 0;
  const bool overflowed = __builtin_sub_overflow(a.cents_, b.cents_, &difference);
  return Clamped(overflowed, difference, b.cents_ < 0);
}

Cents operator*(Cents a, std::int64_t times) {
  std::int64_t product = 0;
  const bool overflowed = __builtin_mul_overflow(a.cents_, times, &product);
  // Equal signs push the product up, unequal ones down; a zero factor cannot overflow, so its sign
  // does not matter.
  return Clamped(overflowed, product, (a.cents_ < 0) == (times < 0));
}

Cents CentsFromDollars(double dollars) {
  if (std::isnan(dollars)) return {};
  const auto most = static_cast<double>(kMostMoney.count());
  // Clamped before the cast, so that no value can overflow the count.
  const double cents = std::clamp(std::round(dollars * 100), -most, most);
  return Cents::Count(static_cast<std::int64_t>(cents));
}

bool WithinMostMoney(double dollars) {
  return std::abs(dollars) <= static_cast<double>(kMostMoney.count()) / 100;
}

double ToDollars(Cents amount) {
  return static_cast<double>(amount.count()) / 100;
}

std::int64_t WholeCredits(Cents amount, Cents per_credit) {
  if (per_credit <= Cents()) return 0;
  const std::int64_t magnitude = amount.count() < 0 ? -amount.count() : amount.count();
  std::int64_t whole = magnitude / per_credit.count();
  // Halves away from zero, without doubling anything that could overflow.
  const std::int64_t rest = magnitude % per_credit.count();
  // 250 cents at 100 a credit: whole 2, rest 50, and 50 >= 100 - 50 makes it 3; -250 gives -3.
  if (rest >= per_credit.count() - rest) ++whole;
  return amount.count() < 0 ? -whole : whole;
}

std::int64_t WholeCount(double count) {
  if (std::isnan(count)) return 0;
  return static_cast<std::int64_t>(
      std::clamp(std::round(count), -kMostWholeCount, kMostWholeCount));
}

std::string MoneyText(Cents amount) {
  const bool negative = amount < Cents();
  const std::int64_t magnitude = negative ? -amount.count() : amount.count();
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
  const std::int64_t cents = magnitude % 100;
  // The extra 0 keeps 105 cents from reading "1.5" instead of "1.05".
  if (cents != 0) text += (cents < 10 ? ".0" : ".") + std::to_string(cents);
  return text;
}

std::string PlainDollars(Cents amount) {
  std::string text = MoneyText(amount);
  // "2.50" becomes "2.5"; the test for a point keeps "500" whole.
  if (text.find('.') != std::string::npos && text.back() == '0') text.pop_back();
  return text;
}

std::string DollarText(Cents amount) {
  if (amount < Cents()) return "-$" + MoneyText(-amount);
  return "$" + MoneyText(amount);
}

void PrintTo(Cents amount, std::ostream* out) {
  *out << DollarText(amount);
}

}  // namespace keno
