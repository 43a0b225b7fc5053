#include "game/screens/keyboard.h"

#include <algorithm>
#include <array>

#include "game/ads/session_summary.h"
#include "game/board/marking.h"
#include "game/round/start_roll.h"
#include "game/screens/auto_play.h"
#include "game/screens/calm_switch.h"
#include "game/screens/controllers.h"
#include "game/screens/extras.h"
#include "game/screens/game_screen.h"
#include "game/screens/overlays.h"
#include "game/screens/sound_switch.h"
#include "game/screens/start_screen.h"
#include "rules/game_state.h"

namespace keno {
namespace {

constexpr int kColumns = 10;
constexpr std::string_view kCell = Normal::kKind;

// The ring: a bright band between two dark lines, just outside the picture, so that it stands
// out against any colour behind it.
constexpr double kLine = 1;
constexpr double kBand = 3;
constexpr rt::Color kRingDark = rt::Color::Hex(0x000000);
constexpr rt::Color kRingBright = rt::Color::Hex(0xFFFFFF);

std::string Name(std::string_view kind) {
  return std::string(kind);
}

std::string CellName(int number) {
  return Name(kCell) + std::to_string(number);
}

// The cell a name stands for, 0 for another object.
int CellOf(std::string_view name) {
  if (!name.starts_with(kCell) || name.size() == kCell.size()) return 0;
  int number = 0;
  for (const char c : name.substr(kCell.size())) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
    if (number > kNumbers) return 0;
  }
  return number;
}

bool OnGameScreen(const Game& game) {
  const rt::Runtime& runtime = game.runtime();
  return runtime.has_screen() && runtime.screen().name() == kClassicRoom;
}

const rt::Screen* ScreenOf(const Game& game) {
  const rt::Runtime& runtime = game.runtime();
  return runtime.has_screen() ? &runtime.screen() : nullptr;
}

// Whether a touch on the object could reach it now.
bool Answers(const rt::Screen& screen, std::string_view name) {
  const rt::Object* object = screen.FindByName(name);
  return object != nullptr && object->takes_taps && object->visible;
}

// The stops in Tab order, the board as the one stop `board` (its cell to enter at).
std::vector<std::string> Stops(const Game& game, const std::string& board) {
  std::vector<std::string> stops;
  const rt::Screen* screen = ScreenOf(game);
  if (screen == nullptr) return stops;
  const auto add = [&](std::string name) {
    if (Answers(*screen, name)) stops.push_back(std::move(name));
  };
  if (!OnGameScreen(game)) {
    screen->ForEach<De>([&](const De& button) { add(button.Name()); });
    for (std::string_view kind : {Play::kKind, ExitApp::kKind, Speaker::kKind}) add(Name(kind));
    return stops;
  }
  // While an overlay is open, its buttons are the only controls that answer.
  if (OverlayOpen(*screen)) return OverlayStops(*screen);
  // While the session summary is up, its button is the one control that answers.
  if (SummaryOverlayPresent(*screen)) {
    add(Name(AdContinue::kKind));
    return stops;
  }
  for (std::string_view kind : {QuickPick::kKind, Erase::kKind, BetOne::kKind, BetMax::kKind,
                                SpeedPick::kKind, Speaker::kKind, HomeButton::kKind}) {
    add(Name(kind));
  }
  if (board.empty()) {
    for (int number = 1; number <= kNumbers; ++number) add(CellName(number));
  } else {
    add(board);
  }
  for (std::string_view kind : {OpenButtonLong::kKind, HistoryButton::kKind, StatsButton::kKind,
                                AutoButton::kKind, StartRoll::kKind}) {
    add(Name(kind));
  }
  return stops;
}

std::string& Chosen(Game& game) {
  return OnGameScreen(game) ? game.focus().game_screen : game.focus().start_screen;
}

std::vector<std::string> TabStops(const Game& game) {
  return Stops(game, CellName(game.focus().board_cell));
}

// The stop the ring stands on, among `stops`.
size_t FocusedIndex(const Game& game, const std::vector<std::string>& stops) {
  const std::string& chosen =
      OnGameScreen(game) ? game.focus().game_screen : game.focus().start_screen;
  const auto at = std::find(stops.begin(), stops.end(), chosen);
  return at != stops.end() ? static_cast<size_t>(at - stops.begin()) : 0;
}

void Choose(Game& game, const std::string& name) {
  Chosen(game) = name;
  if (const int cell = CellOf(name)) game.focus().board_cell = cell;
}

// One stop on (+1) or back (-1), wrapping; the first move of the keyboard shows the ring where
// it stands.
void Step(Game& game, int by) {
  const std::vector<std::string> stops = TabStops(game);
  if (stops.empty()) return;
  const size_t count = stops.size();
  size_t at = FocusedIndex(game, stops);
  if (game.focus().shown) at = (at + (by > 0 ? 1 : count - 1)) % count;
  Choose(game, stops[at]);
  game.focus().shown = true;
}

// The cell `by` numbers on from `cell` along the board (by ±1), or a row up or down in its
// column (by ±10), wrapping.
int CellAfter(int cell, int by) {
  if (by == 1 || by == -1) return (cell - 1 + by + kNumbers) % kNumbers + 1;
  const int column = (cell - 1) % kColumns;
  const int rows = kNumbers / kColumns;
  const int row = ((cell - 1) / kColumns + by / kColumns + rows) % rows;
  return row * kColumns + column + 1;
}

void Arrow(Game& game, int along, int rows) {
  const int cell = CellOf(Focused(game));
  if (cell == 0 || !game.focus().shown) {
    Step(game, along + rows);
    return;
  }
  Choose(game, CellName(CellAfter(cell, along != 0 ? along : rows * kColumns)));
}

struct Shortcut {
  rt::Key key;
  std::string_view kind;
};
constexpr std::array<Shortcut, 6> kShortcuts{{
    {rt::Key::kS, StartRoll::kKind},
    {rt::Key::kQ, QuickPick::kKind},
    {rt::Key::kE, Erase::kKind},
    {rt::Key::kOne, BetOne::kKind},
    {rt::Key::kZero, BetMax::kKind},
    {rt::Key::kP, SpeedPick::kKind},
}};

}  // namespace

std::vector<std::string> FocusOrder(const Game& game) {
  return Stops(game, {});
}

std::string Focused(const Game& game) {
  const std::vector<std::string> stops = TabStops(game);
  return stops.empty() ? std::string() : stops[FocusedIndex(game, stops)];
}

bool FocusOn(Game& game, std::string_view name) {
  const std::vector<std::string> stops = FocusOrder(game);
  if (std::find(stops.begin(), stops.end(), name) == stops.end()) return false;
  Choose(game, std::string(name));
  game.focus().shown = true;
  return true;
}

bool PressObject(Game& game, std::string_view name) {
  rt::Runtime& runtime = game.runtime();
  if (!runtime.has_screen()) return false;
  const rt::Object* object = runtime.screen().FindByName(name);
  if (object == nullptr) return false;
  const rt::Rect box = object->Box();
  runtime.QueueTap(box.x + box.w / 2, box.y + box.h / 2);
  return true;
}

void PressKey(Game& game, rt::Key key) {
  switch (key) {
    case rt::Key::kTab:
      Step(game, 1);
      return;
    case rt::Key::kBackTab:
      Step(game, -1);
      return;
    case rt::Key::kLeft:
      Arrow(game, -1, 0);
      return;
    case rt::Key::kRight:
      Arrow(game, 1, 0);
      return;
    case rt::Key::kUp:
      Arrow(game, 0, -1);
      return;
    case rt::Key::kDown:
      Arrow(game, 0, 1);
      return;
    case rt::Key::kEnter:
    case rt::Key::kSpace: {
      const std::string focused = Focused(game);
      if (focused.empty()) return;
      Choose(game, focused);
      game.focus().shown = true;
      PressObject(game, focused);
      return;
    }
    case rt::Key::kC:
      ToggleCalm(game);
      return;
    case rt::Key::kM:
      ToggleMuted(game.runtime());
      return;
    default:
      break;
  }
  // The shortcuts are the game screen's own: an overlay over it takes none.
  if (!OnGameScreen(game) || OverlayOpen(game.runtime().screen())) return;
  for (const Shortcut& shortcut : kShortcuts) {
    if (shortcut.key == key) PressObject(game, shortcut.kind);
  }
}

void DrawFocusRing(const Game& game, rt::DrawList& draw) {
  if (!game.focus().shown) return;
  const rt::Screen* screen = ScreenOf(game);
  const std::string focused = Focused(game);
  const rt::Object* object = screen != nullptr ? screen->FindByName(focused) : nullptr;
  if (object == nullptr) return;
  const rt::Rect inner = object->Bounds();
  // From the outside in: dark, bright, dark; each a frame of four bars, kept on the screen.
  struct Frame {
    double out;  // how far its outer edge stands outside the picture
    double thick;
    rt::Color color;
  };
  constexpr std::array<Frame, 3> kFrames{{
      {kLine + kBand + kLine, kLine, kRingDark},
      {kLine + kBand, kBand, kRingBright},
      {kLine, kLine, kRingDark},
  }};
  for (const auto& [out, thick, color] : kFrames) {
    const double left = std::max(0.0, inner.x - out);
    const double top = std::max(0.0, inner.y - out);
    const double right = std::min(game.arrangement().width, inner.x + inner.w + out);
    const double bottom = std::min(game.arrangement().height, inner.y + inner.h + out);
    const double w = right - left;
    const double h = bottom - top;
    draw.FillRect({left, top, w, thick}, color);
    draw.FillRect({left, bottom - thick, w, thick}, color);
    draw.FillRect({left, top, thick, h}, color);
    draw.FillRect({right - thick, top, thick, h}, color);
  }
}

}  // namespace keno
