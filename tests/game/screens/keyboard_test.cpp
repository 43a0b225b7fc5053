/*
 * Drives the whole game through a headless harness and checks that the keyboard alone can work it.
 * Most tests follow one path: enter a screen, run a frame, put the ring on a named stop with
 * FocusOn, send keys with PressKey, then read back the ring, the game state, the sounds or the
 * draw list. Two tables feed the parameterised suites, one for where the ring goes and one for
 * what a press does. The single tests cover the session summary, the full focus order, a round
 * played by keys against the same round touched, the drawing of the ring, the calm setting and the
 * key names.
 */
#include "game/screens/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/session_summary.h"
#include "game/screens/calm_switch.h"
#include "rules/game_state.h"
#include "runtime/keys.h"
#include "save/save_data.h"
#include "support/game_harness.h"

namespace keno {
namespace {

using rt::Key;
using testing::GameHarness;

// Where the ring goes: from a starting stop (none: the keyboard's first use), after some keys.
struct Walk {
  // Becomes the suffix of the test's name, so GoogleTest needs it unique within the suite and made
  // of letters, digits and underscores only.
  const char* name;
  bool game_screen;
  const char* from;  // a stop to put the ring on first, or "" to start untouched
  std::vector<Key> keys;
  const char* focused;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Walk;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Walk& walk, std::ostream* out) {
  *out << walk.name;
}

class KeyboardWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(KeyboardWalk, TheRingEndsOnTheExpectedStop) {
  const Walk& walk = GetParam();
  GameHarness game;
  if (walk.game_screen) {
    game.EnterGame();
  } else {
    game.Launch();
  }
  game.Frames(1);
  // With an empty start FocusOn is not called at all, because the case is about the ring before
  // anything has placed it: the first Tab must leave it on De1, the first stop, and not step past
  // it.
  if (*walk.from != '\0') {
    ASSERT_TRUE(FocusOn(game.game(), walk.from));
  }
  // No frame runs between the keys or before the check, so PressKey itself has to move the ring.
  for (Key key : walk.keys) PressKey(game.game(), key);
  EXPECT_EQ(Focused(game.game()), walk.focused);
}

constexpr Key kTab = Key::kTab;
// The board cases rest on ten cells to a row and eight rows. Down adds 10 (36 to 46) and Up from 3
// wraps to 73, seven rows on in the same column, while Left and Right run through the numbers and
// join 80 to 1. Tab treats the board as one stop: leaving 42 and stepping back returns to 42.
INSTANTIATE_TEST_SUITE_P(
    Stops, KeyboardWalk,
    ::testing::Values(
        Walk{"FirstTabShowsTheRingWhereItStands", false, "", {kTab}, "De1"},
        Walk{"TabWrapsFromTheLastStopToTheFirst", false, "Speaker", {kTab}, "De1"},
        Walk{"ShiftTabWrapsFromTheFirstToTheLast", false, "De1", {Key::kBackTab}, "Speaker"},
        Walk{"ArrowsOffTheBoardStepLikeTab", false, "De100", {Key::kRight, Key::kDown}, "ExitApp"},
        Walk{"TheBoardIsOneStopBetweenTheStripAndTheBar",
             true,
             "HomeButton",
             {kTab, kTab},
             "OpenButtonLong"},
        Walk{"TheBoardIsEnteredAtTheCellLastFocused",
             true,
             "Normal42",
             {kTab, Key::kBackTab},
             "Normal42"},
        Walk{"RightAtARowsEndWrapsIntoTheNextRow", true, "Normal10", {Key::kRight}, "Normal11"},
        Walk{"RightOnTheLastCellWrapsToTheFirst", true, "Normal80", {Key::kRight}, "Normal1"},
        Walk{"LeftOnTheFirstCellWrapsToTheLast", true, "Normal1", {Key::kLeft}, "Normal80"},
        Walk{"UpOnTheTopRowWrapsWithinTheColumn", true, "Normal3", {Key::kUp}, "Normal73"},
        Walk{"DownOnTheBottomRowWrapsWithinTheColumn", true, "Normal77", {Key::kDown}, "Normal7"},
        Walk{"DownCrossesTheGapBetweenTheHalves", true, "Normal36", {Key::kDown}, "Normal46"},
        Walk{"ShortcutsPressWithoutMovingTheRing",
             true,
             "Erase",
             {Key::kS, Key::kZero, Key::kP},
             "Erase"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(Keyboard, WhileTheSummaryIsUpItsButtonIsTheOnlyStop) {
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  // The ring starts on a control that stops being a stop once the summary is up, so the checks
  // below show that it is moved and not merely left alone.
  ASSERT_TRUE(FocusOn(game.game(), "StartRoll"));
  OfferSummary(game.screen(), game.state());
  game.Frames(1);
  EXPECT_EQ(FocusOrder(game.game()), std::vector<std::string>{"AdContinue"});
  EXPECT_EQ(Focused(game.game()), "AdContinue");
  // With a single stop, Tab wraps onto the same button.
  PressKey(game.game(), Key::kTab);
  EXPECT_EQ(Focused(game.game()), "AdContinue");
  EXPECT_FALSE(FocusOn(game.game(), "Normal5"));
}

TEST(Keyboard, TheOrderListsEveryCellOnceInPlaceOfTheBoardStop) {
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  const std::vector<std::string> order = FocusOrder(game.game());
  // Seven stops, the 80 cells, then five more make 92, so cell k stands at index k + 6. The
  // assertion also guards the fixed indexes read below.
  ASSERT_EQ(order.size(), 7u + 80u + 5u);
  EXPECT_EQ(order[7], "Normal1");
  EXPECT_EQ(order[86], "Normal80");
  // After the board: the credit field, the recall, the figures, auto-play, then Start.
  EXPECT_EQ(std::vector<std::string>(order.begin() + 87, order.end()),
            (std::vector<std::string>{"OpenButtonLong", "History", "Stats", "Auto", "StartRoll"}));
}

// A press by keyboard does what a touch on the same control does, and is refused where it is.
struct Press {
  const char* name;
  std::vector<Key> keys;  // after the ring is put on `on`
  const char* on;
  // The bet and the count of marked cells are both read after the last key, not after each one.
  int bet;
  int marked;
  // In the order played; an empty list means that the press has to be refused without a sound.
  std::vector<std::string> sounds;
};
void PrintTo(const Press& press, std::ostream* out) {
  *out << press.name;
}

class KeyboardPress : public ::testing::TestWithParam<Press> {};

TEST_P(KeyboardPress, ActsAsATouchOnTheControl) {
  const Press& press = GetParam();
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  // Drops what was recorded while entering the game, so that the last Take holds only the sounds
  // of the keys under test.
  game.headless().audio().Take();
  ASSERT_TRUE(FocusOn(game.game(), press.on));
  for (Key key : press.keys) {
    PressKey(game.game(), key);
    game.Frames(1);
  }
  EXPECT_EQ(game.state().bet, press.bet);
  EXPECT_EQ(game.state().numberspicked, press.marked);
  EXPECT_EQ(game.headless().audio().Take(), press.sounds);
}

// One comes first where a cell is to be marked, since it places the bet that unlocks the board and
// leaves the ring on the cell. In SpaceMarksAndUnmarks the bet becomes 1, the first Space marks
// and the second unmarks, which leaves no marks but three sounds.
INSTANTIATE_TEST_SUITE_P(
    Presses, KeyboardPress,
    ::testing::Values(
        Press{"EnterMarksTheFocusedCell",
              {Key::kOne, Key::kEnter},
              "Normal23",
              1,
              1,
              {"MenuSelect", "MenuSelect"}},
        Press{"SpaceMarksAndUnmarks",
              {Key::kOne, Key::kSpace, Key::kSpace},
              "Normal5",
              1,
              0,
              {"MenuSelect", "MenuSelect", "MenuSelect"}},
        // Before the first bet the board is locked to a touch, and so to the keyboard.
        Press{"EnterOnACellBeforeAnyBetIsRefusedSilently", {Key::kEnter}, "Normal23", 0, 0, {}},
        Press{"ZeroBetsTheMost", {Key::kZero}, "Normal5", 10, 0, {"MenuSelect"}},
        Press{"OneBetsOneMore",
              {Key::kOne, Key::kOne},
              "Normal5",
              2,
              0,
              {"MenuSelect", "MenuSelect"}},
        Press{"EnterOnBetMaxBetsTheMost", {Key::kEnter}, "BetMax", 10, 0, {"MenuSelect"}},
        // With no spot marked a touch on Start is refused: no sound, nothing taken.
        Press{"StartWithoutMarksIsRefusedSilently", {Key::kS}, "Normal5", 0, 0, {}},
        Press{"EnterOnStartWithoutMarksIsRefusedSilently", {Key::kEnter}, "StartRoll", 0, 0, {}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(Keyboard, AKeyboardRoundPlaysToTheSameMoneyAsTheSameRoundTouched) {
  const auto play = [](bool by_keys) {
    // Both runs get the same harness argument and the same steps, so the way of pressing is the
    // only difference between them.
    GameHarness game(77);
    game.EnterGame();
    game.Frames(1);
    // ASSERT_TRUE needs a function returning void, which this lambda is and play is not. A failure
    // leaves this lambda only, and play carries on with the next press.
    const auto press = [&](const char* name, Key key) {
      if (by_keys) {
        ASSERT_TRUE(FocusOn(game.game(), name));
        PressKey(game.game(), key);
      } else {
        game.Tap(name);
      }
      game.Frames(1);
    };
    press("BetMax", Key::kEnter);
    for (const char* cell : {"Normal4", "Normal18", "Normal33", "Normal61", "Normal79"}) {
      press(cell, Key::kSpace);
    }
    press("StartRoll", Key::kEnter);
    game.Frames(1200);
    return std::pair{game.state().credit, game.state().hit};
  };
  const auto touched = play(false);
  EXPECT_EQ(play(true), touched);
  EXPECT_GT(touched.first, Cents()) << "a round was played";
}

TEST(Keyboard, TheRingIsDrawnOnlyOnceTheKeyboardIsUsed) {
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  const auto rects = [&] {
    int count = 0;
    for (const rt::DrawCommand& command : game.runtime().draw_list().Commands()) {
      if (command.kind == rt::DrawCommand::Kind::kRect) ++count;
    }
    return count;
  };
  // The ring is measured as a difference from this count, so rectangles that the screen draws for
  // itself don't matter.
  const int before = rects();
  PressKey(game.game(), Key::kTab);
  game.Frames(1);
  EXPECT_EQ(rects(), before + 12) << "three frames of four bars";
}

TEST(CalmSwitch, TheKeySwitchesCalmAndSavesItBesideTheSound) {
  GameHarness game(1, "[prefs]\ndenom=25\n");
  game.Launch();
  game.Frames(1);
  // The starting text has a prefs section without a calm entry, which must read as off.
  EXPECT_FALSE(LoadCalm(game.runtime().storage()));
  PressKey(game.game(), Key::kC);
  EXPECT_TRUE(game.game().calm());
  EXPECT_TRUE(IsSaveFileKey("PREFS", "Calm"));
  // A second game started from the saved text shows that the setting went into the save and not
  // just into the running game.
  GameHarness reloaded(1, game.SaveText());
  EXPECT_TRUE(LoadCalm(reloaded.runtime().storage()));
  PressKey(game.game(), Key::kC);
  EXPECT_FALSE(LoadCalm(game.runtime().storage()));
}

TEST(KeyNames, EveryKeyIsFoundByItsOwnNameAndLettersInEitherCase) {
  // The list is written by hand, so a key added to the enum is covered only once it is added here
  // too.
  for (Key key :
       {Key::kTab, Key::kBackTab, Key::kLeft, Key::kRight, Key::kUp, Key::kDown, Key::kEnter,
        Key::kSpace, Key::kS, Key::kQ, Key::kE, Key::kOne, Key::kZero, Key::kP, Key::kC, Key::kM}) {
    EXPECT_EQ(rt::KeyNamed(rt::KeyName(key)), key) << rt::KeyName(key);
  }
  // Only the single letters ignore case: "q" is found, while "tab" is not.
  EXPECT_EQ(rt::KeyNamed("q"), Key::kQ);
  EXPECT_EQ(rt::KeyNamed("tab"), std::nullopt);
  EXPECT_EQ(rt::KeyNamed("Return"), std::nullopt);
  EXPECT_EQ(rt::KeyNamed(""), std::nullopt);
}

}  // namespace
}  // namespace keno
