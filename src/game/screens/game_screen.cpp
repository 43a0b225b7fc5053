#include "game/screens/game_screen.h"

#include <algorithm>
#include <array>

#include "game/ads/session_summary.h"
#include "game/catalog.h"
#include "game/screens/controllers.h"
#include "rules/eggs.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"
#include "rules/pay_table.h"
#include "save/write_points.h"

namespace keno {
namespace {

// The board: cells 62 x 47, 65 apart across and 50 down, in two blocks of four rows.
constexpr double kBoardLeft = 290;
constexpr double kCellWidth = 62;
constexpr double kCellHeight = 47;
constexpr double kColumnStep = 65;
constexpr double kBoardRight = kBoardLeft + 9 * kColumnStep + kCellWidth;
constexpr double kRowStep = 50;
constexpr double kSeparator = 3;
constexpr std::array<double, 2> kHalfTop{110, 335};
constexpr double kHalfHeight = 3 * kRowStep + kCellHeight;
constexpr rt::Color kSeparatorColor = rt::Color::Hex(0xFFC83D, 150);

// The prompt stands in the gap between the two halves.
constexpr double kPromptX = (kBoardLeft + kBoardRight) / 2;
constexpr double kPromptY = 312;
constexpr rt::Color kPromptColor = rt::Color::Hex(0xFFE070);

// The left panel: pay-table column, bonus line, denomination, marked and hit counts.
constexpr double kPanelLeft = 20;
constexpr double kPanelRight = 172;
constexpr double kPanelCentre = 96;
constexpr double kPayHeaderY = 114;
constexpr double kPayFirstRowY = 142;
constexpr double kPayRowStep = 26;
constexpr double kBonusY = 336;
constexpr double kDenominationY = 378;
constexpr rt::Rect kCountsBox{14, 440, 164, 84};
constexpr double kMarkedY = 456;
constexpr double kHitY = 490;
constexpr rt::Color kPayBlue = rt::Color::Hex(0x2040C0);
constexpr rt::Color kPayRed = rt::Color::Hex(0xD01818);
constexpr rt::Color kBonusColor = rt::Color::Hex(0x8A4500);
constexpr rt::Color kDenominationColor = rt::Color::Hex(0xA01010);
constexpr rt::Color kCountsBoxColor = rt::Color::Hex(0x0B1030);

// The bottom bar: BET, PAID and CREDIT, each label with its value right-aligned after it.
constexpr double kBarLabelY = 567;
constexpr double kBarValueY = 565;
constexpr rt::Color kLabelColor = rt::Color::Hex(0xFFC83D);
constexpr rt::Color kValueColor = rt::Color::Hex(0xFFFFFF);

struct Field {
  const char* label;
  double label_x;
  double value_left;  // where the label ends, with a gap: the value may not reach further left
  double value_right;
};
constexpr Field kBetField{"BET", 16, 58, 150};
constexpr Field kPaidField{"PAID", 172, 224, 330};
// The value ends short of the swap icon at the frame's right end.
constexpr Field kCreditField{"CREDIT", OpenButtonLong::kX + 12, OpenButtonLong::kX + 80,
                             OpenButtonLong::kX + 196};

// No character of a value (digits, "$", "-", ".") is wider than 0.7 of the bold face's size.
constexpr double kWidestCharacter = 0.7;
// The face's ascent, in sizes: a smaller size moves down by the difference so that the baselines
// stay level.
constexpr double kAscent = 0.93;

// The largest value size in which `text` fits `width`; the smallest when none does.
SizedFont FittingValueFont(std::string_view text, double width) {
  const auto characters = static_cast<double>(text.size());
  for (const SizedFont& font : kValueFonts) {
    if (characters * kWidestCharacter * font.size <= width) return font;
  }
  return kValueFonts.back();
}

constexpr double kDollarDenomination = kDenominations.back();

void DrawField(rt::DrawList& draw, const Field& field, double label_y, double value_y,
               const std::string& value) {
  draw.Text(kFontLabel, kLabelColor, rt::Align::kLeft, field.label_x, label_y, field.label);
  const SizedFont font = FittingValueFont(value, field.value_right - field.value_left);
  const double drop = (kValueFonts[0].size - font.size) * kAscent;
  draw.Text(font.font, kValueColor, rt::Align::kRight, field.value_right, value_y + drop, value);
}

// Thin lines between neighbouring cells of a row and between the rows of each half; none between
// the halves.
void DrawSeparators(rt::DrawList& draw) {
  for (double top : kHalfTop) {
    for (int column = 1; column < 10; ++column) {
      const double x = kBoardLeft + column * kColumnStep - kSeparator;
      draw.FillRect({x, top, kSeparator, kHalfHeight}, kSeparatorColor);
    }
    for (int row = 1; row < 4; ++row) {
      const double y = top + row * kRowStep - kSeparator;
      draw.FillRect({kBoardLeft, y, kBoardRight - kBoardLeft, kSeparator}, kSeparatorColor);
    }
  }
}

void DrawBottomBar(const GameState& state, const BarMoney& money, rt::DrawList& draw) {
  DrawField(draw, kBetField, kBarLabelY, kBarValueY, NumberText(state.bet));
  DrawField(draw, kPaidField, kBarLabelY, kBarValueY, NumberText(money.paid));
  DrawField(draw, kCreditField, kBarLabelY, kBarValueY, CreditField(state, money));
}

void DrawPayColumn(const GameState& state, rt::DrawList& draw) {
  draw.Text(kFontValue, kPayBlue, rt::Align::kLeft, kPanelLeft, kPayHeaderY, "HITS");
  draw.Text(kFontValue, kPayBlue, rt::Align::kRight, kPanelRight, kPayHeaderY, "WIN");
  double y = kPayFirstRowY;
  for (const PayColumnRow& row : PayColumnRows(state)) {
    const rt::Color color = row.highlighted && state.colorchange == 1 ? kPayRed : kPayBlue;
    draw.Text(kFontValue, color, rt::Align::kLeft, kPanelLeft, y, NumberText(row.hits));
    draw.Text(kFontValue, color, rt::Align::kRight, kPanelRight, y, NumberText(row.win));
    y += kPayRowStep;
  }
}

void DrawPanel(const GameState& state, rt::DrawList& draw) {
  DrawPayColumn(state, draw);
  if (const auto line = BonusLine(state.egg_multiplier)) {
    draw.Text(kFontValue, kBonusColor, rt::Align::kCenter, kPanelCentre, kBonusY, *line);
  }
  draw.Text(kFontDenom, kDenominationColor, rt::Align::kCenter, kPanelCentre, kDenominationY,
            DenominationLabel(state.denom));
  draw.FillRect(kCountsBox, kCountsBoxColor);
  const Field marked{"MARKED", kCountsBox.x + 10, kCountsBox.x + 88,
                     kCountsBox.x + kCountsBox.w - 10};
  const Field hit{"HIT", marked.label_x, marked.value_left, marked.value_right};
  DrawField(draw, marked, kMarkedY + 2, kMarkedY, NumberText(state.numberspicked));
  DrawField(draw, hit, kHitY + 2, kHitY, NumberText(state.hit));
}

rt::PictureId PictureNamed(const rt::Object& object, std::string_view name) {
  return object.runtime().pictures().Find(name);
}

}  // namespace

void ToggleFlash(GameState& state) {
  state.colorchange = state.colorchange == 1 ? 0 : 1;
}

std::string_view Prompt(const GameState& state) {
  if (state.ispicking == 1) return {};
  return state.session == Cents() ? kFirstPrompt : kLaterPrompt;
}

std::string DenominationLabel(double denom) {
  if (denom == kDollarDenomination) return "$1";
  return NumberText(denom) + "¢";
}

std::string CreditField(const GameState& state, const BarMoney& money) {
  if (state.showcredits == 1) return NumberText(money.credits);
  return DollarText(money.credit);
}

std::string CreditField(const GameState& state) {
  return CreditField(state, BarMoneyOf(state));
}

std::vector<PayColumnRow> PayColumnRows(const GameState& state) {
  std::vector<PayColumnRow> rows;
  const PayRow* pay = PayTable(state.numberspicked);
  if (pay == nullptr) return rows;
  for (int hits = pay->first_paying_hits(); hits <= pay->spots; ++hits) {
    rows.push_back({hits,
                    static_cast<double>(state.bet * pay->multiplier[static_cast<size_t>(hits)]),
                    hits == state.hit});
  }
  return rows;
}

void DrawGameScreen(const GameState& state, rt::DrawList& draw) {
  DrawGameScreen(state, BarMoneyOf(state), draw);
}

void DrawGameScreen(const GameState& state, const BarMoney& money, rt::DrawList& draw) {
  DrawSeparators(draw);
  DrawBottomBar(state, money, draw);
  DrawPanel(state, draw);
  const std::string_view prompt = Prompt(state);
  if (!prompt.empty()) {
    draw.Text(kFontValue, kPromptColor, rt::Align::kCenter, kPromptX, kPromptY, prompt);
  }
}

// ---- HomeButton ----

void HomeButton::OnCreate() {
  SetPicture(PictureNamed(*this, "sHomeButton"));
  takes_taps = true;
}

void HomeButton::OnTap() {
  if (SummaryOverlayPresent(screen())) return;
  PlaySound(Sound::kMenuSelect);
  LeaveGameScreen(game());
}

// ---- SpeedPick ----

void SpeedPick::OnCreate() {
  SetPicture(PictureNamed(*this, "sSpeedPick"));
  takes_taps = true;
}

void SpeedPick::OnTap() {
  GameState& s = state();
  if (SummaryOverlayPresent(screen()) || s.ispicking == 1) return;
  PlaySound(Sound::kMenuSelect);
  s.speedpick += 1;
  if (s.speedpick > kDrawSpeeds) s.speedpick = 1;
  SaveSpeedpick(runtime().storage(), s);
}

void SpeedPick::OnStep() {
  image_index = std::clamp(state().speedpick, 1, kDrawSpeeds) - 1;
}

// ---- OpenButtonLong ----

void OpenButtonLong::OnCreate() {
  SetPicture(PictureNamed(*this, "sOpenButtonLong"));
  takes_taps = true;
}

void OpenButtonLong::OnTap() {
  GameState& s = state();
  if (s.ispicking == 1) return;
  PlaySound(Sound::kMenuSelect);
  s.showcredits = s.showcredits >= 2 ? 1 : s.showcredits + 1;
  SaveShowcredits(runtime().storage(), s);
}

}  // namespace keno
