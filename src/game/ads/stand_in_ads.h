#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/ads.h"
#include "runtime/overlay.h"
#include "runtime/picture.h"

namespace keno {

// How the stand-in's interstitials come in.
enum class StandInMode {
  kLoads,        // a load takes a while, as a real network would
  kAlwaysReady,  // an interstitial is ready at once and never runs out
  kNeverReady,   // no interstitial ever comes in
};

// "ready" and "never" for testing; "" for the ordinary behaviour; anything else is not a mode.
std::optional<StandInMode> ParseStandInMode(std::string_view text);

// What the stand-in banner shows now, in display pixels.
struct BannerView {
  bool shown = false;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// An advertising SDK that serves the game's own house adverts and behaves, as far as the game
// can tell, like a networked one: nothing happens before Initialise; a loaded interstitial turns
// ready only after a delay counted in Tick(); showing one covers the game for a few seconds and
// uses it up; the banner has a size in display pixels and goes where it is moved. With a display
// overlay it draws its banner and interstitial there; without one its state is only read back.
class StandInAds final : public rt::AdSdk {
 public:
  static constexpr int kLoadTicks = 2 * 60;
  static constexpr int kShowTicks = 3 * 60;

  explicit StandInAds(StandInMode mode = StandInMode::kLoads) : mode_(mode) {}

  // Draws the banner and the interstitial on `overlay` from now on (pictures sHouseBanner and
  // sHouseInterstitial of `pictures`); the adverts take the touches that land on them.
  void ShowOn(rt::DisplayOverlay& overlay, const rt::PictureSet& pictures);

  void Initialise(std::string_view app_id) override;
  void AddBanner(std::string_view unit_id, int size_code, double x, double y) override;
  double BannerWidth() override;
  void MoveBanner(double x, double y) override;
  void RemoveBanner() override;
  void LoadInterstitial() override;
  rt::AdStatus InterstitialStatus() override;
  void ShowInterstitial() override;
  void Tick() override;

  bool initialised() const { return !app_id_.empty(); }
  const std::string& app_id() const { return app_id_; }
  const std::string& banner_unit() const { return banner_unit_; }
  BannerView banner() const;
  bool interstitial_showing() const { return show_ticks_left_ > 0; }

 private:
  double Scale() const { return overlay_ != nullptr ? overlay_->scale() : 1; }
  bool TakeTap(double x, double y) const;
  void Redraw();

  StandInMode mode_;
  std::string app_id_;
  // The banner: its unit, whether one is up, its size code and its top-left corner. The corner
  // is kept in game pixels: when the display's scale changes (a window resized), the banner
  // stays over the same part of the game, so one centred stays centred.
  std::string banner_unit_;
  bool banner_up_ = false;
  int banner_size_code_ = 0;
  double banner_x_ = 0;
  double banner_y_ = 0;
  rt::AdStatus stock_ = rt::AdStatus::kNotLoaded;
  int load_ticks_left_ = 0;
  int show_ticks_left_ = 0;
  rt::DisplayOverlay* overlay_ = nullptr;
  rt::PictureId banner_picture_ = rt::kNoPicture;
  rt::PictureId interstitial_picture_ = rt::kNoPicture;
};

}  // namespace keno
