/*
 * Checks how drawn balls fall into the tube and pile up on the FalseTop bar. falldown counts the
 * landings and the bar follows a frame later, 40 px up for two landings: 540 at none, 500 at 2,
 * 180 at 18. A row comes to rest 36 px above where the bar then stands, so the rows run from 504
 * up to 144. ClearTube takes back the balls, the count, hitball and the bar together.
 */
#include "game/board/ball_tube.h"

#include <gtest/gtest.h>

#include <map>

#include "game/round/start_roll.h"
#include "support/game_harness.h"

namespace keno {
namespace {

class BallTubeTest : public ::testing::TestWithParam<int> {};

// All 20 balls stack in ten rows of two on the rising bar, rows exactly 40 px apart, at every
// draw speed; the bar rises in the frame after every second landing and stops at y 180.
TEST_P(BallTubeTest, TwentyBallsStackInTenRowsOfTwo) {
  testing::GameHarness h(21);
  h.EnterGame();
  GameState& s = h.state();
  s.speedpick = GetParam();
  s.bet = 1;
  s.numberspicked = 2;
  // The second round passes only if the roll has emptied the tube and set the count back to 0,
  // since last_falldown starts from 0 again.
  for (int round = 0; round < 2; ++round) {
    h.Tap("StartRoll");
    h.Frames(1);
    const FalseTop* bar = h.screen().First<FalseTop>();
    double last_falldown = 0;
    // Waits for the later of two things, the end of the round and the 20th landing.
    while (s.ispicking == 1 || s.falldown < 20) {
      const double bar_y = bar->y();
      h.Frames(1);
      if (s.falldown != last_falldown) {
        ASSERT_EQ(s.falldown, last_falldown + 1) << "one landing a frame";
        EXPECT_EQ(bar->y(), bar_y) << "the bar rises in the frame after a landing";
        last_falldown = s.falldown;
      }
      // Ends the test if the balls stop landing, instead of looping for ever.
      ASSERT_LT(h.runtime().frame(), 100000);
    }
    h.Frames(3);
    EXPECT_EQ(bar->y(), 180);
    // The keys are exact heights in rising order, so the top row comes first and the check below
    // runs in reverse from the bottom. A ball resting a fraction off would make an eleventh row.
    std::map<double, std::vector<double>> rows;  // y → the xs resting there
    // The balls in the order they were drawn.
    std::vector<const rt::Object*> balls;
    h.screen().ForEachObject([&](const rt::Object& o) {
      if (o.kind_name() == "Bs") balls.push_back(&o);
    });
    ASSERT_EQ(balls.size(), 20u);
    for (size_t i = 0; i < balls.size(); ++i) {
      EXPECT_EQ(balls[i]->speed(), 0);
      EXPECT_EQ(balls[i]->x(), i % 2 == 0 ? 200 : 240) << "ball " << i + 1;
      EXPECT_EQ(s.hitball[static_cast<size_t>(balls[i]->number())], 1);
      rows[balls[i]->y()].push_back(balls[i]->x());
    }
    ASSERT_EQ(rows.size(), 10u);
    double expected_y = 504;  // resting on the bar at 540
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      EXPECT_EQ(it->first, expected_y);
      EXPECT_EQ(it->second.size(), 2u);
      expected_y -= 40;
    }
    // The first two balls drawn lie at the bottom.
    EXPECT_EQ(balls[0]->y(), 504);
    EXPECT_EQ(balls[1]->y(), 504);
    EXPECT_EQ(balls[19]->y(), 144);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, BallTubeTest, ::testing::Values(1, 2, 3),
                         [](const auto& test_case) {
                           return "Speed" + std::to_string(test_case.param);
                         });

TEST(BallLookTest, AMarkedNumbersBallShowsTheHitLookForGood) {
  testing::GameHarness h;
  h.EnterGame();
  GameState& s = h.state();
  s.n[5] = cell::kHit;
  s.n[6] = cell::kDrawn;
  const Ball& hit = h.screen().CreateNumbered<Ball>(5, 200, 0);
  const Ball& miss = h.screen().CreateNumbered<Ball>(6, 240, 0);
  // The cells change after the balls exist: a ball takes its look from its cell when it is made
  // and does not follow it later.
  s.n[5] = cell::kMarked;
  s.n[6] = cell::kHit;
  h.Frames(100);
  EXPECT_EQ(hit.Frame(), 1);
  EXPECT_EQ(miss.Frame(), 0);
  EXPECT_EQ(hit.image_speed(), 0);
  EXPECT_EQ(s.falldown, 2);
  h.Frames(3);
  EXPECT_EQ(s.falldown, 2) << "a resting ball that still touches the bar is counted once";
  EXPECT_EQ(h.screen().First<FalseTop>()->y(), 500);
}

TEST(ClearTubeTest, EmptiesTheTubeAndPutsTheBarBack) {
  testing::GameHarness h;
  h.EnterGame();
  GameState& s = h.state();
  h.screen().CreateNumbered<Ball>(9, 200, 0);
  // 18 landings set by hand put the bar at 540 - 9 * 40 = 180 after one frame.
  s.falldown = 18;
  s.hitball[9] = 1;
  h.Frames(1);
  ASSERT_EQ(h.screen().First<FalseTop>()->y(), 180);
  // No frame runs after this call, so ClearTube itself has to move the bar.
  ClearTube(h.screen(), s);
  EXPECT_EQ(h.screen().CountByKindName("Bs"), 0);
  EXPECT_EQ(s.falldown, 0);
  EXPECT_EQ(s.hitball[9], 0);
  EXPECT_EQ(h.screen().First<FalseTop>()->x(), 80);
  EXPECT_EQ(h.screen().First<FalseTop>()->y(), 540);
}

}  // namespace
}  // namespace keno
