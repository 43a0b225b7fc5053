/*
 * Turns the game state into the start screen's text lines and runs its denomination and exit
 * buttons. The drawing functions only read the state: each gets its text from a line function or a
 * constant and places it by the coordinates in StartScreenTexts. The statistics line depends on
 * `statsflashing`, which AdvanceStatistics moves on and StatisticsLine looks up in a table of
 * prefixes and functions. The denomination buttons share `denom`: a tap writes and saves it, and
 * each button compares it with its own number at every step to choose its frame.
 */
#include "game/screens/start_screen.h"

#include <array>

#include "game/catalog.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"
#include "save/write_points.h"

namespace keno {
namespace {

constexpr rt::Color kCreditColor = rt::Color::Hex(0xFFD24A);
constexpr rt::Color kStatisticsColor = rt::Color::Hex(0xFFFFFF);
constexpr rt::Color kFinishedRoundColor = rt::Color::Hex(0xFFD24A);
constexpr rt::Color kSavingOffColor = rt::Color::Hex(0xFFA090);

// The result is a double so that the division in PercentOfRounds keeps its fraction.
double RoundsPlayed(const GameState& s) {
  return static_cast<double>(s.wins + s.losses);
}

// A share of all rounds played, in percent; 0 while no round has been played.
double PercentOfRounds(const GameState& s, Count count) {
  // With 3 wins in 8 rounds this gives 3 / 8 * 100 = 37.5. The test for zero rounds avoids 0 / 0,
  // which would put a NaN into the line.
  const double rounds = RoundsPlayed(s);
  return rounds > 0 ? static_cast<double>(count) / rounds * 100 : 0;
}

// The value is a plain function pointer. The lambdas of the table capture nothing, so they convert
// to it and the table can be constexpr; a lambda with a capture would not compile here.
struct StatisticsRow {
  const char* prefix;
  std::string (*value)(const GameState&);
};

std::string CountText(Count count) {
  return NumberText(static_cast<double>(count));
}

std::string Percent(double percent) {
  return NumberText(percent) + "%";
}

// The nine lines in the order they follow one another. A player who has won every round played
// reads 100%, not 0%: the win share is 0% only while no round has been played.
constexpr std::array<StatisticsRow, kStatisticsLines> kStatistics{{
    {"WON/LOSS ", [](const GameState& s) { return DollarText(s.overall); }},
    {"BEST JACKPOT ", [](const GameState& s) { return DollarText(s.bestwin); }},
    {"WIN PERCENT: ", [](const GameState& s) { return Percent(PercentOfRounds(s, s.wins)); }},
    {"ZERO HITS: ", [](const GameState& s) { return Percent(PercentOfRounds(s, s.zerohits)); }},
    {"BONUS WINNINGS ", [](const GameState& s) { return DollarText(s.bonuscredits); }},
    {"BONUS PERCENT: ",
     [](const GameState& s) { return Percent(PercentOfRounds(s, s.bonuswins)); }},
    {"BONUS LOSSES: ", [](const GameState& s) { return CountText(s.bonuslosses); }},
    {"BONUS WINS 4X: ", [](const GameState& s) { return CountText(s.bonus4); }},
    {"BONUS WINS 8X: ", [](const GameState& s) { return CountText(s.bonus8); }},
}};

// `statsflashing` as an index of the table; a value out of 1..9 shows the first line.
size_t StatisticsIndex(int statsflashing) {
  if (!(statsflashing >= 1 && statsflashing <= kStatisticsLines)) return 0;
  return static_cast<size_t>(statsflashing) - 1;
}

}  // namespace

std::string CreditLine(const GameState& state) {
  return "CURRENT CREDIT " + DollarText(state.credit);
}

std::string StatisticsLine(const GameState& state) {
  const StatisticsRow& row = kStatistics[StatisticsIndex(state.statsflashing)];
  return row.prefix + row.value(state);
}

void AdvanceStatistics(GameState& state) {
  // From 8 the step gives 9, from 9 it gives 10, which wraps to 1. Only the upper end is checked:
  // a value below 1 climbs by one a call, and StatisticsIndex shows the first line meanwhile.
  state.statsflashing += 1;
  if (state.statsflashing > kStatisticsLines) state.statsflashing = 1;
}

void DrawStartScreen(const StartScreenTexts& texts, const GameState& state, rt::DrawList& draw) {
  draw.Text(kFontScreen, kCreditColor, rt::Align::kCenter, texts.centre_x, texts.credit_y,
            CreditLine(state));
  draw.Text(kFontScreen, kStatisticsColor, rt::Align::kCenter, texts.centre_x, texts.statistics_y,
            StatisticsLine(state));
}

std::optional<std::string> FinishedRoundLine(const GameState& state) {
  // 1 stands for a round that was finished and 2 for one that was refunded; with any other value
  // there is no line. A finished round that paid 40 reads "WON 40 CREDITS", one that paid 0 reads
  // "NO WIN".
  if (state.finished_round == 1) {
    return "YOUR LAST ROUND WAS FINISHED: " +
           (state.finished_paid > 0 ? "WON " + CountText(state.finished_paid) + " CREDITS"
                                    : std::string("NO WIN"));
  }
  if (state.finished_round == 2) return std::string("YOUR LAST ROUND WAS REFUNDED");
  return std::nullopt;
}

void DrawFinishedRound(const StartScreenTexts& texts, const GameState& state, rt::DrawList& draw) {
  if (const std::optional<std::string> line = FinishedRoundLine(state)) {
    draw.Text(kValueFonts[2].font, kFinishedRoundColor, rt::Align::kCenter, texts.centre_x,
              texts.finished_round_y, *line);
  }
}

void DrawSavingOff(const StartScreenTexts& texts, rt::DrawList& draw) {
  draw.Text(kFontLabel, kSavingOffColor, rt::Align::kCenter, texts.centre_x, texts.saving_off_y,
            kSavingOffLine);
}

void CreateDenominationButtons(rt::Screen& screen, const Arrangement& arrangement) {
  for (int cents : kDenominations) {
    // The place is looked up by a name built from the cents, such as "De100", so the arrangement
    // must use the same names. The cents also become the button's number, which its picture, its
    // tap and its selected frame all rely on.
    const Point at = PlaceOf(arrangement.start_screen, "De" + std::to_string(cents));
    screen.CreateNumbered<De>(cents, at.x, at.y);
  }
}

void De::OnCreate() {
  ShowPicture("sDe" + std::to_string(number()));
  takes_taps = true;
}

void De::OnTap() {
  // A tap on the button already selected ends here, with no sound and no save.
  if (state().denom == number()) return;
  PlaySound(Sound::kMenuSelect);
  // The state must change before the save, which is handed the whole state. `denom2`, the value
  // bets are priced with, stays as it is until ResetOnGameScreenEntry derives it from `denom`.
  state().denom = number();
  SaveDenom(runtime().storage(), state());
}

void De::OnStep() {
  // Comparing at every step lets the old button drop its selected frame after a tap on another
  // one, without the buttons knowing of each other.
  image_index = state().denom == number() ? 1 : 0;
}

void ExitApp::OnCreate() {
  ShowPicture("sExitApp");
  takes_taps = true;
}

void ExitApp::OnTap() {
  PlaySound(Sound::kMenuSelect);
  runtime().Quit();
}

}  // namespace keno
