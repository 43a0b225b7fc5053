#include "runtime/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace keno::rt::sdl {
namespace {

struct FitCase {
  int width;
  int height;
  double scale;
  double x;
  double y;
  double w;
  double h;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " at scale " << c.scale << ": " << c.w << "x" << c.h
      << " at " << c.x << "," << c.y;
}

class FitLetterboxTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitLetterboxTest, FillsTheOutputAndCentresTheBars) {
  const FitCase& c = GetParam();
  const Letterbox box = FitLetterbox(c.width, c.height, 960, 600);
  EXPECT_DOUBLE_EQ(box.scale, c.scale);
  EXPECT_DOUBLE_EQ(box.x, c.x);
  EXPECT_DOUBLE_EQ(box.y, c.y);
  EXPECT_DOUBLE_EQ(box.w, c.w);
  EXPECT_DOUBLE_EQ(box.h, c.h);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FitLetterboxTest,
    testing::Values(FitCase{960, 600, 1, 0, 0, 960, 600},              // exact
                    FitCase{1920, 1200, 2, 0, 0, 1920, 1200},          // double density
                    FitCase{1920, 1080, 1.8, 96, 0, 1728, 1080},       // wide: bars left and right
                    FitCase{800, 800, 800.0 / 960, 0, 150, 800, 500},  // tall: bars above, below
                    FitCase{961, 600, 1, 0, 0, 960, 600},  // an odd pixel left over goes right
                    FitCase{0, 600, 1, 0, 0, 0, 0}),       // a minimised window
    [](const auto& test_case) {
      return std::to_string(test_case.param.width) + "x" + std::to_string(test_case.param.height);
    });

TEST(PixelToLogical, MapsTheGameAreaAndRefusesTheBars) {
  const Letterbox box = FitLetterbox(1920, 1080, 960, 600);  // x 96, scale 1.8
  const auto corner = PixelToLogical(box, 96, 0, 960, 600);
  ASSERT_TRUE(corner.has_value());
  EXPECT_DOUBLE_EQ(corner->x, 0);
  EXPECT_DOUBLE_EQ(corner->y, 0);
  const auto middle = PixelToLogical(box, 96 + 1.8 * 480, 1.8 * 300, 960, 600);
  ASSERT_TRUE(middle.has_value());
  EXPECT_DOUBLE_EQ(middle->x, 480);
  EXPECT_DOUBLE_EQ(middle->y, 300);
  EXPECT_FALSE(PixelToLogical(box, 95, 500, 960, 600).has_value());    // left bar
  EXPECT_FALSE(PixelToLogical(box, 1824, 500, 960, 600).has_value());  // right bar
  EXPECT_TRUE(PixelToLogical(box, 1823, 1079, 960, 600).has_value());  // last pixel
}

TEST(WindowToPixels, ScalesPointsOnHighDensityDisplays) {
  EXPECT_DOUBLE_EQ(WindowToPixels(100, 960, 1920), 200);
  EXPECT_DOUBLE_EQ(WindowToPixels(100, 960, 960), 100);
  EXPECT_DOUBLE_EQ(WindowToPixels(100, 0, 960), 100);
}

TEST(Taps, AClickOnAHighDensityWindowLandsOnTheSameLogicalPoint) {
  // A 960 x 600 point window with 2 pixels a point, made 1000 points wide.
  const Letterbox box = FitLetterbox(2000, 1200, 960, 600);
  const double px = WindowToPixels(500, 1000, 2000);  // 20 points of bar, then 480
  const double py = WindowToPixels(300, 600, 1200);
  const auto point = PixelToLogical(box, px, py, 960, 600);
  ASSERT_TRUE(point.has_value());
  EXPECT_DOUBLE_EQ(point->x, 480);
  EXPECT_DOUBLE_EQ(point->y, 300);
}

TEST(SmoothedEdgeRow, KeepsAPlainRowAndSpreadsAFineLine) {
  const std::vector<std::uint32_t> plain(50, 0xFF102040);
  EXPECT_EQ(SmoothedEdgeRow(plain, 8), plain);
  std::vector<std::uint32_t> lined = plain;
  lined[20] = 0xFFFFFFFF;
  const std::vector<std::uint32_t> smoothed = SmoothedEdgeRow(lined, 8);
  EXPECT_EQ(smoothed[0], 0xFF102040u);    // beyond the line's reach
  EXPECT_EQ(smoothed[20], smoothed[12]);  // the line's share is even across its reach
  EXPECT_NE(smoothed[20], 0xFFFFFFFFu);
  EXPECT_NE(smoothed[20], 0xFF102040u);
}

// A clear pixel lends no colour: beside a panel's edge the smoothed row keeps the panel's colour
// and grows clearer, and a row clear throughout stays clear.
TEST(SmoothedEdgeRow, WeighsThePixelsByTheirOpacity) {
  std::vector<std::uint32_t> row(20, 0x00000000);
  for (size_t i = 10; i < 20; ++i) row[i] = 0xFFFF0000;
  const std::vector<std::uint32_t> smoothed = SmoothedEdgeRow(row, 4);
  EXPECT_EQ(smoothed[9] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(smoothed[9] >> 24, 113u);  // four of the nine pixels opaque: 4 * 255 / 9
  EXPECT_EQ(smoothed[2], 0u);
  EXPECT_EQ(SmoothedEdgeRow(std::vector<std::uint32_t>(5, 0), 2), std::vector<std::uint32_t>(5, 0));
}

}  // namespace
}  // namespace keno::rt::sdl
