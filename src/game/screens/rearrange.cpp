// Turning the screen: every object of the open screen goes to its place in the new arrangement,
// and none is created or removed, so that its timers, motion and animation, and with them the
// round, go on as they were.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "game/ads/session_summary.h"
#include "game/board/ball_tube.h"
#include "game/board/celebration.h"
#include "game/board/egg.h"
#include "game/board/marking.h"
#include "game/screens/layouts.h"

namespace keno {
namespace {

Point PositionOf(const rt::Object& object) {
  return {object.x(), object.y()};
}

void MoveTo(rt::Object& object, Point at) {
  object.MoveTo(at.x, at.y);
}

// The tube runs along an axis: the unit vector of its balls' travel.
Point Travel(const TubeGeometry& tube) {
  const double turns = std::fmod(std::fmod(tube.direction, 360.0) + 360.0, 360.0);
  if (turns == 0) return {1, 0};
  if (turns == 90) return {0, -1};
  if (turns == 180) return {-1, 0};
  return {0, 1};
}

Point Plus(Point from, Point direction, double distance) {
  return {from.x + direction.x * distance, from.y + direction.y * distance};
}

double Along(Point from, Point direction, Point p) {
  return (p.x - from.x) * direction.x + (p.y - from.y) * direction.y;
}

double Across(Point from, Point direction, Point p) {
  return std::abs((p.x - from.x) * direction.y - (p.y - from.y) * direction.x);
}

rt::Rect BoxAt(const rt::Picture& picture, Point at) {
  return {at.x - picture.origin_x + picture.box.x, at.y - picture.origin_y + picture.box.y,
          picture.box.w, picture.box.h};
}

// One arrangement's tube as a ball meets it: how far a ball travels from its drop before it rests
// on the bar standing under a row.
class TubeView {
 public:
  TubeView(const rt::PictureSet& pictures, const Arrangement& arrangement)
      : tube_(arrangement.tube),
        travel_(Travel(tube_)),
        ball_(pictures.Get(PictureIn(pictures, arrangement, "sBall"))),
        bar_(pictures.Get(PictureIn(pictures, arrangement, "sFalseTop"))) {}

  int LaneOf(Point p) const {
    return Across(tube_.drops[0], travel_, p) <= Across(tube_.drops[1], travel_, p) ? 0 : 1;
  }
  double AlongOf(int lane, Point p) const { return Along(Drop(lane), travel_, p); }
  Point At(int lane, double along) const { return Plus(Drop(lane), travel_, along); }

  // The first whole step of travel at which the ball overlaps the bar under `row`.
  double Rest(int lane, int row) const {
    const rt::Rect bar = BoxAt(bar_, tube_.BarAt(row));
    const Point drop = Drop(lane);
    const double longest =
        4 * (std::abs(drop.x - bar.x) + std::abs(drop.y - bar.y) + ball_.width + ball_.height);
    for (double along = 0; along <= longest; along += tube_.speed) {
      if (BoxAt(ball_, At(lane, along)).Overlaps(bar)) return along;
    }
    return 0;
  }

  // The row whose resting place is nearest to a ball resting `along` from its drop.
  int RowResting(int lane, double along) const {
    int best = 0;
    for (int row = 1; row < tube_.rows; ++row) {
      if (std::abs(Rest(lane, row) - along) < std::abs(Rest(lane, best) - along)) best = row;
    }
    return best;
  }

  const TubeGeometry& tube() const { return tube_; }

 private:
  Point Drop(int lane) const { return tube_.drops[static_cast<size_t>(lane)]; }

  const TubeGeometry& tube_;
  Point travel_;
  const rt::Picture& ball_;
  const rt::Picture& bar_;
};

// A ball at rest keeps its row and column. A falling one stays as far before its landing as it
// was, in the new tube, so that it lands in the very frame it would have landed in, and every
// ball lands in the order it was drawn. Where the new tube is shorter than that way, the ball
// starts before the tube's entry, off the screen, and comes in.
void MoveBall(rt::Object& ball, const TubeView& from, const TubeView& to, int bar_row) {
  const int lane = from.LaneOf(PositionOf(ball));
  const double along = from.AlongOf(lane, PositionOf(ball));
  if (ball.speed() == 0) {
    MoveTo(ball, to.At(lane, to.Rest(lane, from.RowResting(lane, along))));
  } else {
    const double frames = std::max(0.0, from.Rest(lane, bar_row) - along) / from.tube().speed;
    MoveTo(ball, to.At(lane, to.Rest(lane, bar_row) - frames * to.tube().speed));
  }
  ball.SetMotion(to.tube().direction, ball.speed() == 0 ? 0 : to.tube().speed);
}

// The object standing at its place in one of the tables of `from`, if it does: the same place in
// `to`.
std::optional<Point> TablePlace(const rt::Object& object, std::span<const Place> from,
                                std::span<const Place> to, int nth) {
  const std::string name = object.Name();
  if (!HasPlace(from, name, nth) || !HasPlace(to, name, nth)) return std::nullopt;
  if (!(PlaceOf(from, name, nth) == PositionOf(object))) return std::nullopt;
  return PlaceOf(to, name, nth);
}

std::optional<size_t> BurstIndex(std::span<const Point> bursts, Point at) {
  for (size_t i = 0; i < bursts.size(); ++i) {
    if (bursts[i] == at) return i;
  }
  return std::nullopt;
}

// The same share of the screen's width and height.
Point Scaled(Point p, const Arrangement& from, const Arrangement& to) {
  return {p.x * to.width / from.width, p.y * to.height / from.height};
}

// The arrangement's own version of the picture an object shows, or the other way back.
void SwapPicture(rt::Object& object, const rt::PictureSet& pictures, const Arrangement& from,
                 const Arrangement& to) {
  if (object.picture() == rt::kNoPicture) return;
  std::string name = pictures.Get(object.picture()).name;
  const std::string_view suffix = from.picture_suffix;
  if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix)) {
    name.resize(name.size() - suffix.size());
  }
  const rt::PictureId id = PictureIn(pictures, to, name);
  if (id != rt::kNoPicture) object.SetPicture(id);
}

}  // namespace

void Rearrange(Game& game, const Arrangement& to) {
  const Arrangement& from = game.arrangement();
  if (&from == &to) return;
  game.set_arrangement(to);
  rt::Runtime& runtime = game.runtime();
  if (!runtime.has_screen()) return;
  rt::Screen& screen = runtime.screen();
  const rt::PictureSet& pictures = runtime.pictures();
  const bool start_screen = screen.name() == kGameStart;
  const std::span<const Place> from_places = start_screen ? from.start_screen : from.game_screen;
  const std::span<const Place> to_places = start_screen ? to.start_screen : to.game_screen;
  const TubeView from_tube(pictures, from);
  const TubeView to_tube(pictures, to);
  const int bar_row = std::min(game.state().falldown / 2, from.tube.rows - 1);
  std::map<std::string, int> seen;

  screen.ForEachObject([&](rt::Object& object) {
    const int nth = object.number() == 0 ? seen[std::string(object.kind_name())]++ : 0;
    const Point at = PositionOf(object);
    const rt::KindTag kind = object.kind();
    if (const auto place = TablePlace(object, from_places, to_places, nth)) {
      MoveTo(object, *place);
    } else if (kind == rt::KindOf<Normal>() || kind == rt::KindOf<Egg>()) {
      MoveTo(object, to.board.Cell(object.number()));
    } else if (kind == rt::KindOf<Wheel>()) {
      const int k = from.board.NumberAt({at.x - from.board.marker_offset_x, at.y});
      MoveTo(object, k != 0 ? MarkerPlace(to.board, k) : Scaled(at, from, to));
    } else if (kind == rt::KindOf<Ball>()) {
      MoveBall(object, from_tube, to_tube, bar_row);
    } else if (kind == rt::KindOf<FalseTop>()) {
      MoveTo(object, to.tube.BarAt(bar_row));
    } else if (const auto burst = BurstIndex(from.bursts, at);
               kind == rt::KindOf<WinBurst>() && burst && *burst < to.bursts.size()) {
      MoveTo(object, to.bursts[*burst]);
    } else if (const auto later = TablePlace(object, from.later, to.later, 0)) {
      MoveTo(object, *later);
    } else {
      MoveTo(object, Scaled(at, from, to));
    }
    SwapPicture(object, pictures, from, to);
  });
}

}  // namespace keno
