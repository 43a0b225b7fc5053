#include "game/board/marking.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "game/ads/session_summary.h"
#include "game/board/decorations.h"
#include "game/board/egg.h"
#include "game/catalog.h"
#include "rules/game_rules.h"
#include "rules/quick_pick.h"
#include "runtime/draw_list.h"

namespace keno {
namespace {

constexpr int kMaxSpots = 10;
constexpr int kMaxBet = 10;

// The number's colour over each look of the cell: Unmarked, Marked, Hit, Drawn.
constexpr std::array<rt::Color, 4> kCellTextColor{
    rt::Color::Hex(0x1A2050), rt::Color::Hex(0x4A2A00), rt::Color::Hex(0x0B3D17),
    rt::Color::Hex(0x5A1810)};

// The last round's result: its badge and its eggs.
void ClearResult(rt::Screen& screen) {
  screen.RemoveAll<Crown>();
  screen.RemoveAll<Egg>();
}

// Makes an object a tappable button showing frame 0 of the named picture.
void MakeButton(GameObject& object, std::string_view picture_name) {
  object.ShowPicture(picture_name);
  object.takes_taps = true;
}

// A button's look: frame 0 while enabled, frame 1 while disabled.
void ShowEnabled(rt::Object& object, bool enabled) {
  object.image_index = enabled ? 0 : 1;
}

// Board cells, QuickPick and Erase are locked without a bet, during a round and while a settled
// round's result holds the board.
bool BoardLocked(const GameState& s) {
  return s.bet == 0 || s.ispicking || s.gameover;
}

bool IsMarkedState(CellState cell_state) {
  return cell_state == cell::kMarked || cell_state == cell::kHit;
}

void UnmarkAll(GameState& s) {
  std::fill(s.n.begin() + 1, s.n.end(), cell::kUnmarked);
}

// What QuickPick and Erase share: the last round's badge and eggs go, and with them the bonus.
void ClearBoardAndResult(Game& game) {
  ClearResult(game.runtime().screen());
  UnmarkAll(game.state());
  game.state().egg_multiplier = 0;
}

}  // namespace

void CreateBoard(rt::Screen& screen, const Arrangement& arrangement) {
  const Point look_at = PlaceOf(arrangement.game_screen, BoardLook::kKind);
  BoardLook& look = screen.Create<BoardLook>(look_at.x, look_at.y);
  for (int k = 1; k <= kNumbers; ++k) {
    const Point at = arrangement.board.Cell(k);
    look.Add(screen.CreateNumbered<Normal>(k, at.x, at.y));
  }
  screen.WatchOverlap<Normal, Wheel>();
}

Point MarkerPlace(const BoardGeometry& board, int k) {
  const Point cell = board.Cell(k);
  return {cell.x + board.marker_offset_x, cell.y};
}

bool QuickPickRunning(const rt::Screen& screen) {
  const QuickPick* quick_pick = screen.First<QuickPick>();
  return quick_pick != nullptr && quick_pick->Picking();
}

// ---- Normal ----

CellState& Normal::State() const {
  return state().n[static_cast<size_t>(number())];
}

void Normal::OnCreate() {
  MakeButton(*this, "sNormal");
}

void Normal::OnTap() {
  GameState& s = state();
  if (BoardLocked(s) || QuickPickRunning(screen())) return;
  PlaySound(Sound::kMenuSelect);
  CellState& cell_state = State();
  if (IsMarkedState(cell_state)) {
    cell_state = cell::kUnmarked;
    s.numberspicked -= 1;
  } else if (s.numberspicked < kMaxSpots) {
    cell_state = cell::kMarked;
    s.numberspicked += 1;
    const Point at = MarkerPlace(arrangement().board, number());
    screen().Create<Wheel>(at.x, at.y);
  }
}

void Normal::ShowState() {
  image_index = static_cast<double>(State());
}

// ---- BoardLook ----

void BoardLook::Add(Normal& cell) {
  cells_[static_cast<size_t>(cell.number())] = cell.id();
}

void BoardLook::OnStep() {
  const auto& n = state().n;
  // Nothing to show while no cell's state has changed since the last step.
  if (shown_once_ && shown_ == n) return;
  for (size_t k = 1; k < n.size(); ++k) {
    if (shown_once_ && shown_[k] == n[k]) continue;
    if (Normal* cell = screen().Get<Normal>(cells_[k])) cell->ShowState();
  }
  shown_ = n;
  shown_once_ = true;
}

void Normal::OnOverlap(rt::Object& other) {
  if (other.kind() != rt::KindOf<Wheel>()) return;
  auto& wheel = static_cast<Wheel&>(other);
  if (State() == cell::kUnmarked) {
    wheel.Destroy();
  } else {
    wheel.Follow(State());
  }
}

void Normal::OnDraw(rt::DrawList& draw) {
  DrawPictureWithNumber(draw, kFontCell,
                        kCellTextColor[static_cast<size_t>(Frame()) % kCellTextColor.size()]);
}

// ---- Wheel ----

void Wheel::OnCreate() {
  ShowPicture("sWheel");
  layer = kLayerMarker;
  image_index = 0;
  SetImageSpeed(0);
}

void Wheel::Follow(CellState cell_state) {
  if (cell_state == cell::kHit) {
    if (image_speed() == 0) SetImageSpeed(1);
    return;
  }
  SetImageSpeed(0);
  image_index = 0;
}

// ---- QuickPick ----

void QuickPick::OnCreate() {
  MakeButton(*this, "sQuickPick");
}

void QuickPick::OnTap() {
  GameState& s = state();
  if (BoardLocked(s) || Picking()) return;
  PlaySound(Sound::kMenuSelect);
  ClearBoardAndResult(game());
  if (s.numberspicked < 2) s.numberspicked = kMaxSpots;
  ArmTimer(kPickTimer, 1);
}

// The pick step: one slot a frame; a refused number is drawn again for the same slot.
void QuickPick::OnTimer(int index) {
  if (index != kPickTimer) return;
  GameState& s = state();
  s.shuffleup += 1;
  if (s.shuffleup > std::min(s.numberspicked, kMaxSpots)) {
    s.shuffleup = 0;
    return;
  }
  PickShuffle(game());
  if (s.refused) {
    s.refused = false;
    s.shuffleup -= 1;
  }
  ArmTimer(kPickTimer, 1);
}

void QuickPick::OnStep() {
  ShowEnabled(*this, !BoardLocked(state()));
}

void PickShuffle(Game& game) {
  // A slot counter that no quick pick gives (only a test sets one) places nothing.
  if (!(game.state().shuffleup >= 1 && game.state().shuffleup <= kPickSlots)) return;
  const auto p = static_cast<int>(game.runtime().random().Int(1, kNumbers));
  if (!PlaceQuickPick(game.state(), p)) return;
  const Point at = MarkerPlace(game.arrangement().board, p);
  game.runtime().screen().Create<Wheel>(at.x, at.y);
}

// ---- Erase ----

void Erase::OnCreate() {
  MakeButton(*this, "sErase");
}

void Erase::OnTap() {
  GameState& s = state();
  if (BoardLocked(s) || s.numberspicked <= 0 || QuickPickRunning(screen())) return;
  PlaySound(Sound::kMenuSelect);
  ClearBoardAndResult(game());
  s.numberspicked = 0;
}

void Erase::OnStep() {
  const GameState& s = state();
  ShowEnabled(*this, !BoardLocked(s) && s.numberspicked != 0);
}

// ---- BetOne, BetMax ----

void BetButton::OnCreate() {
  MakeButton(*this, picture_name_);
}

// After a settled round the first Bet press only unlocks the board and sets the bet afresh.
bool BetButton::FirstPressPending() const {
  return ResultOnShow(screen()) && !state().runthru;
}

void BetButton::OnTap() {
  GameState& s = state();
  if (SummaryOverlayPresent(screen()) || QuickPickRunning(screen())) return;
  if (FirstPressPending()) {
    PlaySound(Sound::kMenuSelect);
    s.bet = first_press_bet_;
    s.runthru = true;
    s.gameover = false;
    return;
  }
  if (s.ispicking || s.bet >= kMaxBet) return;
  PlaySound(Sound::kMenuSelect);
  Raise();
}

void BetButton::OnStep() {
  const GameState& s = state();
  if (FirstPressPending()) {
    ShowEnabled(*this, true);
  } else {
    ShowEnabled(*this, !SummaryOverlayPresent(screen()) && !s.ispicking && s.bet < kMaxBet);
  }
}

void BetOne::Raise() {
  state().bet = std::min(state().bet + 1, kMaxBet);
}

void BetMax::Raise() {
  state().bet = kMaxBet;
}

}  // namespace keno
