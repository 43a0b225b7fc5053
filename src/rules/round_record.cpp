/*
 * Moves a RoundRecord to and from named numbers and decides whether its contents fit a round of
 * this game. The table kFields gives each field's name, how many numbers it has and how to read
 * and write them; ReadRecord walks it and asks its callback for each number. A number is first
 * checked by itself as it arrives, then PlausibleRecord checks that the fields agree with one
 * another.
 */
#include "rules/round_record.h"

#include <algorithm>
#include <cmath>

#include "rules/game_rules.h"

namespace keno {
namespace {

using R = RoundRecord;

template <class T>
double Number(T value) {
  return static_cast<double>(value);
}

// Every number a field may hold is whole; money is written in dollars.
constexpr std::array kFields{
    RecordField{"time", 1, [](const R& r, size_t) { return Number(r.time); },
                [](R& r, size_t, double v) { r.time = static_cast<std::int64_t>(v); }},
    RecordField{"spots", 1, [](const R& r, size_t) { return Number(r.spots); },
                [](R& r, size_t, double v) { r.spots = static_cast<int>(v); }},
    RecordField{"bet", 1, [](const R& r, size_t) { return Number(r.bet); },
                [](R& r, size_t, double v) { r.bet = static_cast<int>(v); }},
    RecordField{"denom", 1, [](const R& r, size_t) { return Number(r.denom); },
                [](R& r, size_t, double v) { r.denom = static_cast<int>(v); }},
    RecordField{"drawn", 20, [](const R& r, size_t i) { return Number(r.drawn[i]); },
                [](R& r, size_t i, double v) { r.drawn[i] = static_cast<int>(v); }},
    RecordField{"mark", kMostSpots, [](const R& r, size_t i) { return Number(r.marks[i]); },
                [](R& r, size_t i, double v) { r.marks[i] = static_cast<int>(v); }},
    RecordField{"egg", kEggsARound, [](const R& r, size_t i) { return Number(r.eggs[i]); },
                [](R& r, size_t i, double v) { r.eggs[i] = static_cast<int>(v); }},
    RecordField{"cracked", kEggsARound,
                [](const R& r, size_t i) { return r.cracked[i] ? 1.0 : 0.0; },
                [](R& r, size_t i, double v) { r.cracked[i] = v != 0; }},
    RecordField{"hits", 1, [](const R& r, size_t) { return Number(r.hits); },
                [](R& r, size_t, double v) { r.hits = static_cast<int>(v); }},
    RecordField{"paid", 1, [](const R& r, size_t) { return Number(r.paid); },
                [](R& r, size_t, double v) { r.paid = static_cast<std::int64_t>(v); }},
    RecordField{"won", 1, [](const R& r, size_t) { return ToDollars(r.won); },
                [](R& r, size_t, double v) { r.won = CentsFromDollars(v); }},
    RecordField{"before", 1, [](const R& r, size_t) { return ToDollars(r.credit_before); },
                [](R& r, size_t, double v) { r.credit_before = CentsFromDollars(v); }},
    RecordField{"after", 1, [](const R& r, size_t) { return ToDollars(r.credit_after); },
                [](R& r, size_t, double v) { r.credit_after = CentsFromDollars(v); }},
};

// Money fields hold dollars with cents; every other field a whole number.
bool IsMoney(const RecordField& field) {
  // Goes by field name, so a new dollar field must be added here; otherwise ReadRecord demands a
  // whole number and refuses an amount such as 2.5.
  return field.name == "won" || field.name == "before" || field.name == "after";
}

// A whole number the field's type holds exactly, and a round's time no later than the year 9999.
constexpr double kMostWhole = 253'402'300'799;

bool Number1To80(int k) {
  return k >= 1 && k <= kNumbers;
}

}  // namespace

bool RoundRecord::Marked(int k) const {
  // Only the first `spots` entries are marks. The clamp bounds the search for a record not yet
  // checked: a spot count of 15 searches kMostSpots entries, -1 searches none.
  const auto end = marks.begin() + std::clamp(spots, 0, kMostSpots);
  return std::find(marks.begin(), end, k) != end;
}

std::span<const RecordField> RecordFields() {
  return kFields;
}

bool PlausibleRecord(const RoundRecord& r) {
  if (r.spots < 2 || r.spots > kMostSpots || r.bet < 1 || r.bet > 10 || !IsDenomination(r.denom)) {
    return false;
  }
  if (r.time < 0) return false;
  std::array<bool, kNumbers + 1> drawn{};
  for (const int k : r.drawn) {
    // The flags refuse a number drawn twice, and serve again below to count the hits and to check
    // the cracked eggs.
    if (!Number1To80(k) || drawn[static_cast<size_t>(k)]) return false;
    drawn[static_cast<size_t>(k)] = true;
  }
  int hits = 0;
  for (size_t i = 0; i < r.marks.size(); ++i) {
    const int k = r.marks[i];
    // Entries past the spot count must be 0; those in use must rise strictly, which also rules out
    // repeats. With 3 spots, 4 12 77 passes and 12 4 77 does not.
    if (static_cast<int>(i) >= r.spots) {
      if (k != 0) return false;
      continue;
    }
    if (!Number1To80(k) || (i > 0 && k <= r.marks[i - 1])) return false;
    if (drawn[static_cast<size_t>(k)]) ++hits;
  }
  if (hits != r.hits) return false;
  for (size_t i = 0; i < r.eggs.size(); ++i) {
    const int k = r.eggs[i];
    // 0 stands for no egg, and a slot without an egg cannot be cracked.
    if (k == 0) {
      if (r.cracked[i]) return false;
      continue;
    }
    // An egg lies only on an unmarked number, and it can have cracked only if that number was
    // drawn.
    if (!Number1To80(k) || r.Marked(k)) return false;
    if (r.cracked[i] && !drawn[static_cast<size_t>(k)]) return false;
    for (size_t j = 0; j < i; ++j) {
      if (r.eggs[j] == k) return false;
    }
  }
  if (r.paid < 0 || r.won < Cents() || r.credit_before < Cents()) return false;
  const Cents per_credit = CentsPerCredit(r.denom);
  if (per_credit * r.paid != r.won) return false;
  // At 25 cents a credit, $50.00 before, a bet of 4 and 12 credits paid must end at 50.00 - 1.00 +
  // 3.00 = $52.00. Amounts are whole cents, so they can be compared exactly.
  return r.credit_before - per_credit * r.bet + r.won == r.credit_after;
}

std::optional<RoundRecord> ReadRecord(const FieldNumber& number) {
  RoundRecord record;
  for (const RecordField& field : kFields) {
    for (size_t i = 0; i < field.count; ++i) {
      const std::optional<double> value = number(field, i);
      // One missing number drops the whole record; no field falls back to a default.
      if (!value) return std::nullopt;
      // In a field that is not money, NaN fails because it differs from its own floor, and
      // infinity because it exceeds kMostWhole.
      if (IsMoney(field)) {
        // Checked before the write, because CentsFromDollars would clamp a larger amount without a
        // sign of it.
        if (!WithinMostMoney(*value)) return std::nullopt;
      } else if (*value != std::floor(*value) || std::abs(*value) > kMostWhole) {
        return std::nullopt;
      }
      field.write(record, i, *value);
    }
  }
  // Numbers that pass one by one can still contradict each other, such as a win that does not
  // match the credits paid.
  if (!PlausibleRecord(record)) return std::nullopt;
  return record;
}

}  // namespace keno
