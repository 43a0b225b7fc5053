/*
 * Checks the pieces that move or lie over the board: spiders, the wheels that mark chosen numbers,
 * the badge of a round and the bonus signs. The spider tests compare motion and position before
 * and after running frames. The round tests tap StartRoll, run frames until ispicking is no longer
 * 1, and only then look at the objects left on the screen.
 */
#include "game/board/decorations.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/arrangement.h"
#include "game/board/marking.h"
#include "game/catalog.h"
#include "game/screens/backdrop.h"
#include "rules/game_rules.h"
#include "support/game_harness.h"
#include "support/param_names.h"

namespace keno {
namespace {

using testing::GameHarness;

TEST(SpiderTest, DirectionAndSpeedComeFromTheGeneratorAndStayFixed) {
  GameHarness h(9);
  h.EnterGame();
  for (int i = 0; i < 50; ++i) {
    // A copy of the generator foretells the spider's draws without using them up. The order
    // matters: direction is drawn first, then speed, and swapping them in Spider would fail here.
    rt::Random peek = h.runtime().random();
    const double direction = peek.Real(360);
    // Real(4) stays below 4, which gives the range from 2 up to but not including 6 checked below.
    const double speed = 2 + peek.Real(4);
    const Spider& spider = h.screen().Create<Spider>(480, 300);
    EXPECT_EQ(spider.direction(), direction);
    EXPECT_EQ(spider.speed(), speed);
    EXPECT_GE(spider.speed(), 2);
    EXPECT_LT(spider.speed(), 6);
    EXPECT_EQ(spider.image_speed(), 0.2);
  }
  std::vector<std::pair<double, double>> motions;
  // Taken from all spiders on the screen, in ForEach order; the second pass pairs them by index
  // and so relies on that order staying the same.
  h.screen().ForEach<Spider>([&](Spider& s) { motions.emplace_back(s.direction(), s.speed()); });
  // At 2 pixels a frame or more, a new spider covers at least 4000 pixels, enough to wrap round
  // the 960 x 600 screen several times.
  h.Frames(2000);
  size_t i = 0;
  h.screen().ForEach<Spider>([&](Spider& s) {
    // Guards the index into motions. A failure here leaves only the lambda, not the test, so the
    // final count check is still reached.
    ASSERT_LT(i, motions.size());
    EXPECT_EQ(s.direction(), motions[i].first);
    EXPECT_EQ(s.speed(), motions[i].second);
    // A spider may stand up to 36 pixels beyond the left or top edge, but its position never
    // reaches the right or bottom limit.
    EXPECT_GT(s.x() + 36, 0);
    EXPECT_LT(s.x(), 960);
    EXPECT_GT(s.y() + 36, 0);
    EXPECT_LT(s.y(), 600);
    ++i;
  });
  EXPECT_EQ(i, motions.size()) << "spiders wander for ever";
}

struct Exit {
  double direction;  // 0 right, 90 up, 180 left, 270 down
  double x, y;       // start, just inside the edge it leaves by
  // Chooses the axis to watch: x against 960 when true, y against 600 when false.
  bool horizontal;
  bool comes_back_low;  // at the left or top edge (true) or the right or bottom (false)
};

// Found by gtest through the type's namespace, so a failing case prints as a sentence instead of
// raw bytes.
void PrintTo(const Exit& e, std::ostream* os) {
  *os << "heading " << e.direction << " from " << e.x << "," << e.y;
}

class SpiderWrapTest : public ::testing::TestWithParam<Exit> {};

TEST_P(SpiderWrapTest, ComesBackAtTheOppositeEdgeUnchanged) {
  const Exit& exit = GetParam();
  GameHarness h;
  h.EnterGame();
  // Clears the screen's own spiders, so that the count of 1 at the end shows this one was neither
  // lost nor doubled.
  h.screen().RemoveAll<Spider>();
  Spider& spider = h.screen().Create<Spider>(exit.x, exit.y);
  spider.SetMotion(exit.direction, 4);
  // The coordinate along the edge, which a wrap must leave exactly as it was.
  const double across = exit.horizontal ? spider.y() : spider.x();
  double last = exit.horizontal ? spider.x() : spider.y();
  bool wrapped = false;
  for (int frame = 0; frame < 60 && !wrapped; ++frame) {
    h.Frames(1);
    const double now = exit.horizontal ? spider.x() : spider.y();
    // A wrap shows as a step against the heading: going right, x grows by 4 each frame until it
    // suddenly drops. The limit of 60 frames allows 240 pixels of travel, ample from a start this
    // near the edge.
    wrapped = exit.comes_back_low ? now < last : now > last;
    last = now;
  }
  ASSERT_TRUE(wrapped);
  const rt::Rect bounds = spider.Bounds();
  const double size = exit.horizontal ? bounds.w : bounds.h;
  const double limit = exit.horizontal ? 960 : 600;
  if (exit.comes_back_low) {
    // Coming back low, the spider may be hidden by at most its own size beyond the edge, so it
    // slides into view rather than popping up.
    EXPECT_LE(last, 0);
    EXPECT_GE(last, -size);
  } else {
    // Coming back high, it stands at the limit or within one 4-pixel step of it.
    EXPECT_GE(last, limit - 4);
    EXPECT_LE(last, limit);
  }
  EXPECT_EQ(exit.horizontal ? spider.y() : spider.x(), across);
  EXPECT_EQ(spider.direction(), exit.direction);
  EXPECT_EQ(spider.speed(), 4);
  h.Frames(5);
  EXPECT_EQ(h.screen().Count<Spider>(), 1);
}

INSTANTIATE_TEST_SUITE_P(Edges, SpiderWrapTest,
                         ::testing::Values(Exit{0, 950, 300, true, true},
                                           Exit{270, 400, 590, false, true},
                                           Exit{180, -20, 300, true, false},
                                           Exit{90, 400, -20, false, false}),
                         [](const auto& test_case) {
                           return "Heading" + testing::NumberName(test_case.param.direction);
                         });

// Only the background lies under the spiders.
TEST(LayoutDecorationsTest, SpidersStayUnderTheCellsAndButtons) {
  GameHarness h;
  h.Launch();
  EXPECT_GT(h.screen().Count<Spider>(), 0);
  h.EnterGame();
  ASSERT_GT(h.screen().Count<Spider>(), 0);
  // Checked by exclusion, so a new kind of object placed at or below the spiders' layer fails
  // without being named here.
  h.screen().ForEachObject([](const rt::Object& object) {
    if (object.kind() != rt::KindOf<Spider>() && object.kind() != rt::KindOf<Backdrop>()) {
      EXPECT_GT(object.layer, kLayerCritters);
    }
  });
  EXPECT_EQ(h.screen().Count<BonusFlash>(), 1);
  EXPECT_EQ(h.screen().Count<BonusText>(), 1);
  EXPECT_EQ(h.screen().First<BonusText>()->image_speed(), 0.6);
}

// Cells 1..10 marked: some of them are drawn in most rounds.
class MarkerRoundTest : public ::testing::Test {
 protected:
  // Marks the numbers through real taps, so the markers are created by the game itself and not by
  // the test.
  MarkerRoundTest() {
    h.EnterGame();
    s.speedpick = 3;
    h.Tap("BetOne");
    for (int k = 1; k <= 10; ++k) h.Tap("Normal" + std::to_string(k));
    h.Frames(1);
  }
  // The marker standing on number k.
  const Wheel* MarkerOf(int k) {
    // Markers are matched by exact position, 7 pixels right of the cell's corner in the landscape
    // arrangement. The result is null when none stands there.
    const Wheel* found = nullptr;
    const Point cell = LandscapeArrangement().board.Cell(k);
    h.screen().ForEach<Wheel>([&](const Wheel& wheel) {
      if (wheel.x() == cell.x + 7 && wheel.y() == cell.y) found = &wheel;
    });
    return found;
  }

  // Must stay ahead of s, which is bound to the state inside it.
  GameHarness h{4};
  GameState& s = h.state();
};

TEST_F(MarkerRoundTest, AHitSpinsItsMarkerUntilTheNextStart) {
  ASSERT_EQ(s.numberspicked, 10);
  h.Tap("StartRoll");
  h.Frames(1);
  while (s.ispicking == 1) h.Frames(1);
  // Without a hit, the loop below would never see a spinning marker and would prove only half of
  // the rule.
  ASSERT_GT(s.hit, 0) << "choose a seed that hits";
  for (int k = 1; k <= 10; ++k) {
    const Wheel* wheel = MarkerOf(k);
    ASSERT_NE(wheel, nullptr) << k;
    EXPECT_EQ(wheel->image_speed(), s.n[static_cast<size_t>(k)] == cell::kHit ? 1 : 0) << k;
    if (s.n[static_cast<size_t>(k)] != cell::kHit) {
      EXPECT_EQ(wheel->Frame(), 0) << k;
    }
  }
  h.Tap("StartRoll");
  h.Frames(1);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(MarkerOf(k)->Frame(), 0) << "stopped in the frame of the Start touch";
    EXPECT_EQ(MarkerOf(k)->image_speed(), 0);
  }
}

class BadgeThemeTest : public ::testing::TestWithParam<const char*> {};

// Every badge of a run wears the look of the theme loaded from the save file.
TEST_P(BadgeThemeTest, EveryBadgeOfTheRunWearsTheSavedTheme) {
  const std::string save = GetParam();
  GameHarness h(2, save.empty() ? "" : "[prefs]\ntheme = " + save + "\n");
  h.EnterGame();
  GameState& s = h.state();
  // Sets the bet and the spot count directly, without tapping any cell, as only the badge matters
  // here.
  s.bet = 1;
  s.numberspicked = 2;
  s.speedpick = 3;
  // The second round checks that a later badge keeps the theme too, not just the first one after
  // loading.
  for (int round = 0; round < 2; ++round) {
    h.Tap("StartRoll");
    h.Frames(1);
    while (s.ispicking == 1) h.Frames(1);
    const Crown* badge = h.screen().First<Crown>();
    ASSERT_NE(badge, nullptr);
    // Crown is the badge's type under either theme; only its picture differs.
    EXPECT_EQ(h.runtime().pictures().Get(badge->picture()).name, save == "2" ? "sAlien" : "sCrown");
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, BadgeThemeTest, ::testing::Values("", "1", "2"),
                         [](const auto& test_case) {
                           return "Theme" + testing::SpelledName(test_case.param);
                         });

// After a round, between rounds, the badge and the bonus sign and line are all on show: the badge
// covers neither, in either arrangement.
class BadgePlaceTest : public ::testing::TestWithParam<const Arrangement*> {};

TEST_P(BadgePlaceTest, CoversNeitherBonusSign) {
  GameHarness h(2);
  // Chosen before EnterGame, so the game screen is built in this arrangement.
  h.game().set_arrangement(*GetParam());
  h.EnterGame();
  GameState& s = h.state();
  s.bet = 1;
  s.numberspicked = 2;
  s.speedpick = 3;
  h.Tap("StartRoll");
  h.Frames(1);
  while (s.ispicking == 1) h.Frames(1);
  h.Frames(1);
  const Crown* badge = h.screen().First<Crown>();
  const BonusFlash* sign = h.screen().First<BonusFlash>();
  const BonusText* line = h.screen().First<BonusText>();
  ASSERT_NE(badge, nullptr);
  ASSERT_NE(sign, nullptr);
  ASSERT_NE(line, nullptr);
  // A hidden sign would make the overlap check below meaningless.
  EXPECT_TRUE(sign->visible);
  EXPECT_FALSE(badge->Bounds().Overlaps(sign->Bounds()));
  EXPECT_FALSE(badge->Bounds().Overlaps(line->Bounds()));
}

// Passed as pointers, so the tests use the very arrangements these functions return and copy none.
INSTANTIATE_TEST_SUITE_P(BothArrangements, BadgePlaceTest,
                         ::testing::Values(&LandscapeArrangement(), &PortraitArrangement()),
                         [](const auto& test_case) { return std::string(test_case.param->name); });

}  // namespace
}  // namespace keno
