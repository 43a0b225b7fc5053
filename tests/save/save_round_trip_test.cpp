// The save layer alone, over a bare game state and a storage, with no game around them: what one
// run writes at its write points, the next run's load reads back exactly.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "rules/game_state.h"
#include "rules/money.h"
#include "rules/state_names.h"
#include "runtime/storage.h"
#include "save/save_data.h"

namespace keno {
namespace {

namespace fs = std::filesystem;

bool IsPreference(const StateValue& value) {
  return value.section == "prefs";
}

// Every save key, as one write point would list them.
std::vector<SaveKey> AllKeys() {
  std::vector<SaveKey> keys;
  for (const StateValue& value : PersistedValues()) keys.push_back(value.key);
  return keys;
}

class SaveRoundTripTest : public ::testing::Test {
 protected:
  SaveRoundTripTest() {
    std::string pattern = (fs::temp_directory_path() / "keno-round-trip-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~SaveRoundTripTest() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // A later run of the game: a fresh storage on the folder and a fresh state, loaded.
  GameState NextRun() const {
    rt::Storage storage(folder);
    GameState state;
    LoadSaveData(storage, state);
    storage.Flush();
    return state;
  }

  fs::path folder;
};

// A value for every money value and count of the file (the preferences keep valid choices, which
// the load would otherwise repair), the `index`th of the file's order.
struct ValuesCase {
  const char* name;
  double (*money)(int index);  // in dollars
  double (*count)(int index);
};

void PrintTo(const ValuesCase& c, std::ostream* os) {
  *os << c.name;
}

const ValuesCase kValues[] = {
    // Each value of its own, so that two keys swapped or one written under another's name show.
    {"EachItsOwn", [](int i) { return 100 + i + (i % 100) / 100.0; },
     [](int i) { return 3.0 + i; }},
    // Cents that no binary fraction holds, and losses.
    {"CentsAndLosses", [](int i) { return -(i * 1000.0 + 0.07); }, [](int i) { return i * 7.0; }},
    // The edges: the most money either way, and counts far beyond any number of rounds.
    {"TheEdges", [](int i) { return ToDollars(i % 2 == 0 ? kMostMoney : -kMostMoney); },
     [](int i) { return std::ldexp(1.0, 52) + i; }},
};

class SaveValuesTest : public SaveRoundTripTest,
                       public ::testing::WithParamInterface<ValuesCase> {};

TEST_P(SaveValuesTest, EveryPersistedValueIsReadBackAsWritten) {
  GameState state;
  {
    rt::Storage storage(folder);
    LoadSaveData(storage, state);  // a first launch: valid preferences, the starting money
    int index = 0;
    for (const StateValue& value : PersistedValues()) {
      ++index;
      if (IsPreference(value)) continue;
      double number = value.money != nullptr ? GetParam().money(index) : GetParam().count(index);
      // Play never takes the credit below nothing; a negative one, from a hand-edited file,
      // reads as none.
      if (value.name == "credit") number = std::abs(number);
      value.write(state, number);
    }
    SaveKeys(storage, state, AllKeys());
    ASSERT_TRUE(storage.Flush()) << storage.last_write_error();
  }
  const GameState loaded = NextRun();
  for (const StateValue& value : PersistedValues()) {
    if (value.name == "firstlaunch") continue;  // counted up at each load
    EXPECT_EQ(value.read(loaded), value.read(state)) << value.name;
    if (value.money != nullptr) {
      EXPECT_EQ(value.money(loaded), value.money(state)) << value.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Values, SaveValuesTest, ::testing::ValuesIn(kValues),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A write point writes the whole state, so one whose write the disk refused is made good by the
// next, whichever keys that one names.
TEST_F(SaveRoundTripTest, AWritePointRefusedIsMadeGoodByTheNextWhateverItNames) {
  GameState state;
  rt::Storage storage(folder);
  LoadSaveData(storage, state);
  ASSERT_TRUE(storage.Flush());

  storage.set_fault([](rt::WriteStep step) { return step != rt::WriteStep::kWrite; });
  state.credit = Cents::Count(12345);
  state.wins = 9;
  SaveKeys(storage, state, {SaveKey::kCredit, SaveKey::kWins});
  EXPECT_FALSE(storage.Flush());
  EXPECT_EQ(NextRun().credit, Dollars(500)) << "the refused write changed nothing";

  storage.set_fault({});
  state.denom = 25;
  SaveKeys(storage, state, {SaveKey::kDenom});
  ASSERT_TRUE(storage.Flush()) << storage.last_write_error();
  const GameState loaded = NextRun();
  EXPECT_EQ(loaded.credit, Cents::Count(12345));
  EXPECT_EQ(loaded.wins, 9);
  EXPECT_EQ(loaded.denom, 25);
}

}  // namespace
}  // namespace keno
