/*
 * Shows the overlays that open over the game screen: the recall of past rounds with its heat and
 * seed views, the player's figures, and the auto-play panel. OpenOverlay creates one OverlayPanel
 * with the buttons of its kind and raises the tap floor; CloseOverlay removes them and lowers it
 * again. Whether an overlay is open is read from the panel's existence, not from a flag. The panel
 * holds what the recall's buttons share: the view, the page and the seed entry. A tap changes the
 * panel, the buttons' OnStep reads it back to set their picture frame and visibility, and OnDraw
 * paints the view in force.
 */
#include "game/screens/overlays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <span>

#include "game/ads/session_summary.h"
#include "game/board/marking.h"
#include "game/catalog.h"
#include "game/screens/auto_play.h"
#include "game/screens/game_screen.h"
#include "rules/number_text.h"
#include "rules/odds.h"
#include "save/write_points.h"

namespace keno {
namespace {

constexpr rt::Color kTitleColor = rt::Color::Hex(0xFFC83D);
constexpr rt::Color kLabelColor = rt::Color::Hex(0xFFC83D);
constexpr rt::Color kTextColor = rt::Color::Hex(0xFFFFFF);
constexpr rt::Color kDimColor = rt::Color::Hex(0xB4BEE6);
constexpr rt::Color kHitBox = rt::Color::Hex(0xFFD23D);
constexpr rt::Color kHitInk = rt::Color::Hex(0x141033);
constexpr rt::Color kEggColor = rt::Color::Hex(0x7CFFB0);
constexpr rt::Color kCaptionColor = rt::Color::Hex(0xFFE070);
// Almost opaque: the heat view lays this over the whole screen in place of the panel's picture, so
// the board beneath must not show through.
constexpr rt::Color kHeatShade = rt::Color::Hex(0x070B24, 250);
constexpr rt::Color kRoundRule = rt::Color::Hex(0xFFC83D, 60);
constexpr double kRuleInset = 14;
constexpr rt::Color kAboveBand = rt::Color::Hex(0xD04030);
constexpr rt::Color kBelowBand = rt::Color::Hex(0x3070D0);
// The two ends of the shading inside the band; HeatColor mixes between them and DrawHeatKey shows
// them side by side.
constexpr rt::Color kInBandLow = rt::Color::Hex(0x2E4A7A);
constexpr rt::Color kInBandHigh = rt::Color::Hex(0x8A5030);
// The heat view's key: a square sample of each colour beside its meaning, on a line of text.
constexpr double kKeySample = 14;
constexpr double kKeyLine = 18;
// The mark around a number: a box of this height, its top this far over the text's.
constexpr double kMarkHeight = 19;
constexpr double kMarkRise = 2;
constexpr double kMarkLine = 2;
// The eggs' numbers stand this far right of the start of their item, after "EGGS".
constexpr double kEggsLabelWidth = 54;
// The length of each of the two lists, most drawn and least drawn.
constexpr size_t kHotAndCold = 5;

// Null when no overlay is open. The buttons look the panel up afresh on each tap and step rather
// than keep a pointer to it.
OverlayPanel* Panel(const rt::Screen& screen) {
  return screen.First<OverlayPanel>();
}

std::string CountText(Count count) {
  return NumberText(static_cast<double>(count));
}

// Rounds to tenths first and then splits, so that a carry reaches the whole part: 12.96 becomes
// 130 tenths and reads "13.0", not "12.10".
std::string OneDecimal(double value) {
  const double tenths = std::round(value * 10);
  const auto whole = static_cast<long long>(tenths / 10);
  const auto tenth = static_cast<long long>(std::abs(tenths)) % 10;
  return std::to_string(whole) + "." + std::to_string(tenth);
}

std::string SpotsText(int spots) {
  return NumberText(spots) + " SPOTS";
}

// Each channel moves on its own, `a` at t = 0 and `b` at t = 1. The difference is taken as an int,
// so a channel may fall as well as rise: from 46 to 138 at t = 0.5 gives 92.
rt::Color Mix(rt::Color a, rt::Color b, double t) {
  const auto at = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return rt::Color{at(a.r, b.r), at(a.g, b.g), at(a.b, b.b), at(a.a, b.a)};
}

// A number's count as chance alone sees it: above or below the band, or how far inside.
rt::Color HeatColor(Count count, const ChanceBand& band, Count rounds) {
  // With no rounds counted there is nothing to compare, so the cells all take one neutral shade.
  if (rounds <= 0) return kInBandLow;
  if (count > band.high) return kAboveBand;
  // Both ends of the band count as inside. With a band of 20 to 30, a count of 20 has t = 0, 25
  // has t = 0.5 and 30 has t = 1; 19 and 31 take the outer colours.
  if (count < band.low) return kBelowBand;
  const double width = static_cast<double>(band.high - band.low);
  // A band of one single count has no width to divide by, so its number takes the middle shade.
  const double t = width > 0 ? static_cast<double>(count - band.low) / width : 0.5;
  return Mix(kInBandLow, kInBandHigh, t);
}

// Four thin bars around a box.
void Outline(rt::DrawList& draw, const rt::Rect& box, double line, rt::Color color) {
  // The bars lie inside the box and overlap at its corners, so the outline never reaches beyond
  // the box's own size.
  draw.FillRect({box.x, box.y, box.w, line}, color);
  draw.FillRect({box.x, box.y + box.h - line, box.w, line}, color);
  draw.FillRect({box.x, box.y, line, box.h}, color);
  draw.FillRect({box.x + box.w - line, box.y, line, box.h}, color);
}

// A number in its mark's width: on a filled box for a hit, in an outline for a cracked egg.
enum class Mark { kNone, kHit, kCracked };
void DrawMarkedNumber(rt::DrawList& draw, double x, double y, double width, int number, Mark mark) {
  // `y` is the top of the text, not of the box: the box starts kMarkRise above it, so that marked
  // and plain numbers stand on one line.
  const rt::Rect box{x, y - kMarkRise, width, kMarkHeight};
  rt::Color ink = kDimColor;
  if (mark == Mark::kHit) {
    draw.FillRect(box, kHitBox);
    ink = kHitInk;
  } else if (mark == Mark::kCracked) {
    Outline(draw, box, kMarkLine, kEggColor);
    ink = kEggColor;
  }
  draw.Text(kFontLabel, ink, rt::Align::kCenter, x + width / 2, y, NumberText(number));
}

// The text of one item of a round. `index` is the round's place in the history counted from 0,
// shown from 1. Items that need marks, the drawn numbers and the eggs, are drawn by DrawRound and
// give an empty line here.
std::string RecallLine(RecallPart part, const RoundRecord& r, size_t index) {
  switch (part) {
    case RecallPart::kWhen:
      return NumberText(static_cast<double>(index + 1)) + ".  " + RecallTime(r.time);
    case RecallPart::kPlay:
      return SpotsText(r.spots) + ", BET " + NumberText(r.bet) + " x " + DenominationLabel(r.denom);
    case RecallPart::kResult:
      return "HITS " + NumberText(r.hits) + ", PAID " + NumberText(static_cast<double>(r.paid));
    case RecallPart::kCredit:
      return "CREDIT " + DollarText(r.credit_before) + " TO " + DollarText(r.credit_after);
    // A round kept by a version that kept no seeds cannot be verified: it says so.
    case RecallPart::kRound:
      // `seeds` is optional, so each of the three seed items tests it before reading. Only the
      // secret seed's place carries the notice; the other two stay blank, which keeps it from
      // standing there three times.
      return r.seeds ? "ROUND " + std::to_string(r.seeds->round) : std::string();
    case RecallPart::kSecret:
      return r.seeds ? "SECRET SEED " + std::to_string(r.seeds->secret)
                     : std::string("SEEDS NOT KEPT");
    case RecallPart::kPlayer:
      return r.seeds ? "PLAYER SEED " + std::to_string(r.seeds->player) : std::string();
    case RecallPart::kDraw:
    case RecallPart::kEggs:
      break;
  }
  return {};
}

// Draws one round from `top` down, each item at its own offset from there. The geometry decides
// which items appear and where, so one routine serves each arrangement.
void DrawRound(rt::DrawList& draw, const RecallGeometry& g, const RoundRecord& r, size_t index,
               double top) {
  for (const RecallItem& item : g.items) {
    const double y = top + item.dy;
    if (item.part == RecallPart::kDraw) {
      for (size_t i = 0; i < r.drawn.size(); ++i) {
        const auto line = static_cast<double>(i / static_cast<size_t>(g.numbers_a_line));
        const auto column = static_cast<double>(i % static_cast<size_t>(g.numbers_a_line));
        DrawMarkedNumber(draw, item.x + column * g.number_step, y + line * g.numbers_line_step,
                         g.mark_width, r.drawn[i], r.Marked(r.drawn[i]) ? Mark::kHit : Mark::kNone);
      }
    } else if (item.part == RecallPart::kEggs) {
      draw.Text(kFontLabel, kLabelColor, rt::Align::kLeft, item.x, y, "EGGS");
      for (size_t e = 0; e < r.eggs.size(); ++e) {
        // A zero stands for no egg. Its place stays empty, since the position comes from `e`, and
        // the later eggs do not move up.
        if (r.eggs[e] == 0) continue;
        DrawMarkedNumber(draw, item.x + kEggsLabelWidth + static_cast<double>(e) * g.number_step, y,
                         g.mark_width, r.eggs[e], r.cracked[e] ? Mark::kCracked : Mark::kNone);
      }
    } else {
      draw.Text(kFontLabel, kTextColor, item.align, item.x, y, RecallLine(item.part, r, index));
    }
  }
}

// The lifetime statistics as the figures show them, a label and its value each.
struct Pair {
  const char* label;
  std::string value;
};
// The order here is the order on the screen: DrawStats fills its columns row by row from this
// list, so a pair added or moved shifts those after it.
std::vector<Pair> LifetimePairs(const GameState& s) {
  return {{"ROUNDS", CountText(s.wins + s.losses)},  {"WINS", CountText(s.wins)},
          {"LOSSES", CountText(s.losses)},           {"NET", DollarText(s.overall)},
          {"BEST WIN", DollarText(s.bestwin)},       {"ZERO HITS", CountText(s.zerohits)},
          {"BONUS WINS", CountText(s.bonuswins)},    {"BONUS LOSSES", CountText(s.bonuslosses)},
          {"4X BONUSES", CountText(s.bonus4)},       {"8X BONUSES", CountText(s.bonus8)},
          {"BONUS WON", DollarText(s.bonuscredits)}, {"10-SPOT GAMES", CountText(s.ball10games)}};
}

constexpr std::string_view kTenSpotsLabel = "10 SPOTS BY HITS:";

// `ball10h` is indexed by hit count. The line gives 0 hits and then 4 to 10; the counts for 1 to 3
// hits are left out of it.
std::string TenSpotsByHits(const GameState& s) {
  std::string line = "0:" + CountText(s.ball10h[0]);
  for (size_t hits = 4; hits <= 10; ++hits) {
    line += " " + NumberText(static_cast<double>(hits)) + ":" + CountText(s.ball10h[hits]);
  }
  return line;
}

const char* Heading(StatsColumnPart part) {
  switch (part) {
    case StatsColumnPart::kSpots:
      return "SPOTS";
    case StatsColumnPart::kRounds:
      return "ROUNDS";
    case StatsColumnPart::kBet:
      return "BET";
    case StatsColumnPart::kWon:
      return "WON";
    case StatsColumnPart::kNet:
      return "NET";
    case StatsColumnPart::kYours:
      return "YOURS";
    case StatsColumnPart::kExact:
      return "EXACT";
    case StatsColumnPart::kExactPlain:
      return "NO EGGS";
  }
  return "";
}

// One cell of the table by spot count. `spots` is used as an index without a check, so the caller
// keeps it in range; DrawStats passes 2 to kMostSpots.
std::string Cell(StatsColumnPart part, const GameState& s, int spots) {
  const auto i = static_cast<size_t>(spots);
  switch (part) {
    case StatsColumnPart::kSpots:
      return NumberText(spots);
    case StatsColumnPart::kRounds:
      return CountText(s.spot_rounds[i]);
    case StatsColumnPart::kBet:
      return DollarText(s.spot_wagered[i]);
    case StatsColumnPart::kWon:
      return DollarText(s.spot_won[i]);
    case StatsColumnPart::kNet:
      return DollarText(s.ball[i]);
    case StatsColumnPart::kYours: {
      // PlayerReturn may have no figure to give; the cell then shows a dash rather than a
      // percentage.
      const std::optional<double> yours = PlayerReturn(s, spots);
      return yours ? PercentText(*yours) : "-";
    }
    case StatsColumnPart::kExact:
      return PercentText(ExactReturnOf(spots).with_eggs);
    case StatsColumnPart::kExactPlain:
      return PercentText(ExactReturnOf(spots).plain);
  }
  return {};
}

constexpr std::array<std::string_view, 3> kStatsNotes{
    "YOURS: WON / BET, EGG BONUS INCLUDED.",
    "EXACT: THE PAY TABLE'S AVERAGE RETURN",
    "WITH EGG BONUS; NO EGGS: WITHOUT IT.",
};

std::string SessionTimeLine(const GameState& s) {
  // Time is counted in frames, not by the clock. Whole seconds are split so that 3725 reads "1 H 2
  // MIN" and 125 reads "2 MIN 5 S": seconds are dropped once an hour is reached.
  const std::int64_t seconds = s.session_frames / rt::Runtime::kFramesPerSecond;
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds / 60 % 60;
  const auto n = [](std::int64_t v) { return NumberText(static_cast<double>(v)); };
  const std::string played = hours > 0 ? n(hours) + " H " + n(minutes) + " MIN"
                                       : n(minutes) + " MIN " + n(seconds % 60) + " S";
  return "THIS SESSION: " + played + " PLAYED";
}

std::string SessionNetLine(const GameState& s) {
  return "SESSION NET " + DollarText(s.sessionmoney - s.sessionwagered);
}

// Lines of a column, the first in the title face when `title` is given.
class Column {
 public:
  Column(rt::DrawList& draw, const TextColumn& column) : draw_(draw), column_(column) {}
  void Title(std::string_view text) {
    draw_.Text(kFontSummaryTitle, kTitleColor, column_.align, column_.at.x, y_, text);
    // The title's face needs more room than a line, hence the larger step after it.
    y_ += column_.step * 1.3;
  }
  void Line(std::string_view text, rt::Color color = kTextColor) {
    draw_.Text(kFontLabel, color, column_.align, column_.at.x, y_, text);
    y_ += column_.step;
  }

 private:
  rt::DrawList& draw_;
  const TextColumn& column_;
  // Declared after `column_` because it is initialised from it; members are initialised in the
  // order of their declaration.
  double y_ = column_.at.y;
};

template <class T>
void CreateLater(rt::Screen& screen, const Arrangement& arrangement) {
  // Overlay objects are not in the tables the screens are laid out from at entry. The arrangement
  // keeps their places apart, by kind name, for objects created later.
  const Point at = arrangement.Later(T::kKind);
  screen.Create<T>(at.x, at.y);
}

void ButtonCreate(GameObject& button, std::string_view picture) {
  button.ShowPicture(picture);
  // Above the panel's own layer, so that the button is drawn over the panel and stays within reach
  // of taps once the floor is set.
  button.layer = kLayerOverlayControl;
  button.takes_taps = true;
}

}  // namespace

// The time in the device's own time zone, as "MAR 5 09:07": the day is not padded, hours and
// minutes are. Gives an empty text when the time cannot be converted, and checks the month before
// it is used as an index.
std::string RecallTime(std::int64_t seconds) {
  static constexpr std::array<const char*, 12> kMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const auto when = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr || local.tm_mon < 0 || local.tm_mon > 11) return "";
  const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return std::string(kMonths[static_cast<size_t>(local.tm_mon)]) + " " +
         std::to_string(local.tm_mday) + " " + two(local.tm_hour) + ":" + two(local.tm_min);
}

ExactReturn ExactReturnOf(int spots) {
  // Worked out once from the rules' exact odds, the figures `keno-sim --odds` prints.
  static const std::array<ExactReturn, kMostSpots + 1> returns = [] {
    std::array<ExactReturn, kMostSpots + 1> all{};
    for (int n = 2; n <= kMostSpots; ++n) {
      const SpotOdds odds = OddsFor(n);
      all[static_cast<size_t>(n)] = {odds.return_plain.ToDouble(),
                                     odds.return_with_eggs.ToDouble()};
    }
    return all;
  }();
  // Out of range gives zeros instead of reading past the array.
  if (spots < 0 || spots > kMostSpots) return {};
  return returns[static_cast<size_t>(spots)];
}

std::string PercentText(double fraction) {
  // Rounds to hundredths of a percent: 0.92346 becomes 9234.6, rounds to 9235 and is shown from
  // 92.35.
  return NumberText(std::round(fraction * 10000) / 100) + "%";
}

bool OverlayOpen(const rt::Screen& screen) {
  return screen.Exists<OverlayPanel>();
}

// All refusals come before anything is created, so a false result leaves the screen as it was. One
// overlay at a time is the rule the panel lookup and CloseOverlay rest on.
bool OpenOverlay(rt::Screen& screen, OverlayKind kind) {
  const Game& game = GameOf(screen.runtime());
  if (OverlayOpen(screen) || game.state().ispicking || SummaryOverlayPresent(screen) ||
      QuickPickRunning(screen) || AutoRunning(screen)) {
    return false;
  }
  const Arrangement& arrangement = game.arrangement();
  const Point at = arrangement.Later(OverlayPanel::kKind);
  screen.Create<OverlayPanel>(at.x, at.y, kind);
  // The recall's three views share one set of buttons, all created now. Their OnStep shows or
  // hides them as the view changes, so switching views creates and removes nothing.
  if (kind == OverlayKind::kRecall) {
    CreateLater<Heat>(screen, arrangement);
    CreateLater<Older>(screen, arrangement);
    CreateLater<Newer>(screen, arrangement);
    CreateLater<SeedButton>(screen, arrangement);
    for (int digit = 1; digit <= 9; ++digit) {
      const Point key = arrangement.Later(std::string(SeedKey::kKind) + std::to_string(digit));
      // Digits 1 to 9 are one kind told apart by number, and OverlayStops finds them by kind and
      // digit. Zero is a kind of its own.
      screen.CreateNumbered<SeedKey>(digit, key.x, key.y);
    }
    CreateLater<ZeroKey>(screen, arrangement);
    CreateLater<Rub>(screen, arrangement);
    CreateLater<NewSeed>(screen, arrangement);
    CreateLater<SetSeed>(screen, arrangement);
  }
  if (kind == OverlayKind::kAuto) CreateAutoPanel(screen, arrangement);
  CreateLater<Close>(screen, arrangement);
  // Every touch stays with the overlay's buttons.
  screen.set_tap_floor(kLayerOverlay);
  PlaySound(screen.runtime(), Sound::kMenuSelect);
  return true;
}

// Removes what an overlay of whichever kind may have created, without asking which was open. A
// button added to OpenOverlay has to be removed here too, or it would stay on the screen after the
// panel is gone.
bool CloseOverlay(rt::Screen& screen) {
  if (!OverlayOpen(screen)) return false;
  screen.RemoveAll<OverlayPanel>();
  screen.RemoveAll<Heat>();
  screen.RemoveAll<Older>();
  screen.RemoveAll<Newer>();
  screen.RemoveAll<SeedButton>();
  screen.RemoveAll<SeedKey>();
  screen.RemoveAll<ZeroKey>();
  screen.RemoveAll<Rub>();
  screen.RemoveAll<NewSeed>();
  screen.RemoveAll<SetSeed>();
  screen.RemoveAll<Close>();
  RemoveAutoPanel(screen);
  // Without this the floor would stay at the overlay's layer and the controls below it would take
  // no more touches.
  screen.set_tap_floor(std::nullopt);
  return true;
}

// The overlay's controls in Tab order, for the keyboard's focus ring. All possible names are tried
// and only those on the screen, visible and taking taps are kept, so the list follows the view:
// the keypad appears in the seed view and the page buttons with the rounds.
std::vector<std::string> OverlayStops(const rt::Screen& screen) {
  std::vector<std::string> stops;
  if (!OverlayOpen(screen)) return stops;
  stops = AutoPanelStops(screen);
  std::vector<std::string> names{std::string(Heat::kKind), std::string(Older::kKind),
                                 std::string(Newer::kKind), std::string(SeedButton::kKind)};
  // The keypad as a telephone's: 1 to 9, then 0 between Rub and NewSeed.
  for (const int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    names.push_back(std::string(SeedKey::kKind) + std::to_string(digit));
  }
  names.emplace_back(Rub::kKind);
  names.emplace_back(ZeroKey::kKind);
  for (std::string_view kind : {NewSeed::kKind, SetSeed::kKind, Close::kKind}) {
    names.emplace_back(kind);
  }
  for (const std::string& name : names) {
    if (const rt::Object* button = screen.FindByName(name)) {
      if (button->visible && button->takes_taps) stops.push_back(name);
    }
  }
  return stops;
}

// ---- OverlayPanel ----

void OverlayPanel::OnCreate() {
  ShowPicture("sOverlay");
  layer = kLayerOverlay;
}

size_t OverlayPanel::rounds_a_page() const {
  // At least one, because the paging below divides by it.
  return std::max<size_t>(1, arrangement().recall.rounds_a_page);
}

// The first round of the page on show. `first_` may stop being the start of a page when the
// arrangement changes how many rounds a page holds, so it is brought down to a page start and held
// to the last page. With 23 rounds, 5 a page and `first_` at 12, the page is 12 / 5 = 2 and starts
// at 10; the last page is 22 / 5 = 4 and starts at 20.
size_t OverlayPanel::first_round() const {
  const size_t rounds = state().history.size();
  const size_t per_page = rounds_a_page();
  const size_t last_page = rounds > 0 ? (rounds - 1) / per_page : 0;
  return std::min(first_ / per_page, last_page) * per_page;
}

// Moves one page on for a positive `by`, towards older rounds, and one back for a negative one;
// its size does not matter. It counts from first_round() and not from `first_`, so a step always
// starts at the page on show. At either end nothing changes, and the second test also keeps the
// unsigned subtraction from wrapping.
void OverlayPanel::Page(int by) {
  const size_t per_page = rounds_a_page();
  const size_t first = first_round();
  if (by > 0 && first + per_page < state().history.size()) first_ = first + per_page;
  if (by < 0 && first >= per_page) first_ = first - per_page;
}

std::vector<std::string> OverlayPanel::Texts() const {
  // The words are gathered by running the drawing methods on a list of their own and keeping its
  // text commands, so no second copy of the wording has to be kept in step. The results are
  // strings, as the list ends with this call.
  rt::DrawList draw;
  if (kind_ == OverlayKind::kRecall && view_ == RecallView::kHeat) {
    DrawHeat(draw);
  } else if (kind_ == OverlayKind::kRecall && view_ == RecallView::kSeed) {
    DrawSeed(draw);
  } else if (kind_ == OverlayKind::kRecall) {
    DrawRecall(draw);
  } else {
    DrawStats(draw);
  }
  std::vector<std::string> texts;
  for (const rt::DrawCommand& command : draw.Commands()) {
    if (command.kind == rt::DrawCommand::Kind::kText) texts.emplace_back(draw.TextOf(command));
  }
  return texts;
}

std::vector<std::string> OverlayTexts(const rt::Screen& screen) {
  const OverlayPanel* panel = Panel(screen);
  return panel != nullptr ? panel->Texts() : std::vector<std::string>{};
}

void OverlayPanel::OnDraw(rt::DrawList& draw) {
  // The heat view returns before the base class draws, as it paints its own shade over the whole
  // screen instead of the panel's picture. The other views draw on that picture, so it has to come
  // first.
  if (kind_ == OverlayKind::kRecall && view_ == RecallView::kHeat) {
    DrawHeat(draw);
    return;
  }
  rt::Object::OnDraw(draw);
  if (kind_ == OverlayKind::kRecall && view_ == RecallView::kSeed) {
    DrawSeed(draw);
  } else if (kind_ == OverlayKind::kRecall) {
    DrawRecall(draw);
  } else if (kind_ == OverlayKind::kAuto) {
    DrawAutoPanel(*this, draw);
  } else {
    DrawStats(draw);
  }
}

void OverlayPanel::DrawRecall(rt::DrawList& draw) const {
  const RecallGeometry& g = arrangement().recall;
  const std::vector<RoundRecord>& history = state().history;
  draw.Text(kFontSummaryTitle, kTitleColor, rt::Align::kCenter, g.title.x, g.title.y, "RECALL");
  // With no rounds the page ends here, without the key to marks that appear nowhere.
  if (history.empty()) {
    draw.Text(kFontLabel, kTextColor, rt::Align::kCenter, g.page.x, g.page.y,
              "NO ROUNDS PLAYED YET");
    return;
  }
  const size_t first = first_round();
  // The last page may be short: 23 rounds at 5 a page end with "ROUNDS 21-23 OF 23".
  const size_t end = std::min(first + rounds_a_page(), history.size());
  draw.Text(kFontLabel, kTextColor, rt::Align::kCenter, g.page.x, g.page.y,
            "ROUNDS " + NumberText(static_cast<double>(first + 1)) + "-" +
                NumberText(static_cast<double>(end)) + " OF " +
                NumberText(static_cast<double>(history.size())));
  for (size_t i = first; i < end; ++i) {
    const double top = g.first_round_y + static_cast<double>(i - first) * g.round_step;
    // A faint rule between rounds.
    if (i > first)
      draw.FillRect({kRuleInset, top - 5, arrangement().width - 2 * kRuleInset, 1}, kRoundRule);
    DrawRound(draw, g, history[i], i, top);
  }
  // The key to the marks: a sample of each beside what it means.
  DrawMarkedNumber(draw, g.legend_hit.x, g.legend_hit.y, g.mark_width, 7, Mark::kHit);
  draw.Text(kFontLabel, kTextColor, rt::Align::kLeft, g.legend_hit.x + g.mark_width + 8,
            g.legend_hit.y, "YOUR HIT");
  DrawMarkedNumber(draw, g.legend_egg.x, g.legend_egg.y, g.mark_width, 9, Mark::kCracked);
  draw.Text(kFontLabel, kTextColor, rt::Align::kLeft, g.legend_egg.x + g.mark_width + 8,
            g.legend_egg.y, "A CRACKED EGG");
}

void OverlayPanel::DrawHeat(rt::DrawList& draw) const {
  const GameState& s = state();
  const Arrangement& at = arrangement();
  const HeatGeometry& g = at.heat;
  draw.FillRect({0, 0, at.width, at.height}, kHeatShade);
  const Count rounds = CountedRounds(s);
  // ChanceAlone depends only on the number of rounds, so the band is kept and worked out again
  // only when that number changes, not on each frame. It has to be in place before the cells, the
  // texts and the lists below, which all read it.
  if (band_rounds_ != rounds) {
    band_ = ChanceAlone(rounds);
    band_rounds_ = rounds;
  }
  const BoardGeometry& board = at.board;
  for (int k = 1; k <= kNumbers; ++k) {
    // Each count is drawn on the number's own cell of the board, so the view keeps the layout the
    // player knows. `drawn_count` is indexed by the number itself, from 1.
    const Point cell = board.Cell(k);
    const Count count = s.drawn_count[static_cast<size_t>(k)];
    draw.FillRect({cell.x, cell.y, board.cell_width, board.cell_height},
                  HeatColor(count, band_, rounds));
    const double centre = cell.x + board.cell_width / 2;
    draw.Text(kFontLabel, kTextColor, rt::Align::kCenter, centre, cell.y + 4, NumberText(k));
    draw.Text(kFontLabel, kCaptionColor, rt::Align::kCenter, centre,
              cell.y + board.cell_height - 21, CountText(count));
  }
  Column chance(draw, g.chance);
  const std::string mean = OneDecimal(band_.mean);
  const std::string band = CountText(band_.low) + " TO " + CountText(band_.high);
  if (rounds <= 0) {
    chance.Title("HOT AND COLD");
    chance.Line("NO ROUNDS PLAYED YET");
  } else if (g.short_lines) {
    chance.Title("HOT AND COLD");
    chance.Line("DRAWN IN " + CountText(rounds) + " ROUNDS");
    chance.Line("CHANCE ALONE: 1 ROUND IN 4,");
    chance.Line(mean + " TIMES EACH; 95% OF");
    chance.Line("NUMBERS FALL IN " + band);
  } else {
    chance.Title("HOT AND COLD: " + CountText(rounds) + " ROUNDS");
    chance.Line("CHANCE ALONE: " + mean + " EACH (1 ROUND IN 4)");
    chance.Line("95% OF NUMBERS FALL IN " + band);
  }
  const auto list = [&](const TextColumn& where, const char* heading,
                        const std::vector<NumberCount>& numbers) {
    Column column(draw, where);
    column.Line(heading, kLabelColor);
    for (const NumberCount& n : numbers) {
      // A listed number stands out only when its count is outside the band. Being among the most
      // or least drawn is not enough, since some number has to be.
      const bool outside = rounds > 0 && (n.count > band_.high || n.count < band_.low);
      column.Line(NumberText(n.number) + ": " + CountText(n.count) + " TIMES",
                  outside ? kCaptionColor : kTextColor);
    }
  };
  list(g.most, "MOST DRAWN", MostDrawn(s, kHotAndCold));
  list(g.least, "LEAST DRAWN", LeastDrawn(s, kHotAndCold));
  Column caption(draw, g.caption);
  caption.Line(kIndependentLine1, kCaptionColor);
  if (g.short_lines) {
    caption.Line("PAST DRAWS DO NOT CHANGE", kCaptionColor);
    caption.Line("THE NEXT ONE.", kCaptionColor);
  } else {
    caption.Line(kIndependentLine2, kCaptionColor);
  }
  DrawHeatKey(draw, g);
}

// Draws the key's entries in a fixed order: above the band, inside it, below it. The geometry's
// `key` and the texts of kHeatKey must keep that order, since the index alone picks the colour.
void OverlayPanel::DrawHeatKey(rt::DrawList& draw, const HeatGeometry& g) {
  // The sample in the band is shaded as the cells are, from its low end to its high end.
  for (size_t i = 0; i < g.key.size(); ++i) {
    const rt::Rect& entry = g.key[i];
    const rt::Rect sample{entry.x, entry.y + (entry.h - kKeySample) / 2, kKeySample, kKeySample};
    if (i == 1) {
      draw.FillRect({sample.x, sample.y, sample.w / 2, sample.h}, kInBandLow);
      draw.FillRect({sample.x + sample.w / 2, sample.y, sample.w / 2, sample.h}, kInBandHigh);
    } else {
      draw.FillRect(sample, i == 0 ? kAboveBand : kBelowBand);
    }
    Outline(draw, sample, 1, kTextColor);
    draw.Text(kFontLabel, kTextColor, rt::Align::kLeft, entry.x + kKeySample + 6,
              entry.y + (entry.h - kKeyLine) / 2, kHeatKey[i]);
  }
}

void OverlayPanel::DrawStats(rt::DrawList& draw) const {
  const GameState& s = state();
  const StatsGeometry& g = arrangement().stats;
  draw.Text(kFontSummaryTitle, kTitleColor, rt::Align::kCenter, g.title.x, g.title.y,
            "YOUR FIGURES");
  const std::vector<Pair> pairs = LifetimePairs(s);
  // Held to at least one, because it divides below. With 2 across, pair 5 stands in column 1 of
  // row 2.
  const auto across = static_cast<size_t>(std::max(1, g.pairs_across));
  for (size_t i = 0; i < pairs.size(); ++i) {
    const double x = g.pairs.at.x + static_cast<double>(i % across) * g.pair_step;
    const double y = g.pairs.at.y + static_cast<double>(i / across) * g.pairs.step;
    draw.Text(kFontLabel, kLabelColor, rt::Align::kLeft, x, y, pairs[i].label);
    draw.Text(kFontLabel, kTextColor, rt::Align::kRight, x + g.pair_width, y, pairs[i].value);
  }
  const Point ten = g.ten_spots.at;
  draw.Text(kFontLabel, kLabelColor, rt::Align::kLeft, ten.x, ten.y, kTenSpotsLabel);
  // Where the label and its counts do not fit side by side, the counts go on the next line;
  // otherwise they end at twice a pair's width from the label's start.
  if (g.ten_spots_split) {
    draw.Text(kFontLabel, kTextColor, rt::Align::kLeft, ten.x, ten.y + g.ten_spots.step,
              TenSpotsByHits(s));
  } else {
    draw.Text(kFontLabel, kTextColor, rt::Align::kRight, ten.x + g.pair_width * 2, ten.y,
              TenSpotsByHits(s));
  }
  // Only spot counts with a round behind them get a row, so the table grows with play; with none,
  // one line stands in its place.
  std::vector<int> played;
  for (int spots = 2; spots <= kMostSpots; ++spots) {
    if (s.spot_rounds[static_cast<size_t>(spots)] > 0) played.push_back(spots);
  }
  const double left = g.pairs.at.x;
  if (played.empty()) {
    draw.Text(kFontLabel, kTextColor, rt::Align::kLeft, left, g.table_top,
              "NO ROUNDS PLAYED YET BY SPOT COUNT");
  } else {
    for (const StatsColumn& column : g.columns) {
      draw.Text(kFontLabel, kLabelColor, column.align, column.x, g.table_top + column.dy,
                Heading(column.part));
    }
    // The rows start one step and a small gap below the headings. Each column's `dy` applies to
    // heading and cells alike, so a row may spread over more than one line.
    double y = g.table_top + g.spot_step + 6;
    for (const int spots : played) {
      for (const StatsColumn& column : g.columns) {
        draw.Text(kFontLabel, kTextColor, column.align, column.x, y + column.dy,
                  Cell(column.part, s, spots));
      }
      y += g.spot_step;
    }
  }
  Column notes(draw, g.notes);
  for (std::string_view note : kStatsNotes) notes.Line(note, kDimColor);
  notes.Line(SessionTimeLine(s));
  notes.Line(SessionNetLine(s));
}

void OverlayPanel::DrawSeed(rt::DrawList& draw) const {
  const RecallGeometry& g = arrangement().recall;
  draw.Text(kFontSummaryTitle, kTitleColor, rt::Align::kCenter, g.title.x, g.title.y, "YOUR SEED");
  Column lines(draw, g.seed_lines);
  lines.Line("YOUR SEED NOW:", kLabelColor);
  lines.Line(std::to_string(state().playerseed));
  lines.Line("THE GAME'S SECRET SEED AND YOURS", kDimColor);
  lines.Line("TOGETHER FIX EVERY ROUND'S NUMBERS.", kDimColor);
  lines.Line("YOUR NEW SEED:", kLabelColor);
  // The entry is empty after Rub has cleared it; the dash keeps its line from looking blank.
  lines.Line(entry_.empty() ? std::string("-") : entry_, kCaptionColor);
  Column note(draw, g.seed_note);
  note.Line("A NEW RANDOM ONE IS OFFERED: KEEP", kDimColor);
  note.Line("IT OR TYPE YOUR OWN IN ITS PLACE,", kDimColor);
  note.Line("THEN TOUCH USE IT.", kDimColor);
}

// The entry with one more digit, or nothing when that digit cannot be added. Both the tap and the
// shading of the keys ask here, so a key looks live exactly when it would type.
std::optional<std::string> SeedEntryWith(const std::string& entry, int digit) {
  if (digit < 0 || digit > 9) return std::nullopt;
  // A lone zero is replaced rather than followed, so no entry has leading zeros: "0" and then 5
  // gives "5". The length test below relies on this.
  const std::string next = (entry == "0" ? std::string() : entry) + static_cast<char>('0' + digit);
  // 2^64 - 1 has 20 digits: a longer entry, or one of 20 above it, is no seed.
  static constexpr std::string_view kLargest = "18446744073709551615";
  if (next.size() > kLargest.size()) return std::nullopt;
  // Texts of digits of equal length compare as their numbers do, so no conversion that could
  // overflow is needed. After "1844674407370955161" a 5 is taken and a 6 refused.
  if (next.size() == kLargest.size() && next > kLargest) return std::nullopt;
  return next;
}

// ---- The buttons ----

void Close::OnCreate() {
  ButtonCreate(*this, "sClose");
}

void Close::OnTap() {
  PlaySound(Sound::kMenuSelect);
  // Comes last, as it removes this button along with the rest.
  CloseOverlay(screen());
}

void Heat::OnCreate() {
  ButtonCreate(*this, "sHeat");
}

void Heat::OnTap() {
  OverlayPanel* panel = Panel(screen());
  if (panel == nullptr) return;
  PlaySound(Sound::kMenuSelect);
  panel->set_heat(!panel->heat());
}

// Frame 0 offers the heat view, frame 1 the rounds again.
void Heat::OnStep() {
  const OverlayPanel* panel = Panel(screen());
  image_index = panel != nullptr && panel->heat() ? 1 : 0;
  // Hidden in the seed view, whose keypad is on show then; the seed view is left through SetSeed
  // or by closing the overlay.
  visible = panel == nullptr || panel->view() != RecallView::kSeed;
}

namespace {

// Whether the recall has a page further that way.
bool CanPage(const rt::Screen& screen, int by) {
  const OverlayPanel* panel = Panel(screen);
  if (panel == nullptr || panel->view() != RecallView::kRounds) return false;
  const size_t first = panel->first_round();
  // At the newest page there is nothing before it; the other way, a page exists if the history
  // reaches past the end of this one.
  if (by < 0) return first > 0;
  return first + panel->rounds_a_page() < GameOf(screen.runtime()).state().history.size();
}

void PageStep(GameObject& button) {
  const OverlayPanel* panel = Panel(button.screen());
  // The pages are on show with the rounds only.
  button.visible = panel == nullptr || panel->view() == RecallView::kRounds;
}

void PageTap(GameObject& button, int by) {
  // This also settles that a panel exists, so the lookup below needs no check of its own.
  if (!CanPage(button.screen(), by)) return;
  button.PlaySound(Sound::kMenuSelect);
  Panel(button.screen())->Page(by);
}

}  // namespace

void Older::OnCreate() {
  ButtonCreate(*this, "sOlder");
}

void Older::OnTap() {
  PageTap(*this, 1);
}

void Older::OnStep() {
  PageStep(*this);
  // Frame 1 marks a button with no page to go to. It stays visible, and PageTap ignores its taps.
  image_index = CanPage(screen(), 1) ? 0 : 1;
}

void Newer::OnCreate() {
  ButtonCreate(*this, "sNewer");
}

void Newer::OnTap() {
  PageTap(*this, -1);
}

void Newer::OnStep() {
  PageStep(*this);
  image_index = CanPage(screen(), -1) ? 0 : 1;
}

// ---- The seed's keypad ----

namespace {

// The panel only while the seed view is on show. The keypad's handlers go through this, so a tap
// that arrives in another view does nothing.
OverlayPanel* SeedPanel(const rt::Screen& screen) {
  OverlayPanel* panel = Panel(screen);
  return panel != nullptr && panel->view() == RecallView::kSeed ? panel : nullptr;
}

void KeypadStep(GameObject& button) {
  button.visible = SeedPanel(button.screen()) != nullptr;
}

// What a key types after: nothing while the entry is the seed the game offered.
std::string Typed(const OverlayPanel& panel) {
  // An offered seed is a whole number already, so the first digit typed replaces it instead of
  // being added to its end.
  return panel.seed_offered() ? std::string() : panel.seed_entry();
}

// A new random player seed, from where the game's first one came.
std::string FreshSeed(rt::Runtime& runtime) {
  return std::to_string(runtime.seeds().Next());
}

}  // namespace

void SeedButton::OnCreate() {
  ButtonCreate(*this, "sSeed");
}

void SeedButton::OnTap() {
  OverlayPanel* panel = Panel(screen());
  if (panel == nullptr || panel->view() != RecallView::kRounds) return;
  PlaySound(Sound::kMenuSelect);
  // The entry is filled before the view changes, so the seed view opens with this offer and not
  // with what an earlier visit left.
  panel->set_seed_entry(FreshSeed(runtime()), /*offered=*/true);
  panel->set_view(RecallView::kSeed);
}

void SeedButton::OnStep() {
  const OverlayPanel* panel = Panel(screen());
  visible = panel == nullptr || panel->view() == RecallView::kRounds;
}

void SeedKey::OnCreate() {
  ButtonCreate(*this, "sKey");
}

void SeedKey::OnTap() {
  OverlayPanel* panel = SeedPanel(screen());
  if (panel == nullptr) return;
  const std::optional<std::string> entry = SeedEntryWith(Typed(*panel), number());
  // A refused digit changes nothing and makes no sound.
  if (!entry) return;
  PlaySound(Sound::kMenuSelect);
  panel->set_seed_entry(*entry);
}

void SeedKey::OnStep() {
  KeypadStep(*this);
  const OverlayPanel* panel = SeedPanel(screen());
  // Over an offered seed all digits are live, as typing starts from an empty entry. Near the limit
  // only those keys stay live that keep the entry within range.
  image_index = panel != nullptr && SeedEntryWith(Typed(*panel), number()) ? 0 : 1;
}

void SeedKey::OnDraw(rt::DrawList& draw) {
  DrawPictureWithNumber(draw, kFontCell, image_index == 0 ? kTextColor : kDimColor);
}

void Rub::OnCreate() {
  ButtonCreate(*this, "sRub");
}

void Rub::OnTap() {
  OverlayPanel* panel = SeedPanel(screen());
  if (panel == nullptr || panel->seed_entry().empty()) return;
  PlaySound(Sound::kMenuSelect);
  // Typed gives an empty text for an offered seed, so one touch clears the whole offer, while a
  // typed entry loses its last digit. The test below is needed because pop_back on an empty string
  // is undefined.
  std::string entry = Typed(*panel);
  if (!entry.empty()) entry.pop_back();
  panel->set_seed_entry(entry);
}

void Rub::OnStep() {
  KeypadStep(*this);
  const OverlayPanel* panel = SeedPanel(screen());
  // Asks for the entry itself and not for what Typed gives, so the key is live over an offered
  // seed too, which it can clear.
  image_index = panel != nullptr && !panel->seed_entry().empty() ? 0 : 1;
}

void NewSeed::OnCreate() {
  ButtonCreate(*this, "sNewSeed");
}

void NewSeed::OnTap() {
  OverlayPanel* panel = SeedPanel(screen());
  if (panel == nullptr) return;
  PlaySound(Sound::kMenuSelect);
  panel->set_seed_entry(FreshSeed(runtime()), /*offered=*/true);
}

void NewSeed::OnStep() {
  KeypadStep(*this);
}

void SetSeed::OnCreate() {
  ButtonCreate(*this, "sSetSeed");
}

// The seed typed becomes the player seed of the rounds to come, saved at once.
void SetSeed::OnTap() {
  OverlayPanel* panel = SeedPanel(screen());
  if (panel == nullptr || panel->seed_entry().empty()) return;
  PlaySound(Sound::kMenuSelect);
  // std::stoull throws on an empty text or a number out of range. The test above rules out the
  // first, and SeedEntryWith holds typed entries to 64 bits.
  state().playerseed = std::stoull(panel->seed_entry());
  // The state must have the new seed before this call, which saves from it. Going back to the
  // rounds afterwards hides the keypad at its next step.
  SavePlayerSeed(runtime().storage(), state());
  panel->set_view(RecallView::kRounds);
}

void SetSeed::OnStep() {
  KeypadStep(*this);
  const OverlayPanel* panel = SeedPanel(screen());
  image_index = panel != nullptr && !panel->seed_entry().empty() ? 0 : 1;
}

}  // namespace keno
