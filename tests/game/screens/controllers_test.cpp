/*
 * Drives the start and game screens with taps, back presses and frames, and checks what a change
 * of screen keeps, resets or repeats. Input takes effect in a following frame, so a frame is run
 * after each tap or press before the state is read. The game state outlives both screens: tests
 * plant values on one and look for them on the other.
 */
#include "game/screens/controllers.h"

#include <gtest/gtest.h>

#include <set>

#include "game/round/start_roll.h"
#include "support/game_harness.h"

namespace keno {
namespace {

TEST(GameStartTest, RunsOncePerRunNotOnEveryReturnToTheStartScreen) {
  testing::GameHarness h;
  h.Launch();
  EXPECT_EQ(h.headless().ads().Take(), std::vector<std::string>{"Initialise test-app"});
  // Memory and file are given different credits, so a second load on returning to this screen
  // would replace the $321.
  h.state().credit = Dollars(321);
  h.WriteSaveText("[fakemoney]\ncredit = 5\n");
  h.Tap("Play");
  h.Frames(1);
  ASSERT_EQ(h.screen().name(), kClassicRoom);
  h.headless().PressBack();
  h.Frames(1);
  ASSERT_EQ(h.screen().name(), kGameStart);
  EXPECT_EQ(h.state().credit, Dollars(321)) << "the file is not read again";
  // Take hands over the calls recorded since the last Take, so the first Initialise is already
  // gone and a second one would show here.
  EXPECT_EQ(h.headless().ads().Take(),
            (std::vector<std::string>{"AddBanner test-banner 1 -1 -1", "RemoveBanner"}))
      << "the SDK is initialised once a run";
  EXPECT_FALSE(h.runtime().quitting()) << "one back press leaves the game screen only";
  h.headless().PressBack();
  h.Frames(1);
  EXPECT_TRUE(h.runtime().quitting());
}

TEST(GameStartTest, PlayAnimatesSlowlyAndOpensTheGameScreenWithASound) {
  testing::GameHarness h;
  h.Launch();
  const rt::Object* play = h.screen().FindByName("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->image_speed(), 0.05);
  h.Tap("Play");
  h.Frames(1);
  EXPECT_EQ(h.screen().name(), kClassicRoom);
  EXPECT_EQ(h.headless().audio().Take(), std::vector<std::string>{"MenuSelect"});
}

// The same seed and the same taps give the same round, ball for ball.
TEST(GameStartTest, TheSeedFixesTheRun) {
  // Returns the balls and the frame the draw ended in, so equal seeds must agree in timing as well
  // as in numbers.
  const auto play = [](std::uint64_t seed) {
    testing::GameHarness h(seed);
    h.EnterGame();
    GameState& s = h.state();
    s.bet = 1;
    s.numberspicked = 2;
    h.Tap("StartRoll");
    h.Frames(1);
    std::vector<double> balls;
    while (s.gameover == 0) h.Frames(1);
    for (size_t m = 1; m <= kDrawSlots; ++m) balls.push_back(s.z[m]);
    return std::make_pair(balls, h.runtime().frame());
  };
  EXPECT_EQ(play(17), play(17));
  EXPECT_NE(play(17).first, play(18).first);
}

TEST(GameScreenEntryTest, BuildsAFreshRoundAndLeavingDropsTheBet) {
  testing::GameHarness h;
  h.Launch();
  GameState& s = h.state();
  s.credit = Dollars(50);
  s.denom = 25;
  s.z[3] = 9;
  s.bet = 5, s.hit = 2, s.paid = 7, s.gameover = 1;
  h.Tap("Play");
  h.Frames(1);
  EXPECT_EQ(s.denom2, Cents::Count(25));
  // $50 is 5000 cents, and 5000 / 25 = 200 credits.
  EXPECT_EQ(s.credits, 200);
  EXPECT_EQ(s.z[3], 0);
  EXPECT_EQ(h.screen().First<StartRoll>()->Frame(), 1) << "no bet yet";
  h.headless().PressBack();
  h.Frames(1);
  EXPECT_EQ(s.bet + s.hit + s.paid + s.gameover, 0);
  EXPECT_TRUE(h.headless().audio().Take() == std::vector<std::string>{"MenuSelect"})
      << "the back key plays nothing";
}

TEST(LeaveResetTest, LeavingMidRoundAndComingBackDrawsTwentyFreshBallsFromSlotOne) {
  testing::GameHarness h;
  h.EnterGame();
  GameState& s = h.state();
  s.bet = 1;
  s.numberspicked = 2;
  h.Tap("StartRoll");
  // The tap's own frame is F, so this runs to F+211. Without refusals ball 5 comes at F+32+4*36 =
  // F+176, which leaves 35 frames for refused numbers.
  h.Frames(32 + 36 * 5);  // five balls into the draw
  ASSERT_GE(s.draw_slot, 5);
  h.headless().PressBack();
  h.Frames(1);
  ASSERT_EQ(h.screen().name(), kGameStart);
  EXPECT_EQ(s.bet, 0);
  EXPECT_EQ(s.hit, 0);
  EXPECT_EQ(s.gameover, 0);
  h.Tap("Play");
  h.Frames(1);
  ASSERT_EQ(h.screen().name(), kClassicRoom);
  EXPECT_EQ(s.draw_slot, 0);
  EXPECT_EQ(s.ispicking, 0);
  EXPECT_EQ(h.screen().CountByKindName("Bs"), 0);
  s.bet = 1;
  s.numberspicked = 2;
  h.Tap("StartRoll");
  h.Frames(1);
  while (s.gameover == 0) h.Frames(1);
  EXPECT_EQ(h.screen().CountByKindName("Bs"), 20);
  std::set<double> numbers;
  for (size_t i = 1; i <= kDrawSlots; ++i) numbers.insert(s.z[i]);
  EXPECT_EQ(numbers.size(), 20u);
  EXPECT_EQ(numbers.count(0), 0u);
  // The side alternates with each ball, so twenty balls bring it back to 0 only if the round also
  // began at 0, not where the abandoned one stopped.
  EXPECT_EQ(s.leftside, 0);
}

}  // namespace
}  // namespace keno
