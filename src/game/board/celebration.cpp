#include "game/board/celebration.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "game/catalog.h"

namespace keno {

BarMoney BarMoneyOf(const GameState& state) {
  return {static_cast<double>(state.paid), static_cast<double>(state.credits), state.credit};
}
namespace {

// The fireworks over the board (x 288..936, y 106..534): where each goes off, when, and its tint.
struct BurstSpot {
  double x;
  double y;
  int delay_frames;
  rt::Color tint;
};
// Around the sign, not over its lettering. The first goes off with the first pop of the sound,
// the others 6 frames apart.
constexpr std::array<BurstSpot, 5> kBursts{{
    {612, 190, 7, rt::Color::Hex(0xFFD850)},
    {400, 445, 13, rt::Color::Hex(0xFF80C0)},
    {830, 440, 19, rt::Color::Hex(0x70E8FF)},
    {395, 195, 25, rt::Color::Hex(0x90FF90)},
    {835, 200, 31, rt::Color::Hex(0xFFFFFF)},
}};
// The sign stands at the board's centre, over the prompt between its halves.
constexpr double kBannerX = 612;
constexpr double kBannerY = 320;
constexpr int kBannerBlinkFrames = 8;
constexpr double kBurstSpeed = 1.0 / 3;  // picture frames a game frame
// Gone in the frame in which its ten picture frames would start again.
constexpr int kBurstFrames = 29;

// Fast at first, slowing into the final value.
double EaseOut(double t) {
  const double rest = 1 - t;
  return 1 - rest * rest * rest;
}

// The count rounds down: it reaches the exact value only when the second is over.
double Between(double from, double to, double share) {
  return std::floor(from + (to - from) * share);
}

// Money goes by the cent.
Cents Between(Cents from, Cents to, double share) {
  return Cents::Count(static_cast<std::int64_t>(
      Between(static_cast<double>(from.count()), static_cast<double>(to.count()), share)));
}

}  // namespace

// ---- Celebration ----

Celebration::Watched Celebration::WatchedOf(const GameState& state) {
  return {BarMoneyOf(state), state.showcredits, state.bet, state.runthru};
}

void Celebration::OnCreate() {
  at_win_ = WatchedOf(state());
  from_ = at_win_.money;
}

BarMoney Celebration::Shown() const {
  if (frames_ >= kCountUpFrames || StateMovedOn()) return BarMoneyOf(state());
  const double share = EaseOut(static_cast<double>(frames_) / kCountUpFrames);
  const BarMoney& to = at_win_.money;
  return {Between(from_.paid, to.paid, share), Between(from_.credits, to.credits, share),
          Between(from_.credit, to.credit, share)};
}

bool Celebration::FireworksOnShow() const {
  return screen().Exists<WinBurst>() || screen().Exists<WinBanner>();
}

void Celebration::OnStep() {
  if (StateMovedOn()) {
    screen().RemoveAll<WinBurst>();
    screen().RemoveAll<WinBanner>();
    Destroy();
    return;
  }
  if (frames_ < kCountUpFrames) ++frames_;
  if (frames_ >= kCountUpFrames && !FireworksOnShow()) Destroy();
}

// ---- WinBurst ----

void WinBurst::OnCreate() {
  SetPicture(runtime().pictures().Find("sBurst"));
  layer = kLayerCelebration;
  visible = false;
}

void WinBurst::Launch(int delay_frames, rt::Color tint) {
  tint_ = tint;
  ArmTimer(kShow, delay_frames);
}

void WinBurst::OnTimer(int index) {
  if (index == kGone) {
    Destroy();
    return;
  }
  visible = true;
  image_index = 0;
  SetImageSpeed(kBurstSpeed);
  ArmTimer(kGone, kBurstFrames);
}

void WinBurst::OnDraw(rt::DrawList& draw) {
  draw.Picture(picture(), Frame(), x(), y(), tint_);
}

// ---- WinBanner ----

void WinBanner::OnCreate() {
  SetPicture(runtime().pictures().Find("sWinBanner"));
  layer = kLayerCelebration;
  ArmTimer(0, kShowFrames);
}

void WinBanner::Show(Reason reason) {
  first_frame_ = 2 * static_cast<int>(reason);
  image_index = first_frame_;
}

// The bulbs chase: the two frames of its sign take turns, 8 game frames each.
void WinBanner::OnStep() {
  ++frames_;
  image_index = first_frame_ + (frames_ / kBannerBlinkFrames) % 2;
}

void WinBanner::OnTimer(int /*index*/) {
  Destroy();
}

// ---- Starting the show ----

bool BigWin(const GameState& state) {
  return static_cast<double>(state.paid) >= kFireworksTimesBet * state.bet;
}

bool EarnsFireworks(const GameState& state) {
  if (!(state.paid > 0)) return false;
  return BigWin(state) || state.egg_multiplier >= 4;
}

void CelebrateSettlement(rt::Screen& screen, Game& game, const BarMoney& before) {
  const GameState& s = game.state();
  if (!game.celebrations() || !(s.paid > 0)) return;
  screen.Create<Celebration>(0, 0).CountFrom(before);
  if (!EarnsFireworks(s)) return;
  PlaySound(game.runtime(), Sound::kFireworks);
  for (const BurstSpot& spot : kBursts) {
    screen.Create<WinBurst>(spot.x, spot.y).Launch(spot.delay_frames, spot.tint);
  }
  // Made last, so that its lettering stays over the sparks.
  const bool big = BigWin(s);
  screen.Create<WinBanner>(kBannerX, kBannerY)
      .Show(big ? WinBanner::Reason::kBigWin : WinBanner::Reason::kEggBonus);
}

}  // namespace keno
