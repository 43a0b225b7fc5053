#include "game/ads/stand_in_ads.h"

#include <gtest/gtest.h>

#include "game/catalog.h"
#include "runtime/runtime.h"

namespace keno {
namespace {

// One Tick is the unit of kLoadTicks and kShowTicks, so a test can stop one tick short of a
// change.
void Ticks(StandInAds& ads, int count) {
  for (int i = 0; i < count; ++i) ads.Tick();
}

TEST(StandInModeTest, ParsesTheTestingModesAndRefusesOthers) {
  EXPECT_EQ(ParseStandInMode(""), StandInMode::kLoads);
  EXPECT_EQ(ParseStandInMode("ready"), StandInMode::kAlwaysReady);
  EXPECT_EQ(ParseStandInMode("never"), StandInMode::kNeverReady);
  // Matching is case sensitive, and a refusal is nullopt rather than a default mode, so the caller
  // can tell a misspelt mode from a valid one.
  EXPECT_EQ(ParseStandInMode("Ready"), std::nullopt);
  EXPECT_EQ(ParseStandInMode("always"), std::nullopt);
}

TEST(StandInAdsTest, NothingHappensBeforeInitialise) {
  StandInAds ads(StandInMode::kAlwaysReady);
  ads.AddBanner("unit", 1, -1, -1);
  ads.LoadInterstitial();
  // Waits out the full load delay, so a load wrongly accepted before Initialise would have had
  // time to finish.
  Ticks(ads, StandInAds::kLoadTicks);
  EXPECT_FALSE(ads.banner().shown);
  EXPECT_EQ(ads.BannerWidth(), 0);
  EXPECT_EQ(ads.InterstitialStatus(), rt::AdStatus::kNotLoaded);
  ads.ShowInterstitial();
  EXPECT_FALSE(ads.interstitial_showing());
}

// A load turns "Ready" after its delay; a show covers the game for a few seconds and uses the
// interstitial up, so the next one has to be loaded again.
TEST(StandInAdsTest, ALoadIsReadyAfterItsDelayAndAShowUsesItUp) {
  StandInAds ads;
  ads.Initialise("app");
  EXPECT_EQ(ads.InterstitialStatus(), rt::AdStatus::kNotLoaded);
  ads.ShowInterstitial();
  EXPECT_FALSE(ads.interstitial_showing()) << "nothing to show before a load";
  ads.LoadInterstitial();
  Ticks(ads, StandInAds::kLoadTicks - 1);
  EXPECT_EQ(ads.InterstitialStatus(), rt::AdStatus::kLoading);
  ads.LoadInterstitial();  // a second load while one runs changes nothing
  // This is the last of the first load's kLoadTicks, so the second request must not have restarted
  // the count.
  ads.Tick();
  EXPECT_EQ(ads.InterstitialStatus(), rt::AdStatus::kReady);
  ads.ShowInterstitial();
  EXPECT_TRUE(ads.interstitial_showing());
  // The interstitial is used up when its show starts, not when it ends: the status is already
  // kNotLoaded while it covers the game.
  EXPECT_EQ(ads.InterstitialStatus(), rt::AdStatus::kNotLoaded);
  Ticks(ads, StandInAds::kShowTicks - 1);
  EXPECT_TRUE(ads.interstitial_showing());
  ads.Tick();
  EXPECT_FALSE(ads.interstitial_showing());
}

TEST(StandInAdsTest, TestingModesAreAlwaysOrNeverReady) {
  StandInAds ready(StandInMode::kAlwaysReady);
  ready.Initialise("app");
  EXPECT_EQ(ready.InterstitialStatus(), rt::AdStatus::kReady);
  ready.ShowInterstitial();
  EXPECT_TRUE(ready.interstitial_showing());
  // In this mode a show uses nothing up, and no load was ever requested.
  EXPECT_EQ(ready.InterstitialStatus(), rt::AdStatus::kReady);

  StandInAds never(StandInMode::kNeverReady);
  never.Initialise("app");
  never.LoadInterstitial();
  // A load that will fail still reports kLoading at first, then falls back to kNotLoaded.
  EXPECT_EQ(never.InterstitialStatus(), rt::AdStatus::kLoading);
  Ticks(never, 10 * StandInAds::kLoadTicks);
  EXPECT_EQ(never.InterstitialStatus(), rt::AdStatus::kNotLoaded);
  never.ShowInterstitial();
  EXPECT_FALSE(never.interstitial_showing());
}

TEST(StandInAdsTest, TheBannerHasItsSizeAndGoesWhereItIsMoved) {
  StandInAds ads;
  ads.Initialise("app");
  ads.MoveBanner(5, 5);
  EXPECT_FALSE(ads.banner().shown) << "no banner to move yet";
  // Size 1 is 320 x 50, and the place -1, -1 comes out as 0, 0. No overlay is attached here, so
  // the sizes are unscaled.
  ads.AddBanner("unit", 1, -1, -1);
  EXPECT_EQ(ads.banner_unit(), "unit");
  BannerView view = ads.banner();
  EXPECT_TRUE(view.shown);
  EXPECT_EQ(view.x, 0);
  EXPECT_EQ(view.y, 0);
  EXPECT_EQ(ads.BannerWidth(), 320);
  EXPECT_EQ(view.height, 50);
  ads.MoveBanner(320, 0);
  EXPECT_EQ(ads.banner().x, 320);
  ads.RemoveBanner();
  EXPECT_FALSE(ads.banner().shown);
  EXPECT_EQ(ads.BannerWidth(), 0);
  ads.AddBanner("unit", 7, -1, -1);
  EXPECT_FALSE(ads.banner().shown) << "a size the SDK does not know shows nothing";
}

class StandInOverlayTest : public ::testing::Test {
 protected:
  StandInOverlayTest() {
    RegisterCatalog(runtime);
    overlay.set_scale(1.5);
    ads.ShowOn(overlay, runtime.pictures());
    ads.Initialise("app");
  }
  // Gives each draw command as picture name, x and y, in draw order, so one comparison checks
  // pictures, places and stacking together.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> names;
    for (const rt::DrawCommand& command : overlay.draw().Commands()) {
      names.push_back(runtime.pictures().Get(command.picture).name + " " +
                      rt::FormatNumber(command.x) + " " + rt::FormatNumber(command.y));
    }
    return names;
  }

  rt::Runtime runtime;
  rt::DisplayOverlay overlay;
  // Declared last, so it is destroyed before the overlay and the runtime whose pictures it was
  // handed in ShowOn. Being always ready, it can show an interstitial without a load.
  StandInAds ads{StandInMode::kAlwaysReady};
};

// On a display 1.5 times the game's size the banner is 480 x 75 display pixels.
TEST_F(StandInOverlayTest, DrawsTheBannerAndTheInterstitialAtDisplayPixels) {
  ads.AddBanner("unit", 1, -1, -1);
  EXPECT_EQ(ads.BannerWidth(), 480);
  ads.MoveBanner(480, 0);
  ads.Tick();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"sHouseBanner 480 0"}));
  ads.ShowInterstitial();
  ads.Tick();
  // The interstitial comes after the banner in the list, and its show does not remove the banner.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"sHouseBanner 480 0", "sHouseInterstitial 0 0"}));
  ads.RemoveBanner();
  Ticks(ads, StandInAds::kShowTicks);
  EXPECT_TRUE(Drawn().empty());
}

// A window resized after the banner was centred: the banner scales with the game and stays over
// the same part of it, centred still.
TEST_F(StandInOverlayTest, ABannerCentredStaysCentredWhenTheDisplaysScaleChanges) {
  ads.AddBanner("unit", 1, -1, -1);
  // The display is 960 * 1.5 = 1440 pixels wide, so the banner starts at (1440 - 480) / 2 = 480.
  ads.MoveBanner((1440 - ads.BannerWidth()) / 2, 0);
  // At scale 2 the banner is 640 wide and belongs at (1920 - 640) / 2 = 640; at 0.75 it is 240
  // wide, at 240. Ending on 1.5 again shows that repeated changes do not make it drift.
  for (const double scale : {2.0, 0.75, 1.5}) {
    overlay.set_scale(scale);
    ads.Tick();
    const BannerView view = ads.banner();
    EXPECT_DOUBLE_EQ(view.x, (960 * scale - view.width) / 2) << scale;
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"sHouseBanner " + rt::FormatNumber(view.x) + " 0"}));
  }
}

TEST_F(StandInOverlayTest, TheAdvertsTakeTheTouchesThatLandOnThem) {
  ads.AddBanner("unit", 1, -1, -1);
  ads.MoveBanner(480, 0);
  EXPECT_TRUE(overlay.OfferTap(500, 10));
  // The last pixel inside: the banner covers x from 480 to 959 and y from 0 to 74, its right and
  // bottom edges excluded.
  EXPECT_TRUE(overlay.OfferTap(959, 74));
  EXPECT_FALSE(overlay.OfferTap(960, 10)) << "right of the banner";
  EXPECT_FALSE(overlay.OfferTap(500, 75)) << "below the banner";
  ads.ShowInterstitial();
  EXPECT_TRUE(overlay.OfferTap(100, 800)) << "the interstitial takes every touch";
  Ticks(ads, StandInAds::kShowTicks);
  EXPECT_FALSE(overlay.OfferTap(100, 800));
}

}  // namespace
}  // namespace keno
