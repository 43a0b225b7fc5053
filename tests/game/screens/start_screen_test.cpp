/*
 * Checks the start screen's statistics lines, first as text made from a hand-filled GameState,
 * then on the running screen with its timing and buttons. The state's statsflashing chooses which
 * of the nine lines is shown; it advances on a frame count and wraps from 9 to 1. The fixture
 * launches the game but runs no frame, so tests that read drawn texts or button images run one
 * first.
 */
#include "game/screens/start_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.h"

namespace keno {
namespace {

using testing::GameHarness;

// ---- The statistics lines ----

struct LineCase {
  int statsflashing;
  const char* text;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.text;
}

class FirstLaunchLines : public ::testing::TestWithParam<LineCase> {};

// A default state has no rounds to divide by, and the percent lines must still read 0%.
TEST_P(FirstLaunchLines, ShowZeroes) {
  GameState state;
  state.statsflashing = GetParam().statsflashing;
  EXPECT_EQ(StatisticsLine(state), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Statistics, FirstLaunchLines,
    ::testing::Values(LineCase{1, "WON/LOSS $0"}, LineCase{2, "BEST JACKPOT $0"},
                      LineCase{3, "WIN PERCENT: 0%"}, LineCase{4, "ZERO HITS: 0%"},
                      LineCase{5, "BONUS WINNINGS $0"}, LineCase{6, "BONUS PERCENT: 0%"},
                      LineCase{7, "BONUS LOSSES: 0"}, LineCase{8, "BONUS WINS 4X: 0"},
                      LineCase{9, "BONUS WINS 8X: 0"}),
    [](const auto& test_case) {
      return "Line" + std::to_string(static_cast<int>(test_case.param.statsflashing));
    });

// The rounds played are wins plus losses. zerohits and bonuswins count some of those same rounds
// and are not added to the total.
struct PercentCase {
  const char* name;
  Count wins, losses, zerohits, bonuswins;
  int statsflashing;
  const char* text;
};

void PrintTo(const PercentCase& c, std::ostream* os) {
  *os << c.name << ": " << c.text;
}

class PercentLines : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentLines, ShareOfAllRoundsPlayed) {
  const PercentCase& c = GetParam();
  GameState state;
  state.wins = c.wins;
  state.losses = c.losses;
  state.zerohits = c.zerohits;
  state.bonuswins = c.bonuswins;
  state.statsflashing = c.statsflashing;
  EXPECT_EQ(StatisticsLine(state), c.text);
}

// One zero hit in 3 + 1 rounds is 25%. One bonus win in 2 + 1 is 33.33% and two zero hits in 1 + 2
// are 66.67%, so fractions are rounded to two decimals and whole percentages show none.
INSTANTIATE_TEST_SUITE_P(
    Statistics, PercentLines,
    ::testing::Values(PercentCase{"ThreeWinsOneLoss", 3, 1, 0, 0, 3, "WIN PERCENT: 75%"},
                      PercentCase{"OneZeroHitInFour", 3, 1, 1, 0, 4, "ZERO HITS: 25%"},
                      // Every round won is 100%, not the 0% of a game never played.
                      PercentCase{"AllWins", 3, 0, 0, 0, 3, "WIN PERCENT: 100%"},
                      PercentCase{"AllLosses", 0, 2, 2, 0, 3, "WIN PERCENT: 0%"},
                      PercentCase{"BonusShareOfAllRounds", 2, 1, 0, 1, 6, "BONUS PERCENT: 33.33%"},
                      PercentCase{"ZeroHitsShareOfAllRounds", 1, 2, 2, 0, 4, "ZERO HITS: 66.67%"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(StatisticsLine, DollarAmountsAreNotRounded) {
  GameState state;
  // Amounts are kept in cents, so -1250 must show its 50 cents and not become -$12 or -$13.
  state.overall = Cents::Count(-1250);
  state.statsflashing = 1;
  EXPECT_EQ(StatisticsLine(state), "WON/LOSS -$12.50") << "the sign before the dollar sign";
  state.overall = Cents::Count(-250);
  EXPECT_EQ(StatisticsLine(state), "WON/LOSS -$2.50");
  state.credit = Cents::Count(53950);
  EXPECT_EQ(CreditLine(state), "CURRENT CREDIT $539.50");
}

TEST(StatisticsLine, NineIsFollowedByOne) {
  GameState state;
  state.statsflashing = 8;
  AdvanceStatistics(state);
  EXPECT_EQ(state.statsflashing, 9);
  AdvanceStatistics(state);
  EXPECT_EQ(state.statsflashing, 1);
}

// ---- The screen itself ----

class StartScreenTest : public ::testing::Test {
 protected:
  StartScreenTest() { game.Launch(); }

  std::vector<std::string> Texts() { return game.headless().Texts(); }
  std::vector<std::string> TakeSounds() { return game.headless().audio().Take(); }

  GameHarness game;
};

TEST_F(StartScreenTest, FirstLaunchShowsTheGrantAndTheFirstLine) {
  game.Frames(1);
  // Compares the whole list, so an extra text on the screen fails too.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"text 480 232 CURRENT CREDIT $500",
                                               "text 480 278 WON/LOSS $0"}));
}

TEST_F(StartScreenTest, LinesFollowEveryThreeSeconds) {
  game.Frames(kStatisticsFrames - 1);
  EXPECT_EQ(game.state().statsflashing, 1);
  game.Frames(1);
  EXPECT_EQ(game.state().statsflashing, 2);
  game.Frames(8 * kStatisticsFrames);
  EXPECT_EQ(game.state().statsflashing, 1);
}

TEST_F(StartScreenTest, RotationGoesOnWhereItLeftOffAfterAVisit) {
  game.state().statsflashing = 6;
  game.Frames(100);
  game.Tap("Play");
  game.Frames(30);
  game.Tap("HomeButton");
  game.Frames(1);
  ASSERT_EQ(game.screen().name(), kGameStart);
  game.Frames(kStatisticsFrames - 1);
  EXPECT_EQ(game.state().statsflashing, 6);
  EXPECT_EQ(Texts().back(), "text 480 278 BONUS PERCENT: 0%");
  game.Frames(1);
  EXPECT_EQ(game.state().statsflashing, 7);
}

TEST_F(StartScreenTest, DenominationButtons) {
  game.Frames(1);
  EXPECT_EQ(game.screen().FindByName("De1")->Frame(), 1);
  EXPECT_EQ(game.screen().FindByName("De25")->Frame(), 0);
  // The file is remembered and the sounds are emptied here, so that the ignored tap can be shown
  // to have neither saved nor played anything.
  const std::string saved = game.SaveText();
  TakeSounds();

  game.Tap("De1");
  game.Frames(1);
  EXPECT_TRUE(TakeSounds().empty()) << "the selected one is ignored";
  EXPECT_EQ(game.SaveText(), saved);

  game.Tap("De25");
  game.Frames(1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"MenuSelect"});
  EXPECT_EQ(game.state().denom, 25);
  EXPECT_EQ(game.screen().FindByName("De25")->Frame(), 1);
  EXPECT_EQ(game.screen().FindByName("De1")->Frame(), 0);
  EXPECT_NE(game.SaveText().find("denom = 25"), std::string::npos) << game.SaveText();
  EXPECT_EQ(game.state().credit, Dollars(500)) << "the denomination never changes the play money";
}

TEST_F(StartScreenTest, EveryDenominationHasItsButton) {
  game.Frames(1);
  for (int cents : {1, 2, 5, 10, 25, 50, 100}) {
    game.Tap("De" + std::to_string(cents));
    game.Frames(1);
    EXPECT_EQ(game.state().denom, cents);
    // Counts the lit buttons over all of them, which also catches a previous choice that stayed
    // lit. The first tap, on 1, meets the button already selected and must leave it so.
    int selected = 0;
    game.screen().ForEach<De>([&](De& button) { selected += button.Frame() == 1; });
    EXPECT_EQ(selected, 1);
  }
}

TEST_F(StartScreenTest, ExitAppEndsWithASound) {
  game.Tap("ExitApp");
  game.Frames(1);
  EXPECT_TRUE(game.runtime().quitting());
  // The sound must be played although the same tap ends the game.
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"MenuSelect"});
}

TEST_F(StartScreenTest, OneBackOnTheGameScreenReturnsASecondEnds) {
  game.Tap("Play");
  game.Frames(1);
  ASSERT_EQ(game.screen().name(), kClassicRoom);
  // Each press gets a frame of its own, so the second one meets the start screen, where back means
  // quit.
  game.headless().PressBack();
  game.Frames(1);
  EXPECT_EQ(game.screen().name(), kGameStart);
  EXPECT_FALSE(game.runtime().quitting());
  game.headless().PressBack();
  game.Frames(1);
  EXPECT_TRUE(game.runtime().quitting());
}

}  // namespace
}  // namespace keno
