#pragma once

#include <array>

namespace keno {

// One row of the pay table: a spot count's win threshold and credits paid per credit bet.
struct PayRow {
  int spots = 0;
  int threshold = 0;                 // a round wins when hit is above this
  std::array<int, 11> multiplier{};  // by hit count; 0 where the hit count loses
  int jackpot_above = 99;            // the jackpot sound plays when hit is above this

  int first_paying_hits() const { return threshold + 1; }
  bool Wins(int hits) const { return hits > threshold && hits <= spots; }
};

// The row of a spot count 2..10, or nullptr for any other count.
const PayRow* PayTable(double spots);

}  // namespace keno
