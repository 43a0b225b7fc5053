#pragma once

#include <array>
#include <span>
#include <string_view>

#include "runtime/draw_list.h"
#include "runtime/geometry.h"

namespace keno {

// Where things stand on the screen. The game has two arrangements: the landscape one for a
// drawable area wider than tall, and the portrait one for a phone held upright. Each is one
// description: the logical size, a table of where every object of each screen is placed, and the
// geometries that objects and drawing derive their places from (the board's cells, the tube's
// drop points and bar, the texts and fields). Nothing else in the game holds a screen
// coordinate.

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Where an object stands as its screen is laid out, by the object's name ("QuickPick", "De25");
// several objects of one kind without a number (spiders) take the rows of their name in turn.
struct Place {
  std::string_view name;
  double x = 0;
  double y = 0;
};

// The board: `columns` cells across, rows in two halves with a wider gap between them. Thin
// lines fill the spare pixels of each step between neighbouring cells.
struct BoardGeometry {
  int columns = 10;
  int rows = 8;
  double left = 0;
  double top = 0;
  double cell_width = 0;
  double cell_height = 0;
  double column_step = 0;
  double row_step = 0;
  double halves_gap = 0;       // added to the row step between the two halves
  double marker_offset_x = 0;  // a pick marker stands this far right of its cell's corner

  // Where number k (1..80) stands: left to right, then top to bottom.
  Point Cell(int k) const;
  // The number whose cell has its corner at `at`, or 0.
  int NumberAt(Point at) const;
  double Right() const { return left + (columns - 1) * column_step + cell_width; }
  double HalfTop(int half) const;
  double HalfHeight() const { return (rows / 2 - 1) * row_step + cell_height; }
};

// The ball tube: two drop columns whose balls travel in `direction` until they meet the stop bar;
// the bar moves one row against that direction after every second landing. Every arrangement's
// tube is the landscape one at its own scale, balls, rows and speed alike, so that a ball takes
// the same frames to land in each: a screen turned during the draw lands every ball when it
// would have landed.
struct TubeGeometry {
  double direction = 270;      // of the balls' travel, in degrees (270: straight down)
  double speed = 8;            // pixels a frame
  std::array<Point, 2> drops;  // where a ball starts: [0] when `leftside` is 1, [1] when 0
  Point bar;                   // the bar at the start of a round
  Point row_step;              // how far the bar moves for each row of two balls
  int rows = 10;
  rt::FontId ball_font = 0;  // of the balls' numbers, which fit the ball's light centre

  // Where the bar stands with `rows_up` rows landed.
  Point BarAt(int rows_up) const {
    return {bar.x + rows_up * row_step.x, bar.y + rows_up * row_step.y};
  }
};

// A label and its value, the value right-aligned and kept between value_left and value_right.
struct FieldBox {
  std::string_view label;
  double label_x = 0;
  double label_y = 0;
  double value_left = 0;
  double value_right = 0;
  double value_y = 0;
};

// The pay table for the current spot count: a header, then a row (or column) per hit count.
struct PayColumnGeometry {
  rt::Align hits_align = rt::Align::kLeft;
  rt::Align win_align = rt::Align::kRight;
  Point hits_header;
  Point win_header;
  Point first_hits;
  Point first_win;
  Point step;  // from one hit count to the next
  rt::FontId font = 0;
};

// A column of text lines: the first anchored at `at`, each next one `step` lower.
struct TextColumn {
  Point at;
  double step = 0;
  rt::Align align = rt::Align::kLeft;
};

// What the game screen draws around its objects.
struct GameScreenTexts {
  Point prompt;  // centre of the prompt's top edge
  rt::FontId prompt_font = 0;
  PayColumnGeometry pay;
  Point bonus;  // the bonus line, centred
  rt::FontId bonus_font = 0;
  Point denomination;
  rt::FontId denomination_font = 0;
  rt::Rect panel_box;  // the dark box behind the counts (landscape) or the denomination (portrait)
  FieldBox marked;
  FieldBox hit;
  FieldBox bet;
  FieldBox paid;
  FieldBox credit;
  // The next round's number and the first digits of the commitment to its secret seed, small and
  // out of the way: one line ("ROUND 12: 649bb054"), or with `commitment_split` the round
  // ("#12") over the digits.
  TextColumn commitment;
  bool commitment_split = false;
  rt::FontId commitment_font = 0;
  rt::Color commitment_color;
};

// The start screen's lines, centred on `centre_x`.
struct StartScreenTexts {
  double centre_x = 0;
  double credit_y = 0;
  double statistics_y = 0;
  double saving_off_y = 0;
  double finished_round_y = 0;  // a round cut short and finished at this start
};

// The session summary's lines, each centred on `centre_x` with its top at its y.
enum class SummaryText { kTitle, kWageredAndWon, kWagered, kWon, kPayback };
struct SummaryRow {
  SummaryText text = SummaryText::kTitle;
  double y = 0;
  rt::Color color;
  rt::FontId font = 0;
};

// The recall: a page of rounds, newest first, each drawn as the items of `items` say, `dy` below
// the round's top; the draw in lines of `numbers_a_line`.
enum class RecallPart {
  kWhen,    // its place in the recall and the time: "3.  JAN 31 12:34"
  kPlay,    // "4 SPOTS, BET 2 x 25¢"
  kResult,  // "HITS 2, PAID 4"
  kCredit,  // "CREDIT $10 TO $10.75"
  kDraw,    // the 20 numbers in the order drawn, the hits marked
  kEggs,    // "EGGS" and the three, the cracked ones marked
  kRound,   // the round's number in this save: "ROUND 12"
  kSecret,  // the secret seed it revealed: "SECRET SEED 1234"
  kPlayer,  // and the player's seed: "PLAYER SEED 5678"
};
struct RecallItem {
  RecallPart part = RecallPart::kWhen;
  double x = 0;
  double dy = 0;
  rt::Align align = rt::Align::kLeft;
};
struct RecallGeometry {
  Point title;  // centre of the title's top edge
  Point page;   // centre of the page line's top edge: which rounds are on show
  double first_round_y = 0;
  double round_step = 0;
  size_t rounds_a_page = 0;
  std::span<const RecallItem> items;
  int numbers_a_line = 20;
  double number_step = 0;        // from one number of the draw to the next
  double numbers_line_step = 0;  // from one line of numbers to the next
  double mark_width = 0;         // the box around a marked number
  // The key to the marks: a sample of each, its meaning beside it.
  Point legend_hit;
  Point legend_egg;
  // Over the seed's keypad: the seed now and the one being typed; what becomes of it.
  TextColumn seed_lines;
  TextColumn seed_note;
};

// The heat view: the drawn counts over the board's cells, and beside them what chance alone
// predicts, the most and least drawn numbers, the caption and the key to the cells' colours.
struct HeatGeometry {
  TextColumn chance;         // the title, the rounds counted and what chance alone predicts
  bool short_lines = false;  // the chance lines broken for a narrow column
  TextColumn most;           // its heading, then five lines
  TextColumn least;
  TextColumn caption;
  // The key: above the 95% band, in it, below it; each a sample of its colour at the left of its
  // box and its meaning right of the sample.
  std::array<rt::Rect, 3> key;
};

// The player's figures: the lifetime statistics as label and value pairs, `pairs_across` to a
// row; the ten-spot rounds by hits; a table of the spot counts played; the notes and the session.
enum class StatsColumnPart { kSpots, kRounds, kBet, kWon, kNet, kYours, kExact, kExactPlain };
struct StatsColumn {
  StatsColumnPart part = StatsColumnPart::kSpots;
  double x = 0;
  double dy = 0;
  rt::Align align = rt::Align::kLeft;
};
struct StatsGeometry {
  Point title;  // centre of the title's top edge
  TextColumn pairs;
  int pairs_across = 1;
  double pair_step = 0;          // from one pair of a row to the next
  double pair_width = 0;         // the value stands right-aligned at the pair's x + this
  TextColumn ten_spots;          // its lines
  bool ten_spots_split = false;  // its label on a line of its own
  double table_top = 0;          // the headings' top
  double spot_step = 0;          // from one spot count's row to the next
  std::span<const StatsColumn> columns;
  TextColumn notes;  // what the columns mean, then the session's time and net result
};

// Auto-play's panel: its title, the label over or before each row of choices (rounds, loss
// limit, win stop), and the lines under them: what still has to be chosen, or when a run stops.
struct AutoPanelGeometry {
  Point title;  // centre of the title's top edge
  std::array<Point, 3> rows;
  TextColumn notes;
};

struct Arrangement {
  std::string_view name;  // "landscape", "portrait"
  double width = 0;
  double height = 0;
  // Appended to a picture's name for this arrangement's own version of it, where there is one.
  std::string_view picture_suffix;

  std::span<const Place> start_screen;
  std::span<const Place> game_screen;
  // Objects the game creates later, not its layouts: the badge, the fly-by, the overlay's parts,
  // the sign over the fireworks.
  std::span<const Place> later;

  BoardGeometry board;
  TubeGeometry tube;
  GameScreenTexts game_texts;
  StartScreenTexts start_texts;
  double summary_centre_x = 0;
  std::span<const SummaryRow> summary;
  std::span<const Point> bursts;  // where the fireworks of a big win go off, in turn
  // The overlays over the game screen: the recall, its heat view and the player's figures.
  RecallGeometry recall;
  HeatGeometry heat;
  StatsGeometry stats;
  AutoPanelGeometry auto_panel;

  bool portrait() const { return height > width; }
  // Where the game puts an object it creates later.
  Point Later(std::string_view object) const;
};

const Arrangement& LandscapeArrangement();
const Arrangement& PortraitArrangement();
// Portrait for an area taller than wide, landscape otherwise (a square one too).
const Arrangement& ArrangementFor(double width, double height);
// By name; nullptr for any other.
const Arrangement* ArrangementNamed(std::string_view name);

// The place named `name` in `places`, its `nth` row of that name (0 the first); (0, 0) when there
// is none.
Point PlaceOf(std::span<const Place> places, std::string_view name, int nth = 0);
// Whether `places` has a row of that name.
bool HasPlace(std::span<const Place> places, std::string_view name, int nth = 0);

}  // namespace keno
