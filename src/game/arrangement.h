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
