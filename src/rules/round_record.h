#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "rules/money.h"
#include "rules/round_seeds.h"

namespace keno {

inline constexpr int kMostSpots = 10;
inline constexpr int kEggsARound = 3;
// The recall keeps this many rounds, the newest first.
inline constexpr size_t kHistoryLength = 20;

// One settled round as the recall shows it and the save file keeps it.
struct RoundRecord {
  std::int64_t time = 0;  // seconds since 1970-01-01 UTC at the Start touch
  int spots = 0;
  int bet = 0;                          // credits
  int denom = 0;                        // cents a credit
  std::array<int, 20> drawn{};          // the numbers in the order drawn
  std::array<int, kMostSpots> marks{};  // the spots, ascending; 0 past `spots`
  std::array<int, kEggsARound> eggs{};  // the numbers the eggs lay on, in laying order
  std::array<bool, kEggsARound> cracked{};
  int hits = 0;
  std::int64_t paid = 0;  // credits won
  Cents won;              // paid x the money of a credit
  Cents credit_before;    // after any top-up, before the bet was taken
  Cents credit_after;
  // The seeds that fixed its numbers, revealed once it is settled; none in the records of
  // versions that kept no seeds, which cannot be verified.
  std::optional<RoundSeeds> seeds;

  // Whether number k is one of the spots.
  bool Marked(int k) const;
  friend bool operator==(const RoundRecord&, const RoundRecord&) = default;
};

// One field of a record as the save file holds it: `count` numbers, under `name` alone for one
// and `name1` .. `nameN` for several. A new field is one more row of the table.
struct RecordField {
  std::string_view name;
  size_t count;
  double (*read)(const RoundRecord&, size_t index);
  void (*write)(RoundRecord&, size_t index, double value);
};
std::span<const RecordField> RecordFields();

// The record a file's numbers make, or none when one is missing or any does not fit a round the
// game could have played: spots, bet or denomination outside their values, a number outside
// 1..80 or given twice, hits that do not match the draw, an egg on a spot or cracked undrawn,
// money that does not add up. `number(field, index)` gives each field's number or none.
using FieldNumber = std::function<std::optional<double>(const RecordField&, size_t index)>;
std::optional<RoundRecord> ReadRecord(const FieldNumber& number);
// The same check on a record already made.
bool PlausibleRecord(const RoundRecord& record);

}  // namespace keno
