#include "save/save_data.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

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

constexpr Cents kStartingPlayMoney = Dollars(500);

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

// Reads every key; money is rounded to the nearest cent here, once. Returns the money keys whose
// values lay beyond any sane balance and were clamped, to be written back.
std::vector<SaveKey> ReadAllKeys(Game& game) {
  std::vector<SaveKey> clamped;
  rt::IniFile file = game.runtime().storage().Open(kSaveFileName);
  for (const SaveKey& key : kKeys) {
    if (const StateVariable variable = FindVariable(game.state(), key.key)) {
      const double value = file.ReadNumber(key.section, key.key, 0);
      variable.Set(value);
      if (variable.money() != nullptr && !WithinMostMoney(value)) clamped.push_back(key);
    }
  }
  file.Close();
  return clamped;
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
  if (state.credit < Cents()) state.credit = {};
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
  const std::vector<SaveKey> clamped = ReadAllKeys(game);
  RepairPreferences(game);
  RepairCredit(game.state());
  // Money beyond any sane balance is not trusted: the file gets the clamped value at once.
  if (!clamped.empty()) SaveKeys(game, clamped);
  ApplyGameStartValues(game.state());
  GrantFirstLaunch(game);
}

void SaveKeys(Game& game, std::initializer_list<SaveKey> keys) {
  SaveKeys(game, std::span<const SaveKey>(keys.begin(), keys.size()));
}

void SaveKeys(Game& game, std::span<const SaveKey> keys) {
  rt::IniFile file = game.runtime().storage().Open(kSaveFileName);
  for (const SaveKey& key : keys) {
    // Money goes out in dollars: a whole number of cents has at most two decimals.
    if (const StateVariable variable = FindVariable(game.state(), key.key)) {
      file.WriteNumber(key.section, key.key, variable.Get());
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
