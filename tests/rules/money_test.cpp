/*
 * Checks that money stays in exact whole cents all the way: coming in as dollars in a double,
 * going through sums and products, and leaving as credits, text or a double again. An amount stays
 * within one trillion dollars either way, and both conversion and arithmetic stop at that bound
 * instead of wrapping. Rounding to cents and to credits sends halves away from zero.
 */
#include "rules/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace keno {
namespace {

// 4,500 losing rounds of bet 10 at 1 cent from $500 leave exactly $50.00, which tops nothing up;
// in dollars as doubles they left 49.99999999995526.
TEST(CentsTest, DebitsLeaveNoResidue) {
  Cents credit = Dollars(500);
  for (int round = 0; round < 4500; ++round) credit -= Cents::Count(1) * 10;
  EXPECT_EQ(credit, Dollars(50));
  EXPECT_FALSE(credit < Dollars(50));
  Cents from_fifty_thirty = Cents::Count(5030);
  for (int round = 0; round < 3; ++round) from_fifty_thirty -= Cents::Count(10);
  EXPECT_EQ(from_fifty_thirty, Dollars(50));
}

struct FromDollarsCase {
  const char* name;
  double dollars;
  Cents cents;
};

// GoogleTest finds PrintTo by argument-dependent lookup when it shows a parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const FromDollarsCase& c, std::ostream* os) {
  *os << c.name;
}

class CentsFromDollarsTest : public ::testing::TestWithParam<FromDollarsCase> {};

TEST_P(CentsFromDollarsTest, RoundsToTheNearestCentAndClamps) {
  EXPECT_EQ(CentsFromDollars(GetParam().dollars), GetParam().cents);
}

// 49.999 dollars is 4999.9 cents and becomes 5000, while 0.125 is 12.5 and becomes 13. Infinities
// and doubles too large for a 64-bit count end at the bound, and not-a-number, which has no
// nearest cent, gives zero.
INSTANTIATE_TEST_SUITE_P(
    Edges, CentsFromDollarsTest,
    ::testing::Values(FromDollarsCase{"Residue", 495.4700000000652, Cents::Count(49547)},
                      FromDollarsCase{"ResidueBelow", 49.99999999995526, Dollars(50)},
                      FromDollarsCase{"ThirdDecimalUp", 49.999, Dollars(50)},
                      FromDollarsCase{"ThirdDecimalDown", 0.994, Cents::Count(99)},
                      FromDollarsCase{"HalfAwayFromZero", 0.125, Cents::Count(13)},
                      FromDollarsCase{"NegativeHalfAwayFromZero", -0.125, Cents::Count(-13)},
                      FromDollarsCase{"NegativeZero", -0.0, Cents()},
                      FromDollarsCase{"Subnormal", 5e-324, Cents()},
                      FromDollarsCase{"NotANumber", std::nan(""), Cents()},
                      FromDollarsCase{"Infinity", INFINITY, kMostMoney},
                      FromDollarsCase{"MinusInfinity", -INFINITY, -kMostMoney},
                      FromDollarsCase{"Huge", 1e300, kMostMoney},
                      FromDollarsCase{"BeyondTheCount", 9.3e18, kMostMoney},
                      FromDollarsCase{"JustBelowTheMost", 999999999999.99,
                                      kMostMoney - Cents::Count(1)}),
    [](const auto& test) { return std::string(test.param.name); });

// Sums and products beyond the most an amount holds stop there, whatever the operands.
TEST(CentsTest, ArithmeticStopsAtTheMost) {
  // 100 times this value does not fit in 64 bits, so the product has to be bounded without first
  // being formed there. The last check, 25 × 10, shows that results within range are left alone.
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(kMostMoney + Cents::Count(1), kMostMoney);
  EXPECT_EQ(-kMostMoney - Cents::Count(1), -kMostMoney);
  EXPECT_EQ(kMostMoney - -kMostMoney, kMostMoney);
  EXPECT_EQ(Cents::Count(100) * kHuge, kMostMoney);
  EXPECT_EQ(Cents::Count(-100) * kHuge, -kMostMoney);
  EXPECT_EQ(Cents::Count(100) * -kHuge, -kMostMoney);
  EXPECT_EQ(Cents::Count(kHuge), kMostMoney);
  // The lowest 64-bit value has no positive counterpart, so a clamp that took its absolute value
  // would overflow.
  EXPECT_EQ(Cents::Count(std::numeric_limits<std::int64_t>::min()), -kMostMoney);
  EXPECT_EQ(Cents::Count(25) * 10, Cents::Count(250));
}

TEST(CentsTest, WholeCountsOfDoubles) {
  EXPECT_EQ(WholeCount(10), 10);
  EXPECT_EQ(WholeCount(2.5), 3);
  EXPECT_EQ(WholeCount(std::nan("")), 0);
  EXPECT_EQ(WholeCount(1e308), WholeCount(1e300)) << "clamped, never an overflowing cast";
  EXPECT_EQ(WholeCount(-INFINITY), -WholeCount(INFINITY));
}

struct CreditsCase {
  Cents amount;
  int per_credit;
  std::int64_t credits;
};

// credit / denom2 as a whole count, halves away from zero.
TEST(CentsTest, WholeCreditsRoundHalvesAwayFromZero) {
  // 5350 / 100 = 53.5 gives 54, 5349 stays at 53, and −250 / 100 = −2.5 gives −3. A denomination
  // of zero yields zero credits instead of a division by zero.
  for (const CreditsCase& c :
       {CreditsCase{Dollars(50), 25, 200}, CreditsCase{Cents::Count(99), 25, 4},
        CreditsCase{Cents::Count(5350), 100, 54}, CreditsCase{Cents::Count(5349), 100, 53},
        CreditsCase{Cents::Count(-250), 100, -3}, CreditsCase{Cents::Count(1), 2, 1},
        CreditsCase{kMostMoney, 1, kMostMoney.count()}, CreditsCase{Dollars(7), 0, 0}}) {
    EXPECT_EQ(WholeCredits(c.amount, Cents::Count(c.per_credit)), c.credits)
        << DollarText(c.amount) << " at " << c.per_credit;
  }
}

// The three texts of one amount differ in the dollar sign and in trailing zeros: 53950 cents reads
// 539.50, $539.50 and 539.5. Whole dollars have no decimals in any of them.
struct TextCase {
  Cents amount;
  const char* money;   // MoneyText
  const char* dollar;  // DollarText
  const char* plain;   // PlainDollars
};

TEST(CentsTest, TextShowsTheSignBeforeTheDollarSign) {
  for (const TextCase& c : {
           TextCase{Dollars(500), "500", "$500", "500"},
           TextCase{Cents::Count(53950), "539.50", "$539.50", "539.5"},
           TextCase{Cents::Count(49547), "495.47", "$495.47", "495.47"},
           TextCase{Cents::Count(5), "0.05", "$0.05", "0.05"},
           TextCase{Cents::Count(-250), "-2.50", "-$2.50", "-2.5"},
           TextCase{Cents::Count(-1), "-0.01", "-$0.01", "-0.01"},
           TextCase{Cents(), "0", "$0", "0"},
           TextCase{kMostMoney, "1000000000000", "$1000000000000", "1000000000000"},
           TextCase{-kMostMoney, "-1000000000000", "-$1000000000000", "-1000000000000"},
       }) {
    EXPECT_EQ(MoneyText(c.amount), c.money);
    EXPECT_EQ(DollarText(c.amount), c.dollar);
    EXPECT_EQ(PlainDollars(c.amount), c.plain);
  }
}

// The dollars keno-sim's JSON gives read back to the same cents.
TEST(CentsTest, DollarsAsDoublesAreExactToTheCent) {
  // Near a trillion dollars neighbouring doubles lie about 0.0001 apart, well under half a cent,
  // so rounding finds the same cent again.
  for (const Cents amount : {Cents::Count(90), Cents::Count(49547), Cents::Count(-250),
                             kMostMoney - Cents::Count(1), -kMostMoney + Cents::Count(3)}) {
    EXPECT_EQ(CentsFromDollars(ToDollars(amount)), amount);
  }
  EXPECT_EQ(ToDollars(Cents::Count(90)), 0.9);
}

}  // namespace
}  // namespace keno
