#include "game/arrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/session_summary.h"
#include "game/board/marking.h"
#include "game/catalog.h"
#include "game/screens/auto_play.h"
#include "game/screens/extras.h"
#include "support/game_harness.h"
#include "support/text_box.h"

namespace keno {
namespace {

TEST(BoardCellTest, CornersOfBothHalves) {
  struct Case {
    const Arrangement* arrangement;
    int k;
    Point at;
  };
  const Arrangement& land = LandscapeArrangement();
  const Arrangement& port = PortraitArrangement();
  for (const Case& c :
       {Case{&land, 1, {290, 110}}, Case{&land, 10, {875, 110}}, Case{&land, 40, {875, 260}},
        Case{&land, 41, {290, 335}}, Case{&land, 55, {550, 385}}, Case{&land, 80, {875, 485}},
        // Eight across: 40 ends the fifth row, 41 opens the second half.
        Case{&port, 1, {11, 120}}, Case{&port, 8, {361, 120}}, Case{&port, 40, {361, 316}},
        Case{&port, 41, {11, 371}}, Case{&port, 80, {361, 567}}}) {
    EXPECT_EQ(c.arrangement->board.Cell(c.k), c.at) << c.arrangement->name << " " << c.k;
    EXPECT_EQ(c.arrangement->board.NumberAt(c.at), c.k) << c.arrangement->name;
  }
  EXPECT_EQ(land.board.NumberAt({291, 110}), 0);
}

TEST(ArrangementForTest, PortraitOnlyWhenTallerThanWide) {
  EXPECT_EQ(&ArrangementFor(390, 844), &PortraitArrangement());
  EXPECT_EQ(&ArrangementFor(844, 390), &LandscapeArrangement());
  EXPECT_EQ(&ArrangementFor(600, 600), &LandscapeArrangement());
  EXPECT_EQ(&ArrangementFor(600, 601), &PortraitArrangement());
  EXPECT_EQ(ArrangementNamed("portrait"), &PortraitArrangement());
  EXPECT_EQ(ArrangementNamed("sideways"), nullptr);
}

struct Control {
  std::string name;
  rt::Rect box;
};

// Every object a player can touch on the screen open now.
std::vector<Control> Controls(const rt::Screen& screen) {
  std::vector<Control> controls;
  screen.ForEachObject([&](const rt::Object& object) {
    if (object.takes_taps) controls.push_back({object.Name(), object.Box()});
  });
  return controls;
}

// The controls of both screens, and the summary's continue button, which stands alone over the
// game screen.
struct ScreenControls {
  std::vector<Control> start;
  std::vector<Control> game;
  std::vector<Control> summary;
};

ScreenControls ControlsIn(const Arrangement& arrangement) {
  testing::GameHarness h;
  h.game().set_arrangement(arrangement);
  ScreenControls all;
  h.Launch();
  all.start = Controls(h.screen());
  h.EnterGame();
  all.game = Controls(h.screen());
  OfferSummary(h.screen(), h.state());
  for (const Control& control : Controls(h.screen())) {
    if (control.name == AdContinue::kKind) all.summary.push_back(control);
  }
  return all;
}

class ArrangementTest : public ::testing::TestWithParam<const Arrangement*> {};

TEST_P(ArrangementTest, EveryControlLiesOnTheScreenAndNoTwoOverlap) {
  const Arrangement& arrangement = *GetParam();
  const ScreenControls all = ControlsIn(arrangement);
  ASSERT_EQ(all.summary.size(), 1u);
  const rt::Rect screen{0, 0, arrangement.width, arrangement.height};
  for (const std::vector<Control>* controls : {&all.start, &all.game, &all.summary}) {
    ASSERT_FALSE(controls->empty());
    for (size_t i = 0; i < controls->size(); ++i) {
      const Control& a = (*controls)[i];
      EXPECT_GE(a.box.x, screen.x) << a.name;
      EXPECT_GE(a.box.y, screen.y) << a.name;
      EXPECT_LE(a.box.x + a.box.w, screen.w) << a.name;
      EXPECT_LE(a.box.y + a.box.h, screen.h) << a.name;
      for (size_t j = i + 1; j < controls->size(); ++j) {
        EXPECT_FALSE(a.box.Overlaps((*controls)[j].box)) << a.name << " " << (*controls)[j].name;
      }
    }
  }
}

// The credit field's texts stand inside its frame, and the prompt and the fields inside the
// screen.
TEST_P(ArrangementTest, TheCreditFieldStandsInItsFrame) {
  const Arrangement& arrangement = *GetParam();
  const Point frame = PlaceOf(arrangement.game_screen, "OpenButtonLong");
  const FieldBox& credit = arrangement.game_texts.credit;
  EXPECT_GT(credit.label_x, frame.x);
  EXPECT_LT(credit.value_right, frame.x + 240);
  EXPECT_GT(credit.label_y, frame.y);
  EXPECT_LT(credit.label_y, frame.y + 44);
  for (const FieldBox* field : {&arrangement.game_texts.bet, &arrangement.game_texts.paid,
                                &arrangement.game_texts.marked, &arrangement.game_texts.hit}) {
    EXPECT_LT(field->label_x, field->value_left) << field->label;
    EXPECT_LE(field->value_right, arrangement.width) << field->label;
  }
}

INSTANTIATE_TEST_SUITE_P(BothArrangements, ArrangementTest,
                         ::testing::Values(&LandscapeArrangement(), &PortraitArrangement()),
                         [](const auto& test_case) { return std::string(test_case.param->name); });

// The square buttons beside the round's own, on the usual phone held either way: each at least
// 44 CSS pixels each way, and none over another control, a text of the game screen (drawn with
// the widest amounts it can show and the whole pay table) or a number cell.
struct SquareButtonCase {
  const Arrangement* arrangement;
  int phone_width;  // CSS pixels
  int phone_height;
};

class SquareButtonTest : public ::testing::TestWithParam<SquareButtonCase> {};

TEST_P(SquareButtonTest, LargeEnoughForAFingerAndOverNothing) {
  const SquareButtonCase& c = GetParam();
  testing::GameHarness h;
  h.game().set_arrangement(*c.arrangement);
  h.EnterGame();
  GameState& s = h.state();
  s.credit = Dollars(999999);
  s.bet = 10;
  s.paid = 100000;
  s.hit = 10;
  s.egg_multiplier = 8;
  for (int k = 1; k <= 10; ++k) h.Tap(std::string(Normal::kKind) + std::to_string(k));
  h.Frames(1);
  ASSERT_EQ(s.numberspicked, 10);
  const double scale =
      std::min(c.phone_width / c.arrangement->width, c.phone_height / c.arrangement->height);
  std::vector<rt::Rect> texts;
  const rt::DrawList& draw = h.runtime().draw_list();
  for (const rt::DrawCommand& command : draw.Commands()) {
    if (command.kind != rt::DrawCommand::Kind::kText) continue;
    texts.push_back(testing::TextBox(draw, command, h.runtime().fonts()[command.font].size));
  }
  const std::vector<Control> controls = Controls(h.screen());
  for (const std::string_view name :
       {AutoButton::kKind, HistoryButton::kKind, StatsButton::kKind}) {
    const rt::Object* button = h.screen().FindByName(name);
    ASSERT_NE(button, nullptr) << name;
    const rt::Rect box = button->Box();
    EXPECT_GE(box.w * scale, 44) << name;
    EXPECT_GE(box.h * scale, 44) << name;
    for (const Control& other : controls) {
      if (other.name == name) continue;
      EXPECT_FALSE(box.Overlaps(other.box)) << name << " " << other.name;
    }
    for (const rt::Rect& text : texts) {
      EXPECT_FALSE(box.Overlaps(text)) << name << " over a text at " << text.x << " " << text.y;
    }
    for (int k = 1; k <= kNumbers; ++k) {
      const Point cell = c.arrangement->board.Cell(k);
      const rt::Rect cell_box{cell.x, cell.y, c.arrangement->board.cell_width,
                              c.arrangement->board.cell_height};
      EXPECT_FALSE(box.Overlaps(cell_box)) << name << " over " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, SquareButtonTest,
                         ::testing::Values(SquareButtonCase{&PortraitArrangement(), 390, 844},
                                           SquareButtonCase{&LandscapeArrangement(), 844, 390}),
                         [](const auto& test_case) {
                           return std::string(test_case.param.arrangement->name);
                         });

// A phone, in CSS pixels, held upright or on its side, and the least a control may measure there
// each way: every control a target of at least 24 CSS pixels on every phone, and in portrait,
// where the game promises a finger's size, every number cell and button at least 48 logical
// pixels (44 CSS pixels on the usual phone).
struct Phone {
  const Arrangement* arrangement;
  int width;
  int height;
  double least;
};

class PhoneTest : public ::testing::TestWithParam<Phone> {
 protected:
  // CSS pixels per logical pixel: the screen letterboxed into the phone.
  double Scale() const {
    const Arrangement& arrangement = *GetParam().arrangement;
    return std::min(GetParam().width / arrangement.width, GetParam().height / arrangement.height);
  }
};

TEST_P(PhoneTest, EveryControlIsLargeEnoughForAFinger) {
  const ScreenControls all = ControlsIn(*GetParam().arrangement);
  const double scale = Scale();
  for (const std::vector<Control>* controls : {&all.start, &all.game, &all.summary}) {
    for (const Control& control : *controls) {
      EXPECT_GE(control.box.w * scale, GetParam().least) << control.name;
      EXPECT_GE(control.box.h * scale, GetParam().least) << control.name;
    }
  }
}

// With the largest amounts the game can show, no text of the game screen or of the summary is
// drawn smaller than 12 CSS pixels on the usual phone.
TEST(PortraitTextTest, NoTextBelowTwelveCssPixelsOnTheUsualPhone) {
  testing::GameHarness h;
  h.game().set_arrangement(PortraitArrangement());
  h.EnterGame();
  GameState& s = h.state();
  s.credit = Dollars(999999);
  s.bet = 10;
  s.numberspicked = 10;
  s.paid = 100000;
  s.egg_multiplier = 8;
  OfferSummary(h.screen(), s);
  h.Frames(1);
  const double scale =
      std::min(390 / PortraitArrangement().width, 844 / PortraitArrangement().height);
  const auto& fonts = h.runtime().fonts();
  int texts = 0;
  for (const rt::DrawCommand& command : h.runtime().draw_list().Commands()) {
    if (command.kind != rt::DrawCommand::Kind::kText) continue;
    ++texts;
    EXPECT_GE(fonts[static_cast<size_t>(command.font)].size * scale, 12)
        << h.runtime().draw_list().TextOf(command);
  }
  EXPECT_GT(texts, 20);
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneTest,
                         ::testing::Values(Phone{&PortraitArrangement(), 390, 844, 44},
                                           Phone{&PortraitArrangement(), 360, 780, 40},
                                           Phone{&PortraitArrangement(), 320, 568, 32},
                                           Phone{&LandscapeArrangement(), 844, 390, 24},
                                           Phone{&LandscapeArrangement(), 780, 360, 24},
                                           Phone{&LandscapeArrangement(), 568, 320, 24}),
                         [](const auto& test_case) {
                           return std::string(test_case.param.arrangement->name) + "Css" +
                                  std::to_string(test_case.param.width) + "x" +
                                  std::to_string(test_case.param.height);
                         });

}  // namespace
}  // namespace keno
