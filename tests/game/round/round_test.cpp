/*
 * Plays whole rounds and checks what Start does with the money, the board and the last round's
 * objects, and what settlement does after that. A round sets ispicking to 1 in the Start frame,
 * later sets gameover, and is settled in a following frame; ispicking falls to 0 when it ends.
 * Tests step to gameover and change s there to choose the outcome. Take empties the log of sounds
 * or ad calls, so it is called once before a step to drop old entries and once after it to read
 * the new ones.
 */
#include "game/round/start_roll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/board/ball_tube.h"
#include "game/board/decorations.h"
#include "game/board/egg.h"
#include "rules/game_rules.h"
#include "support/game_harness.h"

namespace keno {
namespace {

// A game screen with a bet and two spots; no cell is marked, so every round loses with no hit
// unless a test says otherwise.
class RoundTest : public ::testing::Test {
 protected:
  explicit RoundTest(std::uint64_t seed = 3) : h(seed) {
    h.EnterGame();
    s.bet = 1;
    s.numberspicked = 2;
  }

  // Taps Start and runs the frame that handles the tap; returns that frame.
  std::int64_t Start() {
    h.Tap("StartRoll");
    h.Frames(1);
    return h.runtime().frame();
  }
  void RunUntilIdle() {
    while (s.ispicking == 1) h.Frames(1);
  }
  int Balls() { return h.screen().CountByKindName("Bs"); }

  testing::GameHarness h;
  // Bound to the state inside h, so h must be declared before it.
  GameState& s = h.state();
};

TEST_F(RoundTest, StartIsRefusedSilentlyWithoutABetTwoSpotsOrWhileARoundRuns) {
  // Each row breaks just one condition: no bet, a single spot, or a round already running.
  struct Case {
    int bet, spots;
    bool ispicking;
  } cases[] = {{0, 2, 0}, {1, 1, 0}, {1, 2, 1}};
  for (const Case& c : cases) {
    s.bet = c.bet, s.numberspicked = c.spots, s.ispicking = c.ispicking;
    const Cents credit = s.credit;
    h.headless().audio().Take();
    h.Tap("StartRoll");
    h.Frames(2);
    EXPECT_TRUE(h.headless().audio().Take().empty());
    EXPECT_EQ(s.credit, credit);
    EXPECT_EQ(h.screen().First<StartRoll>()->Frame(), 1);
  }
  s.bet = 1, s.numberspicked = 2, s.ispicking = 0;
  h.Frames(1);
  EXPECT_EQ(h.screen().First<StartRoll>()->Frame(), 0);
}

// The test for the top-up uses the credit before the bet is paid. 4950 is below 5000, so 50000 is
// added and the bet of 10 credits at 100 cents taken off: 4950 + 50000 - 1000 = 53950, shown as
// 540 whole credits. Exactly 5000 gets nothing and ends at 4000, and 5030 ends at 4930 without a
// top-up either.
TEST_F(RoundTest, TopUpBelowFiftyDollarsToTheCent) {
  struct Case {
    Cents credit;
    int denom;
    Cents after;
    double credits;
    const char* saved;
  } cases[] = {
      {Cents::Count(4950), 100, Cents::Count(53950), 540, "credit = 539.5"},
      {Dollars(50), 100, Dollars(40), 40, "credit = 40"},
      {Cents::Count(4999), 100, Cents::Count(53999), 540, "credit = 539.99"},
      {Dollars(50), 1, Cents::Count(4990), 4990, "credit = 49.9"},
      {Cents::Count(5030), 10, Cents::Count(5030 - 100), 493, "credit = 49.3"},
  };
  for (const Case& c : cases) {
    s.denom = c.denom;
    // The denomination is set before the screen is entered, the bet, spots and credit after it.
    // Entering again also gets rid of the round the last case started, which would make Start
    // refuse.
    h.EnterGame();
    h.Frames(1);
    s.bet = 10, s.numberspicked = 2, s.credit = c.credit;
    h.headless().audio().Take();
    Start();
    EXPECT_EQ(s.credit, c.after);
    EXPECT_EQ(s.credits, c.credits);
    EXPECT_EQ(s.session, CentsPerCredit(c.denom) * 10);
    // The newline keeps a longer amount from matching: 49.9 is not found in 49.99.
    EXPECT_NE(h.SaveText().find(std::string(c.saved) + "\n"), std::string::npos) << h.SaveText();
    EXPECT_EQ(h.headless().audio().Take(), (std::vector<std::string>{"MenuSelect", "LayingEggs"}));
  }
}

TEST_F(RoundTest, ALostRoundCountsTowardsTheInterstitialAndAWonRoundDoesNot) {
  // Losses 1..9 of a cycle with wins in between: load at the 7th, status at the 9th.
  for (int loss = 1; loss <= 10; ++loss) {
    Start();
    while (s.gameover == 0) h.Frames(1);
    // Drops calls made earlier in the round, so that only those from settlement onwards are
    // checked.
    h.headless().ads().Take();
    RunUntilIdle();
    const auto calls = h.headless().ads().Take();
    if (loss == 7) {
      EXPECT_EQ(calls, std::vector<std::string>{"LoadInterstitial"});
    } else if (loss == 9) {
      EXPECT_EQ(calls, std::vector<std::string>{"InterstitialStatus"});
    } else {
      EXPECT_TRUE(calls.empty()) << "loss " << loss;
    }
    // The ninth loss brings the count back to 0, and the tenth makes it 1.
    EXPECT_EQ(s.spincount, loss % 9);
    // A won round in between changes nothing.
    Start();
    while (s.gameover == 0) h.Frames(1);
    // Changed between gameover and the settlement frame, which turns a losing round into a win.
    // Bet 1 with two of two spots pays 10, and the multiplier is cleared so that no egg bonus
    // joins in.
    s.hit = 2;  // both spots drawn
    s.egg_multiplier = 0;
    const Cents money = s.sessionmoney;
    h.Frames(1);
    EXPECT_EQ(s.paid, 10);
    EXPECT_EQ(s.ispicking, 0) << "a won round ends in its settlement frame";
    EXPECT_EQ(s.sessionmoney - money, s.denom2 * 10);
    EXPECT_EQ(s.spincount, loss % 9);
    EXPECT_TRUE(h.headless().ads().Take().empty());
  }
}

TEST_F(RoundTest, SecondStartClearsTheLastRoundInTheNextFrame) {
  Start();
  // Nothing is left to clear on the first Start, so the clear timer stays unarmed.
  EXPECT_FALSE(h.screen().First<StartRoll>()->TimerArmed(StartRoll::kClear));
  RunUntilIdle();
  ASSERT_EQ(Balls(), 20);
  ASSERT_TRUE(h.screen().Exists<Crown>());
  ASSERT_EQ(h.screen().Count<Egg>(), 3);
  // Set by hand, so that the reset to 0 can be seen after the next Start.
  s.egg_multiplier = 4;
  h.Frames(1);  // the result stays on show
  EXPECT_EQ(Balls(), 20);
  h.Tap("StartRoll");
  h.Frames(1);
  EXPECT_FALSE(h.screen().Exists<Crown>());
  EXPECT_EQ(h.screen().Count<Egg>(), 0);
  EXPECT_EQ(Balls(), 20) << "the tube is cleared in the frame after the touch";
  h.Frames(1);
  // The clear stage must take the old balls but leave the new round's first egg, which is already
  // on the board.
  EXPECT_EQ(Balls(), 0);
  EXPECT_EQ(h.screen().Count<Egg>(), 1) << "the first new egg is laid before the clear stage";
  EXPECT_EQ(s.falldown, 0);
  EXPECT_EQ(s.egg_multiplier, 0);
  for (size_t k = 1; k <= kNumbers; ++k) {
    ASSERT_NE(s.n[k], cell::kDrawn);
    ASSERT_EQ(s.hitball[k], 0);
  }
}

TEST_F(RoundTest, HitCellsTurnBackToMarkedAndDrawnToUnmarkedAtTheNextStart) {
  s.n[1] = cell::kHit;
  s.n[2] = cell::kMarked;
  s.n[3] = cell::kDrawn;
  s.session = Dollars(1);
  s.hit = 1;
  s.paid = 5;
  Start();
  // A hit was a marked number, so it stays chosen for the next round; a drawn one was not and is
  // freed.
  EXPECT_EQ(s.n[1], cell::kMarked);
  EXPECT_EQ(s.n[2], cell::kMarked);
  EXPECT_EQ(s.n[3], cell::kUnmarked);
  EXPECT_EQ(s.hit, 0);
  EXPECT_EQ(s.paid, 0);
}

TEST_F(RoundTest, ThemeTwoShowsTheAlienBadge) {
  for (int theme : {1, 2}) {
    // Set before the badge is created, because the badge is checked at once with no frame run in
    // between.
    s.theme = theme;
    Crown& crown = h.screen().Create<Crown>(0, 0);
    const auto& picture = h.runtime().pictures().Get(crown.picture());
    EXPECT_EQ(picture.name, theme == 2 ? "sAlien" : "sCrown");
    EXPECT_EQ(crown.image_speed(), theme == 2 ? 1 : 0.2);
    EXPECT_EQ(crown.Frame(), 0);
  }
}

TEST_F(RoundTest, PterodactylLaunchFollowsTheGeneratorAndLeavesAtSettlement) {
  int launched = 0;
  for (int round = 0; round < 40; ++round) {
    // The copy must make its draws in the order Start does: launch, then speed, then roar. The
    // last two are drawn only for a launch, or the copy would fall out of step.
    rt::Random peek = h.runtime().random();
    const bool launch = peek.OneIn(5);
    const double speed = launch ? 2 + peek.Real(5) : 0;
    const bool roar = launch && peek.OneIn(5);
    h.headless().audio().Take();
    const int before = h.screen().Count<Pterodactyl>();
    Start();
    const auto sounds = h.headless().audio().Take();
    ASSERT_EQ(h.screen().Count<Pterodactyl>() - before, launch ? 1 : 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "BirdRoar"), roar ? 1 : 0);
    if (launch) {
      ++launched;
      Pterodactyl* flyer = nullptr;
      // Ends on the last one visited, taken to be the one just launched.
      h.screen().ForEach<Pterodactyl>([&](Pterodactyl& p) { flyer = &p; });
      EXPECT_EQ(flyer->direction(), 180);
      EXPECT_EQ(flyer->speed(), speed);
      EXPECT_EQ(flyer->image_speed(), 0.5);
      EXPECT_GE(speed, 2);
      EXPECT_LT(speed, 7);
      EXPECT_EQ(flyer->y(), 100);
      // It has already moved one step in the frame of the Start tap: at speed 3 it is at 947.
      EXPECT_EQ(flyer->x(), 950 - speed);
    }
    // Keep one on screen until settlement: it must speed off at 15.
    h.screen().ForEach<Pterodactyl>([](Pterodactyl& p) { p.MoveTo(900, p.y()); });
    while (s.gameover == 0) {
      h.Frames(1);
      h.screen().ForEach<Pterodactyl>([](Pterodactyl& p) { p.MoveTo(900, p.y()); });
    }
    h.Frames(1);
    h.screen().ForEach<Pterodactyl>([](Pterodactyl& p) { EXPECT_EQ(p.speed(), 15); });
    RunUntilIdle();
    // From x = 900, 1000 px at 15 a frame take 67 frames, so 80 leave some to spare.
    h.Frames(80);  // 1000 px at 15 px a frame: wholly off the screen
    EXPECT_EQ(h.screen().Count<Pterodactyl>(), 0);
  }
  // Without a launch in the forty rounds the checks above would prove nothing.
  EXPECT_GT(launched, 0);
}

TEST_F(RoundTest, APterodactylIsRemovedOnlyOnceWhollyOffScreen) {
  Pterodactyl& flyer = h.screen().Create<Pterodactyl>(10, 100);
  flyer.SetMotion(180, 1);
  h.Frames(109);  // its right edge, 100 px to the right of x, reaches 1
  EXPECT_EQ(h.screen().Count<Pterodactyl>(), 1);
  // After 110 frames x is -100 and the right edge is at 0, which already counts as off the screen.
  h.Frames(1);
  EXPECT_EQ(h.screen().Count<Pterodactyl>(), 0);
}

}  // namespace
}  // namespace keno
