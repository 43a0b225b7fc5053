#pragma once

#include <cstdint>
#include <string_view>

namespace keno::rt {

// Where an interstitial stands: only a ready one can be shown.
enum class AdStatus : std::uint8_t { kNotLoaded, kLoading, kReady };

// The advertising SDK as the game sees it. Every call returns at once; the game never waits
// for an advert and handles no callbacks.
class AdSdk {
 public:
  virtual ~AdSdk() = default;

  virtual void Initialise(std::string_view app_id) = 0;
  // Adds a banner; size code and position are the SDK's own conventions (-1, -1: its default).
  virtual void AddBanner(std::string_view unit_id, int size_code, double x, double y) = 0;
  // Width of the banner in display pixels.
  virtual double BannerWidth() = 0;
  // Moves the banner's top-left corner to (x, y) in display pixels.
  virtual void MoveBanner(double x, double y) = 0;
  virtual void RemoveBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual AdStatus InterstitialStatus() = 0;
  virtual void ShowInterstitial() = 0;
  // Called once a frame so that an SDK can advance its own clock; most do nothing.
  virtual void Tick() {}
};

// An SDK that shows nothing and is never ready.
class NoAds final : public AdSdk {
 public:
  void Initialise(std::string_view) override {}
  void AddBanner(std::string_view, int, double, double) override {}
  double BannerWidth() override { return 0; }
  void MoveBanner(double, double) override {}
  void RemoveBanner() override {}
  void LoadInterstitial() override {}
  AdStatus InterstitialStatus() override { return AdStatus::kNotLoaded; }
  void ShowInterstitial() override {}
};

}  // namespace keno::rt
