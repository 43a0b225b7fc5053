/*
 * Plays rounds back to back from one control on the game screen. A touch on the control opens a
 * panel whose buttons write into the control's own choices; the panel's start button copies them,
 * closes the overlay and calls Begin. Begin fills run_ and presses Start, and from then on the end
 * of each round either stops the run or arms a timer that presses Start again. Requests to stop
 * are only flagged in the run: the control's step acts on them between rounds, and the check at a
 * round's end deals with the rest.
 */
#include "game/screens/auto_play.h"

#include <algorithm>
#include <array>

#include "game/ads/session_summary.h"
#include "game/board/marking.h"
#include "game/catalog.h"
#include "game/round/start_roll.h"
#include "game/round_end.h"
#include "game/screens/extras.h"
#include "game/screens/overlays.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"

namespace keno {
namespace {

constexpr int kRunningFrame = 2;
constexpr int kChosenFrame = 1;
constexpr int kGoDimFrame = 1;
constexpr rt::Color kTitleColor = rt::Color::Hex(0xFFC83D);
constexpr rt::Color kTextColor = rt::Color::Hex(0xFFFFFF);
constexpr rt::Color kNoteColor = rt::Color::Hex(0xB4BEE6);
constexpr rt::Color kChosenInk = rt::Color::Hex(0x141033);

constexpr std::array<std::string_view, 3> kRowLabels{"ROUNDS", "STOP ONCE IT HAS LOST",
                                                     "STOP AFTER ONE WIN OF"};
constexpr std::array<std::string_view, 1> kChooseNote{"CHOOSE WHAT LOSS STOPS THE RUN."};
constexpr std::array<std::string_view, 5> kStopNotes{
    "IT ALSO STOPS ON ANY EGG BONUS,", "WHEN THE CREDIT CANNOT PAY A BET,",
    "WHEN THE GAME IS HIDDEN, AND AFTER", "A ROUND AT A TOUCH OF AUTO, THE BOARD,",
    "A BET BUTTON, HOME OR BACK."};

// The win stops besides none (AutoWinOff), times the bet.
constexpr std::array<int, 2> kWinStops{10, 100};
// The panel offers the off button and one button for each entry of kWinStops. This checks only the
// count and the leading 0, so a changed value in kAutoWinChoices has to be carried over to
// kWinStops by hand.
static_assert(std::size(kAutoWinChoices) == kWinStops.size() + 1 && kAutoWinChoices[0] == 0);

// Touches that stop a run: the control, the board and what marks it, the bets.
constexpr std::array<std::string_view, 6> kStoppingKinds{
    Normal::kKind, QuickPick::kKind, Erase::kKind, BetOne::kKind, BetMax::kKind, AutoButton::kKind};

// The credit pays the next bet as it stands, without the top-up: a run never plays on the grant.
bool CreditPaysNextBet(const GameState& s) {
  // The higher of the two limits decides: a credit that covers the bet but lies under kTopUpBelow
  // still refuses.
  return s.credit >= BetCost(s) && s.credit >= kTopUpBelow;
}

AutoButton* Control(const rt::Screen& screen) {
  return screen.First<AutoButton>();
}

// The member of the choices a row sets.
int AutoChoices::*FieldOf(AutoRow row) {
  // kWin and kNoWin both lead to win_times, so a touch in that row replaces the earlier choice:
  // the off button writes 0, the others 10 or 100.
  switch (row) {
    case AutoRow::kRounds:
      return &AutoChoices::rounds;
    case AutoRow::kLoss:
      return &AutoChoices::loss_percent;
    case AutoRow::kWin:
    case AutoRow::kNoWin:
      break;
  }
  return &AutoChoices::win_times;
}

std::string ChoiceLabel(AutoRow row, int value) {
  switch (row) {
    case AutoRow::kRounds:
      return NumberText(value);
    case AutoRow::kLoss:
      // Only 25 reads as a quarter and any other value as a half, so a further percentage needs
      // its own text here.
      return value == 25 ? "1/4 CREDIT" : "1/2 CREDIT";
    case AutoRow::kWin:
    case AutoRow::kNoWin:
      break;
  }
  return value == 0 ? "OFF" : NumberText(value) + "X BET";
}

template <class Range>
void CreateChoices(const Arrangement& arrangement, std::string_view kind, const Range& values,
                   auto create) {
  for (const int value : values) {
    // Places are looked up by object name, the kind followed by the number: "AutoRounds" and 5
    // give "AutoRounds5".
    const Point at = arrangement.Later(std::string(kind) + NumberText(value));
    create(value, at);
  }
}

void DrawCentred(rt::DrawList& draw, const rt::Object& object, rt::FontId font, double size,
                 rt::Color color, std::string_view text) {
  const rt::Rect box = object.Bounds();
  // Five pixels are kept out of the height before centring. In a box 45 high, size 20 starts (45 -
  // 5 - 20) / 2 = 10 below the top, 2.5 higher than plain centring would put it.
  draw.Text(font, color, rt::Align::kCenter, box.x + box.w / 2, box.y + (box.h - 5 - size) / 2,
            text);
}

}  // namespace

// ---- AutoButton ----

bool AutoButton::MayOpen() const {
  const GameState& s = state();
  return !running() && !RoundUnderWay(screen(), s) && !OverlayOpen(screen()) &&
         !QuickPickRunning(screen()) && s.bet > 0 && s.numberspicked >= 2 && CreditPaysNextBet(s);
}

void AutoButton::OnCreate() {
  CreateSquareButton(*this, "sAuto");
}

void AutoButton::OnTap() {
  if (run_) {
    PlaySound(Sound::kMenuSelect);
    run_->stop_asked = true;
    return;  // the step stops it, at once between rounds
  }
  if (!MayOpen()) return;
  // Without a loss limit the choices are incomplete, so START AUTO refuses until one is picked.
  // This has to come before the panel opens, because its buttons light up from these same choices.
  choices_.loss_percent = 0;
  OpenOverlay(screen(), OverlayKind::kAuto);
}

void AutoButton::OnStep() {
  if (run_) {
    image_index = kRunningFrame;
    // hidden_ is kept apart from stop_asked so that the stop is still reported as kBackground when
    // the round under way ends after the game has come back to the foreground.
    if (!runtime().foreground()) {
      run_->stop_asked = true;
      hidden_ = true;
    }
    // AutoGo is not among the stopping kinds, so the touch that starts a run does not end it as
    // well.
    for (const std::string_view kind : screen().tapped_kinds()) {
      if (std::find(kStoppingKinds.begin(), kStoppingKinds.end(), kind) != kStoppingKinds.end()) {
        run_->stop_asked = true;
      }
    }
    // RoundUnderWay also holds while the session summary is up, so a request made then waits until
    // the summary has closed.
    if (run_->stop_asked && !RoundUnderWay(screen(), state())) {
      Stop(hidden_ ? AutoStop::kBackground : AutoStop::kAsked);
    }
    return;
  }
  // The same test decides the dim look here and the refusal in OnTap, so the two agree.
  image_index = MayOpen() ? 0 : kSquareButtonDim;
}

bool AutoButton::Begin(const AutoChoices& choices) {
  // The credit is tested again here, not only when the panel opened, and a second run cannot
  // replace one under way.
  if (run_ || !AutoChoicesComplete(choices) || !CreditPaysNextBet(state())) return false;
  choices_ = choices;
  run_ = StartAutoRun(choices);
  last_stop_.reset();
  hidden_ = false;
  // run_ has to be set before this press: a refused press calls Stop, which clears it, and the
  // return value below then tells the caller that no round started.
  PressStart();
  return run_.has_value();
}

void AutoButton::PressStart() {
  StartRoll* start = screen().First<StartRoll>();
  // A press that starts no round would bring no round end either, so the run is stopped here
  // instead of waiting for one.
  if (start == nullptr || !start->Press()) Stop(AutoStop::kRefused);
}

void AutoButton::Stop(AutoStop why) {
  run_.reset();
  last_stop_ = why;
  // A press still pending is cancelled; otherwise it could fall into a new run begun within the
  // same second.
  StopTimer(kNextRoundTimer);
}

void AutoButton::OnRoundEnd(const RoundEnded& ended) {
  if (!run_) return;
  // A round that was left has no result to weigh, and a null record must not reach the dereference
  // below.
  if (ended.how == RoundEnd::kLeft || ended.record == nullptr) {
    Stop(AutoStop::kLeft);
    return;
  }
  const GameState& s = state();
  if (const auto stop = AfterAutoRound(*run_, *ended.record, s.credit, BetCost(s))) {
    // Going to the background raises stop_asked too, so hidden_ tells the two apart here. Every
    // other reason passes through unchanged.
    Stop(*stop == AutoStop::kAsked && hidden_ ? AutoStop::kBackground : *stop);
    return;
  }
  // The round's result stays on show for a second before the next.
  ArmTimer(kNextRoundTimer, kResultOnShowFrames);
}

void AutoButton::OnTimer(int index) {
  if (index == kNextRoundTimer && run_) PressStart();
}

void AutoButton::OnDraw(rt::DrawList& draw) {
  rt::Object::OnDraw(draw);
  if (!run_) return;
  // Under the lit frame's icon; on the portrait button, 48 pixels high, a size smaller.
  const rt::Rect art = Bounds();
  const bool small = arrangement().portrait();
  // Once a stop is asked for, the word STOP replaces the count until the round under way has
  // ended.
  const std::string text = run_->stop_asked ? "STOP" : NumberText(run_->rounds_left);
  const rt::FontId font = small ? kValueFonts[1].font : run_->stop_asked ? kFontLabel : kFontValue;
  // In portrait the text starts 0.52 of the height down, about 25 of the 48 pixels; otherwise it
  // starts at 0.6 of the height.
  draw.Text(font, kChosenInk, rt::Align::kCenter, art.x + art.w / 2,
            art.y + art.h * (small ? 0.52 : 0.6), text);
}

// ---- The panel's choices ----

template <AutoRow kRow>
void AutoChoice<kRow>::OnCreate() {
  ShowPicture("sAutoChoice");
  layer = kLayerOverlayControl;
  takes_taps = true;
}

template <AutoRow kRow>
void AutoChoice<kRow>::OnTap() {
  AutoButton* control = Control(screen());
  if (control == nullptr) return;
  PlaySound(Sound::kMenuSelect);
  // The value goes straight into the control's choices and no button is told of it. Each button
  // compares its own number with that field on its next step, so the one chosen before in the row
  // goes dark by itself.
  control->choices().*FieldOf(kRow) = number();
}

template <AutoRow kRow>
void AutoChoice<kRow>::OnStep() {
  const AutoButton* control = Control(screen());
  image_index =
      control != nullptr && control->choices().*FieldOf(kRow) == number() ? kChosenFrame : 0;
}

template <AutoRow kRow>
void AutoChoice<kRow>::OnDraw(rt::DrawList& draw) {
  rt::Object::OnDraw(draw);
  const bool chosen = Frame() == kChosenFrame;
  const rt::FontId font = kRow == AutoRow::kLoss ? kFontLabel : kFontValue;
  // The size is read from the font table for the font just picked, so the centring follows the
  // loss row's different font.
  DrawCentred(draw, *this, font, runtime().fonts()[static_cast<size_t>(font)].size,
              chosen ? kChosenInk : kTextColor, ChoiceLabel(kRow, number()));
}

// The member functions are defined in this source file, so each row used elsewhere needs its
// instantiation here, or the program does not link.
template class AutoChoice<AutoRow::kRounds>;
template class AutoChoice<AutoRow::kLoss>;
template class AutoChoice<AutoRow::kWin>;
template class AutoChoice<AutoRow::kNoWin>;

// ---- AutoGo ----

void AutoGo::OnCreate() {
  ShowPicture("sAutoGo");
  layer = kLayerOverlayControl;
  takes_taps = true;
}

void AutoGo::OnTap() {
  AutoButton* control = Control(screen());
  if (control == nullptr || !AutoChoicesComplete(control->choices())) return;
  // Closing the overlay takes this button off the screen. The choices are copied and the control
  // is held in a local first, so nothing after CloseOverlay reads this object.
  const AutoChoices choices = control->choices();
  PlaySound(Sound::kMenuSelect);
  CloseOverlay(screen());
  control->Begin(choices);
}

void AutoGo::OnStep() {
  const AutoButton* control = Control(screen());
  image_index = control != nullptr && AutoChoicesComplete(control->choices()) ? 0 : kGoDimFrame;
}

// ---- The panel ----

void CreateAutoPanel(rt::Screen& screen, const Arrangement& arrangement) {
  CreateChoices(arrangement, AutoRounds::kKind, kAutoRoundChoices,
                [&](int value, Point at) { screen.CreateNumbered<AutoRounds>(value, at.x, at.y); });
  CreateChoices(arrangement, AutoLoss::kKind, kAutoLossChoices,
                [&](int value, Point at) { screen.CreateNumbered<AutoLoss>(value, at.x, at.y); });
  // The off button is created without a number; its number stays 0, which is what its touch writes
  // to win_times.
  const Point off = arrangement.Later(AutoWinOff::kKind);
  screen.Create<AutoWinOff>(off.x, off.y);
  CreateChoices(arrangement, AutoWin::kKind, kWinStops,
                [&](int value, Point at) { screen.CreateNumbered<AutoWin>(value, at.x, at.y); });
  const Point go = arrangement.Later(AutoGo::kKind);
  screen.Create<AutoGo>(go.x, go.y);
}

void RemoveAutoPanel(rt::Screen& screen) {
  screen.RemoveAll<AutoRounds>();
  screen.RemoveAll<AutoLoss>();
  screen.RemoveAll<AutoWinOff>();
  screen.RemoveAll<AutoWin>();
  screen.RemoveAll<AutoGo>();
}

std::vector<std::string> AutoPanelStops(const rt::Screen& screen) {
  std::vector<std::string> stops;
  const auto add = [&](std::string_view kind, const auto& values) {
    for (const int value : values) stops.push_back(std::string(kind) + NumberText(value));
  };
  // AutoGo stands for the whole panel: it is created and removed together with the other buttons,
  // so without it there are no stops to list.
  if (!screen.Exists<AutoGo>()) return stops;
  add(AutoRounds::kKind, kAutoRoundChoices);
  add(AutoLoss::kKind, kAutoLossChoices);
  stops.emplace_back(AutoWinOff::kKind);
  add(AutoWin::kKind, kWinStops);
  stops.emplace_back(AutoGo::kKind);
  return stops;
}

void DrawAutoPanel(const GameObject& panel, rt::DrawList& draw) {
  const AutoPanelGeometry& g = panel.arrangement().auto_panel;
  draw.Text(kFontScreen, kTitleColor, rt::Align::kCenter, g.title.x, g.title.y, "AUTO-PLAY");
  for (size_t row = 0; row < kRowLabels.size(); ++row) {
    draw.Text(kFontValue, kTextColor, rt::Align::kLeft, g.rows[row].x, g.rows[row].y,
              kRowLabels[row]);
  }
  const AutoButton* control = Control(panel.screen());
  // The notes take the choices' completeness as the sign of a chosen loss limit, the same test
  // that lights START AUTO.
  const bool loss_chosen = control != nullptr && AutoChoicesComplete(control->choices());
  // y runs on from line to line: from 300 with a step of 20, the five stop notes stand at 300,
  // 320, 340, 360 and 380.
  double y = g.notes.at.y;
  const auto lines = [&](const auto& notes) {
    for (const std::string_view line : notes) {
      draw.Text(kFontLabel, kNoteColor, g.notes.align, g.notes.at.x, y, line);
      y += g.notes.step;
    }
  };
  if (loss_chosen) {
    lines(kStopNotes);
  } else {
    lines(kChooseNote);
  }
}

std::string AutoChoiceLabel(const rt::Object& choice) {
  const std::string_view kind = choice.kind_name();
  const std::string value = NumberText(choice.number());
  if (kind == AutoRounds::kKind) return value + " ROUNDS";
  if (kind == AutoWinOff::kKind) return "NO STOP AFTER A WIN";
  const AutoRow row = kind == AutoLoss::kKind ? AutoRow::kLoss : AutoRow::kWin;
  // The row's value is the index into kRowLabels, so kRounds, kLoss and kWin must keep the order
  // of that table. kNoWin has no label there and has returned above. AutoWin10 reads "STOP AFTER
  // ONE WIN OF 10X BET".
  return std::string(kRowLabels[static_cast<size_t>(row)]) + " " +
         ChoiceLabel(row, choice.number());
}

bool AutoRunning(const rt::Screen& screen) {
  const AutoButton* control = Control(screen);
  return control != nullptr && control->running();
}

void ListenForAutoPlay(Game& game) {
  ListenToRoundEnds(game, [](Game& g, const RoundEnded& ended) {
    if (!g.runtime().has_screen()) return;
    // The control is looked up at each round's end and not captured, since the listener belongs to
    // the game while the button belongs to a screen. On a screen without the control nothing
    // happens.
    if (AutoButton* control = Control(g.runtime().screen())) control->OnRoundEnd(ended);
  });
}

}  // namespace keno
