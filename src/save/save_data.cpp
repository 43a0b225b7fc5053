#include "save/save_data.h"

#include <array>
#include <cmath>

#include "rules/game_rules.h"
#include "rules/state_names.h"

namespace keno {
namespace {

constexpr std::array<SaveKey, 39> kKeys{{
    {"prefs", "denom"},
    {"prefs", "music"},
    {"prefs", "theme"},
    {"prefs", "speedpick"},
    {"prefs", "showcredits"},
    {"prefs", "firstlaunch"},
    {"fakemoney", "credit"},
    {"fakemoney", "overall"},
    {"fakemoney", "wins"},
    {"fakemoney", "losses"},
    {"fakemoney", "bonuses"},
    {"fakemoney", "bonuscredits"},
    {"fakemoney", "bonuswins"},
    {"fakemoney", "bonuslosses"},
    {"fakemoney", "bonus4"},
    {"fakemoney", "bonus8"},
    {"fakemoney", "gooseeggs"},
    {"fakemoney", "bestwin"},
    {"fakemoney", "zerohits"},
    {"stats", "ball2"},
    {"stats", "ball3"},
    {"stats", "ball4"},
    {"stats", "ball5"},
    {"stats", "ball6"},
    {"stats", "ball7"},
    {"stats", "ball8"},
    {"stats", "ball9"},
    {"stats", "ball10"},
    {"stats", "ball10games"},
    {"stats", "ball10bonuses"},
    {"stats", "ball10bonusmoney"},
    {"stats", "ball10h0"},
    {"stats", "ball10h4"},
    {"stats", "ball10h5"},
    {"stats", "ball10h6"},
    {"stats", "ball10h7"},
    {"stats", "ball10h8"},
    {"stats", "ball10h9"},
    {"stats", "ball10h10"},
}};

constexpr double kStartingPlayMoney = 500;

bool OneOf(double value, std::initializer_list<double> allowed) {
  for (double a : allowed) {
    if (value == a) return true;
  }
  return false;
}

// A preference that is 0 (absent) or, in a file changed by hand, outside its domain.
struct Repair {
  std::string_view key;
  double GameState::*member;
  bool (*valid)(double);
};

constexpr std::array<Repair, 5> kRepairs{{
    {"denom", &GameState::denom, [](double v) { return IsDenomination(v); }},
    {"music", &GameState::music, [](double v) { return v != 0; }},
    {"theme", &GameState::theme, [](double v) { return v != 0; }},
    {"speedpick", &GameState::speedpick,
     [](double v) {
       return OneOf(v, {1, 2, 3});
     }},
    {"showcredits", &GameState::showcredits,
     [](double v) {
       return OneOf(v, {1, 2});
     }},
}};

void ReadAllKeys(rt::Storage& storage, GameState& state) {
  rt::IniFile file = storage.Open(kSaveFileName);
  for (const SaveKey& key : kKeys) {
    if (double* variable = FindVariable(state, key.key)) {
      *variable = file.ReadNumber(key.section, key.key, 0);
    }
  }
  file.Close();
}

void RepairPreferences(rt::Storage& storage, GameState& state) {
  for (const Repair& repair : kRepairs) {
    double& value = state.*repair.member;
    if (repair.valid(value)) continue;
    value = 1;
    SaveKeys(storage, state, {{"prefs", repair.key}});
  }
}

// Play never takes the credit below 40, so a negative one comes only from a file changed by hand.
// It reads as no money at all (a negative zero too): the next Start tops it up as it does any
// credit below 50, and that Start writes it. Nothing is written here, so the file still changes
// only at its write points.
void RepairCredit(GameState& state) {
  if (state.credit <= 0) state.credit = 0;
}

void GrantFirstLaunch(rt::Storage& storage, GameState& state) {
  state.firstlaunch += 1;
  if (state.firstlaunch != 1) return;
  state.credit = kStartingPlayMoney;
  SaveKeys(storage, state, {{"fakemoney", "credit"}, {"prefs", "firstlaunch"}});
}

}  // namespace

void LoadSaveData(rt::Storage& storage, GameState& state) {
  // A run killed in the middle of a write leaves its unfinished copy beside the file.
  storage.RemoveLeftovers(kSaveFileName);
  ReadAllKeys(storage, state);
  RepairPreferences(storage, state);
  RepairCredit(state);
  ApplyGameStartValues(state);
  GrantFirstLaunch(storage, state);
}

void SaveKeys(rt::Storage& storage, const GameState& state, std::initializer_list<SaveKey> keys) {
  SaveKeys(storage, state, std::span<const SaveKey>(keys.begin(), keys.size()));
}

void SaveKeys(rt::Storage& storage, const GameState& state, std::span<const SaveKey> keys) {
  rt::IniFile file = storage.Open(kSaveFileName);
  for (const SaveKey& key : keys) {
    if (const double* variable = FindVariable(state, key.key)) {
      file.WriteNumber(key.section, key.key, *variable);
    }
  }
  file.Close();
}

std::span<const SaveKey> SaveFileKeys() {
  return kKeys;
}

}  // namespace keno
