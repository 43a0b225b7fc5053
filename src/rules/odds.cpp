/*
 * Works out exact odds by counting equally likely outcomes in 128-bit whole numbers and dividing
 * only at the end. OddsFor goes through each hit count of one spot count and, within it, each
 * number of cracked eggs, adds up the ways, and turns the totals into Fractions. AllOdds repeats
 * this for 2 to 10 spots and OddsTable prints the result through Fraction::Decimal. Fractions are
 * reduced when built, and their sums and products cancel common factors first, so that the checked
 * arithmetic throws as late as possible.
 */
#include "rules/odds.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "rules/game_state.h"
#include "rules/pay_table.h"

namespace keno {
namespace {

// The eggs of one laying; p_eggs and kEggPayMultiplier have one entry more, for no crack.
constexpr int kEggCount = 3;

Wide CheckedMultiply(Wide a, Wide b) {
  Wide product = 0;
  if (__builtin_mul_overflow(a, b, &product)) throw std::overflow_error("fraction too wide");
  return product;
}

Wide CheckedAdd(Wide a, Wide b) {
  Wide sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw std::overflow_error("fraction too wide");
  return sum;
}

// Euclid's algorithm. Gcd(0, b) is b, so the fraction 0/5 is reduced to 0/1, the same terms as a
// default Fraction.
Wide Gcd(Wide a, Wide b) {
  while (b != 0) {
    const Wide rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// Rounds the digit string up by one unit in its last place; false when the carry runs off the
// front.
bool RoundUp(std::string& digits) {
  // Works from the last digit: "199" turns to "200" and stops at the 1. "999" turns to "000" and
  // gives false, and the caller must put the leading 1 in front.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return true;
    }
    *it = '0';
  }
  return false;
}

}  // namespace

// Lowest terms are more than tidiness: the defaulted == compares numerator and denominator one by
// one, so 2/4 and 1/2 are equal only because both are stored as 1/2.
Fraction::Fraction(Wide numerator, Wide denominator) {
  if (denominator == 0) throw std::invalid_argument("fraction with denominator 0");
  const Wide divisor = Gcd(numerator, denominator);
  numerator_ = numerator / divisor;
  denominator_ = denominator / divisor;
}

Fraction operator+(const Fraction& a, const Fraction& b) {
  // Uses the least common denominator to keep the terms small. For 1/6 + 1/4, g is 2, the
  // numerator is 1*2 + 1*3 = 5 and the denominator 3*4 = 12.
  const Wide g = Gcd(a.denominator_, b.denominator_);
  const Wide numerator = CheckedAdd(CheckedMultiply(a.numerator_, b.denominator_ / g),
                                    CheckedMultiply(b.numerator_, a.denominator_ / g));
  return Fraction(numerator, CheckedMultiply(a.denominator_ / g, b.denominator_));
}

Fraction operator*(const Fraction& a, const Fraction& b) {
  // Cancels crosswise before multiplying, so that a product is refused only if its reduced terms
  // do not fit. 2/3 * 3/4 has g1 = 2 and g2 = 3, which leaves 1*1 over 1*2.
  const Wide g1 = Gcd(a.numerator_, b.denominator_);
  const Wide g2 = Gcd(b.numerator_, a.denominator_);
  return Fraction(CheckedMultiply(a.numerator_ / g1, b.numerator_ / g2),
                  CheckedMultiply(a.denominator_ / g2, b.denominator_ / g1));
}

// Compares by continued fractions, which never needs a product wider than the terms.
std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
  Wide an = a.numerator_, ad = a.denominator_, bn = b.numerator_, bd = b.denominator_;
  bool flipped = false;
  while (true) {
    // Whole parts decide first. For 3/2 and 4/3 both are 1, so the loop goes on with 2/1 and 3/1
    // flipped; 2 < 3 then means that 3/2 is the greater. The remainders shrink as in Gcd, so the
    // loop ends.
    const Wide aq = an / ad, bq = bn / bd;
    if (aq != bq) return flipped ? bq <=> aq : aq <=> bq;
    const Wide ar = an % ad, br = bn % bd;
    if (ar == 0 || br == 0) {
      // With equal whole parts, a fraction with something left over is greater than one without;
      // if neither has a rest they are equal.
      const auto order = (ar != 0) <=> (br != 0);
      return flipped ? 0 <=> order : order;
    }
    // a = q + ar/ad: comparing ar/ad is comparing ad/ar the other way round.
    an = ad;
    ad = ar;
    bn = bd;
    bd = br;
    flipped = !flipped;
  }
}

std::string ToString(Wide value) {
  std::string digits;
  // The test comes last so that 0 still gives one digit, "0".
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return digits;
}

// Long division into a string of digits without a point, whose place is kept in `point`. For 2/3
// to 3 digits: "0" and point 1, then "06666" with one digit beyond the last wanted, cut to "0666",
// rounded up to "0667" and written "0.667".
std::string Fraction::Decimal(int significant) const {
  if (numerator_ == 0) return "0";
  if (significant < 1) significant = 1;
  std::string digits = ToString(numerator_ / denominator_);
  size_t point = digits.size();
  Wide rest = numerator_ % denominator_;
  const auto next_digit = [&] {
    rest = CheckedMultiply(rest, 10);
    digits.push_back(static_cast<char>('0' + static_cast<int>(rest / denominator_)));
    rest %= denominator_;
  };
  // Leading zeros are not significant. The loop ends because a zero numerator has already
  // returned.
  size_t first = digits.find_first_not_of('0');
  while (first == std::string::npos) {
    next_digit();
    first = digits.find_first_not_of('0');
  }
  const size_t last = first + static_cast<size_t>(significant) - 1;
  while (digits.size() < last + 2) next_digit();
  const bool up = digits[last + 1] >= '5';
  digits.resize(last + 1);
  // 999.6 to 3 digits: "999" turns to "000" and the carry makes it "1000", so the whole part grows
  // by one place and `point` with it.
  if (up && !RoundUp(digits)) {
    digits.insert(digits.begin(), '1');
    ++point;
  }
  // A carry into a new leading digit (0.9999 to 1.000) leaves one significant digit too many.
  const size_t kept = digits.size() - digits.find_first_not_of('0');
  if (kept > static_cast<size_t>(significant) && digits.size() > point) {
    digits.pop_back();
  }
  // When the whole part has more digits than were asked for, zeros fill its places: 12345 to 2
  // digits is "12", then "12000".
  if (digits.size() < point) digits.append(point - digits.size(), '0');
  std::string text = digits.substr(0, point);
  if (digits.size() > point) text += "." + digits.substr(point);
  return text;
}

double Fraction::ToDouble() const {
  // 21 digits are more than the 17 needed to tell doubles apart, and going through text avoids
  // converting two wide terms that a double would each round.
  return std::stod(Decimal(21));
}

Wide Choose(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0;
  // C(n, k) equals C(n, n - k), so the smaller k takes fewer steps: C(80, 78) needs two.
  if (k > n - k) k = n - k;
  Wide ways = 1;
  // Each partial product is itself a binomial coefficient, so every division is exact.
  for (int i = 1; i <= k; ++i) {
    // Multiplies before dividing, or the division would lose a rest. C(5, 2) runs 1*4/1 = 4, then
    // 4*5/2 = 10.
    ways = CheckedMultiply(ways, static_cast<Wide>(n - k + i)) / static_cast<Wide>(i);
  }
  return ways;
}

// Choose gives 0 for an impossible k, so its chance is 0. Drawing more than the population holds
// makes the denominator 0, and Fraction throws.
Fraction Hypergeometric(int population, int special, int drawn, int k) {
  return Fraction(CheckedMultiply(Choose(special, k), Choose(population - special, drawn - k)),
                  Choose(population, drawn));
}

SpotOdds OddsFor(int spots) {
  const PayRow* row = PayTable(spots);
  if (row == nullptr) throw std::invalid_argument("spot count outside 2..10");
  // Each draw of 20 from 80 is equally likely, as is each laying of three eggs on unmarked
  // numbers; these two counts are the denominators below.
  const Wide draws = Choose(kNumbers, kDrawSlots);
  const int unmarked = kNumbers - spots;
  const Wide layings = Choose(unmarked, kEggCount);

  SpotOdds odds;
  odds.spots = spots;
  Wide wins = 0, paid = 0, paid_with_eggs = 0;
  std::array<Wide, kEggCount + 1> egg_ways{};
  for (int hits = 0; hits <= spots; ++hits) {
    // Ways to draw `hits` of the marked numbers and fill the other slots from the unmarked ones.
    // The plain products here rely on the bound given at Wide.
    const Wide ways = Choose(spots, hits) * Choose(unmarked, kDrawSlots - hits);
    odds.p_hits.emplace_back(ways, draws);
    const Wide multiplier = static_cast<Wide>(row->multiplier[static_cast<size_t>(hits)]);
    if (row->Wins(hits)) {
      wins += ways;
      paid += multiplier * ways;
    }
    // Given the hits, 20 - hits of the unmarked numbers are drawn, and the eggs lie on three of
    // them.
    const int unmarked_drawn = kDrawSlots - hits;
    for (int cracked = 0; cracked <= kEggCount; ++cracked) {
      // Puts `cracked` eggs on drawn unmarked numbers and the rest on undrawn ones. With 2 spots
      // and 2 hits, 18 of the 78 unmarked numbers are drawn, so one crack has C(18, 1) * C(60, 2)
      // layings.
      const Wide joint = ways * Choose(unmarked_drawn, cracked) *
                         Choose(unmarked - unmarked_drawn, kEggCount - cracked);
      // Counted for lost rounds too, since p_eggs covers all rounds, not just the wins.
      egg_ways[static_cast<size_t>(cracked)] += joint;
      if (row->Wins(hits)) {
        const auto egg_multiplier =
            static_cast<Wide>(kEggPayMultiplier[static_cast<size_t>(cracked)]);
        paid_with_eggs += multiplier * egg_multiplier * joint;
      }
    }
  }
  // A joint count pairs a draw with a laying, so it is divided by both; wins and paid count draws
  // alone.
  const Wide all_layings = draws * layings;
  for (size_t cracked = 0; cracked < egg_ways.size(); ++cracked) {
    odds.p_eggs[cracked] = Fraction(egg_ways[cracked], all_layings);
  }
  odds.p_win = Fraction(wins, draws);
  odds.return_plain = Fraction(paid, draws);
  odds.return_with_eggs = Fraction(paid_with_eggs, all_layings);
  return odds;
}

std::vector<SpotOdds> AllOdds() {
  std::vector<SpotOdds> all;
  for (int spots = 2; spots <= 10; ++spots) all.push_back(OddsFor(spots));
  return all;
}

std::string OddsTable(const std::vector<SpotOdds>& odds, int significant) {
  // snprintf cuts a longer row at 159 characters rather than write past the buffer.
  char line[160];
  std::string text;
  std::snprintf(line, sizeof line, "%-6s %-18s %-18s %s\n", "spots", "chance to win", "return",
                "return with eggs");
  text += line;
  for (const SpotOdds& spot : odds) {
    std::snprintf(line, sizeof line, "%-6d %-18s %-18s %s\n", spot.spots,
                  spot.p_win.Decimal(significant).c_str(),
                  spot.return_plain.Decimal(significant).c_str(),
                  spot.return_with_eggs.Decimal(significant).c_str());
    text += line;
  }
  for (const SpotOdds& spot : odds) {
    std::snprintf(line, sizeof line, "\n%d spots: chance of each hit count\n", spot.spots);
    text += line;
    for (size_t hits = 0; hits < spot.p_hits.size(); ++hits) {
      std::snprintf(line, sizeof line, "  %2zu hits  %s\n", hits,
                    spot.p_hits[hits].Decimal(significant).c_str());
      text += line;
    }
  }
  return text;
}

}  // namespace keno
