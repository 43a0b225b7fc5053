/*
 * Drives the board's marking controls through taps on a headless runtime and checks the cell
 * states, the marker objects and the sound that follow. The fixture builds one small screen, and
 * its helpers tap, run a frame and read the result, so most steps cost frames. Round states are
 * written straight into the game state, since this screen has no control that starts a round. A
 * quick pick spreads over many frames, so tests wait for it to finish before they count marks. The
 * parameterised suites reuse the fixture for a table of board states and for a range of pick
 * sizes.
 */
#include "game/board/marking.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/ads/session_summary.h"
#include "game/board/decorations.h"
#include "game/board/egg.h"
#include "game/catalog.h"
#include "rules/game_rules.h"
#include "runtime/headless/headless.h"

namespace keno {
namespace {

class MarkingTest : public ::testing::Test {
 protected:
  MarkingTest() : headless(runtime), game(runtime, {}) {
    RegisterCatalog(runtime);
    runtime.AddScreen(kClassicRoom, [](rt::Screen& screen) {
      CreateBoard(screen, LandscapeArrangement());
      screen.Create<QuickPick>(0, 52);
      screen.Create<Erase>(120, 52);
      screen.Create<BetOne>(240, 52);
      screen.Create<BetMax>(360, 52);
    });
    // A fixed seed makes each run draw the same numbers; tests that loop over seeds replace it.
    runtime.random().Seed(7);
    runtime.Start(kClassicRoom);
  }

  GameState& s() { return game.state(); }
  rt::Screen& screen() { return runtime.screen(); }

  // Taps the named object, runs that frame and tells whether the tap was heard.
  bool Tap(const std::string& name) {
    // Drains the sounds of earlier frames, so that the list read after the tap holds what this one
    // frame played.
    headless.audio().Take();
    EXPECT_TRUE(headless.TapObject(name)) << name;
    headless.RunFrames(1);
    const auto sounds = headless.audio().Take();
    // The list must be exactly one MenuSelect. No sound, another sound or an extra one in the same
    // frame all count as not heard.
    return sounds == std::vector<std::string>{"MenuSelect"};
  }
  int Look(const std::string& name) {
    // The frame runs first so that the button can pick its look from state the test has just
    // written.
    headless.RunFrames(1);
    return screen().FindByName(name)->Frame();
  }
  // Counts the player's spots: a hit is still a marked number, while a drawn one was never marked
  // and is left out.
  int CountMarked() {
    int count = 0;
    for (int k = 1; k <= kNumbers; ++k)
      count += s().n[k] == cell::kMarked || s().n[k] == cell::kHit;
    return count;
  }
  void Mark(std::initializer_list<int> numbers) {
    // A failed assertion returns from this helper alone, not from the test that called it.
    for (int k : numbers) ASSERT_TRUE(Tap("Normal" + std::to_string(k)));
  }
  // Runs frames until the quick pick has placed its numbers.
  int FinishPick() {
    int frames = 0;
    // The cap turns a pick that never ends into a failed check later on instead of a hang. With no
    // pick running the loop is skipped and the result is 0.
    while (QuickPickRunning(screen()) && frames < 1000) {
      headless.RunFrames(1);
      ++frames;
    }
    return frames;
  }
  std::set<int> PickedNumbers(int count) {
    std::set<int> numbers;
    // The set folds repeats together, so a size below `count` means some number was placed twice.
    // Slots are counted from 1.
    for (int slot = 1; slot <= count; ++slot) numbers.insert(static_cast<int>(s().z[slot]));
    return numbers;
  }
  // The state a settled round leaves: its result on the board, locked until a Bet press.
  void SettleWithResult() {
    // The bet and the marks come first because the cells must still accept taps; the flags set
    // below lock the board. The result is 5 hit, 6 marked but not drawn, and 9 drawn but not
    // marked, with two spots picked.
    s().bet = 10;
    Mark({5, 6});
    s().n[5] = cell::kHit;
    s().n[9] = cell::kDrawn;
    s().gameover = 1;
    s().runthru = 0;
    screen().Create<Crown>(0, 0);
  }

  // Declared before the two members that are constructed from it: members are built in declaration
  // order and destroyed in reverse.
  rt::Runtime runtime;
  rt::headless::Headless headless;
  Game game;
};

// ---- The states of the board against each control ----

enum class BoardState { kNoBet, kPreparing, kRoundRunning, kResultOnShow, kSummaryOverlay };

struct StateCase {
  // Also becomes the test's name suffix, so it must be unique and made of characters GoogleTest
  // accepts there.
  const char* name;
  BoardState state;
  bool runthru;
  // Whether a tap is heard, and the button's look (0 enabled, 1 disabled), for each control.
  bool cell_tap;
  bool quick_pick_tap;
  int quick_pick_look;
  bool erase_tap;
  int erase_look;
  bool bet_tap;
  int bet_look;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
  *os << c.name;
}

class MarkingStates : public MarkingTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  void Enter(const StateCase& c) {
    // Spots are marked by real taps, which the round flags below would block, so this has to come
    // before the switch. kNoBet skips it and has neither bet nor spots.
    if (c.state != BoardState::kNoBet) {
      s().bet = 3;
      Mark({1, 2, 3});
    }
    switch (c.state) {
      case BoardState::kNoBet:
      case BoardState::kPreparing:
        break;
      case BoardState::kRoundRunning:
        s().ispicking = 1;
        break;
      case BoardState::kResultOnShow:
        s().gameover = 1;
        screen().Create<Crown>(0, 0);
        break;
      case BoardState::kSummaryOverlay:
        s().ispicking = 1;
        s().gameover = 1;
        screen().Create<Crown>(0, 0);
        screen().Create<AdTransparent>(0, 0);
        break;
    }
    // Written last, so the case's value stands whatever the taps above did to it.
    s().runthru = c.runthru ? 1 : 0;
  }
};

TEST_P(MarkingStates, TapsAndLooks) {
  const StateCase& c = GetParam();
  Enter(c);
  EXPECT_EQ(Look("QuickPick"), c.quick_pick_look);
  EXPECT_EQ(Look("Erase"), c.erase_look);
  EXPECT_EQ(Look("BetOne"), c.bet_look);
  EXPECT_EQ(Look("BetMax"), c.bet_look);

  // The taps below change the state, so each later control is tried from this copy. It restores
  // the game state but not the objects on the screen.
  const GameState before = s();
  EXPECT_EQ(Tap("Normal40"), c.cell_tap);
  EXPECT_EQ(s().n[40], c.cell_tap ? cell::kMarked : before.n[40]);
  if (c.cell_tap) {
    ASSERT_TRUE(Tap("Normal40"));  // back as it was
  }

  EXPECT_EQ(Tap("BetOne"), c.bet_tap);
  EXPECT_EQ(Tap("BetMax"), c.bet_tap);
  // Heard presses end at 10 from any start in the table: preparing goes 3, 4, 10, while a shown
  // result restarts at 1 and then goes to 10.
  EXPECT_EQ(s().bet, c.bet_tap ? 10 : before.bet);

  s() = before;
  s().runthru = c.runthru ? 1 : 0;
  EXPECT_EQ(Tap("Erase"), c.erase_tap);
  EXPECT_EQ(s().numberspicked, c.erase_tap ? 0 : before.numberspicked);

  // Erase may have removed the three spots, and the pick has to meet the state the case describes.
  s() = before;
  EXPECT_EQ(Tap("QuickPick"), c.quick_pick_tap);
  EXPECT_EQ(QuickPickRunning(screen()), c.quick_pick_tap);
}

// Tap and look have separate columns because they can differ: in SummaryOverlay the bet buttons
// look enabled (0) although their taps go unheard.
INSTANTIATE_TEST_SUITE_P(
    Board, MarkingStates,
    ::testing::Values(
        //         name              state                       runthru cell   qp  look erase look
        //         bet look
        StateCase{"NoBet", BoardState::kNoBet, false, false, false, 1, false, 1, true, 0},
        StateCase{"Preparing", BoardState::kPreparing, false, true, true, 0, true, 0, true, 0},
        StateCase{"RoundRunning", BoardState::kRoundRunning, false, false, false, 1, false, 1,
                  false, 1},
        StateCase{"ResultOnShow", BoardState::kResultOnShow, false, false, false, 1, false, 1, true,
                  0},
        StateCase{"SummaryOverlay", BoardState::kSummaryOverlay, false, false, false, 1, false, 1,
                  false, 0},
        StateCase{"SummaryOverlayAfterBetPress", BoardState::kSummaryOverlay, true, false, false, 1,
                  false, 1, false, 1}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// ---- Cell taps and the marker rule ----

TEST_F(MarkingTest, CellTapMarksAndGivesTheNumberItsMarker) {
  // Cells refuse taps while there is no bet, so tests that mark spots set one first.
  s().bet = 1;
  ASSERT_TRUE(Tap("Normal23"));
  EXPECT_EQ(s().n[23], cell::kMarked);
  EXPECT_EQ(s().numberspicked, 1);
  ASSERT_EQ(screen().Count<Wheel>(), 1);
  const Wheel& wheel = *screen().First<Wheel>();
  // A marker stands 7 to the right of its cell's x and level with its y. Later tests use the same
  // offset to tell whose marker it is.
  EXPECT_EQ(wheel.x(), LandscapeArrangement().board.Cell(23).x + 7);
  EXPECT_EQ(wheel.y(), LandscapeArrangement().board.Cell(23).y);
  EXPECT_EQ(Look("Normal23"), 1);
}

TEST_F(MarkingTest, EleventhSpotSoundsButChangesNothing) {
  s().bet = 1;
  Mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // A true result proves the sound and nothing more, so the state and the marker count are checked
  // separately.
  EXPECT_TRUE(Tap("Normal11"));
  EXPECT_EQ(s().n[11], cell::kUnmarked);
  EXPECT_EQ(s().numberspicked, 10);
  EXPECT_EQ(screen().Count<Wheel>(), 10);
}

TEST_F(MarkingTest, UnmarkingRemovesTheMarkerInTheSameFrame) {
  s().bet = 1;
  Mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // No further frame runs between this tap and the counts, so the marker has to go in the frame
  // that hears the tap.
  ASSERT_TRUE(Tap("Normal4"));
  EXPECT_EQ(s().numberspicked, 9);
  EXPECT_EQ(screen().Count<Wheel>(), 9);
  bool marker_on_4 = false;
  screen().ForEach<Wheel>(
      [&](Wheel& w) { marker_on_4 |= w.x() == LandscapeArrangement().board.Cell(4).x + 7; });
  EXPECT_FALSE(marker_on_4);
}

// Puts a marker at each cell's offset in turn and lists the cells whose boxes overlap it.
// Comparing with a one-element list catches both a marker that misses its cell and one that
// reaches a neighbour.
TEST_F(MarkingTest, EachMarkerTouchesItsOwnCellAndNoOther) {
  for (int k = 1; k <= kNumbers; ++k) {
    Wheel& wheel = screen().Create<Wheel>(LandscapeArrangement().board.Cell(k).x + 7,
                                          LandscapeArrangement().board.Cell(k).y);
    std::vector<int> touched;
    screen().ForEach<Normal>([&](Normal& cell) {
      if (cell.Box().Overlaps(wheel.Box())) touched.push_back(cell.number());
    });
    EXPECT_EQ(touched, std::vector<int>{k});
    wheel.Destroy();
  }
}

TEST_F(MarkingTest, MarkerSpinsWhileItsNumberIsAHit) {
  s().bet = 1;
  Mark({12});
  const Wheel& wheel = *screen().First<Wheel>();
  headless.RunFrames(5);
  EXPECT_EQ(wheel.Frame(), 0);
  s().n[12] = cell::kHit;
  headless.RunFrames(3);
  EXPECT_NE(wheel.Frame(), 0);
  EXPECT_EQ(wheel.image_speed(), 1);
  s().n[12] = cell::kMarked;
  // One frame must be enough to bring the marker back to its first image; the three after it show
  // that it stays there.
  headless.RunFrames(1);
  EXPECT_EQ(wheel.Frame(), 0);
  headless.RunFrames(3);
  EXPECT_EQ(wheel.Frame(), 0);
}

// ---- Quick pick ----

class QuickPickCounts : public MarkingTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuickPickCounts, PlacesAsManyNumbersAsWereMarkedTenBelowTwo) {
  const int marked = GetParam();
  s().bet = 1;
  for (int k = 1; k <= marked; ++k) ASSERT_TRUE(Tap("Normal" + std::to_string(k)));
  ASSERT_TRUE(Tap("QuickPick"));
  const int expected = marked < 2 ? 10 : marked;
  // The count is already final after the tap's own frame, before the numbers themselves have been
  // placed.
  EXPECT_EQ(s().numberspicked, expected);
  // One number a frame, one more frame for each refused number, and one to find the pick done.
  EXPECT_GE(FinishPick(), expected + 1);
  EXPECT_EQ(CountMarked(), expected);
  EXPECT_EQ(screen().Count<Wheel>(), expected);
  EXPECT_EQ(PickedNumbers(expected).size(), static_cast<size_t>(expected)) << "no repeats";
  EXPECT_EQ(s().shuffleup, 0);
}

// 0 and 1 fall back to ten numbers, 2 is the smallest count that is kept, and 10 is the most spots
// the board takes.
INSTANTIATE_TEST_SUITE_P(Marks, QuickPickCounts, ::testing::Values(0, 1, 2, 5, 10),
                         [](const auto& test_case) {
                           return std::to_string(test_case.param) + "Marked";
                         });

TEST_F(MarkingTest, RefusedNumberCostsOneFrameAndIsDrawnAgain) {
  // A pick fills slots 1..10 without repeats however many refusals it meets.
  s().bet = 1;
  // From the second seed on, ten spots are already marked, which again asks for ten numbers, so no
  // erase is needed between turns.
  for (int seed = 1; seed <= 40; ++seed) {
    runtime.random().Seed(static_cast<std::uint64_t>(seed));
    // Empties the slots, so that the last pick's numbers neither cause refusals nor help the check
    // for repeats pass.
    s().z = {};
    ASSERT_TRUE(Tap("QuickPick"));
    FinishPick();
    EXPECT_EQ(PickedNumbers(10).size(), 10u) << "seed " << seed;
    EXPECT_EQ(CountMarked(), 10);
    EXPECT_EQ(s().refused, 0);
  }
}

TEST_F(MarkingTest, PickShuffleRefusesAnyNumberInTheTenPickSlots) {
  // Slots 1 to 10 now hold 71 to 80, so any number below 71 is free to be placed.
  for (int slot = 1; slot <= 10; ++slot) s().z[slot] = 70 + slot;
  s().shuffleup = 1;
  int refused = 0;
  for (int attempt = 0; attempt < 400; ++attempt) {
    s().refused = 0;
    // An accepted number overwrites slot 1, so 71 goes back in to keep all ten numbers taken for
    // the next attempt.
    s().z[1] = 71;
    PickShuffle(game);
    if (s().refused == 1) {
      ++refused;
      EXPECT_EQ(s().z[1], 71);
    } else {
      EXPECT_LT(s().z[1], 71) << "a number already in slots 1..10 was placed";
      EXPECT_EQ(s().n[static_cast<size_t>(s().z[1])], cell::kMarked);
    }
  }
  // Without this the loop could pass having never met a refusal.
  EXPECT_GT(refused, 0);
  EXPECT_EQ(s().numberspicked, 0) << "PickShuffle leaves the count to its caller";
}

TEST_F(MarkingTest, SecondPickRefusesTheFirstPicksNumbersStillInItsSlots) {
  s().bet = 1;
  for (int seed = 1; seed <= 30; ++seed) {
    runtime.random().Seed(static_cast<std::uint64_t>(seed));
    s().z = {};
    ASSERT_TRUE(Tap("QuickPick"));
    FinishPick();
    const std::set<int> first = PickedNumbers(10);
    ASSERT_TRUE(Tap("QuickPick"));
    while (s().shuffleup < 1) headless.RunFrames(1);  // the second pick's first number placed
    // Only the first number is checked. Once it overwrites slot 1, the number that slot held is no
    // longer in the slots and a later draw may place it again.
    EXPECT_FALSE(first.contains(static_cast<int>(s().z[1]))) << "seed " << seed;
    FinishPick();
    EXPECT_EQ(CountMarked(), 10);
    EXPECT_EQ(screen().Count<Wheel>(), 10);
  }
}

TEST_F(MarkingTest, SmallerPickLeavesTheEarlierPicksUpperSlots) {
  s().bet = 1;
  ASSERT_TRUE(Tap("QuickPick"));
  FinishPick();
  const auto before = s().z;
  ASSERT_TRUE(Tap("Erase"));
  Mark({1, 2, 3});
  ASSERT_TRUE(Tap("QuickPick"));
  FinishPick();
  EXPECT_EQ(CountMarked(), 3);
  // Three spots make a pick of three, which writes slots 1 to 3 and must leave the rest alone.
  for (int slot = 4; slot <= 10; ++slot) EXPECT_EQ(s().z[slot], before[slot]) << slot;
}

TEST_F(MarkingTest, TapsWaitWhileAPickIsPlacingItsNumbers) {
  s().bet = 1;
  ASSERT_TRUE(Tap("QuickPick"));
  headless.RunFrames(3);
  ASSERT_TRUE(QuickPickRunning(screen()));
  // Looks for a cell the pick has not reached. At most ten are marked, so the search ends.
  int unmarked = 1;
  while (s().n[unmarked] != cell::kUnmarked) ++unmarked;
  EXPECT_FALSE(Tap("Normal" + std::to_string(unmarked)));
  EXPECT_FALSE(Tap("QuickPick"));
  EXPECT_FALSE(Tap("Erase"));
  EXPECT_FALSE(Tap("BetOne"));
  EXPECT_FALSE(Tap("BetMax"));
  FinishPick();
  EXPECT_EQ(CountMarked(), 10);
  EXPECT_EQ(s().numberspicked, 10);
  EXPECT_EQ(s().bet, 1);
  EXPECT_TRUE(Tap("Erase"));
}

TEST_F(MarkingTest, QuickPickAndEraseClearTheLastResult) {
  for (const std::string control : {"QuickPick", "Erase"}) {
    SettleWithResult();
    screen().CreateNumbered<Egg>(30, LandscapeArrangement().board.Cell(30).x,
                                 LandscapeArrangement().board.Cell(30).y);
    s().egg_multiplier = 4;
    // Quick pick and Erase refuse taps while the result is locked; this press unlocks them.
    ASSERT_TRUE(Tap("BetOne"));
    ASSERT_TRUE(Tap(control)) << control;
    EXPECT_FALSE(screen().Exists<Crown>()) << control;
    EXPECT_FALSE(screen().Exists<Egg>()) << control;
    EXPECT_EQ(s().egg_multiplier, 0) << control;
    EXPECT_EQ(s().n[9], cell::kUnmarked) << control;
    FinishPick();
    if (s().numberspicked > 0) {
      // Spots left over would be unmarked, not marked, by the next turn's taps on 5 and 6. With
      // none left Erase would refuse the tap, hence the condition.
      ASSERT_TRUE(Tap("Erase"));
    }
  }
}

// ---- The first Bet press after a settled round ----

TEST_F(MarkingTest, FirstBetOnePressAfterARoundStartsTheBetAtOne) {
  SettleWithResult();
  EXPECT_EQ(Look("BetOne"), 0) << "even at bet 10";
  EXPECT_FALSE(Tap("Normal9")) << "the board is locked until a Bet press";
  ASSERT_TRUE(Tap("BetOne"));
  EXPECT_EQ(s().bet, 1);
  EXPECT_EQ(s().runthru, 1);
  EXPECT_EQ(s().gameover, 0);
  EXPECT_TRUE(screen().Exists<Crown>()) << "the first press clears nothing";
  EXPECT_EQ(s().n[5], cell::kHit);
  ASSERT_TRUE(Tap("BetOne"));
  EXPECT_EQ(s().bet, 2);
}

TEST_F(MarkingTest, FirstBetMaxPressAfterARoundSetsTen) {
  SettleWithResult();
  // The helper leaves the bet at 10, which would hide a press that changed nothing.
  s().bet = 3;
  ASSERT_TRUE(Tap("BetMax"));
  EXPECT_EQ(s().bet, 10);
  EXPECT_EQ(s().runthru, 1);
  EXPECT_EQ(s().gameover, 0);
  EXPECT_EQ(Look("BetMax"), 1) << "the ordinary rule again";
  EXPECT_FALSE(Tap("BetOne"));
}

TEST_F(MarkingTest, AfterTheFirstPressCellTapsEditTheResultInPlace) {
  SettleWithResult();
  ASSERT_TRUE(Tap("BetOne"));
  ASSERT_TRUE(Tap("Normal9"));  // Drawn
  EXPECT_EQ(s().n[9], cell::kMarked);
  EXPECT_EQ(Look("Normal9"), 1);
  // Spots 5 and 6 brought two markers and 9 adds a third; unmarking 5 below brings it back to two.
  EXPECT_EQ(screen().Count<Wheel>(), 3);
  ASSERT_TRUE(Tap("Normal5"));  // Hit
  EXPECT_EQ(s().n[5], cell::kUnmarked);
  EXPECT_EQ(s().numberspicked, 2);
  EXPECT_EQ(screen().Count<Wheel>(), 2);
}

// ---- Erase ----

TEST_F(MarkingTest, EraseUnmarksEverything) {
  s().bet = 2;
  Mark({3, 33, 63});
  ASSERT_TRUE(Tap("Erase"));
  EXPECT_EQ(s().numberspicked, 0);
  EXPECT_EQ(CountMarked(), 0);
  EXPECT_EQ(screen().Count<Wheel>(), 0);
  EXPECT_EQ(Look("Erase"), 1);
  EXPECT_FALSE(Tap("Erase"));
}

TEST_F(MarkingTest, OrdinaryBetOneStopsAtTen) {
  // The bet starts at 0, so ten heard presses take it through 1 to 10.
  for (int press = 1; press <= 10; ++press) ASSERT_TRUE(Tap("BetOne"));
  EXPECT_EQ(s().bet, 10);
  EXPECT_EQ(Look("BetOne"), 1);
  EXPECT_FALSE(Tap("BetOne"));
  EXPECT_FALSE(Tap("BetMax"));
}

}  // namespace
}  // namespace keno
