#include "save/records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

namespace keno {
namespace {

// The key of each field item of each slot, made once: "r3_drawn17".
struct SlotKeys {
  std::vector<std::vector<std::string>> items;  // [field][index]
};

const std::vector<SlotKeys>& HistoryKeys() {
  static const std::vector<SlotKeys> keys = [] {
    std::vector<SlotKeys> slots(kHistoryLength);
    for (size_t slot = 0; slot < kHistoryLength; ++slot) {
      const std::string prefix = "r" + std::to_string(slot + 1) + "_";
      for (const RecordField& field : RecordFields()) {
        std::vector<std::string>& names = slots[slot].items.emplace_back();
        for (size_t i = 0; i < field.count; ++i) {
          names.push_back(prefix + std::string(field.name) +
                          (field.count == 1 ? "" : std::to_string(i + 1)));
        }
      }
    }
    return slots;
  }();
  return keys;
}

const std::array<std::string, kNumbers + 1>& NumberKeys() {
  static const std::array<std::string, kNumbers + 1> keys = [] {
    std::array<std::string, kNumbers + 1> names;
    for (size_t k = 1; k <= kNumbers; ++k) names[k] = std::to_string(k);
    return names;
  }();
  return keys;
}

struct SpotKeys {
  std::string rounds, wagered, won;
};
const std::array<SpotKeys, kMostSpots + 1>& SpotKeyNames() {
  static const std::array<SpotKeys, kMostSpots + 1> keys = [] {
    std::array<SpotKeys, kMostSpots + 1> names;
    for (size_t s = 2; s <= kMostSpots; ++s) {
      const std::string n = std::to_string(s);
      names[s] = {"rounds" + n, "wagered" + n, "won" + n};
    }
    return names;
  }();
  return keys;
}

// A count from the file: a negative or broken one is 0.
Count ReadCount(const rt::IniFile& file, std::string_view section, std::string_view key) {
  const double value = file.ReadNumber(section, key, 0);
  if (value != std::floor(value) || value < 0) return 0;
  constexpr double kMostCount = 9'007'199'254'740'992;  // 2^53: every count below is exact
  return static_cast<Count>(std::min(value, kMostCount));
}

// Money from the file: clamped to any sane balance, and a negative amount is none.
Cents ReadMoney(const rt::IniFile& file, std::string_view section, std::string_view key) {
  return std::max(CentsFromDollars(file.ReadNumber(section, key, 0)), Cents());
}

// True when a slot holds keys that made no record.
bool ReadHistory(const rt::IniFile& file, GameState& state) {
  state.history.clear();
  bool mend = false;
  const auto fields = RecordFields();
  for (const SlotKeys& slot : HistoryKeys()) {
    const std::optional<RoundRecord> record =
        ReadRecord([&](const RecordField& field, size_t index) {
          const auto f = static_cast<size_t>(&field - fields.data());
          return file.Find(kHistorySection, slot.items[f][index]);
        });
    if (record) {
      // A record after a gap moves up: the file's slots are renumbered.
      mend = mend || state.history.size() != static_cast<size_t>(&slot - HistoryKeys().data());
      state.history.push_back(*record);
      continue;
    }
    for (const auto& names : slot.items) {
      for (const std::string& name : names) mend = mend || file.Find(kHistorySection, name);
    }
  }
  return mend;
}

void WriteHistory(rt::IniFile& file, const GameState& state, bool whole) {
  const auto fields = RecordFields();
  const std::vector<SlotKeys>& keys = HistoryKeys();
  const size_t kept = std::min(state.history.size(), kHistoryLength);
  for (size_t slot = 0; slot < (whole ? kHistoryLength : kept); ++slot) {
    for (size_t f = 0; f < fields.size(); ++f) {
      for (size_t i = 0; i < fields[f].count; ++i) {
        const std::string& key = keys[slot].items[f][i];
        if (slot < kept) {
          file.WriteNumber(kHistorySection, key, fields[f].read(state.history[slot], i));
        } else {
          file.Erase(kHistorySection, key);
        }
      }
    }
  }
}

// Writes a count or an amount that is not 0; erases a 0 when writing whole.
void WriteFigure(rt::IniFile& file, std::string_view section, std::string_view key, double value,
                 bool whole) {
  if (value != 0) {
    file.WriteNumber(section, key, value);
  } else if (whole) {
    file.Erase(section, key);
  }
}

// Whether the file's value of the key is other than `held`, the value read from it.
bool Differs(const rt::IniFile& file, std::string_view section, std::string_view key,
             double held) {
  const std::optional<double> stored = file.Find(section, key);
  return stored ? *stored != held : held != 0;
}

// "r12_drawn3" → whether it names a field item of a slot 1..20.
bool IsHistoryKey(std::string_view key) {
  static const std::unordered_set<std::string> names = [] {
    std::unordered_set<std::string> all;
    for (const SlotKeys& slot : HistoryKeys()) {
      for (const auto& items : slot.items) all.insert(items.begin(), items.end());
    }
    return all;
  }();
  constexpr size_t kLongest = 16;
  if (key.size() > kLongest) return false;
  std::string lower(key);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return names.contains(lower);
}

bool SameSection(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) {
             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(x) == lower(y);
         });
}

}  // namespace

bool ReadRecords(const rt::IniFile& file, GameState& state) {
  bool mend = ReadHistory(file, state);
  for (size_t k = 1; k <= kNumbers; ++k) {
    const std::string& key = NumberKeys()[k];
    state.drawn_count[k] = ReadCount(file, kNumbersSection, key);
    mend = mend || Differs(file, kNumbersSection, key, static_cast<double>(state.drawn_count[k]));
  }
  for (size_t s = 2; s <= kMostSpots; ++s) {
    const SpotKeys& keys = SpotKeyNames()[s];
    state.spot_rounds[s] = ReadCount(file, kSpotsSection, keys.rounds);
    state.spot_wagered[s] = ReadMoney(file, kSpotsSection, keys.wagered);
    state.spot_won[s] = ReadMoney(file, kSpotsSection, keys.won);
    mend = mend ||
           Differs(file, kSpotsSection, keys.rounds, static_cast<double>(state.spot_rounds[s])) ||
           Differs(file, kSpotsSection, keys.wagered, ToDollars(state.spot_wagered[s])) ||
           Differs(file, kSpotsSection, keys.won, ToDollars(state.spot_won[s]));
  }
  return mend;
}

void WriteRecords(rt::IniFile& file, const GameState& state, bool whole) {
  WriteHistory(file, state, whole);
  for (size_t k = 1; k <= kNumbers; ++k) {
    WriteFigure(file, kNumbersSection, NumberKeys()[k], static_cast<double>(state.drawn_count[k]),
                whole);
  }
  for (size_t s = 2; s <= kMostSpots; ++s) {
    const SpotKeys& keys = SpotKeyNames()[s];
    WriteFigure(file, kSpotsSection, keys.rounds, static_cast<double>(state.spot_rounds[s]), whole);
    WriteFigure(file, kSpotsSection, keys.wagered, ToDollars(state.spot_wagered[s]), whole);
    WriteFigure(file, kSpotsSection, keys.won, ToDollars(state.spot_won[s]), whole);
  }
}

bool IsRecordKey(std::string_view section, std::string_view key) {
  if (SameSection(section, kHistorySection)) return IsHistoryKey(key);
  if (SameSection(section, kNumbersSection)) {
    int k = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), k);
    return error == std::errc() && end == key.data() + key.size() && k >= 1 && k <= kNumbers &&
           key == NumberKeys()[static_cast<size_t>(k)];
  }
  if (SameSection(section, kSpotsSection)) {
    for (size_t s = 2; s <= kMostSpots; ++s) {
      const SpotKeys& keys = SpotKeyNames()[s];
      for (const std::string* name : {&keys.rounds, &keys.wagered, &keys.won}) {
        if (SameSection(*name, key)) return true;
      }
    }
  }
  return false;
}

}  // namespace keno
