#include "game/board/ball_tube.h"

#include <gtest/gtest.h>

#include <set>

#include "support/game_harness.h"

namespace keno {
namespace {

class BallDrawTest : public ::testing::Test {
 protected:
  BallDrawTest() { h.EnterGame(); }

  // One attempt for ball `m` of the round, as the draw stage makes it.
  bool Attempt(int m) {
    s.draw_slot = m;
    PickBalls(h.screen(), s);
    h.screen().Compact();
    if (s.refused == 1) {
      s.refused = 0;
      return false;
    }
    return true;
  }

  testing::GameHarness h{7};
  GameState& s = h.state();
};

// A quick pick leaves its ten numbers in slots 1..10; the first ball must still be able to be
// any of the 80 numbers, or the player's own quick-picked numbers would be shut out.
TEST_F(BallDrawTest, FirstBallIsAnyNumberEvenWithAQuickPickLeftInTheDrawList) {
  std::set<double> seen;
  for (int trial = 0; trial < 4000; ++trial) {
    for (int k = 1; k <= 10; ++k) s.z[static_cast<size_t>(k)] = 3 * k;
    ASSERT_TRUE(Attempt(1)) << "ball 1 refused at trial " << trial;
    seen.insert(s.z[1]);
    s.n[static_cast<size_t>(s.z[1])] = cell::kUnmarked;
    h.screen().RemoveAll<Ball>();
  }
  EXPECT_EQ(seen.size(), 80u);
}

TEST_F(BallDrawTest, ABallAlreadyDrawnThisRoundIsRefusedAndChangesNothing) {
  // Balls 1..19 of this round hold 1..19; ball 20 may only be 20..80.
  for (int k = 1; k <= 19; ++k) s.z[static_cast<size_t>(k)] = k;
  int refused = 0;
  std::set<double> drawn;
  for (int trial = 0; trial < 2000; ++trial) {
    const GameState before = s;
    if (!Attempt(20)) {
      ++refused;
      EXPECT_EQ(s.leftside, before.leftside);
      EXPECT_EQ(s.z, before.z);
      EXPECT_EQ(s.n, before.n);
      EXPECT_EQ(h.screen().CountByKindName("Bs"), 0);
      continue;
    }
    EXPECT_GE(s.z[20], 20);
    drawn.insert(s.z[20]);
    s.n[static_cast<size_t>(s.z[20])] = cell::kUnmarked;
    s.z[20] = 0;
    h.screen().RemoveAll<Ball>();
  }
  EXPECT_GT(refused, 0);
  EXPECT_EQ(drawn.size(), 61u);
}

TEST_F(BallDrawTest, TwentyBallsFillTheDrawListAlternatingColumnsAndCountHits) {
  for (size_t k : {5u, 17u, 33u, 64u}) s.n[k] = cell::kMarked;
  s.numberspicked = 4;
  for (int m = 1; m <= kDrawSlots; ++m) {
    while (!Attempt(m)) {
    }
    const auto p = static_cast<size_t>(s.z[static_cast<size_t>(m)]);
    const rt::Object* ball = h.screen().FindByName("Bs" + std::to_string(p));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->x(), m % 2 == 1 ? 200 : 240) << "ball " << m;
    EXPECT_EQ(ball->y(), 0);
    const bool was_marked = p == 5 || p == 17 || p == 33 || p == 64;
    EXPECT_EQ(s.n[p], was_marked ? cell::kHit : cell::kDrawn);
    EXPECT_EQ(ball->Frame(), was_marked ? 1 : 0);
    EXPECT_EQ(s.tempsound, was_marked ? 1 : 0);
    s.tempsound = 0;
  }
  std::set<double> numbers(s.z.begin() + 1, s.z.end());
  EXPECT_EQ(numbers.size(), 20u);
  EXPECT_EQ(s.leftside, 0);
  int hits = 0;
  for (size_t k = 1; k <= kNumbers; ++k) hits += s.n[k] == cell::kHit;
  EXPECT_EQ(s.hit, hits);
}

TEST_F(BallDrawTest, AllSpotsDrawnMeansHitEqualsSpots) {
  // With 60 marked numbers at least 0 and at most 20 hit; mark all 80 so every ball is a hit.
  s.n.fill(cell::kMarked);
  for (int m = 1; m <= kDrawSlots; ++m) {
    while (!Attempt(m)) {
    }
  }
  EXPECT_EQ(s.hit, 20);
}

}  // namespace
}  // namespace keno
