/*
 * Drives a headless game through nine lost rounds and checks what follows: the offer with the
 * session's figures, the continue touch, the spinner, the interstitial and the close that ends the
 * round. The fixture's helpers run the game up to a stage, and those that stop at a timed step
 * return its frame number, so later steps can be pinned to exact frames. Reading the log of ad
 * calls empties it, so the tests drain it just before the step they measure. The last test needs
 * no screen and checks the payback sum on a bare state.
 */
#include "game/ads/session_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/stand_in_ads.h"
#include "game/board/decorations.h"
#include "game/catalog.h"
#include "game/round/start_roll.h"
#include "rules/game_rules.h"
#include "support/game_harness.h"

namespace keno {
namespace {

struct SummaryText {
  std::string text;
  double x;
  double y;
  rt::Color color;
  rt::FontId font;
  rt::Align align;
};

// EXPECT_EQ on the vectors of lines needs this. Positions compare exactly, which holds because the
// expected ones are whole numbers such as 480 and 230.
bool operator==(const SummaryText& a, const SummaryText& b) {
  return a.text == b.text && a.x == b.x && a.y == b.y && a.color == b.color && a.font == b.font &&
         a.align == b.align;
}

// A game screen with a bet and two spots but no marked cell: every round is lost. The stand-in
// loads the interstitial at the 7th loss and has it ready well before the 9th.
class SessionSummaryTest : public ::testing::Test {
 protected:
  SessionSummaryTest() {
    h.EnterGame();
    s.bet = 1;
    s.numberspicked = 2;
    s.speedpick = 3;
  }

  // The one frame lets the game handle the tap and set ispicking before the loop looks at it;
  // without it the loop could end before the round began. It suits rounds that finish by
  // themselves: under the overlay ispicking stays 1 until the close, so this loop would not
  // return.
  void PlayLostRound() {
    h.Tap("StartRoll");
    h.Frames(1);
    while (s.ispicking == 1) h.Frames(1);
  }
  // Plays eight lost rounds and the 9th up to its settlement frame F; returns F.
  std::int64_t PlayToTheNinthSettlement() {
    // Eight rounds run to their end, but the ninth is followed by its result on show instead of
    // ispicking, which is still 1 at that point.
    for (int round = 0; round < 8; ++round) PlayLostRound();
    h.Tap("StartRoll");
    h.Frames(1);
    while (!ResultOnShow(h.screen())) h.Frames(1);
    return h.runtime().frame();
  }
  // Runs to the offer and returns the frame in which the overlay was first drawn.
  std::int64_t Offer() {
    // Settlement is frame F, so two more frames end at F + 2, the first with the overlay.
    PlayToTheNinthSettlement();
    h.Frames(2);
    return h.runtime().frame();
  }
  // Touches continue; returns the frame T that handles the touch.
  std::int64_t Continue() {
    h.Tap("AdContinue");
    h.Frames(1);
    return h.runtime().frame();
  }

  std::vector<std::string> Calls() { return h.headless().ads().Take(); }
  // Takes the whole log, not just the call asked about, so a second question right after it sees
  // nothing of the earlier calls.
  bool Called(const std::string& call) {
    const auto calls = Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  std::vector<SummaryText> Texts() const {
    std::vector<SummaryText> texts;
    const rt::DrawList& draw = h.runtime().draw_list();
    for (const rt::DrawCommand& c : draw.Commands()) {
      // The two summary fonts tell the overlay's lines from the other text on the screen. The
      // lines keep their drawing order, so the payback line is the last.
      if (c.kind != rt::DrawCommand::Kind::kText) continue;
      if (c.font != kFontSummaryTitle && c.font != kFontSummary) continue;
      texts.push_back({std::string(draw.TextOf(c)), c.x, c.y, c.color, c.font, c.align});
    }
    return texts;
  }
  bool Drew(const std::string& picture) const {
    const auto pictures = h.headless().Pictures();
    return std::any_of(pictures.begin(), pictures.end(), [&](const std::string& line) {
      // The space after the name makes it match in full, so a picture whose name merely begins the
      // same way does not count.
      return line.starts_with("picture " + picture + " ");
    });
  }
  bool OverlayUp() const { return SummaryOverlayPresent(h.screen()); }

  // The harness holds a pointer to ads and s refers to state inside the harness, so the three must
  // stay in this order: built from ads down, destroyed in reverse.
  StandInAds ads;
  // Mutable so that the const helpers can call the harness's accessors.
  mutable testing::GameHarness h{5, "", &ads};
  GameState& s = h.state();
};

TEST_F(SessionSummaryTest, OfferedTwoFramesAfterTheNinthLossWithTheSummaryLines) {
  const std::int64_t settled = PlayToTheNinthSettlement();
  EXPECT_FALSE(OverlayUp());
  // Drops the calls of the nine rounds, so that the next check sees frame F + 1 alone: one status
  // query, whose answer is kept in adisready until the overlay uses it up a frame later.
  Calls();
  h.Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"InterstitialStatus"}));
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(s.adisready, 1);
  // With $10 wagered and $4 won the summary shows a payback of 40.
  s.sessionwagered = Dollars(10);
  s.sessionmoney = Dollars(4);
  h.Frames(1);
  ASSERT_EQ(h.runtime().frame(), settled + 2);
  ASSERT_TRUE(OverlayUp());
  EXPECT_EQ(s.adisready, 0);
  EXPECT_EQ(s.ispicking, 1) << "the round runs on under the overlay";
  const rt::Object* button = h.screen().FindByName("AdContinue");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->x(), 400);
  EXPECT_EQ(button->y(), 370);
  EXPECT_EQ(h.screen().FindByName("AdTransparent")->x(), 0);
  EXPECT_TRUE(Drew("sAdTransparent"));
  EXPECT_TRUE(Drew("sAdContinue"));
  EXPECT_EQ(s.sessionpercent, 40);
  const auto centred = [](std::string text, double y, std::uint32_t rgb, rt::FontId font) {
    return SummaryText{std::move(text), 480, y, rt::Color::Hex(rgb), font, rt::Align::kCenter};
  };
  EXPECT_EQ(Texts(), (std::vector<SummaryText>{
                         centred("CURRENT SESSION", 230, 0xFFA040, kFontSummaryTitle),
                         centred("WAGERED: $10     WON: $4", 280, 0xFFFFFF, kFontSummary),
                         centred("PAYBACK PERCENTAGE: 40%", 310, 0xFFFF00, kFontSummary),
                     }));
  // The payback is worked out afresh in every frame.
  s.sessionmoney = Dollars(5);
  h.Frames(1);
  EXPECT_EQ(Texts().back().text, "PAYBACK PERCENTAGE: 50%");
  // Nothing times out while the overlay waits.
  h.Frames(3000);
  EXPECT_TRUE(OverlayUp());
  EXPECT_FALSE(Called("ShowInterstitial"));
}

TEST_F(SessionSummaryTest, ContinueBringsTheSpinnerThenTheShowAndTheClose) {
  Offer();
  ASSERT_EQ(ads.InterstitialStatus(), rt::AdStatus::kReady);
  h.headless().audio().Take();
  const std::int64_t touched = Continue();
  EXPECT_EQ(h.headless().audio().Take(), (std::vector<std::string>{"MenuSelect"}));
  EXPECT_EQ(h.screen().FindByName("AdContinue"), nullptr);
  ASSERT_TRUE(SpinnerPresent(h.screen()));
  const rt::Object* spinner = h.screen().FindByName("AdSpinner");
  EXPECT_EQ(spinner->x(), 480);
  EXPECT_EQ(spinner->y(), 320);
  // The spinner replaces the texts; the overlay's picture stays.
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(Drew("sAdTransparent"));
  EXPECT_TRUE(Drew("sAdSpinner"));
  // The money changes after the percentage is noted, so a payback still being worked out under the
  // spinner would show as a different number.
  const double percent = s.sessionpercent;
  s.sessionmoney += Dollars(1);
  Calls();

  // Continue() has already run the touch frame T, so this ends at T + 89, the last frame before
  // the show at T + 90. The close follows 30 frames later, at T + 120.
  h.Frames(kShowAfterContinueFrames - 1);
  EXPECT_FALSE(Called("ShowInterstitial"));
  EXPECT_EQ(s.sessionpercent, percent) << "no payback is worked out without its line";
  h.Frames(1);
  ASSERT_EQ(h.runtime().frame(), touched + 90);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowInterstitial"}));
  EXPECT_TRUE(ads.interstitial_showing());
  EXPECT_TRUE(OverlayUp());

  h.Frames(kCloseAfterShowFrames - 1);
  EXPECT_TRUE(OverlayUp());
  EXPECT_EQ(s.ispicking, 1);
  h.Frames(1);
  ASSERT_EQ(h.runtime().frame(), touched + 120);
  EXPECT_FALSE(OverlayUp());
  EXPECT_FALSE(SpinnerPresent(h.screen()));
  EXPECT_EQ(s.ispicking, 0) << "the close ends the round";
  EXPECT_EQ(s.eggs, 0);
  EXPECT_TRUE(std::all_of(s.z.begin(), s.z.end(), [](double slot) { return slot == 0; }));
  EXPECT_TRUE(ResultOnShow(h.screen())) << "the result stays on show";
}

// A show that finds nothing ready still closes the overlay 0.5 s later.
TEST_F(SessionSummaryTest, TheOverlayClosesOnTimeWhenTheInterstitialCannotBeShown) {
  Offer();
  ads.ShowInterstitial();  // uses up the one the stand-in had loaded
  // Lets that first show run out, so that an interstitial showing after the continue touch could
  // only come from the overlay's own request.
  h.Frames(StandInAds::kShowTicks);
  ASSERT_FALSE(ads.interstitial_showing());
  Continue();
  Calls();
  h.Frames(kShowAfterContinueFrames);
  EXPECT_TRUE(Called("ShowInterstitial"));
  EXPECT_FALSE(ads.interstitial_showing());
  h.Frames(kCloseAfterShowFrames);
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(s.ispicking, 0);
}

TEST_F(SessionSummaryTest, OnlyContinueAnswersATouchUnderTheOverlay) {
  Offer();
  const double bet = s.bet;
  const double speed = s.speedpick;
  const double showcredits = s.showcredits;
  h.headless().audio().Take();
  // Each control gets its own tap and frame, so a sound is traced to the control that made it. The
  // state compared afterwards catches a control that acted silently.
  for (const char* control : {"StartRoll", "QuickPick", "Erase", "BetOne", "BetMax", "SpeedPick",
                              "OpenButtonLong", "HomeButton", "Normal40"}) {
    h.Tap(control);
    h.Frames(1);
    EXPECT_TRUE(h.headless().audio().Take().empty()) << control;
  }
  EXPECT_EQ(h.screen().name(), kClassicRoom) << "HomeButton is refused under the overlay";
  EXPECT_TRUE(OverlayUp());
  EXPECT_EQ(s.bet, bet);
  EXPECT_EQ(s.speedpick, speed);
  EXPECT_EQ(s.showcredits, showcredits);
  EXPECT_EQ(s.n[40], cell::kUnmarked);
}

// The back key leaves at once, before or after the continue touch; nothing still pending is
// shown, and the next visit starts afresh.
TEST_F(SessionSummaryTest, TheBackKeyLeavesAndNoInterstitialIsShown) {
  for (const bool after_continue : {false, true}) {
    Offer();
    if (after_continue) Continue();
    Calls();
    h.headless().PressBack();
    h.Frames(1);
    EXPECT_EQ(h.screen().name(), kGameStart);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"RemoveBanner"}));
    // 200 frames outlast the 90 from continue to show, so a request left over from the second pass
    // would have turned up in the log by now.
    h.Frames(200);
    EXPECT_FALSE(Called("ShowInterstitial"));
    EXPECT_FALSE(ads.interstitial_showing());

    h.Tap("Play");
    h.Frames(1);
    ASSERT_EQ(h.screen().name(), kClassicRoom);
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(s.ispicking, 0);
    // The second pass plays nine more losing rounds in this new visit, so the bet and the spot
    // count are put in place again.
    s.bet = 1;
    s.numberspicked = 2;
  }
}

TEST_F(SessionSummaryTest, BonusFlashStaysHiddenUntilTheOverlayCloses) {
  const BonusFlash* sign = h.screen().First<BonusFlash>();
  ASSERT_NE(sign, nullptr);
  h.Frames(1);
  EXPECT_TRUE(sign->visible);
  Offer();
  EXPECT_FALSE(sign->visible);
  Continue();
  // Ends at T + 119, one frame before the close, to prove that the sign stays hidden through the
  // spinner and the show as well.
  h.Frames(kShowAfterContinueFrames + kCloseAfterShowFrames - 1);
  EXPECT_FALSE(sign->visible);
  EXPECT_FALSE(Drew("sBonusFlash"));
  h.Frames(1);
  ASSERT_FALSE(OverlayUp());
  EXPECT_TRUE(sign->visible);
  EXPECT_EQ(sign->image_speed(), 0.2);
  EXPECT_TRUE(Drew("sBonusFlash"));
}

TEST(SessionPercentTest, PaybackOfTheMoneyWageredAndNoneBeforeABet) {
  GameState state;
  state.sessionwagered = Dollars(10);
  state.sessionmoney = Dollars(4);
  EXPECT_EQ(SessionPercent(state), 40);
  state.sessionwagered = Dollars(3);
  state.sessionmoney = Dollars(1);
  // PaybackLine is given just the state, so the percentage is stored there first. 1 of 3 dollars
  // is 33.333..., shown with two decimals, while a whole 40 is shown without any.
  state.sessionpercent = SessionPercent(state);
  EXPECT_EQ(PaybackLine(state), "PAYBACK PERCENTAGE: 33.33%");
  // With nothing wagered there is no ratio to take, and the result must be 0 instead of a division
  // by zero.
  state.sessionwagered = {};
  state.sessionmoney = {};
  EXPECT_EQ(SessionPercent(state), 0);
}

}  // namespace
}  // namespace keno
