// Auto-play through the game: where each run stops (on the right round, never a round late),
// when the control refuses to open its panel, and the panel by keyboard.

#include "game/screens/auto_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/ads/session_summary.h"
#include "game/screens/extras.h"
#include "game/screens/keyboard.h"
#include "game/screens/layouts.h"
#include "game/screens/overlays.h"
#include "rules/game_rules.h"
#include "runtime/keys.h"
#include "support/game_harness.h"

namespace keno {
namespace {

using testing::GameHarness;

// Long enough for any round and its second on show; a run that is still going after it has
// stopped pressing Start.
constexpr int kMostFrames = 200000;

void Tap(GameHarness& h, const std::string& name) {
  h.Tap(name);
  h.Frames(1);
}

// The game screen at the fastest speed with `credits` a round bet at `denom` cents and `marks`.
void Ready(GameHarness& h, int credits, int denom, const std::vector<int>& marks) {
  GameState& s = h.state();
  h.Launch();
  s.denom = denom;
  h.EnterGame();
  s.speedpick = kDrawSpeeds;
  h.Frames(1);
  if (credits == 10) {
    Tap(h, "BetMax");
  } else {
    for (int i = 0; i < credits; ++i) Tap(h, "BetOne");
  }
  for (const int k : marks) Tap(h, "Normal" + std::to_string(k));
}

AutoButton& Control(GameHarness& h) {
  AutoButton* control = h.screen().First<AutoButton>();
  EXPECT_NE(control, nullptr);
  return *control;
}

// Taps AUTO, the choices and START AUTO.
void StartRun(GameHarness& h, const AutoChoices& choices) {
  Tap(h, "Auto");
  ASSERT_TRUE(OverlayOpen(h.screen()));
  Tap(h, "AutoRounds" + std::to_string(choices.rounds));
  Tap(h, "AutoLoss" + std::to_string(choices.loss_percent));
  Tap(h, choices.win_times == 0 ? std::string("AutoWinOff")
                                : "AutoWin" + std::to_string(choices.win_times));
  Tap(h, "AutoGo");
  ASSERT_FALSE(OverlayOpen(h.screen()));
  ASSERT_TRUE(Control(h).running());
}

long Settled(GameHarness& h) {
  return static_cast<long>(h.state().wins + h.state().losses);
}

// Runs frames while the run goes on, closing every session summary, with `during(frame)` called
// each frame; then five seconds more, in which no round may start.
void RunOut(GameHarness& h, const std::function<void()>& during = {}) {
  for (int i = 0; i < kMostFrames && (Control(h).running() || h.state().ispicking); ++i) {
    if (h.screen().Exists<AdContinue>()) h.Tap("AdContinue");
    if (during) during();
    h.Frames(1);
  }
  ASSERT_FALSE(Control(h).running());
  const long settled = Settled(h);
  h.Frames(5 * rt::Runtime::kFramesPerSecond);
  EXPECT_EQ(h.state().ispicking, 0);
  EXPECT_EQ(Settled(h), settled) << "a round after the run stopped";
}

int Cracked(const RoundRecord& r) {
  return static_cast<int>(std::count(r.cracked.begin(), r.cracked.end(), true));
}

// A condition the rounds of a run are checked against: the run must stop after the first round
// that meets it (`start` is the first round's credit before its bet).
using Meets = std::function<bool(const RoundRecord& round, Cents start)>;

// What a player does during the run: in the round numbered `round` (1 the first), or in the
// second on show after it when `between` is set.
enum class Act { kNothing, kTap, kHide };
struct StopCase {
  const char* name;
  std::uint64_t seed;
  int credits;
  int denom;
  std::vector<int> marks;
  int credit_dollars;  // the credit before the run
  AutoChoices choices;
  AutoStop stop;
  Meets meets;  // for a stop the draw decides; else `rounds` is where it stops
  long rounds = 0;
  Act act = Act::kNothing;
  const char* tapped = "";
  long act_round = 0;
  bool between = false;
};
void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class AutoStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(AutoStopTest, StopsAfterTheRightRound) {
  const StopCase& c = GetParam();
  GameHarness h(c.seed);
  Ready(h, c.credits, c.denom, c.marks);
  h.state().credit = Dollars(c.credit_dollars);
  const long before = Settled(h);
  StartRun(h, c.choices);
  bool acted = false;
  RunOut(h, [&] {
    const long played = Settled(h) - before;
    // Drawing (a settled round still runs until its end, and is counted already).
    const bool in_round = h.state().ispicking == 1 && h.state().gameover == 0;
    if (c.act == Act::kNothing || acted) return;
    const bool now = c.between ? (h.state().ispicking == 0 && played == c.act_round)
                               : (in_round && played == c.act_round - 1);
    if (!now) return;
    acted = true;
    if (c.act == Act::kTap) h.Tap(c.tapped);
    if (c.act == Act::kHide) h.runtime().set_foreground(false);
  });
  const long played = Settled(h) - before;
  ASSERT_TRUE(Control(h).last_stop().has_value());
  EXPECT_EQ(AutoStopName(*Control(h).last_stop()), AutoStopName(c.stop));
  if (!c.meets) {
    EXPECT_EQ(played, c.rounds);
    return;
  }
  // The newest round meets the condition and none played before it in the run does.
  const std::vector<RoundRecord>& rounds = h.state().history;
  ASSERT_GE(rounds.size(), static_cast<size_t>(played));
  const Cents start = rounds[static_cast<size_t>(played - 1)].credit_before;
  EXPECT_TRUE(c.meets(rounds[0], start));
  for (long i = 1; i < played; ++i) {
    EXPECT_FALSE(c.meets(rounds[static_cast<size_t>(i)], start)) << "round " << played - i;
  }
  EXPECT_GT(played, 1) << "the case shows nothing unless an earlier round goes on";
}

const std::vector<int> kTwoSpots{7, 61};
const std::vector<int> kTenSpots{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const AutoChoices kFive{5, 50, 0};
const AutoChoices kTwentyFive{25, 50, 0};

// A run of five rounds at a credit a round on two spots, touched on `tapped` in the round
// numbered `round` (or in the second after it, `between`): it stops after that round.
StopCase Touched(const char* name, const char* tapped, long round, bool between) {
  return {name, 3,     1,         1,      kTwoSpots, 500,    kFive, AutoStop::kAsked,
          {},   round, Act::kTap, tapped, round,     between};
}
// The same run, the game hidden instead.
StopCase Hidden(const char* name, long round, bool between) {
  StopCase c = Touched(name, "", round, between);
  c.stop = AutoStop::kBackground;
  c.act = Act::kHide;
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Stops, AutoStopTest,
    ::testing::Values(
        StopCase{"AfterItsRounds", 3, 1, 1, kTwoSpots, 500, kFive, AutoStop::kRoundsDone, {}, 5},
        StopCase{"OnAnEggBonus", 1, 1, 1, kTwoSpots, 500, kTwentyFive, AutoStop::kEggBonus,
                 [](const RoundRecord& r, Cents) { return Cracked(r) >= 2; }},
        StopCase{"AfterOneWinOfTenTimesTheBet",
                 4,
                 1,
                 1,
                 kTwoSpots,
                 500,
                 {25, 50, 10},
                 AutoStop::kBigWin,
                 [](const RoundRecord& r, Cents) { return r.paid >= 10 * r.bet; }},
        // Ten dollars a round from 100: a quarter is lost at the latest after three losses.
        StopCase{"OnceAQuarterOfTheCreditIsLost",
                 2,
                 10,
                 100,
                 kTenSpots,
                 100,
                 {25, 25, 0},
                 AutoStop::kLossLimit,
                 [](const RoundRecord& r, Cents start) {
                   return (start - r.credit_after) * 4 >= start;
                 }},
        // From $75 at $10 a round half the credit is never lost before the credit needs the
        // top-up.
        StopCase{"WhenTheCreditCannotPayTheNextBetWithoutTheTopUp", 2, 10, 100, kTenSpots, 75,
                 kTwentyFive, AutoStop::kCannotPay,
                 [](const RoundRecord& r, Cents) { return r.credit_after < kTopUpBelow; }},
        Touched("AfterTheRoundInWhichAutoIsTouched", "Auto", 2, false),
        Touched("AfterTheRoundInWhichTheBoardIsTouched", "Normal30", 3, false),
        Touched("AfterTheRoundInWhichBetMaxIsTouched", "BetMax", 1, false),
        Touched("AtOnceWhenAutoIsTouchedBetweenRounds", "Auto", 2, true),
        Touched("AtOnceWhenBetOneIsTouchedBetweenRounds", "BetOne", 1, true),
        Touched("AtOnceWhenQuickPickIsTouchedBetweenRounds", "QuickPick", 3, true),
        Hidden("AfterTheRoundInWhichTheGameIsHidden", 2, false),
        Hidden("AtOnceWhenTheGameIsHiddenBetweenRounds", 4, true)),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// No overlay opens during a run, not even in the second between its rounds.
TEST(AutoRun, OpensNoOverlayBetweenItsRounds) {
  GameHarness h(3);
  Ready(h, 1, 1, kTwoSpots);
  StartRun(h, kFive);
  for (int i = 0; i < kMostFrames && Settled(h) < 1; ++i) h.Frames(1);
  for (int i = 0; i < kMostFrames && h.state().ispicking; ++i) h.Frames(1);
  ASSERT_TRUE(Control(h).running());
  EXPECT_FALSE(OpenOverlay(h.screen(), OverlayKind::kRecall));
  EXPECT_FALSE(OpenOverlay(h.screen(), OverlayKind::kStats));
  h.Frames(1);
  EXPECT_EQ(h.screen().FindByName("History")->Frame(), kSquareButtonDim);
  RunOut(h);
  EXPECT_EQ(Settled(h), 5);
}

// A phone turned in the middle of a run moves the control to its place and the run goes on.
TEST(AutoTurn, TheRunGoesOnInTheOtherArrangement) {
  GameHarness h(3);
  Ready(h, 1, 1, kTwoSpots);
  StartRun(h, kFive);
  for (int i = 0; i < kMostFrames && Settled(h) < 2; ++i) h.Frames(1);
  Rearrange(h.game(), PortraitArrangement());
  const Point place = PlaceOf(PortraitArrangement().game_screen, AutoButton::kKind);
  EXPECT_EQ(Control(h).x(), place.x);
  EXPECT_EQ(Control(h).y(), place.y);
  EXPECT_TRUE(Control(h).running());
  RunOut(h);
  EXPECT_EQ(Settled(h), 5);
  EXPECT_EQ(AutoStopName(*Control(h).last_stop()), AutoStopName(AutoStop::kRoundsDone));
}

// Home and the back key in the middle of a run's round leave the screen: the round is dropped
// as any left round is, and nothing plays on.
class AutoLeaveTest : public ::testing::TestWithParam<bool> {};

TEST_P(AutoLeaveTest, LeavingInARoundEndsTheRun) {
  GameHarness h(3);
  Ready(h, 1, 1, kTwoSpots);
  StartRun(h, kFive);
  for (int i = 0; i < kMostFrames && Settled(h) < 2; ++i) h.Frames(1);
  for (int i = 0; i < kMostFrames && h.state().ispicking == 0; ++i) h.Frames(1);
  ASSERT_EQ(h.state().ispicking, 1);
  if (GetParam()) {
    Tap(h, "HomeButton");
  } else {
    h.headless().PressBack();
    h.Frames(1);
  }
  EXPECT_EQ(h.screen().name(), kGameStart);
  h.Frames(5 * rt::Runtime::kFramesPerSecond);
  EXPECT_EQ(Settled(h), 2);
  Tap(h, "Play");
  EXPECT_FALSE(Control(h).running());
}

INSTANTIATE_TEST_SUITE_P(HomeAndBack, AutoLeaveTest, ::testing::Bool(), [](const auto& test_case) {
  return std::string(test_case.param ? "Home" : "BackKey");
});

// AUTO opens no panel, and makes no sound, where a run could not play its first round as asked.
struct Refusal {
  const char* name;
  std::function<void(GameHarness&)> set_up;
};
void PrintTo(const Refusal& r, std::ostream* out) {
  *out << r.name;
}

class AutoRefusedTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(AutoRefusedTest, OpensNoPanel) {
  GameHarness h(3);
  h.EnterGame();
  h.Frames(1);
  GetParam().set_up(h);
  h.headless().audio().Take();
  Tap(h, "Auto");
  EXPECT_FALSE(h.screen().Exists<AutoGo>());
  EXPECT_FALSE(Control(h).running());
  EXPECT_TRUE(h.headless().audio().Take().empty());
  EXPECT_EQ(Control(h).Frame(), kSquareButtonDim);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, AutoRefusedTest,
    ::testing::Values(Refusal{"WithoutABet",
                              [](GameHarness& h) {
                                for (const char* cell : {"Normal1", "Normal2", "Normal3"}) {
                                  Tap(h, cell);
                                }
                              }},
                      Refusal{"WithOneSpot",
                              [](GameHarness& h) {
                                Tap(h, "BetOne");
                                Tap(h, "Normal1");
                              }},
                      Refusal{"DuringARound",
                              [](GameHarness& h) {
                                Tap(h, "BetOne");
                                Tap(h, "Normal1");
                                Tap(h, "Normal2");
                                Tap(h, "StartRoll");
                              }},
                      Refusal{"WhenTheNextRoundWouldNeedTheTopUp",
                              [](GameHarness& h) {
                                Tap(h, "BetOne");
                                Tap(h, "Normal1");
                                Tap(h, "Normal2");
                                h.state().credit = Dollars(49);
                              }},
                      Refusal{"WhileTheRecallIsOpen",
                              [](GameHarness& h) {
                                Tap(h, "BetOne");
                                Tap(h, "Normal1");
                                Tap(h, "Normal2");
                                OpenOverlay(h.screen(), OverlayKind::kRecall);
                                h.Frames(1);
                              }}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Without a loss limit START AUTO is dim and refused; the back key closes the panel.
TEST(AutoPanel, StartsNothingUntilALossLimitIsChosen) {
  GameHarness h(3);
  Ready(h, 1, 1, kTwoSpots);
  Tap(h, "Auto");
  ASSERT_TRUE(OverlayOpen(h.screen()));
  Tap(h, "AutoRounds25");
  Tap(h, "AutoGo");
  EXPECT_TRUE(OverlayOpen(h.screen()));
  EXPECT_FALSE(Control(h).running());
  EXPECT_EQ(h.state().ispicking, 0);
  h.headless().PressBack();
  h.Frames(1);
  EXPECT_FALSE(OverlayOpen(h.screen()));
  EXPECT_EQ(h.screen().name(), kClassicRoom);
  // The next opening keeps the rounds and asks for the loss limit again.
  Tap(h, "Auto");
  EXPECT_EQ(Control(h).choices().rounds, 25);
  EXPECT_EQ(Control(h).choices().loss_percent, 0);
}

// The panel by keyboard alone: its choices are the only stops, Enter chooses, and START AUTO
// starts the run.
TEST(AutoPanel, IsPlayedByKeys) {
  GameHarness h(3);
  Ready(h, 1, 1, kTwoSpots);
  ASSERT_TRUE(FocusOn(h.game(), "Auto"));
  PressKey(h.game(), rt::Key::kEnter);
  h.Frames(1);
  ASSERT_TRUE(OverlayOpen(h.screen()));
  EXPECT_EQ(FocusOrder(h.game()),
            (std::vector<std::string>{"AutoRounds5", "AutoRounds10", "AutoRounds25", "AutoLoss25",
                                      "AutoLoss50", "AutoWinOff", "AutoWin10", "AutoWin100",
                                      "AutoGo", "Close"}));
  EXPECT_EQ(Focused(h.game()), "AutoRounds5");
  PressKey(h.game(), rt::Key::kEnter);
  h.Frames(1);
  for (int i = 0; i < 4; ++i) PressKey(h.game(), rt::Key::kTab);
  EXPECT_EQ(Focused(h.game()), "AutoLoss50");
  PressKey(h.game(), rt::Key::kEnter);
  h.Frames(1);
  for (int i = 0; i < 4; ++i) PressKey(h.game(), rt::Key::kTab);
  EXPECT_EQ(Focused(h.game()), "AutoGo");
  // The game screen's shortcuts are not the panel's: S starts no round under it.
  PressKey(h.game(), rt::Key::kS);
  h.Frames(1);
  EXPECT_EQ(h.state().ispicking, 0);
  PressKey(h.game(), rt::Key::kEnter);
  h.Frames(1);
  EXPECT_FALSE(OverlayOpen(h.screen()));
  ASSERT_TRUE(Control(h).running());
  EXPECT_EQ(Control(h).run()->choices.rounds, 5);
  EXPECT_EQ(Control(h).run()->choices.loss_percent, 50);
  EXPECT_EQ(h.state().ispicking, 1);
}

}  // namespace
}  // namespace keno
