/*
 * Runs two tables of cases. The first compares an old and a new list of placed items through
 * FindDamage, with each list written as short Items that ListOf turns into a PlacedList. The
 * second hands rectangles straight to Coalesce, which joins them in place under two limits. The
 * steps are checked apart, so the first table expects rectangles that overlap or repeat, and the
 * second needs no lists. Both compare whole vectors, so the order of the rectangles counts as well
 * as their values.
 */
#include "runtime/sdl/damage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace keno::rt::sdl {

// Stands outside the unnamed namespace because gtest finds PrintTo by argument-dependent lookup,
// which does not look into an unnamed namespace for a type declared outside it. Without it a
// failed comparison would not show readable rectangles.
void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << "{" << rect.x << ", " << rect.y << ", " << rect.w << ", " << rect.h << "}";
}

namespace {

// A placed picture, rectangle or text, written short: a kind letter, then what tells it apart.
struct Item {
  char kind = 'p';  // 'p' picture, 'r' rectangle, 't' text
  int id = 0;       // the picture, or the font of a text
  PixelRect where;
  std::string text;
  Color color;
};

// The tint is the default colour unless given, so two pictures with the same id and place can be
// made to differ in colour alone.
Item Pic(int picture, PixelRect where, Color tint = Color{}) {
  return Item{'p', picture, where, "", tint};
}
// The id 0 means nothing here: ListOf gives a rectangle kNoPicture and font 0 whatever its id.
Item Fill(PixelRect where) {
  return Item{'r', 0, where, "", Color{}};
}
Item Text(PixelRect where, std::string text) {
  return Item{'t', 0, where, std::move(text), Color{}};
}

// Keeps the order of the items, which is part of what is compared: the same items in another order
// are a different list.
PlacedList ListOf(const std::vector<Item>& items) {
  PlacedList list;
  for (const Item& item : items) {
    Placed placed;
    placed.kind = item.kind == 'p'   ? DrawCommand::Kind::kPicture
                  : item.kind == 'r' ? DrawCommand::Kind::kRect
                                     : DrawCommand::Kind::kText;
    // Picture 0 is a real picture in these cases (the background), so a rectangle or text must
    // carry kNoPicture rather than 0.
    placed.picture = item.kind == 'p' ? item.id : kNoPicture;
    placed.font = item.kind == 't' ? item.id : 0;
    placed.color = item.color;
    placed.where = item.where;
    // The drawn area is 100 by 100, and only the part of an item inside it counts as covered. A
    // picture at x 95, 10 wide, covers 5 columns; one at x 101 covers none.
    placed.covers = Intersect(item.where, PixelRect{0, 0, 100, 100});
    list.Add(placed, item.text);
  }
  return list;
}

// One pair of lists and the rectangles expected from it, in the order FindDamage gives them and
// with repeats kept.
struct DamageCase {
  std::string name;
  std::vector<Item> before;
  std::vector<Item> after;
  std::vector<PixelRect> damage;  // as found, before joining
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class FindDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(FindDamageTest, DamagesTheOldAndNewPlaceOfWhatChangedAndNothingElse) {
  const DamageCase& c = GetParam();
  std::vector<PixelRect> damage;
  FindDamage(ListOf(c.before), ListOf(c.after), damage);
  EXPECT_EQ(damage, c.damage);
}

// Covers the whole area and opens each list but the emptied one, so damaging it without need would
// add a full-size rectangle and fail the case.
const Item kBackground = Pic(0, {0, 0, 100, 100});
const Item kSpider = Pic(1, {10, 10, 5, 5});
// One pixel to the right of kSpider, so the old and new places overlap and still have to come out
// as two rectangles.
const Item kMovedSpider = Pic(1, {11, 10, 5, 5});
const Item kButton = Pic(2, {50, 50, 20, 10});
const Item kLabel = Text({50, 70, 20, 8}, "BET 1");

// A changed item is expected twice, once for the old list and once for the new, even where both
// places are equal, as with the label, the tint and the rectangle turned picture. In the reordered
// lists the button is matched, so only the spider counts as gone and as new. In the case that
// leaves the area, the old place is cut to {95, 0, 5, 10} and the new one, wholly outside, adds
// nothing.
INSTANTIATE_TEST_SUITE_P(Lists, FindDamageTest,
                         testing::Values(DamageCase{"TheSameListsDamageNothing",
                                                    {kBackground, kSpider, kButton},
                                                    {kBackground, kSpider, kButton},
                                                    {}},
                                         DamageCase{"AMovedPictureDamagesItsOldAndNewPlace",
                                                    {kBackground, kSpider, kButton},
                                                    {kBackground, kMovedSpider, kButton},
                                                    {kSpider.where, kMovedSpider.where}},
                                         DamageCase{"AnInsertedItemDamagesOnlyItsPlace",
                                                    {kBackground, kSpider, kLabel},
                                                    {kBackground, kSpider, kButton, kLabel},
                                                    {kButton.where}},
                                         DamageCase{"ARemovedItemDamagesOnlyItsPlace",
                                                    {kBackground, kSpider, kButton, kLabel},
                                                    {kBackground, kSpider, kLabel},
                                                    {kButton.where}},
                                         DamageCase{"ItemsDrawnInAnotherOrderDamageTheirPlaces",
                                                    {kBackground, kSpider, kButton},
                                                    {kBackground, kButton, kSpider},
                                                    {kSpider.where, kSpider.where}},
                                         DamageCase{"AnotherTextInTheSamePlaceDamagesIt",
                                                    {kBackground, kLabel},
                                                    {kBackground, Text(kLabel.where, "BET 2")},
                                                    {kLabel.where, kLabel.where}},
                                         DamageCase{"ATintDamagesThePicture",
                                                    {kBackground, kButton},
                                                    {kBackground,
                                                     Pic(2, kButton.where, Color::Hex(0x808080))},
                                                    {kButton.where, kButton.where}},
                                         DamageCase{"ARectangleNeverMatchesAPictureInItsPlace",
                                                    {kBackground, Fill(kButton.where)},
                                                    {kBackground, Pic(0, kButton.where)},
                                                    {kButton.where, kButton.where}},
                                         DamageCase{"WhatLeftTheAreaDamagesOnlyTheAreaLeft",
                                                    {kBackground, Pic(1, {95, 0, 10, 10})},
                                                    {kBackground, Pic(1, {101, 0, 10, 10})},
                                                    {PixelRect{95, 0, 5, 10}}},
                                         DamageCase{"AnEmptiedListDamagesAllItDrew",
                                                    {kBackground, kSpider},
                                                    {},
                                                    {kBackground.where, kSpider.where}}),
                         [](const auto& test_info) { return test_info.param.name; });

struct CoalesceCase {
  std::string name;
  std::vector<PixelRect> damage;
  std::vector<PixelRect> joined;
};

void PrintTo(const CoalesceCase& c, std::ostream* out) {
  *out << c.name;
}

class CoalesceTest : public testing::TestWithParam<CoalesceCase> {};

TEST_P(CoalesceTest, JoinsWhatOverlapsAndGivesUpPastTheLimits) {
  // A copy, since the parameter is const and Coalesce changes the vector it is given.
  std::vector<PixelRect> damage = GetParam().damage;
  Coalesce(damage, /*most=*/3, /*most_area=*/2000);
  EXPECT_EQ(damage, GetParam().joined);
}

// In the third-joins case, 4 to 21 overlaps both 0 to 5 and 20 to 25, so all three become 0 to 25.
// Four rectangles are one over the limit of 3: joining those at 40 and 50 gives 12 by 2, 24 pixels
// of which 8 were damaged, a waste of 16, while either other pair of neighbours would waste 76. In
// the area case 45 by 45 is 2025, past 2000 by itself, so the result is the one rectangle round
// both.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, CoalesceTest,
    testing::Values(CoalesceCase{"ApartStayApart",
                                 {{0, 0, 5, 5}, {20, 20, 5, 5}},
                                 {{0, 0, 5, 5}, {20, 20, 5, 5}}},
                    CoalesceCase{"OverlappingJoin", {{0, 0, 5, 5}, {3, 0, 5, 5}}, {{0, 0, 8, 5}}},
                    CoalesceCase{"EdgeToEdgeJoin", {{0, 0, 5, 5}, {5, 0, 5, 5}}, {{0, 0, 10, 5}}},
                    CoalesceCase{"AJoinThatMeetsAThirdJoinsItToo",
                                 {{0, 0, 5, 5}, {20, 0, 5, 5}, {4, 0, 17, 5}},
                                 {{0, 0, 25, 5}}},
                    CoalesceCase{"MoreThanTheMostJoinWhereTheyWasteLeast",
                                 {{0, 0, 2, 2}, {40, 0, 2, 2}, {50, 0, 2, 2}, {90, 0, 2, 2}},
                                 {{0, 0, 2, 2}, {40, 0, 12, 2}, {90, 0, 2, 2}}},
                    CoalesceCase{"FarMoreThanTheMostBecomeOne",
                                 std::vector<PixelRect>(25, PixelRect{0, 0, 1, 1}),
                                 {{0, 0, 1, 1}}},
                    CoalesceCase{"MoreThanTheMostAreaBecomesOne",
                                 {{0, 0, 45, 45}, {60, 60, 10, 10}},
                                 {{0, 0, 70, 70}}},
                    CoalesceCase{"NothingStaysNothing", {}, {}}),
    [](const auto& test_info) { return test_info.param.name; });

}  // namespace
}  // namespace keno::rt::sdl
