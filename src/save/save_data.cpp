#include "save/save_data.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "rules/game_rules.h"
#include "rules/state_names.h"
#include "save/journal_section.h"
#include "save/records.h"

namespace keno {
namespace {

constexpr Cents kStartingPlayMoney = Dollars(500);

bool OneOf(double value, std::initializer_list<double> allowed) {
  for (double a : allowed) {
    if (value == a) return true;
  }
  return false;
}

// A preference that is 0 (absent) or, in a file changed by hand, outside its domain.
struct Repair {
  SaveKey key;
  bool (*valid)(double);
};

constexpr std::array<Repair, 5> kRepairs{{
    {SaveKey::kDenom, [](double v) { return IsDenomination(v); }},
    {SaveKey::kMusic, [](double v) { return v != 0; }},
    {SaveKey::kTheme, [](double v) { return v != 0; }},
    {SaveKey::kSpeedpick, [](double v) { return IsDrawSpeed(v); }},
    {SaveKey::kShowcredits,
     [](double v) {
       return OneOf(v, {1, 2});
     }},
}};

// Reads every key; money is rounded to the nearest cent here, once. Returns the money values that
// lay beyond any sane balance and were clamped, to be written back.
std::vector<SaveKey> ReadAllKeys(rt::Storage& storage, GameState& state, bool& mend_records) {
  std::vector<SaveKey> clamped;
  rt::IniFile file = storage.Open(kSaveFileName);
  for (const StateValue& value : PersistedValues()) {
    const double number = file.ReadNumber(value.section, value.name, 0);
    // A count or a choice that is not a whole number, from a file changed by hand, reads as
    // absent like any other value that is no number of its kind.
    value.write(state, value.whole && number != std::floor(number) ? 0 : number);
    if (value.money != nullptr && !WithinMostMoney(number)) clamped.push_back(value.key);
  }
  state.seeds_saved = ReadSeeds(file, state);
  mend_records = ReadRecords(file, state);
  file.Close();
  return clamped;
}

void RepairPreferences(rt::Storage& storage, GameState& state) {
  for (const Repair& repair : kRepairs) {
    const StateValue& value = SavedValue(repair.key);
    if (repair.valid(value.read(state))) continue;
    value.write(state, 1);
    SaveKeys(storage, state, {repair.key});
  }
}

// Play never takes the credit below 40, so a negative one comes only from a file changed by hand.
// It reads as no money at all (a negative zero too): the next Start tops it up as it does any
// credit below 50, and that Start writes it. Nothing is written here, so the file still changes
// only at its write points.
void RepairCredit(GameState& state) {
  if (state.credit < Cents()) state.credit = {};
}

void GrantFirstLaunch(rt::Storage& storage, GameState& state) {
  state.firstlaunch += 1;
  if (state.firstlaunch != 1) return;
  state.credit = kStartingPlayMoney;
  SaveKeys(storage, state, {SaveKey::kCredit, SaveKey::kFirstlaunch});
}

}  // namespace

void LoadSaveData(rt::Storage& storage, GameState& state) {
  // A run killed in the middle of a write leaves its unfinished copy beside the file.
  storage.RemoveLeftovers(kSaveFileName);
  bool mend_records = false;
  const std::vector<SaveKey> clamped = ReadAllKeys(storage, state, mend_records);
  RepairPreferences(storage, state);
  RepairCredit(state);
  // Money beyond any sane balance is not trusted: the file gets the clamped value at once.
  if (!clamped.empty()) SaveKeys(storage, state, clamped);
  // So are records that do not read as they stand: the sections are written whole at once.
  if (mend_records) {
    rt::IniFile file = storage.Open(kSaveFileName);
    WriteRecords(file, state, /*whole=*/true);
    file.Close();
  }
  ApplyGameStartValues(state);
  GrantFirstLaunch(storage, state);
  // A round the game did not get to finish is finished before the start screen shows.
  FinishJournaledRound(storage, state);
}

void SaveKeys(rt::Storage& storage, const GameState& state, std::initializer_list<SaveKey> keys) {
  SaveKeys(storage, state, std::span<const SaveKey>(keys.begin(), keys.size()));
}

void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const SaveKey> keys) {
  SaveKeys(storage, state, keys, false);
}

void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const SaveKey> keys,
              bool with_records) {
  SaveKeys(storage, state, keys, with_records, {});
}

void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const SaveKey> keys,
              bool with_records, const MoreWrites& more) {
  rt::IniFile file = storage.Open(kSaveFileName);
  for (SaveKey key : keys) {
    const StateValue& value = SavedValue(key);
    // Money goes out in dollars: a whole number of cents has at most two decimals.
    file.WriteNumber(value.section, value.name, value.read(state));
  }
  if (with_records) WriteRecords(file, state);
  if (more) more(file);
  file.Close();
}

double ReadSavedKey(rt::Storage& storage, SaveKey key, double fallback) {
  const StateValue& value = SavedValue(key);
  return storage.Open(kSaveFileName).ReadNumber(value.section, value.name, fallback);
}

void ForEachSaveFileKey(const std::function<void(std::string_view, std::string_view)>& visit) {
  for (const StateValue& value : PersistedValues()) visit(value.section, value.name);
  for (const std::string_view key : SeedsKeys()) visit(kSeedsSection, key);
  for (const std::string_view key : JournalKeys()) visit(kJournalSection, key);
  ForEachRecordKey(visit);
}

std::vector<SaveKey> RepairedPreferences() {
  std::vector<SaveKey> keys;
  for (const Repair& repair : kRepairs) keys.push_back(repair.key);
  return keys;
}

bool IsSaveFileKey(std::string_view section, std::string_view key) {
  const auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  if (same(kSeedsSection, section) || same(kJournalSection, section)) return true;
  if (IsRecordKey(section, key)) return true;
  const auto persisted = PersistedValues();
  return std::any_of(persisted.begin(), persisted.end(), [&](const StateValue& known) {
    return same(known.name, key) && same(known.section, section);
  });
}

}  // namespace keno
