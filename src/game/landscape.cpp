// The landscape arrangement, 960 x 600: the board across the middle, the pay table and the
// counts in a panel at the left, the ball tube between them, the buttons that prepare a round in
// a strip above the board, and the money fields with Start in a bar along the bottom.

#include <array>

#include "game/arrangement.h"
#include "game/catalog.h"

namespace keno {
namespace {

constexpr auto kStartScreen = std::to_array<Place>({
    {"Controller", 0, 0},
    {"Backdrop", 0, 0},
    // The seven denominations in a row, 100 wide and 16 apart, centred.
    {"De1", 82, 340},
    {"De2", 198, 340},
    {"De5", 314, 340},
    {"De10", 430, 340},
    {"De25", 546, 340},
    {"De50", 662, 340},
    {"De100", 778, 340},
    {"Play", 350, 440},
    {"ExitApp", 790, 534},
    {"Speaker", 906, 8},
    // Spiders wander under everything; the bonus line waits in the free bottom-left corner.
    {"Spider", 120, 120},
    {"Spider", 820, 160},
    {"Spider", 480, 560},
    {"BonusText", 24, 548},
});

constexpr auto kGameScreen = std::to_array<Place>({
    {"ControllerGame", 0, 0},
    {"Backdrop", 0, 0},
    {"BoardLook", 0, 0},
    // The strip above the board: the buttons that prepare a round and the draw speed.
    {"QuickPick", 290, 52},
    {"Erase", 415, 52},
    {"BetOne", 540, 52},
    {"BetMax", 665, 52},
    {"SpeedPick", 790, 52},
    {"HomeButton", 896, 0},
    {"Speaker", 846, 3},
    // The bottom bar: the credit field's frame, and Start at the right.
    {"OpenButtonLong", 352, 552},
    {"StartRoll", 790, 548},
    // Auto-play and the player's figures between the credit field and Start, the recall at the
    // tube's mouth (over the falling balls, under every ball at rest): the free stretches of the
    // top strip are 50 pixels high, and these take touches 68 each way, 44 CSS pixels on a phone
    // held on its side. The two at the bottom take touches up to the board's last row, not into
    // it; their art starts 6 lower, under the board's frame.
    {"Stats", 615, 538},
    {"Auto", 699, 538},
    {"History", 206, 64},
    // The decorations keep to free space: the sign behind the banner's place at the top, the
    // bonus line in the top strip right of it, the spiders under everything.
    {"BonusFlash", 405, 3},
    {"BonusText", 650, 9},
    {"Spider", 230, 80},
    {"Spider", 600, 300},
});

constexpr auto kLater = std::to_array<Place>({
    {"Crown", 0, 0},
    {"Pterodactyl", 950, 100},
    {"AdTransparent", 0, 0},
    {"AdContinue", 400, 370},
    {"AdSpinner", 480, 320},
    // The sign stands at the middle of the strip between the board's halves, over the prompt:
    // as tall as the strip, it covers no number.
    {"WinBanner", 613.5, 321},
    {"Celebration", 0, 0},
    // The overlays' buttons along the bottom, under the board: over the heat view the board
    // stays whole. Each is 68 pixels high, 44 CSS pixels on a phone turned sideways.
    {"Overlay", 0, 0},
    {"Heat", 20, 532},
    {"Older", 160, 532},
    {"Newer", 300, 532},
    {"Seed", 440, 532},
    {"Close", 820, 532},
    // Auto-play's panel: a row of choices each for the rounds, the loss limit and the win stop,
    // each choice 130 x 68, and the start beside Close.
    {"AutoRounds5", 400, 96},
    {"AutoRounds10", 545, 96},
    {"AutoRounds25", 690, 96},
    {"AutoLoss25", 400, 196},
    {"AutoLoss50", 545, 196},
    {"AutoWinOff", 400, 296},
    {"AutoWin10", 545, 296},
    {"AutoWin100", 690, 296},
    {"AutoGo", 600, 532},
    // The seed's keypad right of its texts, and the button that takes the seed typed.
    {"Key1", 420, 150},
    {"Key2", 550, 150},
    {"Key3", 680, 150},
    {"Key4", 420, 226},
    {"Key5", 550, 226},
    {"Key6", 680, 226},
    {"Key7", 420, 302},
    {"Key8", 550, 302},
    {"Key9", 680, 302},
    {"Rub", 420, 378},
    {"Key0", 550, 378},
    {"NewSeed", 680, 378},
    {"SetSeed", 680, 532},
});

constexpr auto kSummary = std::to_array<SummaryRow>({
    {SummaryText::kTitle, 230, rt::Color::Hex(0xFFA040), kFontSummaryTitle},
    // The two lines of amounts stand only 30 pixels apart: their size leaves a gap between them.
    {SummaryText::kWageredAndWon, 280, rt::Color::Hex(0xFFFFFF), kFontSummary},
    {SummaryText::kPayback, 310, rt::Color::Hex(0xFFFF00), kFontSummary},
});

// A round of the recall in three lines: what was played and how it ended; the draw and the
// eggs; the round's number and the seeds that fixed its numbers.
constexpr auto kRecallItems = std::to_array<RecallItem>({
    {RecallPart::kWhen, 24, 0},
    {RecallPart::kPlay, 190, 0},
    {RecallPart::kResult, 410, 0},
    {RecallPart::kCredit, 936, 0, rt::Align::kRight},
    {RecallPart::kDraw, 24, 20},
    {RecallPart::kEggs, 700, 20},
    {RecallPart::kRound, 24, 40},
    {RecallPart::kSecret, 160, 40},
    {RecallPart::kPlayer, 936, 40, rt::Align::kRight},
});

// A spot count a line, under a line of headings.
constexpr auto kStatsColumns = std::to_array<StatsColumn>({
    {StatsColumnPart::kSpots, 24, 0},
    {StatsColumnPart::kRounds, 190, 0, rt::Align::kRight},
    {StatsColumnPart::kBet, 330, 0, rt::Align::kRight},
    {StatsColumnPart::kWon, 470, 0, rt::Align::kRight},
    {StatsColumnPart::kNet, 610, 0, rt::Align::kRight},
    {StatsColumnPart::kYours, 720, 0, rt::Align::kRight},
    {StatsColumnPart::kExact, 830, 0, rt::Align::kRight},
    {StatsColumnPart::kExactPlain, 936, 0, rt::Align::kRight},
});

// Around the sign, not over its lettering.
constexpr auto kBursts =
    std::to_array<Point>({{612, 190}, {400, 445}, {830, 440}, {395, 195}, {835, 200}});

Arrangement MakeLandscape() {
  Arrangement a;
  a.name = "landscape";
  a.width = 960;
  a.height = 600;
  a.start_screen = kStartScreen;
  a.game_screen = kGameScreen;
  a.later = kLater;
  // Cells 62 x 47, 65 apart across and 50 down, in two blocks of four rows.
  a.board = {.columns = 10,
             .rows = 8,
             .left = 290,
             .top = 110,
             .cell_width = 62,
             .cell_height = 47,
             .column_step = 65,
             .row_step = 50,
             .halves_gap = 25,
             .marker_offset_x = 7};
  // Balls fall from the top into the columns at x 200 and 240; the bar stands at x 80 and rises
  // 40 pixels a row from y 540.
  a.tube = {.direction = 270,
            .speed = 8,
            .drops = {{{200, 0}, {240, 0}}},
            .bar = {80, 540},
            .row_step = {0, -40},
            .rows = 10,
            .ball_font = kFontBall};
  GameScreenTexts& t = a.game_texts;
  // The prompt stands in the gap between the two halves.
  t.prompt = {613.5, 312};
  t.prompt_font = kFontValue;
  // The left panel: pay-table column, bonus line, denomination, marked and hit counts.
  t.pay = {.hits_align = rt::Align::kLeft,
           .win_align = rt::Align::kRight,
           .hits_header = {20, 114},
           .win_header = {172, 114},
           .first_hits = {20, 142},
           .first_win = {172, 142},
           .step = {0, 26},
           .font = kFontValue};
  t.bonus = {96, 336};
  t.bonus_font = kFontValue;
  t.denomination = {96, 378};
  t.denomination_font = kFontDenom;
  // Under the denomination, over the counts' box, in the card's own dark brown.
  t.commitment = {.at = {96, 418}, .align = rt::Align::kCenter};
  t.commitment_font = kValueFonts[2].font;
  t.commitment_color = rt::Color::Hex(0x5A3A10);
  t.panel_box = {14, 440, 164, 84};
  t.marked = {"MARKED", 24, 458, 102, 168, 456};
  t.hit = {"HIT", 24, 492, 102, 168, 490};
  // The bottom bar: BET, PAID and CREDIT, each label with its value right-aligned after it; the
  // credit value ends short of the swap icon at its frame's right end.
  t.bet = {"BET", 16, 567, 58, 150, 565};
  t.paid = {"PAID", 172, 567, 224, 330, 565};
  t.credit = {"CREDIT", 364, 567, 432, 548, 565};
  a.start_texts = {.centre_x = 480,
                   .credit_y = 232,
                   .statistics_y = 278,
                   .saving_off_y = 538,
                   .finished_round_y = 572};
  a.summary_centre_x = 480;
  a.summary = kSummary;
  a.bursts = kBursts;
  // The overlays keep clear of the banner's place in the middle of the top strip.
  a.recall = {.title = {120, 14},
              .page = {800, 16},
              .first_round_y = 58,
              .round_step = 64,
              .rounds_a_page = 7,
              .items = kRecallItems,
              .numbers_a_line = 20,
              .number_step = 33,
              .numbers_line_step = 0,
              .mark_width = 28,
              .legend_hit = {580, 540},
              .legend_egg = {580, 564},
              .seed_lines = {{24, 150}, 24},
              .seed_note = {{24, 330}, 22}};
  // The heat view's texts in the column left of the board, over the tube.
  a.heat = {.chance = {{20, 58}, 20},
            .short_lines = true,
            .most = {{20, 184}, 20},
            .least = {{20, 314}, 20},
            .caption = {{20, 444}, 20},
            // In a row under the board, between the switch and Close.
            .key = {{{150, 557, 210, 20}, {370, 557, 210, 20}, {590, 557, 210, 20}}}};
  a.auto_panel = {.title = {480, 40},
                  .rows = {{{120, 119}, {120, 219}, {120, 319}}},
                  .notes = {{480, 400}, 24, rt::Align::kCenter}};
  a.stats = {.title = {120, 14},
             .pairs = {{24, 58}, 20},
             .pairs_across = 3,
             .pair_step = 304,
             .pair_width = 284,
             .ten_spots = {{24, 142}, 20},
             .ten_spots_split = false,
             .table_top = 172,
             .spot_step = 22,
             .columns = kStatsColumns,
             .notes = {{24, 404}, 20}};
  return a;
}

}  // namespace

const Arrangement& LandscapeArrangement() {
  static const Arrangement arrangement = MakeLandscape();
  return arrangement;
}

}  // namespace keno
