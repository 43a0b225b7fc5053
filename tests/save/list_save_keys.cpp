// Prints what the loader knows of savedata.ini, for the checks that read the file from outside
// (kill_during_play.py): "key SECTION KEY" for each key the game reads and writes, in the file's
// order; "record SECTION KEY" for those of the player's records; "repaired SECTION KEY" for each
// preference the loader repairs, in its order; "drawspeeds N", the speedpick values 1..N.
#include <iostream>

#include "rules/game_rules.h"
#include "rules/state_names.h"
#include "save/records.h"
#include "save/save_data.h"

int main() {
  const auto print = [](const char* kind) {
    return [kind](std::string_view section, std::string_view key) {
      std::cout << kind << ' ' << section << ' ' << key << '\n';
    };
  };
  keno::ForEachSaveFileKey(print("key"));
  keno::ForEachRecordKey(print("record"));
  for (const keno::SaveKey key : keno::RepairedPreferences()) {
    const keno::StateValue& value = keno::SavedValue(key);
    print("repaired")(value.section, value.name);
  }
  std::cout << "drawspeeds " << keno::kDrawSpeeds << '\n';
  return std::cout.flush() ? 0 : 1;
}
