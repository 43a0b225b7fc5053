// The random attempts' decisions, on the state alone: what each accepts, what it refuses, and that
// a refusal changes nothing but `same`.
#include <gtest/gtest.h>

#include "rules/ball_draw.h"
#include "rules/eggs.h"
#include "rules/quick_pick.h"

namespace keno {
namespace {

// Every field of the state but `same`.
bool SameButTheFlag(GameState a, GameState b) {
  // Both parameters are copies, so clearing the flag leaves the caller's states as they were.
  a.refused = false;
  b.refused = false;
  return a == b;
}

TEST(DrawBallTest, AMarkedNumberIsAHitThatRingsAnUnmarkedOneIsDrawn) {
  GameState s;
  s.n[7] = cell::kMarked;
  s.draw_slot = 1;
  ASSERT_TRUE(DrawBall(s, 7));
  EXPECT_EQ(s.n[7], cell::kHit);
  EXPECT_EQ(s.hit, 1);
  EXPECT_EQ(s.tempsound, 1);
  EXPECT_EQ(s.z[1], 7);
  s.draw_slot = 2;
  // Cleared by hand, so that the 0 below shows the unmarked ball did not ring.
  s.tempsound = 0;
  ASSERT_TRUE(DrawBall(s, 8));
  EXPECT_EQ(s.n[8], cell::kDrawn);
  EXPECT_EQ(s.hit, 1);
  EXPECT_EQ(s.tempsound, 0);
  EXPECT_EQ(s.leftside, 0) << "the columns alternate";
}

// Only the slots before draw_slot are searched. In slot 3 a 6 is found in slot 2 and refused,
// while the 44 waiting in slot 4 does not count.
TEST(DrawBallTest, ANumberOfAnEarlierSlotIsRefusedOneOfALaterSlotIsNot) {
  GameState s;
  s.z = {0, 5, 6, 0, 44};  // 44 is left in slot 4 by a quick pick
  s.draw_slot = 3;
  const GameState before = s;
  EXPECT_FALSE(DrawBall(s, 6));
  EXPECT_EQ(s.refused, 1);
  EXPECT_TRUE(SameButTheFlag(s, before));
  s.refused = 0;
  EXPECT_TRUE(DrawBall(s, 44));
  EXPECT_EQ(s.z[3], 44);
}

// Slots run from 1 to 20; 0 means no ball has been called for yet.
TEST(DrawBallTest, TheDrawListHasTwentySlots) {
  GameState s;
  for (int marked : {0, 21}) {
    s.draw_slot = marked;
    EXPECT_FALSE(DrawSlotOpen(s)) << marked;
  }
  for (int marked : {1, 20}) {
    s.draw_slot = marked;
    EXPECT_TRUE(DrawSlotOpen(s)) << marked;
  }
}

TEST(LayEggTest, RefusesAMarkedNumberAndTheEarlierEggsOfTheLaying) {
  GameState s;
  s.n[10] = cell::kMarked;
  // The caller sets eggs to the number of the egg being laid, which decides whether e1 or e2
  // receives it.
  s.eggs = 1;
  EXPECT_FALSE(LayEgg(s, 10));
  s.refused = 0;
  ASSERT_TRUE(LayEgg(s, 11));
  EXPECT_EQ(s.e1, 11);
  s.eggs = 2;
  const GameState before = s;
  EXPECT_FALSE(LayEgg(s, 11));
  EXPECT_TRUE(SameButTheFlag(s, before));
  s.refused = 0;
  ASSERT_TRUE(LayEgg(s, 12));
  EXPECT_EQ(s.e2, 12);
  s.eggs = 3;
  EXPECT_TRUE(LayEgg(s, 13)) << "the third egg is kept nowhere but on the board";
}

// Cracking needs the cell to be kDrawn and the egg not yet cracked. The e entry records the crack,
// so a second attempt cannot raise the multiplier again.
TEST(CrackEggTest, CracksOnceOnADrawnUnmarkedNumber) {
  GameState s;
  EXPECT_FALSE(CrackEgg(s, 30)) << "not drawn yet";
  s.n[30] = cell::kHit;
  EXPECT_FALSE(CrackEgg(s, 30)) << "a hit is no unmarked number";
  s.n[30] = cell::kDrawn;
  EXPECT_TRUE(CrackEgg(s, 30));
  EXPECT_EQ(s.e[30], 1);
  EXPECT_EQ(s.egg_multiplier, 1);
  EXPECT_FALSE(CrackEgg(s, 30));
  EXPECT_EQ(s.egg_multiplier, 1);
}

// Successive eggs step the multiplier from 0 to 1, 4 and 8, where it stays.
TEST(MultiplierTest, StepsAndLine) {
  EXPECT_EQ(NextEggMultiplier(0), 1);
  EXPECT_EQ(NextEggMultiplier(1), 4);
  EXPECT_EQ(NextEggMultiplier(4), 8);
  EXPECT_EQ(NextEggMultiplier(8), 8);
  EXPECT_FALSE(BonusLine(0));
  EXPECT_FALSE(BonusLine(1));
  EXPECT_EQ(*BonusLine(4), "BONUS X4");
  EXPECT_EQ(*BonusLine(8), "BONUS X8");
}

// Unlike a ball, a pick is checked against slots beyond its own: the first pick is refused because
// of slot 10.
TEST(QuickPickTest, RefusesANumberInAnyOfTheTenPickSlots) {
  GameState s;
  s.z[10] = 70;  // from an earlier, larger pick
  s.shuffleup = 1;
  const GameState before = s;
  EXPECT_FALSE(PlaceQuickPick(s, 70));
  EXPECT_TRUE(SameButTheFlag(s, before));
  s.refused = 0;
  ASSERT_TRUE(PlaceQuickPick(s, 71));
  EXPECT_EQ(s.z[1], 71);
  EXPECT_EQ(s.n[71], cell::kMarked);
}

}  // namespace
}  // namespace keno
