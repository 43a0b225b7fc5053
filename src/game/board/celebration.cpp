#include "game/board/celebration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/marking.h"
#include "game/catalog.h"
#include "runtime/random.h"

namespace keno {

BarMoney BarMoneyOf(const GameState& state) {
  return {static_cast<double>(state.paid), static_cast<double>(state.credits), state.credit};
}
namespace {

// The tints the fireworks take in turn.
constexpr std::array kBurstTints{rt::Color::Hex(0xFFD850), rt::Color::Hex(0xFF80C0),
                                 rt::Color::Hex(0x70E8FF), rt::Color::Hex(0x90FF90),
                                 rt::Color::Hex(0xFFFFFF)};
// The first goes off with the first pop of the sound, the others this many frames apart, the
// last so that it has faded when the show ends.
constexpr int kFirstBurstFrame = 7;
constexpr int kBurstInterval = 9;
// A firework goes off over the board, its centre this far inside the board's edges.
constexpr double kBurstInset = 44;
// Tries for a place clear of the hits and of the fireworks before it; a burst that finds none
// does not go off.
constexpr int kBurstTries = 40;
// A firework keeps this far from the one before it, so that each shows on its own.
constexpr double kBurstSpacing = 150;
constexpr int kBannerBlinkFrames = 8;
constexpr double kBurstSpeed = 1.0 / 3;  // picture frames a game frame
static_assert(WinBurst::kFrames * kBurstSpeed < 10, "gone before its frames start again");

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

struct BurstAt {
  double x;
  double y;
};

// How far a point lies from a rectangle (0 inside it).
double DistanceTo(const rt::Rect& rect, double x, double y) {
  const double dx = std::max({rect.x - x, 0.0, x - (rect.x + rect.w)});
  const double dy = std::max({rect.y - y, 0.0, y - (rect.y + rect.h)});
  return std::hypot(dx, dy);
}

std::uint64_t ShowSeed(const GameState& state, std::int64_t frame) {
  std::uint64_t seed = static_cast<std::uint64_t>(frame);
  for (const int number : state.z) seed = seed * 1000003u + static_cast<std::uint64_t>(number);
  return seed;
}

// Where a firework's centre may stand: over the board, its flash on the board.
rt::Rect BurstArea(const BoardGeometry& board) {
  const double bottom = board.HalfTop(1) + board.HalfHeight();
  return {board.left + kBurstInset, board.top + kBurstInset,
          board.Right() - board.left - 2 * kBurstInset, bottom - board.top - 2 * kBurstInset};
}

// A place for a firework whose flash covers no hit number and that stands apart from the one
// before it; none when the generator finds none in its tries.
std::optional<BurstAt> BurstPlace(rt::Random& random, const rt::Rect& area,
                                  const std::vector<rt::Rect>& hits,
                                  const std::optional<BurstAt>& before) {
  for (int attempt = 0; attempt < kBurstTries; ++attempt) {
    const double x = area.x + std::round(random.Real(area.w));
    const double y = area.y + std::round(random.Real(area.h));
    const bool clear = std::all_of(hits.begin(), hits.end(), [&](const rt::Rect& hit) {
      return DistanceTo(hit, x, y) >= WinBurst::kFlashRadius;
    });
    if (!clear) continue;
    if (before && std::hypot(x - before->x, y - before->y) < kBurstSpacing) continue;
    return BurstAt{x, y};
  }
  return std::nullopt;
}

}  // namespace

int FireworksFrames(double times_bet) {
  if (!(times_bet > kFireworksTimesBet)) return kShortestFireworksFrames;
  const double share =
      std::min(1.0, std::log10(times_bet / kFireworksTimesBet) /
                        std::log10(kLongestFireworksTimesBet / kFireworksTimesBet));
  return kShortestFireworksFrames +
         static_cast<int>(
             std::lround(share * (kLongestFireworksFrames - kShortestFireworksFrames)));
}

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
  ShowPicture("sBurst");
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
  ArmTimer(kGone, kFrames);
}

void WinBurst::OnDraw(rt::DrawList& draw) {
  if (!game().calm()) draw.Picture(picture(), Frame(), x(), y(), tint_);
}

// ---- WinBanner ----

void WinBanner::OnCreate() {
  ShowPicture("sWinBanner");
  layer = kLayerCelebration;
}

void WinBanner::Show(Reason reason, int frames) {
  first_frame_ = 2 * static_cast<int>(reason);
  image_index = first_frame_;
  ArmTimer(0, frames);
}

// The bulbs chase: the two frames of its sign take turns, 8 game frames each.
void WinBanner::OnStep() {
  ++frames_;
  image_index = first_frame_ + (frames_ / kBannerBlinkFrames) % 2;
}

void WinBanner::OnTimer(int /*index*/) {
  Destroy();
}

void WinBanner::OnDraw(rt::DrawList& draw) {
  draw.Picture(picture(), game().calm() ? first_frame_ : Frame(), x(), y());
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
  const Arrangement& arrangement = game.arrangement();
  const Point show = arrangement.Later(Celebration::kKind);
  screen.Create<Celebration>(show.x, show.y).CountFrom(before);
  if (!EarnsFireworks(s)) return;
  PlaySound(game.runtime(), Sound::kFireworks);
  const int frames = FireworksFrames(static_cast<double>(s.paid) / std::max(1, s.bet));
  std::vector<rt::Rect> hits;
  screen.ForEach<Normal>([&](Normal& cell) {
    if (s.n[static_cast<size_t>(cell.number())] == CellState::kHit) hits.push_back(cell.Box());
  });
  rt::Random random(ShowSeed(s, game.runtime().frame()));
  std::optional<BurstAt> last;
  size_t tint = 0;
  for (int delay = kFirstBurstFrame; delay + WinBurst::kFrames <= frames; delay += kBurstInterval) {
    last = BurstPlace(random, BurstArea(arrangement.board), hits, last);
    if (!last) continue;
    screen.Create<WinBurst>(last->x, last->y)
        .Launch(delay, kBurstTints[tint++ % kBurstTints.size()]);
  }
  // Made last, so that its lettering stays over the sparks.
  const bool big = BigWin(s);
  const Point sign = arrangement.Later(WinBanner::kKind);
  screen.Create<WinBanner>(sign.x, sign.y)
      .Show(big ? WinBanner::Reason::kBigWin : WinBanner::Reason::kEggBonus, frames);
}

}  // namespace keno
