// The windowless backend every game test and keno-sim drive: a tap on an object lands inside its
// collision box, the frame's drawing reads back as lines, the sound and ad calls are kept (the
// ads passed on to the SDK that answers them), and the runtime it leaves is silent and ad-free
// again rather than holding a sink that is gone.
#include "runtime/headless/headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keno::rt::headless {
namespace {

using testing::ElementsAre;

constexpr ScreenName kOnly{"Only"};

class Button : public Object {
 public:
  static constexpr std::string_view kKind = "Button";
  int taps = 0;

 protected:
  void OnTap() override { ++taps; }
};

// Stands over the middle of the button's picture, beside its collision box.
class Decoy : public Button {
 public:
  static constexpr std::string_view kKind = "Decoy";
};

class Label : public Object {
 public:
  static constexpr std::string_view kKind = "Label";

 protected:
  void OnDraw(DrawList& draw) override { draw.Text(0, {}, Align::kLeft, x(), y(), "CREDIT 5"); }
};

// An SDK with a banner and an advert always ready, counting the calls that reach it.
class ReadyAds final : public AdSdk {
 public:
  void Initialise(std::string_view) override { ++calls; }
  void AddBanner(std::string_view, int, double, double) override { ++calls; }
  double BannerWidth() override {
    ++calls;
    return 320;
  }
  void MoveBanner(double, double) override { ++calls; }
  void RemoveBanner() override { ++calls; }
  void LoadInterstitial() override { ++calls; }
  AdStatus InterstitialStatus() override {
    ++calls;
    return AdStatus::kReady;
  }
  void ShowInterstitial() override { ++calls; }
  int calls = 0;
};

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() {
    // 40 x 20, its origin at its centre, its collision box the right half only.
    button_picture =
        runtime.pictures().Add(Picture{"sButton", 2, 40, 20, 20, 10, {20, 0, 20, 20}, {}});
    decoy_picture = runtime.pictures().Add(Picture{"sDecoy", 1, 10, 20, 0, 0, {}, {}});
    runtime.AddScreen(kOnly, [](Screen&) {});
    runtime.Start(kOnly);
  }

  Runtime runtime;
  ReadyAds inner;
  PictureId button_picture;
  PictureId decoy_picture;
};

TEST_F(HeadlessTest, TapObjectLandsInTheCollisionBoxNotTheMiddleOfThePicture) {
  Headless headless(runtime, inner);
  Button& button = runtime.screen().Create<Button>(100, 50);  // box 100..120 x 40..60
  button.SetPicture(button_picture);
  button.takes_taps = true;
  Decoy& decoy = runtime.screen().Create<Decoy>(95, 40);  // 95..105: the picture's middle
  decoy.SetPicture(decoy_picture);
  decoy.takes_taps = true;

  ASSERT_TRUE(headless.TapObject("Button"));
  headless.RunFrames(1);
  EXPECT_EQ(button.taps, 1);
  EXPECT_EQ(decoy.taps, 0);

  EXPECT_FALSE(headless.TapObject("Nothing"));
  headless.RunFrames(1);
  EXPECT_EQ(button.taps, 1);
}

TEST_F(HeadlessTest, TheLastFrameReadsBackAsLinesOfTextsAndPictures) {
  Headless headless(runtime, inner);
  Button& button = runtime.screen().Create<Button>(100, 50.5);
  button.SetPicture(button_picture);
  button.image_index = 1;
  runtime.screen().Create<Label>(5, 7);
  headless.RunFrames(1);
  EXPECT_THAT(headless.Pictures(), ElementsAre("picture sButton 1 100 50.5"));
  EXPECT_THAT(headless.Texts(), ElementsAre("text 5 7 CREDIT 5"));
}

TEST_F(HeadlessTest, KeepsSoundsAndAdCallsAndPassesTheCallsOn) {
  Headless headless(runtime, inner);
  runtime.audio().Play("Ding");
  runtime.audio().Play("Win");
  EXPECT_THAT(headless.audio().Take(), ElementsAre("Ding", "Win"));
  EXPECT_TRUE(headless.audio().played().empty());

  runtime.ads().AddBanner("unit-1", 3, 10.5, -1);
  EXPECT_EQ(runtime.ads().BannerWidth(), 320);
  EXPECT_EQ(runtime.ads().InterstitialStatus(), AdStatus::kReady);
  EXPECT_THAT(headless.ads().Take(),
              ElementsAre("AddBanner unit-1 3 10.5 -1", "BannerWidth", "InterstitialStatus"));
  EXPECT_EQ(inner.calls, 3);
}

TEST_F(HeadlessTest, TheRuntimeItLeavesIsSilentAndHasNoAds) {
  {
    Headless headless(runtime, inner);
    ASSERT_EQ(runtime.ads().InterstitialStatus(), AdStatus::kReady);
  }
  runtime.audio().Play("Ding");  // no sink that is gone
  EXPECT_EQ(runtime.ads().InterstitialStatus(), AdStatus::kNotLoaded);
  EXPECT_EQ(inner.calls, 1);
}

}  // namespace
}  // namespace keno::rt::headless
