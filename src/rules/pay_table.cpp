/*
 * Holds the pay rows of 2 to 10 spots and finds one by its spot count.
 */
#include "rules/pay_table.h"

#include <cmath>

namespace keno {
namespace {

// Above any possible hit count, so the jackpot test never succeeds.
constexpr int kNever = 99;

//                                       hits: 0  1  2   3   4   5    6    7     8    9     10
constexpr std::array<PayRow, 9> kRows{{
    {2, 1, {0, 0, 10}, kNever},
    {3, 1, {0, 0, 3, 16}, kNever},
    {4, 1, {0, 0, 1, 5, 74}, kNever},
    {5, 1, {0, 0, 1, 2, 13, 80}, kNever},
    {6, 2, {0, 0, 0, 2, 6, 70, 150}, kNever},
    {7, 2, {0, 0, 0, 1, 3, 14, 270, 1000}, kNever},
    {8, 2, {0, 0, 0, 1, 2, 5, 68, 200, 1000}, 7},
    {9, 3, {0, 0, 0, 0, 1, 6, 50, 125, 500, 1000}, 8},
    {10, 3, {0, 0, 0, 0, 1, 5, 10, 77, 250, 500, 1000}, 8},
}};

}  // namespace

const PayRow* PayTable(double spots) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(spots >= 2 && spots <= 10) || spots != std::floor(spots)) return nullptr;
  return &kRows[static_cast<size_t>(spots) - 2];
}

}  // namespace keno
