#include "save/save_data.h"

#include <algorithm>
#include <array>
#include <cctype>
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

void ReadAllKeys(Game& game) {
  rt::IniFile file = game.runtime().storage().Open(kSaveFileName);
  for (const SaveKey& key : kKeys) {
    if (double* variable = FindVariable(game.state(), key.key)) {
      *variable = file.ReadNumber(key.section, key.key, 0);
    }
  }
  file.Close();
}

void RepairPreferences(Game& game) {
  for (const Repair& repair : kRepairs) {
    double& value = game.state().*repair.member;
    if (repair.valid(value)) continue;
    value = 1;
    SaveKeys(game, {{"prefs", repair.key}});
  }
}

// Play never takes the credit below 40, so a negative one comes only from a file changed by hand.
// It reads as no money at all (a negative zero too): the next Start tops it up as it does any
// credit below 50, and that Start writes it. Nothing is written here, so the file still changes
// only at its write points.
void RepairCredit(GameState& state) {
  if (state.credit <= 0) state.credit = 0;
}

void GrantFirstLaunch(Game& game) {
  GameState& state = game.state();
  state.firstlaunch += 1;
  if (state.firstlaunch != 1) return;
  state.credit = kStartingPlayMoney;
  SaveKeys(game, {{"fakemoney", "credit"}, {"prefs", "firstlaunch"}});
}

}  // namespace

void LoadSaveData(Game& game) {
  // A run killed in the middle of a write leaves its unfinished copy beside the file.
  game.runtime().storage().RemoveLeftovers(kSaveFileName);
  ReadAllKeys(game);
  RepairPreferences(game);
  RepairCredit(game.state());
  ApplyGameStartValues(game.state());
  GrantFirstLaunch(game);
}

void SaveKeys(Game& game, std::initializer_list<SaveKey> keys) {
  SaveKeys(game, std::span<const SaveKey>(keys.begin(), keys.size()));
}

void SaveKeys(Game& game, std::span<const SaveKey> keys) {
  rt::IniFile file = game.runtime().storage().Open(kSaveFileName);
  for (const SaveKey& key : keys) {
    if (const double* variable = FindVariable(game.state(), key.key)) {
      file.WriteNumber(key.section, key.key, *variable);
    }
  }
  file.Close();
}

std::span<const SaveKey> SaveFileKeys() {
  return kKeys;
}

bool IsSaveFileKey(std::string_view section, std::string_view key) {
  const auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  const auto names = [&](const SaveKey& known) {
    return same(known.key, key) && same(known.section, section);
  };
  return names(kMuteKey) || std::any_of(kKeys.begin(), kKeys.end(), names);
}

}  // namespace keno
