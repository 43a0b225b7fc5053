/*
 * Checks the eggs of a round in two stages: PickEggs lays them on unmarked numbers, and a frame
 * run after a number becomes drawn cracks the egg on it. Cracks raise a multiplier shared through
 * the game state, which in turn chooses the bonus line.
 */
#include "game/board/egg.h"

#include <gtest/gtest.h>

#include <set>

#include "rules/eggs.h"
#include "rules/game_rules.h"
#include "support/game_harness.h"

namespace keno {
namespace {

class EggsTest : public ::testing::Test {
 protected:
  EggsTest() { h.EnterGame(); }

  // Lays the three eggs of one round as the laying stage does, retrying refusals.
  std::vector<int> LayThree() {
    std::vector<int> laid;
    // The state's own egg counter drives the loop. When egg 2 is refused, the counter drops to 1
    // and the loop's step makes it 2 again, so the same egg is retried. The caller must clear
    // refused each time.
    for (s.eggs = 1; s.eggs <= 3; s.eggs += 1) {
      const int before = h.screen().Count<Egg>();
      PickEggs(h.screen(), s);
      if (s.refused == 1) {
        s.refused = 0;
        s.eggs -= 1;
        EXPECT_EQ(h.screen().Count<Egg>(), before);
        continue;
      }
      int newest = 0;
      // The last egg visited is taken as the newest, which relies on ForEach going in creation
      // order.
      h.screen().ForEach<Egg>([&](Egg& egg) { newest = egg.number(); });
      laid.push_back(newest);
    }
    return laid;
  }

  testing::GameHarness h{11};
  GameState& s = h.state();
};

TEST_F(EggsTest, ThreeEggsOnThreeDifferentUnmarkedNumbersAtTheirCells) {
  for (size_t k = 1; k <= 10; ++k) s.n[k] = cell::kMarked;
  for (int round = 0; round < 300; ++round) {
    const std::vector<int> laid = LayThree();
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_EQ(std::set<int>(laid.begin(), laid.end()).size(), 3u);
    h.screen().ForEach<Egg>([&](Egg& egg) {
      EXPECT_GT(egg.number(), 10);
      EXPECT_EQ(egg.x(), LandscapeArrangement().board.Cell(egg.number()).x);
      EXPECT_EQ(egg.y(), LandscapeArrangement().board.Cell(egg.number()).y);
      EXPECT_EQ(egg.Frame(), 0);
      EXPECT_EQ(egg.image_speed(), 0);
    });
    EXPECT_EQ(s.e1, laid[0]);
    EXPECT_EQ(s.e2, laid[1]);
    // These fields outlast LayThree, so they are cleared along with the eggs before the next
    // round.
    s.e1 = s.e2 = 0;
    h.screen().RemoveAll<Egg>();
    h.screen().Compact();
  }
}

TEST_F(EggsTest, EachEggCracksOnceAndAdvancesTheMultiplier) {
  for (int k : {12, 34, 56}) h.screen().CreateNumbered<Egg>(k, 0, 0);
  // Discards earlier sounds, so each later Take holds only what the cracks played.
  h.headless().audio().Take();
  const struct {
    int drawn;
    int egg_multiplier;
    const char* line;
  } steps[] = {{12, 1, ""}, {34, 4, "BONUS X4"}, {56, 8, "BONUS X8"}};
  // The multiplier runs 0, 1, 4, 8: the first crack gives no bonus line, the second and third do.
  for (const auto& step : steps) {
    s.n[static_cast<size_t>(step.drawn)] = cell::kDrawn;
    h.Frames(1);
    EXPECT_EQ(s.egg_multiplier, step.egg_multiplier);
    EXPECT_EQ(h.headless().audio().Take(), std::vector<std::string>{"EggCrack"});
    EXPECT_EQ(BonusLine(s.egg_multiplier).value_or(""), step.line);
    h.Frames(5);  // the number stays drawn: no second crack
    EXPECT_TRUE(h.headless().audio().Take().empty());
    EXPECT_EQ(s.egg_multiplier, step.egg_multiplier);
  }
  h.screen().ForEach<Egg>([](Egg& egg) { EXPECT_EQ(egg.image_speed(), 0.4); });
}

TEST_F(EggsTest, AnEggOnAHitNumberNeverCracks) {
  h.screen().CreateNumbered<Egg>(20, 0, 0);
  // A hit is a different state from kDrawn, and only the latter cracks an egg.
  s.n[20] = cell::kHit;
  h.Frames(3);
  EXPECT_EQ(s.egg_multiplier, 0);
  EXPECT_EQ(s.e[20], 0);
}

}  // namespace
}  // namespace keno
