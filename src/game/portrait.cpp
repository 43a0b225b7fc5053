// The portrait arrangement, 420 x 850, for a phone held upright: the banner's strip at the top
// with the sound and home buttons in its corners, the ball tube across the screen under it, the
// board of eight columns and ten rows, then the prompt and the counts, the pay table as a row per
// hit count, and at the bottom, where a thumb reaches, the buttons that prepare and start a round
// and the credit field. Every number cell and button is at least 48 logical pixels each way: 44
// CSS pixels on a 390 x 844 phone, 40 on a 360 x 780 one, 32 on a 320 x 568 one.

#include <array>

#include "game/arrangement.h"
#include "game/catalog.h"

namespace keno {
namespace {

constexpr auto kStartScreen = std::to_array<Place>({
    {"Controller", 0, 0},
    {"Backdrop", 0, 0},
    // The denominations in two rows, four and three.
    {"De1", 4, 380},
    {"De2", 108, 380},
    {"De5", 212, 380},
    {"De10", 316, 380},
    {"De25", 56, 456},
    {"De50", 160, 456},
    {"De100", 264, 456},
    {"Play", 80, 560},
    {"ExitApp", 130, 740},
    {"Speaker", 368, 8},
    {"Spider", 60, 140},
    {"Spider", 330, 620},
    {"Spider", 200, 720},
    {"BonusText", 120, 184},
});

constexpr auto kGameScreen = std::to_array<Place>({
    {"ControllerGame", 0, 0},
    {"Backdrop", 0, 0},
    {"BoardLook", 0, 0},
    // The corners of the banner's strip.
    {"Speaker", 2, 2},
    {"HomeButton", 370, 2},
    // Three rows at the bottom: marking and speed; the bets and Start; the credit field.
    {"QuickPick", 8, 694},
    {"Erase", 150, 694},
    {"SpeedPick", 292, 694},
    {"BetOne", 8, 746},
    {"BetMax", 135, 746},
    {"StartRoll", 262, 746},
    {"OpenButtonLong", 8, 800},
    // Beside the credit field, under Start: auto-play, the recall and the player's figures.
    {"Auto", 262, 800},
    {"History", 313, 800},
    {"Stats", 364, 800},
    // The sign over the bonus line in the left part of the banner's place, shown until the
    // banner comes, clear of the badge in its right part; the spiders under everything.
    {"BonusFlash", 69, 3},
    {"BonusText", 54, 10},
    {"Spider", 100, 200},
    {"Spider", 300, 500},
});

constexpr auto kLater = std::to_array<Place>({
    // The badge in the banner's strip, right of the bonus sign and left of the home button: the
    // row beside the credit field holds the square buttons.
    {"Crown", 270, 1},
    {"Pterodactyl", 410, 130},
    {"AdTransparent", 0, 0},
    {"AdContinue", 130, 470},
    {"AdSpinner", 210, 440},
    // The sign over the prompt, in the strip between the board and the fields: it covers no
    // number.
    {"WinBanner", 210, 625},
    {"Celebration", 0, 0},
    // The overlays' buttons in a row at the bottom, under the board.
    {"Overlay", 0, 0},
    {"Heat", 5, 790},
    {"Older", 110, 790},
    {"Newer", 215, 790},
    {"Close", 320, 790},
    // Auto-play's panel: each row of choices under its label, each choice 116 x 48, and the
    // start beside Close.
    {"AutoRounds5", 24, 194},
    {"AutoRounds10", 152, 194},
    {"AutoRounds25", 280, 194},
    {"AutoLoss25", 24, 294},
    {"AutoLoss50", 152, 294},
    {"AutoWinOff", 24, 394},
    {"AutoWin10", 152, 394},
    {"AutoWin100", 280, 394},
    {"AutoGo", 110, 790},
    // The seed's button beside the recall's title, under the banner's strip; its keypad under
    // its texts, and the button that takes the seed typed where the pages' stand.
    {"Seed", 316, 58},
    {"Key1", 40, 330},
    {"Key2", 161, 330},
    {"Key3", 282, 330},
    {"Key4", 40, 392},
    {"Key5", 161, 392},
    {"Key6", 282, 392},
    {"Key7", 40, 454},
    {"Key8", 161, 454},
    {"Key9", 282, 454},
    {"Rub", 40, 516},
    {"Key0", 161, 516},
    {"NewSeed", 282, 516},
    {"SetSeed", 215, 790},
});

// The amounts wagered and won take a line each: together they are wider than the screen.
constexpr auto kSummary = std::to_array<SummaryRow>({
    {SummaryText::kTitle, 300, rt::Color::Hex(0xFFA040), kFontSummaryTitle},
    {SummaryText::kWagered, 350, rt::Color::Hex(0xFFFFFF), kFontSummary},
    {SummaryText::kWon, 380, rt::Color::Hex(0xFFFFFF), kFontSummary},
    {SummaryText::kPayback, 410, rt::Color::Hex(0xFFFF00), kFontSummary},
});

// A round of the recall in eight lines: its time and result, what was played and the round's
// number, the draw in two lines of ten, the eggs, the credit, the two seeds.
constexpr auto kRecallItems = std::to_array<RecallItem>({
    {RecallPart::kWhen, 14, 0},
    {RecallPart::kResult, 406, 0, rt::Align::kRight},
    {RecallPart::kPlay, 14, 19},
    {RecallPart::kDraw, 14, 40},
    {RecallPart::kEggs, 14, 84},
    {RecallPart::kCredit, 14, 103},
    {RecallPart::kRound, 406, 19, rt::Align::kRight},
    {RecallPart::kSecret, 14, 122},
    {RecallPart::kPlayer, 14, 141},
});

// A spot count in two lines, under two lines of headings.
constexpr auto kStatsColumns = std::to_array<StatsColumn>({
    {StatsColumnPart::kSpots, 14, 0},
    {StatsColumnPart::kRounds, 156, 0, rt::Align::kRight},
    {StatsColumnPart::kNet, 266, 0, rt::Align::kRight},
    {StatsColumnPart::kYours, 336, 0, rt::Align::kRight},
    {StatsColumnPart::kExact, 406, 0, rt::Align::kRight},
    {StatsColumnPart::kBet, 156, 18, rt::Align::kRight},
    {StatsColumnPart::kWon, 266, 18, rt::Align::kRight},
    {StatsColumnPart::kExactPlain, 406, 18, rt::Align::kRight},
});

constexpr auto kBursts =
    std::to_array<Point>({{210, 250}, {90, 480}, {330, 480}, {90, 250}, {330, 250}});

Arrangement MakePortrait() {
  Arrangement a;
  a.name = "portrait";
  a.width = 420;
  a.height = 850;
  a.picture_suffix = "Portrait";
  a.start_screen = kStartScreen;
  a.game_screen = kGameScreen;
  a.later = kLater;
  // Cells 48 x 48, 50 apart across and 49 down; a small gap between the halves.
  a.board = {.columns = 8,
             .rows = 10,
             .left = 11,
             .top = 120,
             .cell_width = 48,
             .cell_height = 48,
             .column_step = 50,
             .row_step = 49,
             .halves_gap = 6,
             .marker_offset_x = 0};
  // The landscape tube at three quarters, lying down: balls of 30 roll in from beyond the right
  // edge at 6 pixels a frame in two lanes; the bar stands at x 96 and moves 30 pixels right a
  // row.
  a.tube = {.direction = 180,
            .speed = 6,
            .drops = {{{477, 56}, {477, 86}}},
            .bar = {96, 56},
            .row_step = {30, 0},
            .rows = 10,
            .ball_font = kFontBallSmall};
  GameScreenTexts& t = a.game_texts;
  t.prompt = {210, 618};
  t.prompt_font = kFontLabel;
  // The pay table across: a column per hit count, its hits over its win.
  t.pay = {.hits_align = rt::Align::kCenter,
           .win_align = rt::Align::kCenter,
           .hits_header = {28, 659},
           .win_header = {28, 675},
           .first_hits = {76, 659},
           .first_win = {76, 675},
           .step = {50, 0},
           .font = kValueFonts[1].font};
  // Left of the tube: the denomination, the next round's number and commitment, and the bonus
  // line, each at least 13 pixels high (12 CSS pixels on the usual phone).
  t.denomination = {49, 50};
  t.denomination_font = kFontValue;
  t.commitment = {.at = {49, 70}, .step = 15, .align = rt::Align::kCenter};
  t.commitment_split = true;
  t.commitment_font = kValueFonts[1].font;
  t.commitment_color = rt::Color::Hex(0x5A3A10);
  t.bonus = {49, 99};
  t.bonus_font = kFontLabel;
  // Under the prompt, one line: BET, PAID, and MARKED and HIT in their dark box.
  t.panel_box = {220, 634, 198, 22};
  t.bet = {"BET", 8, 639, 44, 92, 637};
  t.paid = {"PAID", 100, 639, 146, 214, 637};
  t.marked = {"MARKED", 224, 639, 300, 330, 637};
  t.hit = {"HIT", 340, 639, 372, 412, 637};
  // Inside the credit field's frame, short of its swap icon.
  t.credit = {"CREDIT", 20, 817, 88, 204, 815};
  a.start_texts = {.centre_x = 210,
                   .credit_y = 250,
                   .statistics_y = 296,
                   .saving_off_y = 680,
                   .finished_round_y = 712};
  a.summary_centre_x = 210;
  a.summary = kSummary;
  a.bursts = kBursts;
  // The overlays start under the banner's strip.
  a.recall = {.title = {210, 58},
              .page = {210, 82},
              .first_round_y = 118,
              .round_step = 162,
              .rounds_a_page = 4,
              .items = kRecallItems,
              .numbers_a_line = 10,
              .number_step = 40,
              .numbers_line_step = 21,
              .mark_width = 30,
              .legend_hit = {14, 766},
              .legend_egg = {180, 766},
              .seed_lines = {{210, 124}, 24, rt::Align::kCenter},
              .seed_note = {{210, 582}, 22, rt::Align::kCenter}};
  // Over the heat view: what chance predicts above the board, the numbers and the caption under
  // it.
  a.heat = {.chance = {{210, 56}, 20, rt::Align::kCenter},
            .short_lines = false,
            .most = {{14, 622}, 19},
            .least = {{224, 622}, 19},
            .caption = {{210, 744}, 20, rt::Align::kCenter},
            // A line each between the switch and Close.
            .key = {{{110, 792, 206, 18}, {110, 810, 206, 18}, {110, 828, 206, 18}}}};
  a.auto_panel = {.title = {210, 120},
                  .rows = {{{24, 168}, {24, 268}, {24, 368}}},
                  .notes = {{210, 470}, 24, rt::Align::kCenter}};
  a.stats = {.title = {210, 58},
             .pairs = {{14, 84}, 18},
             .pairs_across = 2,
             .pair_step = 202,
             .pair_width = 192,
             .ten_spots = {{14, 196}, 18},
             .ten_spots_split = true,
             .table_top = 244,
             .spot_step = 36,
             .columns = kStatsColumns,
             .notes = {{14, 630}, 18}};
  return a;
}

}  // namespace

const Arrangement& PortraitArrangement() {
  static const Arrangement arrangement = MakePortrait();
  return arrangement;
}

}  // namespace keno
