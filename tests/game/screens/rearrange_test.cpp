#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board/ball_tube.h"
#include "game/board/marking.h"
#include "game/screens/layouts.h"
#include "support/game_harness.h"

namespace keno {
namespace {

// What a round leaves behind that the arrangement must not change.
struct Outcome {
  std::vector<double> drawn;
  double credit = 0;
  double paid = 0;
  double hit = 0;
  double wins = 0;
  double losses = 0;
  double overall = 0;
  std::int64_t ended_in_frame = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(testing::GameHarness& h) {
  const GameState& s = h.state();
  Outcome o;
  o.drawn.assign(s.z.begin(), s.z.end());
  o.credit = static_cast<double>(s.credit.count());
  o.paid = static_cast<double>(s.paid);
  o.hit = static_cast<double>(s.hit);
  o.wins = static_cast<double>(s.wins);
  o.losses = static_cast<double>(s.losses);
  o.overall = static_cast<double>(s.overall.count());
  o.ended_in_frame = h.runtime().frame();
  return o;
}

// Two rounds at the fastest speed, marked by quick pick, the arrangement turned to
// `turns[i].second` once the round's frame count reaches `turns[i].first`.
Outcome PlayTwoRounds(testing::GameHarness& h,
                      const std::vector<std::pair<int, const Arrangement*>>& turns) {
  h.EnterGame();
  h.Frames(1);
  h.state().speedpick = 3;
  size_t next_turn = 0;
  for (int round = 0; round < 2; ++round) {
    h.Tap("BetMax");
    h.Frames(1);
    h.Tap("QuickPick");
    h.Frames(15);
    h.Tap("StartRoll");
    h.Frames(1);
    int frame = 0;
    while (h.state().ispicking == 1) {
      if (next_turn < turns.size() && round == 1 && frame == turns[next_turn].first) {
        Rearrange(h.game(), *turns[next_turn].second);
        ++next_turn;
      }
      h.Frames(1);
      ++frame;
    }
  }
  return OutcomeOf(h);
}

TEST(RearrangeTest, APortraitGamePlaysAsTheLandscapeOneDoes) {
  testing::GameHarness landscape(99);
  testing::GameHarness portrait(99);
  portrait.game().set_arrangement(PortraitArrangement());
  EXPECT_EQ(PlayTwoRounds(portrait, {}), PlayTwoRounds(landscape, {}));
  EXPECT_EQ(portrait.runtime().width(), 420);
  EXPECT_EQ(landscape.runtime().width(), 960);
}

// The names and ids of every object on the screen: a turn makes and removes none.
std::vector<std::pair<std::string, std::uint32_t>> ObjectsOf(const rt::Screen& screen) {
  std::vector<std::pair<std::string, std::uint32_t>> objects;
  screen.ForEachObject([&](const rt::Object& o) { objects.emplace_back(o.Name(), o.id().index); });
  return objects;
}

struct TurnCase {
  const char* name;
  std::vector<std::pair<int, const Arrangement*>> turns;
};

class TurnMidDrawTest : public ::testing::TestWithParam<TurnCase> {};

// Turned once or several times while the balls fall, the round draws, lands and pays as it would
// have, and every ball ends in its row of the tube the screen shows at the end.
TEST_P(TurnMidDrawTest, LosesNoBallAndPaysTheSame) {
  testing::GameHarness still(7);
  const Outcome expected = PlayTwoRounds(still, {});
  testing::GameHarness turned(7);
  EXPECT_EQ(PlayTwoRounds(turned, GetParam().turns), expected);
  // The last balls are still on their way when the round ends; 63 frames bring any ball down.
  turned.Frames(63);
  const GameState& s = turned.state();
  EXPECT_EQ(s.falldown, 20);
  const Arrangement& now = turned.game().arrangement();
  std::set<std::pair<double, double>> resting;
  int balls = 0;
  turned.screen().ForEach<Ball>([&](const Ball& ball) {
    ++balls;
    EXPECT_EQ(ball.speed(), 0) << ball.Name();
    EXPECT_EQ(ball.direction(), now.tube.direction) << ball.Name();
    EXPECT_EQ(s.hitball[static_cast<size_t>(ball.number())], 1) << ball.Name();
    resting.insert({ball.x(), ball.y()});
  });
  EXPECT_EQ(balls, 20);
  EXPECT_EQ(resting.size(), 20u) << "no two balls in one place";
  // Ten rows of two, a row's step apart, the last one against the bar.
  const FalseTop* bar = turned.screen().First<FalseTop>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Point(bar->x(), bar->y()), now.tube.BarAt(now.tube.rows - 1));
  std::set<double> rows;
  for (const auto& [x, y] : resting) rows.insert(now.tube.direction == 270 ? y : x);
  EXPECT_EQ(rows.size(), 10u);
  double last = *rows.begin();
  for (const double row : rows) {
    if (row != last) {
      EXPECT_EQ(row - last, std::abs(now.tube.row_step.x + now.tube.row_step.y));
    }
    last = row;
  }
}

const Arrangement* const kPortrait = &PortraitArrangement();
const Arrangement* const kLandscape = &LandscapeArrangement();

INSTANTIATE_TEST_SUITE_P(Turns, TurnMidDrawTest,
                         ::testing::Values(TurnCase{"ToPortraitAtTheThirdBall", {{80, kPortrait}}},
                                           TurnCase{"ToPortraitAndBack",
                                                    {{60, kPortrait}, {130, kLandscape}}},
                                           TurnCase{"ThereAndBackTwice",
                                                    {{40, kPortrait},
                                                     {95, kLandscape},
                                                     {150, kPortrait},
                                                     {210, kLandscape},
                                                     {231, kPortrait}}}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// A turn keeps every object of the screen: the same names in the same slots.
TEST(RearrangeTest, MakesAndRemovesNothing) {
  testing::GameHarness h(3);
  h.EnterGame();
  h.Frames(2);
  h.Tap("BetOne");
  h.Frames(1);
  h.Tap("Normal5");
  h.Tap("Normal77");
  h.Frames(1);
  const auto before = ObjectsOf(h.screen());
  Rearrange(h.game(), PortraitArrangement());
  EXPECT_EQ(ObjectsOf(h.screen()), before);
  EXPECT_EQ(h.screen().FindByName("Normal77")->x(), PortraitArrangement().board.Cell(77).x);
  // The markers stand on their cells.
  std::set<std::pair<double, double>> markers;
  h.screen().ForEach<Wheel>([&](const Wheel& w) { markers.insert({w.x(), w.y()}); });
  const Point five = MarkerPlace(PortraitArrangement().board, 5);
  const Point seventy_seven = MarkerPlace(PortraitArrangement().board, 77);
  EXPECT_EQ(markers, (std::set<std::pair<double, double>>{{five.x, five.y},
                                                          {seventy_seven.x, seventy_seven.y}}));
  EXPECT_EQ(h.screen().FindByName("QuickPick")->x(),
            PlaceOf(PortraitArrangement().game_screen, "QuickPick").x);
  Rearrange(h.game(), LandscapeArrangement());
  EXPECT_EQ(h.screen().FindByName("QuickPick")->x(), 290);
  EXPECT_EQ(h.screen().FindByName("Normal77")->x(), LandscapeArrangement().board.Cell(77).x);
}

}  // namespace
}  // namespace keno
