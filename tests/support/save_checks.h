#pragma once

// Checks shared by the tests and the fuzz programs that feed the game hostile save files: the
// values the load leaves must lie in their domains, a visit must play without showing a value
// that is not a number, and what the game wrote must load again to the same values.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_rules.h"
#include "rules/state_names.h"
#include "save/save_data.h"
#include "support/game_harness.h"

namespace keno::testing {

// Each value that the load left outside its domain, as "name = value".
inline std::vector<std::string> OutOfDomain(GameState& s) {
  std::vector<std::string> faults;
  const auto check = [&](std::string_view name, bool ok) {
    if (!ok)
      faults.push_back(std::string(name) + " = " +
                       std::to_string(ReadVariable(s, name).value_or(0)));
  };
  for (const StateValue& value : PersistedValues()) {
    check(value.name, std::isfinite(value.read(s)));
    // Money beyond any sane balance is clamped at load.
    if (value.money != nullptr) check(value.name, WithinMostMoney(value.read(s)));
  }
  check("denom", IsDenomination(s.denom));
  check("speedpick", IsDrawSpeed(s.speedpick));
  check("showcredits", s.showcredits == 1 || s.showcredits == 2);
  check("music", s.music != 0);
  check("theme", s.theme != 0);
  check("credit", s.credit >= Cents());
  return faults;
}

// The texts of the last frame that show a value which is not a number.
inline void CollectBadTexts(GameHarness& h, std::vector<std::string>& bad) {
  for (const std::string& text : h.headless().Texts()) {
    if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos) {
      bad.push_back(text);
    }
  }
}

struct VisitResult {
  std::vector<std::string> bad_texts;  // texts that show "nan" or "inf"
  Cents credit_after_debit;            // the credit in the frame after the Start touch
  bool round_ended = false;
};

// The start screen through its nine statistics lines, then Play and the game screen's first frame.
inline void ShowBothScreens(GameHarness& h, std::vector<std::string>& bad_texts) {
  for (int line = 1; line <= 9; ++line) {
    h.state().statsflashing = line;
    h.Frames(1);
    CollectBadTexts(h, bad_texts);
  }
  h.Tap("Play");
  h.Frames(1);
  CollectBadTexts(h, bad_texts);
}

// Plays one visit as a player would: both screens, one credit on two numbers, Start, and the
// round to its end.
inline VisitResult PlayAVisit(GameHarness& h) {
  VisitResult result;
  GameState& s = h.state();
  ShowBothScreens(h, result.bad_texts);
  for (std::string_view control : {"BetOne", "Normal3", "Normal17"}) {
    h.Tap(control);
    h.Frames(1);
  }
  CollectBadTexts(h, result.bad_texts);
  h.Tap("StartRoll");
  h.Frames(1);
  result.credit_after_debit = s.credit;
  for (int frame = 0; frame < 5000 && s.ispicking == 1; ++frame) h.Frames(1);
  result.round_ended = s.ispicking == 0 && s.gameover == 1;
  CollectBadTexts(h, result.bad_texts);
  return result;
}

// The keys whose loaded values differ between two games: what one game wrote, loaded again,
// must give back what that game holds. `firstlaunch` counts launches in memory and is left out.
inline std::vector<std::string> Differences(GameState& wrote, GameState& loaded) {
  std::vector<std::string> differences;
  for (const StateValue& value : PersistedValues()) {
    if (value.name == "firstlaunch") continue;
    const double a = value.read(wrote);
    const double b = value.read(loaded);
    if (a != b) {
      differences.push_back(std::string(value.name) + ": " + std::to_string(a) + " then " +
                            std::to_string(b));
    }
  }
  return differences;
}

}  // namespace keno::testing
