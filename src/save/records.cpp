#include "save/records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

namespace keno {
namespace {

// The key of each field item of each slot, made once: "r3_drawn17".
struct SlotKeys {
  std::vector<std::vector<std::string>> items;  // [field][index]
  // The revealed seeds, whole numbers up to 2^64 - 1 held exactly: "r3_number", "r3_seed",
  // "r3_playerseed".
  std::array<std::string, 3> seeds;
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
      slots[slot].seeds = {prefix + "number", prefix + "seed", prefix + "playerseed"};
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

constexpr std::string_view kNewestKey = "newest";

// The file's slot (0-based) of the state's record `age` (0 the newest), counting back from the
// newest's slot round the ring.
size_t SlotOf(int newest_slot, size_t age) {
  const auto newest = static_cast<size_t>(newest_slot - 1);
  return (newest + kHistoryLength - age % kHistoryLength) % kHistoryLength;
}

// One whole number of the file, exactly; none when absent, unreadable or a list.
std::optional<std::uint64_t> FindWhole(const rt::IniFile& file, const std::string& key) {
  const std::optional<rt::Wholes> wholes = file.FindWholes(kHistorySection, key);
  if (!wholes || wholes->size() != 1) return std::nullopt;
  return wholes->front();
}

bool AnySeedKey(const rt::IniFile& file, const SlotKeys& slot) {
  return std::any_of(slot.seeds.begin(), slot.seeds.end(), [&](const std::string& key) {
    return file.Find(kHistorySection, key) || file.FindWholes(kHistorySection, key);
  });
}

// A slot's revealed seeds: all three, the round's number from 1; anything less is none (a record
// of a version that kept no seeds, or a damaged one, which no verifier can check).
std::optional<RoundSeeds> ReadSlotSeeds(const rt::IniFile& file, const SlotKeys& slot) {
  const std::optional<std::uint64_t> number = FindWhole(file, slot.seeds[0]);
  const std::optional<std::uint64_t> seed = FindWhole(file, slot.seeds[1]);
  const std::optional<std::uint64_t> player = FindWhole(file, slot.seeds[2]);
  if (!number || *number < 1 ||
      *number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) || !seed ||
      !player) {
    return std::nullopt;
  }
  return RoundSeeds{*seed, *player, static_cast<std::int64_t>(*number)};
}

void ReadSlot(const rt::IniFile& file, const SlotKeys& slot, GameState& state, bool& mend) {
  const auto fields = RecordFields();
  std::optional<RoundRecord> record = ReadRecord([&](const RecordField& field, size_t index) {
    const auto f = static_cast<size_t>(&field - fields.data());
    return file.Find(kHistorySection, slot.items[f][index]);
  });
  if (record) {
    record->seeds = ReadSlotSeeds(file, slot);
    // Seed keys that make no seeds are written away.
    if (!record->seeds && AnySeedKey(file, slot)) mend = true;
    state.history.push_back(*record);
    return;
  }
  for (const auto& names : slot.items) {
    for (const std::string& name : names) mend = mend || file.Find(kHistorySection, name);
  }
  mend = mend || AnySeedKey(file, slot);
}

// The slots from the newest back round the ring; true when a slot held keys that made no record
// or the newest slot was not one of 1..20 while slots were there.
bool ReadHistory(const rt::IniFile& file, GameState& state) {
  state.history.clear();
  bool mend = false;
  const double newest = file.ReadNumber(kHistorySection, kNewestKey, 1);
  const bool newest_valid =
      newest == std::floor(newest) && newest >= 1 && newest <= static_cast<double>(kHistoryLength);
  state.history_slot = newest_valid ? static_cast<int>(newest) : 1;
  const std::vector<SlotKeys>& keys = HistoryKeys();
  for (size_t age = 0; age < kHistoryLength; ++age) {
    const size_t had = state.history.size();
    ReadSlot(file, keys[SlotOf(state.history_slot, age)], state, mend);
    // A record behind a gap moves up: the ring is renumbered.
    if (state.history.size() > had && had != age) mend = true;
  }
  if (!newest_valid && !state.history.empty()) mend = true;
  // A mended ring is written afresh with its newest record in the slot of its count.
  if (mend) state.history_slot = std::max<int>(1, static_cast<int>(state.history.size()));
  return mend;
}

void WriteSlot(rt::IniFile& file, const SlotKeys& slot, const RoundRecord* record) {
  const auto fields = RecordFields();
  for (size_t f = 0; f < fields.size(); ++f) {
    for (size_t i = 0; i < fields[f].count; ++i) {
      if (record != nullptr) {
        file.WriteNumber(kHistorySection, slot.items[f][i], fields[f].read(*record, i));
      } else {
        file.Erase(kHistorySection, slot.items[f][i]);
      }
    }
  }
  if (record != nullptr && record->seeds) {
    const RoundSeeds& seeds = *record->seeds;
    file.WriteWholes(kHistorySection, slot.seeds[0], {static_cast<std::uint64_t>(seeds.round)});
    file.WriteWholes(kHistorySection, slot.seeds[1], {seeds.secret});
    file.WriteWholes(kHistorySection, slot.seeds[2], {seeds.player});
  } else {
    for (const std::string& key : slot.seeds) file.Erase(kHistorySection, key);
  }
}

// The newest record into its slot; `whole`: every record, and the slots without one erased.
void WriteHistory(rt::IniFile& file, const GameState& state, bool whole) {
  const std::vector<SlotKeys>& keys = HistoryKeys();
  const size_t kept = std::min(state.history.size(), kHistoryLength);
  if (kept == 0 && !whole) return;
  file.WriteNumber(kHistorySection, kNewestKey, state.history_slot);
  for (size_t age = 0; age < (whole ? kHistoryLength : std::min<size_t>(kept, 1)); ++age) {
    const RoundRecord* record = age < kept ? &state.history[age] : nullptr;
    WriteSlot(file, keys[SlotOf(state.history_slot, age)], record);
  }
  if (whole && kept == 0) file.Erase(kHistorySection, kNewestKey);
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
bool Differs(const rt::IniFile& file, std::string_view section, std::string_view key, double held) {
  const std::optional<double> stored = file.Find(section, key);
  return stored ? *stored != held : held != 0;
}

// "r12_drawn3" → whether it names a field item of a slot 1..20.
bool IsHistoryKey(std::string_view key) {
  static const std::unordered_set<std::string> names = [] {
    std::unordered_set<std::string> all{std::string(kNewestKey)};
    for (const SlotKeys& slot : HistoryKeys()) {
      for (const auto& items : slot.items) all.insert(items.begin(), items.end());
      all.insert(slot.seeds.begin(), slot.seeds.end());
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
  // A settled round changes the counts of its own numbers and the figures of its spot count.
  std::array<bool, kNumbers + 1> changed{};
  std::array<bool, kMostSpots + 1> spots_changed{};
  if (whole) {
    changed.fill(true);
    spots_changed.fill(true);
  } else if (!state.history.empty()) {
    for (const int k : state.history.front().drawn) changed[static_cast<size_t>(k)] = true;
    spots_changed[static_cast<size_t>(state.history.front().spots)] = true;
  }
  for (size_t k = 1; k <= kNumbers; ++k) {
    if (!changed[k]) continue;
    WriteFigure(file, kNumbersSection, NumberKeys()[k], static_cast<double>(state.drawn_count[k]),
                whole);
  }
  for (size_t s = 2; s <= kMostSpots; ++s) {
    if (!spots_changed[s]) continue;
    const SpotKeys& keys = SpotKeyNames()[s];
    WriteFigure(file, kSpotsSection, keys.rounds, static_cast<double>(state.spot_rounds[s]), whole);
    WriteFigure(file, kSpotsSection, keys.wagered, ToDollars(state.spot_wagered[s]), whole);
    WriteFigure(file, kSpotsSection, keys.won, ToDollars(state.spot_won[s]), whole);
  }
}

void ForEachRecordKey(const std::function<void(std::string_view, std::string_view)>& visit) {
  visit(kHistorySection, kNewestKey);
  for (const SlotKeys& slot : HistoryKeys()) {
    for (const auto& items : slot.items) {
      for (const std::string& key : items) visit(kHistorySection, key);
    }
    for (const std::string& key : slot.seeds) visit(kHistorySection, key);
  }
  for (size_t k = 1; k <= kNumbers; ++k) visit(kNumbersSection, NumberKeys()[k]);
  for (size_t s = 2; s <= kMostSpots; ++s) {
    const SpotKeys& keys = SpotKeyNames()[s];
    for (const std::string* name : {&keys.rounds, &keys.wagered, &keys.won}) {
      visit(kSpotsSection, *name);
    }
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
