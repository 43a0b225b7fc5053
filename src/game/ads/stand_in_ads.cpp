/*
 * Imitates an advertising SDK with two countdowns and a stock state. The game's calls start a load
 * or a show, and Tick moves both on, then rebuilds the overlay's draw list from the current state.
 * Banner positions arrive in display pixels, are divided by the overlay's scale when stored and
 * multiplied by it again in banner(), which drawing, touch tests and BannerWidth share. Adding,
 * moving or removing the banner changes the state alone, so the picture follows at the next Tick.
 */
#include "game/ads/stand_in_ads.h"

#include <array>

#include "runtime/geometry.h"

namespace keno {
namespace {

struct ModeName {
  std::string_view name;
  StandInMode mode;
};
constexpr std::array<ModeName, 3> kModeNames{{{"", StandInMode::kLoads},
                                              {"ready", StandInMode::kAlwaysReady},
                                              {"never", StandInMode::kNeverReady}}};

// Banner sizes by size code, in logical pixels of the game; the display scales them.
struct BannerSize {
  int code;
  double width;
  double height;
};
constexpr std::array<BannerSize, 1> kBannerSizes{{{1, 320, 50}}};

// Null for a code not in the table, which banner() turns into a view that is not shown and has
// zero width.
const BannerSize* FindBannerSize(int code) {
  for (const BannerSize& size : kBannerSizes) {
    if (size.code == code) return &size;
  }
  return nullptr;
}

// -1 asks for the SDK's own default place, the top-left corner.
double PlacedAt(double coordinate) {
  return coordinate == -1 ? 0 : coordinate;
}

// The right and bottom edges lie outside: a box 320 wide at x 0 takes 0 up to just under 320.
bool Inside(double x, double y, double left, double top, double width, double height) {
  return x >= left && y >= top && x < left + width && y < top + height;
}

}  // namespace

std::optional<StandInMode> ParseStandInMode(std::string_view text) {
  for (const ModeName& entry : kModeNames) {
    if (entry.name == text) return entry.mode;
  }
  return std::nullopt;
}

// The tap handler keeps `this`, so this object must stay alive and in place for as long as the
// overlay can call it.
void StandInAds::ShowOn(rt::DisplayOverlay& overlay, const rt::PictureSet& pictures) {
  overlay_ = &overlay;
  banner_picture_ = pictures.Find("sHouseBanner");
  interstitial_picture_ = pictures.Find("sHouseInterstitial");
  overlay.set_tap_handler([this](double x, double y) { return TakeTap(x, y); });
  Redraw();
}

void StandInAds::Initialise(std::string_view app_id) {
  app_id_ = app_id;
  if (mode_ == StandInMode::kAlwaysReady) stock_ = rt::AdStatus::kReady;
}

void StandInAds::AddBanner(std::string_view unit_id, int size_code, double x, double y) {
  if (!initialised()) return;
  banner_unit_ = unit_id;
  banner_up_ = true;
  banner_size_code_ = size_code;
  // The default -1 becomes 0 before the division. At scale 2 an x of 100 is kept as 50, and
  // banner() gives back 100.
  banner_x_ = PlacedAt(x) / Scale();
  banner_y_ = PlacedAt(y) / Scale();
}

double StandInAds::BannerWidth() {
  return banner().width;
}

void StandInAds::MoveBanner(double x, double y) {
  if (!banner_up_) return;
  banner_x_ = x / Scale();
  banner_y_ = y / Scale();
}

void StandInAds::RemoveBanner() {
  banner_up_ = false;
}

void StandInAds::LoadInterstitial() {
  // A request during a load or with one in stock is ignored, so repeated calls cannot restart the
  // 120-tick wait.
  if (!initialised() || stock_ != rt::AdStatus::kNotLoaded) return;
  stock_ = rt::AdStatus::kLoading;
  load_ticks_left_ = kLoadTicks;
}

rt::AdStatus StandInAds::InterstitialStatus() {
  return stock_;
}

void StandInAds::ShowInterstitial() {
  // A real SDK shows nothing when it has nothing ready.
  if (stock_ != rt::AdStatus::kReady) return;
  show_ticks_left_ = kShowTicks;
  if (mode_ != StandInMode::kAlwaysReady) stock_ = rt::AdStatus::kNotLoaded;
}

void StandInAds::Tick() {
  if (show_ticks_left_ > 0) --show_ticks_left_;
  // The countdown sits behind the && and so runs only while loading: from 120 it reaches 0 on the
  // 120th Tick.
  if (stock_ == rt::AdStatus::kLoading && --load_ticks_left_ <= 0) {
    // Without a fill the load ends empty, as a network with no advert to give would.
    stock_ = mode_ == StandInMode::kNeverReady ? rt::AdStatus::kNotLoaded : rt::AdStatus::kReady;
  }
  Redraw();
}

BannerView StandInAds::banner() const {
  const BannerSize* size = banner_up_ ? FindBannerSize(banner_size_code_) : nullptr;
  if (size == nullptr) return {};
  const double scale = Scale();
  return {true, banner_x_ * scale, banner_y_ * scale, size->width * scale, size->height * scale};
}

bool StandInAds::TakeTap(double x, double y) const {
  // While the interstitial shows, a touch anywhere is taken, so none reaches the banner test.
  if (interstitial_showing()) return true;
  const BannerView view = banner();
  return view.shown && Inside(x, y, view.x, view.y, view.width, view.height);
}

void StandInAds::Redraw() {
  if (overlay_ == nullptr) return;
  rt::DrawList& draw = overlay_->draw();
  draw.Clear();
  const BannerView view = banner();
  if (view.shown && banner_picture_ != rt::kNoPicture) {
    draw.Picture(banner_picture_, 0, view.x, view.y);
  }
  if (interstitial_showing() && interstitial_picture_ != rt::kNoPicture) {
    draw.Picture(interstitial_picture_, 0, 0, 0);
  }
}

}  // namespace keno
