#include "game/ads/banner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/stand_in_ads.h"
#include "support/game_harness.h"
#include "support/param_names.h"

namespace keno {
namespace {

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

bool AnyMove(const std::vector<std::string>& calls) {
  return std::any_of(calls.begin(), calls.end(),
                     [](const std::string& call) { return call.starts_with("MoveBanner"); });
}

// x is half of what the banner leaves free, in display pixels: at width 1920 and scale 2 the
// banner measures 640, so x is (1920 - 640) / 2 = 640.
struct Placement {
  double display_width;
  double display_scale;  // display pixels per game pixel, as the window shows the game
  double x;              // where the 320-pixel banner goes
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.display_width << " wide at scale " << p.display_scale << ": x " << p.x;
}

class BannerPlacementTest : public ::testing::TestWithParam<Placement> {};

// Five seconds after entry the banner is centred at the top, by its measured width.
TEST_P(BannerPlacementTest, PlacedAtTheTopCentreFiveSecondsAfterEntry) {
  const Placement& p = GetParam();
  StandInAds ads;
  rt::DisplayOverlay overlay;
  overlay.set_scale(p.display_scale);
  testing::GameHarness h(1, "", &ads);
  // The overlay carries the scale, which is what makes BannerWidth answer in display pixels.
  ads.ShowOn(overlay, h.runtime().pictures());
  h.runtime().set_display_width(p.display_width);
  h.Launch();
  // Throws away what launching logged, so that the entry can be compared with an exact list.
  h.headless().ads().Take();
  h.EnterGame();
  EXPECT_EQ(h.headless().ads().Take(), (std::vector<std::string>{"AddBanner test-banner 1 -1 -1"}));
  h.Frames(kBannerPlacementFrames - 1);
  EXPECT_TRUE(h.headless().ads().Take().empty());
  h.Frames(1);
  EXPECT_EQ(
      h.headless().ads().Take(),
      (std::vector<std::string>{"BannerWidth", "MoveBanner " + rt::FormatNumber(p.x) + " 0"}));
  EXPECT_EQ(ads.banner().x, p.x);
  EXPECT_EQ(ads.banner().y, 0);
  h.Frames(1000);
  EXPECT_TRUE(h.headless().ads().Take().empty()) << "placed once a visit";
}

INSTANTIATE_TEST_SUITE_P(Displays, BannerPlacementTest,
                         ::testing::Values(Placement{960, 1, 320}, Placement{1280, 1, 480},
                                           Placement{1920, 2, 640}, Placement{1440, 1.5, 480}),
                         [](const auto& test_case) {
                           return "Width" + testing::NumberName(test_case.param.display_width) +
                                  "Scale" + testing::NumberName(test_case.param.display_scale);
                         });

// Leaving sooner than 5 s removes the banner before it was ever moved; the next entry adds a new
// one and places it 5 s after that entry.
TEST(BannerLeaveTest, LeavingEarlierRemovesItUnmovedByHomeOrBack) {
  for (const bool by_back_key : {false, true}) {
    StandInAds ads;
    testing::GameHarness h(1, "", &ads);
    h.EnterGame();
    h.Frames(100);
    h.headless().ads().Take();
    if (by_back_key) {
      h.headless().PressBack();
    } else {
      h.Tap("HomeButton");
    }
    h.Frames(1);
    ASSERT_EQ(h.screen().name(), kGameStart);
    EXPECT_EQ(h.headless().ads().Take(), (std::vector<std::string>{"RemoveBanner"}));
    EXPECT_FALSE(ads.banner().shown);
    // A whole placement delay passes after leaving; a countdown that outlived the visit would show
    // up as a move here.
    h.Frames(kBannerPlacementFrames);
    EXPECT_FALSE(AnyMove(h.headless().ads().Take()));

    h.Tap("Play");
    h.Frames(1);
    EXPECT_TRUE(Has(h.headless().ads().Take(), "AddBanner test-banner 1 -1 -1"));
    // The delay counts from the frame that handled Play, not from the first visit.
    h.Frames(kBannerPlacementFrames - 1);
    EXPECT_FALSE(AnyMove(h.headless().ads().Take()));
    h.Frames(1);
    EXPECT_TRUE(Has(h.headless().ads().Take(), "MoveBanner 320 0"));
  }
}

// A phone turned, or a window resized, after the banner was placed: it is centred again on the
// new width, once; before its placement a change of width moves nothing.
TEST(BannerTurnTest, CentredAgainWhenTheDisplayChangesWidth) {
  StandInAds ads;
  rt::DisplayOverlay overlay;
  testing::GameHarness h(1, "", &ads);
  ads.ShowOn(overlay, h.runtime().pictures());
  h.runtime().set_display_width(960);
  h.EnterGame();
  h.Frames(kBannerPlacementFrames - 10);
  h.runtime().set_display_width(900);
  h.Frames(1);
  h.headless().ads().Take();
  EXPECT_FALSE(AnyMove(h.headless().ads().Take()));
  h.Frames(10);
  EXPECT_TRUE(Has(h.headless().ads().Take(), "MoveBanner 290 0"));
  h.runtime().set_display_width(390);
  h.Frames(1);
  EXPECT_TRUE(Has(h.headless().ads().Take(), "MoveBanner 35 0"));
  h.Frames(100);
  EXPECT_FALSE(AnyMove(h.headless().ads().Take()));
}

}  // namespace
}  // namespace keno
