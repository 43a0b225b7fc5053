/*
 * Draws the game screen's lines and texts around the board and works out what those texts say. The
 * drawing functions read the state and the arrangement's geometry and change neither; the money
 * comes in separately, so that a caller can show amounts still counting up. The buttons at the end
 * do change things: one leaves the screen, and the other two step a setting and save it at once.
 */
#include "game/screens/game_screen.h"

#include <algorithm>
#include <array>

#include "game/ads/session_summary.h"
#include "game/catalog.h"
#include "game/screens/controllers.h"
#include "rules/eggs.h"
#include "rules/fair_draw.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"
#include "rules/pay_table.h"
#include "save/write_points.h"

namespace keno {
namespace {

constexpr rt::Color kSeparatorColor = rt::Color::Hex(0xFFC83D, 150);
constexpr rt::Color kPromptColor = rt::Color::Hex(0xFFE070);
constexpr rt::Color kPayBlue = rt::Color::Hex(0x2040C0);
constexpr rt::Color kPayRed = rt::Color::Hex(0xD01818);
constexpr rt::Color kBonusColor = rt::Color::Hex(0x8A4500);
constexpr rt::Color kDenominationColor = rt::Color::Hex(0xA01010);
constexpr rt::Color kPanelBoxColor = rt::Color::Hex(0x0B1030);
constexpr rt::Color kLabelColor = rt::Color::Hex(0xFFC83D);
constexpr rt::Color kValueColor = rt::Color::Hex(0xFFFFFF);

// No character of a value (digits, "$", "-", ".") is wider than 0.7 of the bold face's size.
constexpr double kWidestCharacter = 0.7;
// The face's ascent, in sizes: a smaller size moves down by the difference so that the baselines
// stay level.
constexpr double kAscent = 0.93;

// The largest value size in which `text` fits `width`; the smallest when none does.
SizedFont FittingValueFont(std::string_view text, double width) {
  const auto characters = static_cast<double>(text.size());
  // The sizes are tried in table order, so kValueFonts must run from largest to smallest. Six
  // characters at size 20 are taken to need 6 * 0.7 * 20 = 84 pixels.
  for (const SizedFont& font : kValueFonts) {
    if (characters * kWidestCharacter * font.size <= width) return font;
  }
  return kValueFonts.back();
}

// The dollar must stay the last entry of kDenominations: DenominationLabel writes "$1" for this
// one and a cent sign for the others.
constexpr double kDollarDenomination = kDenominations.back();

// A label with its value right-aligned after it.
void DrawField(rt::DrawList& draw, const FieldBox& field, const std::string& value) {
  draw.Text(kFontLabel, kLabelColor, rt::Align::kLeft, field.label_x, field.label_y, field.label);
  const SizedFont font = FittingValueFont(value, field.value_right - field.value_left);
  // When a value falls from size 30 to size 20, it is drawn (30 - 20) * 0.93 = 9.3 lower.
  const double drop = (kValueFonts[0].size - font.size) * kAscent;
  draw.Text(font.font, kValueColor, rt::Align::kRight, field.value_right, field.value_y + drop,
            value);
}

// Thin lines between neighbouring cells of a row and between the rows of each half; none between
// the halves.
void DrawSeparators(const BoardGeometry& board, rt::DrawList& draw) {
  // A line is as thick as the gap a step leaves after its cell: a step of 40 with cells 38 wide
  // gives 2.
  const double across = board.column_step - board.cell_width;
  const double down = board.row_step - board.cell_height;
  for (int half = 0; half < 2; ++half) {
    const double top = board.HalfTop(half);
    for (int column = 1; column < board.columns; ++column) {
      // The line fills the gap just before this column. With left 10, step 40 and gap 2, column 1
      // gets its line from 48 to 50, right where the first cell ends.
      const double x = board.left + column * board.column_step - across;
      draw.FillRect({x, top, across, board.HalfHeight()}, kSeparatorColor);
    }
    for (int row = 1; row < board.rows / 2; ++row) {
      const double y = top + row * board.row_step - down;
      draw.FillRect({board.left, y, board.Right() - board.left, down}, kSeparatorColor);
    }
  }
}

void DrawMoneyFields(const GameScreenTexts& texts, const GameState& state, const BarMoney& money,
                     rt::DrawList& draw) {
  DrawField(draw, texts.bet, NumberText(state.bet));
  DrawField(draw, texts.paid, NumberText(money.paid));
  DrawField(draw, texts.credit, CreditField(state, money));
}

void DrawPayColumn(const PayColumnGeometry& pay, const GameState& state, rt::DrawList& draw) {
  draw.Text(pay.font, kPayBlue, pay.hits_align, pay.hits_header.x, pay.hits_header.y, "HITS");
  draw.Text(pay.font, kPayBlue, pay.win_align, pay.win_header.x, pay.win_header.y, "WIN");
  int i = 0;
  for (const PayColumnRow& row : PayColumnRows(state)) {
    // Only the row matching the present hits flashes, turning red and blue as ToggleFlash flips
    // colorchange; the others stay blue.
    const rt::Color color = row.highlighted && state.colorchange == 1 ? kPayRed : kPayBlue;
    // The step has both an x and a y part, so the geometry alone decides whether the rows run down
    // or across.
    const double dx = i * pay.step.x;
    const double dy = i * pay.step.y;
    draw.Text(pay.font, color, pay.hits_align, pay.first_hits.x + dx, pay.first_hits.y + dy,
              NumberText(row.hits));
    draw.Text(pay.font, color, pay.win_align, pay.first_win.x + dx, pay.first_win.y + dy,
              NumberText(row.win));
    ++i;
  }
}

// The number of the round the commitment line commits to: the next one.
std::string NextRound(const GameState& state) {
  return NumberText(static_cast<double>(state.round + 1));
}

void DrawCommitment(const GameScreenTexts& texts, const GameState& state, rt::DrawList& draw) {
  const TextColumn& column = texts.commitment;
  const auto line = [&](double y, const std::string& text) {
    draw.Text(texts.commitment_font, texts.commitment_color, column.align, column.at.x, y, text);
  };
  if (!texts.commitment_split) {
    line(column.at.y, CommitmentLine(state));
    return;
  }
  // The split form puts the number above the shortened commitment: after round 41 the first line
  // reads "#42".
  line(column.at.y, "#" + NextRound(state));
  line(column.at.y + column.step, ShortCommitment(state.nextseed));
}

void DrawPanel(const GameScreenTexts& texts, const GameState& state, rt::DrawList& draw) {
  DrawPayColumn(texts.pay, state, draw);
  // Without a bonus line to show, its place stays empty.
  if (const auto line = BonusLine(state.egg_multiplier)) {
    draw.Text(texts.bonus_font, kBonusColor, rt::Align::kCenter, texts.bonus.x, texts.bonus.y,
              *line);
  }
  draw.Text(texts.denomination_font, kDenominationColor, rt::Align::kCenter, texts.denomination.x,
            texts.denomination.y, DenominationLabel(state.denom));
  // The box has to be filled before the two fields, or it would cover them.
  draw.FillRect(texts.panel_box, kPanelBoxColor);
  DrawField(draw, texts.marked, NumberText(state.numberspicked));
  DrawField(draw, texts.hit, NumberText(state.hit));
}

}  // namespace

void ToggleFlash(GameState& state) {
  // Any value other than 1 turns to 1, so the flash finds its rhythm from whatever state it starts
  // in.
  state.colorchange = state.colorchange == 1 ? 0 : 1;
}

std::string CommitmentLine(const GameState& state) {
  return "ROUND " + NextRound(state) + ": " + ShortCommitment(state.nextseed);
}

std::string CommitmentReading(const GameState& state) {
  return NextRound(state) + ", commitment " + ShortCommitment(state.nextseed);
}

std::string_view Prompt(const GameState& state) {
  // The empty text makes DrawGameScreen leave the prompt out while a round runs.
  if (state.ispicking == 1) return {};
  return state.session == Cents() ? kFirstPrompt : kLaterPrompt;
}

std::string DenominationLabel(double denom) {
  if (denom == kDollarDenomination) return "$1";
  return NumberText(denom) + "¢";
}

std::string CreditField(const GameState& state, const BarMoney& money) {
  // Only 1 shows credits; any other value shows the amount in dollars.
  if (state.showcredits == 1) return NumberText(money.credits);
  return DollarText(money.credit);
}

std::string CreditField(const GameState& state) {
  return CreditField(state, BarMoneyOf(state));
}

std::vector<PayColumnRow> PayColumnRows(const GameState& state) {
  std::vector<PayColumnRow> rows;
  const PayRow* pay = PayTable(state.numberspicked);
  // A number of spots without a pay table gives no rows, and the pay column then shows its headers
  // alone.
  if (pay == nullptr) return rows;
  // Hit counts below the first paying one are left out. Each win is the multiplier times the bet:
  // a multiplier of 12 at a bet of 3 shows 36.
  for (int hits = pay->first_paying_hits(); hits <= pay->spots; ++hits) {
    rows.push_back({hits,
                    static_cast<double>(state.bet * pay->multiplier[static_cast<size_t>(hits)]),
                    hits == state.hit});
  }
  return rows;
}

void DrawGameScreen(const Arrangement& arrangement, const GameState& state, rt::DrawList& draw) {
  DrawGameScreen(arrangement, state, BarMoneyOf(state), draw);
}

void DrawGameScreen(const Arrangement& arrangement, const GameState& state, const BarMoney& money,
                    rt::DrawList& draw) {
  const GameScreenTexts& texts = arrangement.game_texts;
  DrawSeparators(arrangement.board, draw);
  DrawMoneyFields(texts, state, money, draw);
  DrawPanel(texts, state, draw);
  DrawCommitment(texts, state, draw);
  const std::string_view prompt = Prompt(state);
  if (!prompt.empty()) {
    draw.Text(texts.prompt_font, kPromptColor, rt::Align::kCenter, texts.prompt.x, texts.prompt.y,
              prompt);
  }
}

// ---- HomeButton ----

void HomeButton::OnCreate() {
  ShowPicture("sHomeButton");
  takes_taps = true;
}

void HomeButton::OnTap() {
  // Only the summary blocks this button. During a round it still works, and LeaveGameScreen then
  // drops that round.
  if (SummaryOverlayPresent(screen())) return;
  PlaySound(Sound::kMenuSelect);
  LeaveGameScreen(game());
}

// ---- SpeedPick ----

void SpeedPick::OnCreate() {
  ShowPicture("sSpeedPick");
  takes_taps = true;
}

void SpeedPick::OnTap() {
  GameState& s = state();
  // The speed cannot change while a round is being drawn.
  if (SummaryOverlayPresent(screen()) || s.ispicking == 1) return;
  PlaySound(Sound::kMenuSelect);
  s.speedpick += 1;
  // After the last speed comes 1 again, not 0: speeds count from 1.
  if (s.speedpick > kDrawSpeeds) s.speedpick = 1;
  SaveSpeedpick(runtime().storage(), s);
}

void SpeedPick::OnStep() {
  // Speed 1 is frame 0. The clamp keeps the frame in range even if the state holds a speed outside
  // it: 0 shows the first frame.
  image_index = std::clamp(state().speedpick, 1, kDrawSpeeds) - 1;
}

// ---- OpenButtonLong ----

void OpenButtonLong::OnCreate() {
  ShowPicture("sOpenButtonLong");
  takes_taps = true;
}

void OpenButtonLong::OnTap() {
  GameState& s = state();
  if (s.ispicking == 1) return;
  PlaySound(Sound::kMenuSelect);
  // The setting alternates between 1 and 2. A value outside the pair comes back to it: 0 and 5
  // both become 1.
  s.showcredits = s.showcredits >= 2 ? 1 : s.showcredits + 1;
  SaveShowcredits(runtime().storage(), s);
}

}  // namespace keno
