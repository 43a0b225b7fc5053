/*
 * Turns the arrangement tables into positions: numbers to cell corners and back, names to places,
 * a display size to an arrangement. PlaceOf and HasPlace both search through FindPlace, so they
 * agree on which row is meant. HasPlace tells a missing row from one that really stands at (0, 0).
 */
#include "game/arrangement.h"

namespace keno {

// With 10 columns and 8 rows, k = 45 gives column 4, row 4: the first row of the lower half, so
// the gap is added.
Point BoardGeometry::Cell(int k) const {
  const int column = (k - 1) % columns;
  const int row = (k - 1) / columns;
  const double gap = row >= rows / 2 ? halves_gap : 0;
  return {left + column_step * column, top + row_step * row + gap};
}

int BoardGeometry::NumberAt(Point at) const {
  // Exact comparison: a point inside a cell but off its corner gives 0.
  for (int k = 1; k <= columns * rows; ++k) {
    if (Cell(k) == at) return k;
  }
  return 0;
}

double BoardGeometry::HalfTop(int half) const {
  return half == 0 ? top : Cell(columns * rows / 2 + 1).y;
}

const Arrangement& ArrangementFor(double width, double height) {
  return height > width ? PortraitArrangement() : LandscapeArrangement();
}

const Arrangement* ArrangementNamed(std::string_view name) {
  for (const Arrangement* arrangement : {&LandscapeArrangement(), &PortraitArrangement()}) {
    if (arrangement->name == name) return arrangement;
  }
  return nullptr;
}

namespace {

// `nth` counts down on matching rows only.
const Place* FindPlace(std::span<const Place> places, std::string_view name, int nth) {
  for (const Place& place : places) {
    if (place.name != name) continue;
    if (nth == 0) return &place;
    --nth;
  }
  return nullptr;
}

}  // namespace

Point PlaceOf(std::span<const Place> places, std::string_view name, int nth) {
  const Place* place = FindPlace(places, name, nth);
  return place != nullptr ? Point{place->x, place->y} : Point{};
}

Point Arrangement::Later(std::string_view object) const {
  return PlaceOf(later, object);
}

bool HasPlace(std::span<const Place> places, std::string_view name, int nth) {
  return FindPlace(places, name, nth) != nullptr;
}

}  // namespace keno
