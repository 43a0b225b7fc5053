// The heat view after `keno-sim --rounds`: the count it shows on every cell, and its most and
// least drawn numbers, are the `numbers` of the run's JSON, read back from the save file it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "game/screens/overlays.h"
#include "rules/number_text.h"
#include "support/game_harness.h"
#include "support/sim_process.h"

namespace keno {
namespace {

// Plays 90 rounds in a separate keno-sim process, then starts a game in this process from the text
// of the save file and reads the heat view out of its draw list. The drawn texts are gathered
// twice: by board cell for the counts, and as one flat list in drawing order for the rankings. The
// expected values come from the run's JSON, so the counts must survive the trip through the save
// file. The landscape and portrait arrangements go through the same steps.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HeatViewCountsTest : public ::testing::TestWithParam<const Arrangement*> {};

TEST_P(HeatViewCountsTest, AreTheNumbersOfTheRunsJson) {
  const testing::TempFolder save;
  const testing::SimRun run = testing::RunSim(
      KENO_SIM, "--rounds 90 --spots 4 --seed 21 --json --save-dir " + save.path().string());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<long> numbers = nlohmann::json::parse(run.out)["numbers"];
  // The count of number k is numbers[k - 1], so all 80 must be there before the lookups below.
  ASSERT_EQ(numbers.size(), 80u);

  testing::GameHarness h(1, FileText(save.path() / "savedata.ini"));
  const Arrangement& arrangement = *GetParam();
  h.game().set_arrangement(arrangement);
  h.EnterGame();
  h.Frames(1);
  ASSERT_TRUE(OpenOverlay(h.screen(), OverlayKind::kRecall));
  h.Tap("Heat");
  h.Frames(1);
  std::vector<std::string> lines;
  // Indexed by the number itself, 1 to 80; slot 0 stays empty.
  std::vector<std::string> on_cell(81);
  const BoardGeometry& board = arrangement.board;
  const rt::DrawList& list = h.runtime().draw_list();
  for (const rt::DrawCommand& c : list.Commands()) {
    if (c.kind != rt::DrawCommand::Kind::kText) continue;
    lines.emplace_back(list.TextOf(c));
    // A cell's count is its lower text.
    const int k = board.NumberAt({c.x - board.cell_width / 2, c.y - (board.cell_height - 21)});
    // A 0 is a text that belongs to no cell; it is kept in lines alone.
    if (k != 0) on_cell[static_cast<size_t>(k)] = std::string(list.TextOf(c));
  }
  for (int k = 1; k <= 80; ++k) {
    EXPECT_EQ(on_cell[static_cast<size_t>(k)],
              NumberText(static_cast<double>(numbers[static_cast<size_t>(k - 1)])))
        << "number " << k;
  }
  // The five most and least drawn, ties by the smaller number, each "K: N TIMES".
  std::vector<int> order(80);
  // Ascending order is what settles ties, since a stable sort keeps it among equal counts. 1800
  // balls over 80 numbers average 22.5 each, so ties are likely: with 7 and 12 both at 22, 7 comes
  // first in both rankings.
  std::iota(order.begin(), order.end(), 1);
  const auto count = [&](int k) { return numbers[static_cast<size_t>(k - 1)]; };
  std::vector<int> most = order;
  std::stable_sort(most.begin(), most.end(), [&](int a, int b) { return count(a) > count(b); });
  std::vector<int> least = order;
  std::stable_sort(least.begin(), least.end(), [&](int a, int b) { return count(a) < count(b); });
  // Relies on drawing order: the view has to draw its five entries straight after their heading,
  // with no other text between.
  const auto after = [&](const std::string& heading) {
    const auto at = std::find(lines.begin(), lines.end(), heading);
    EXPECT_NE(at, lines.end()) << heading;
    return std::vector<std::string>(at + 1, at + std::min<long>(6, lines.end() - at));
  };
  const auto expected = [&](const std::vector<int>& ranked) {
    std::vector<std::string> out;
    for (size_t i = 0; i < 5; ++i) {
      out.push_back(std::to_string(ranked[i]) + ": " + std::to_string(count(ranked[i])) + " TIMES");
    }
    return out;
  };
  EXPECT_EQ(after("MOST DRAWN"), expected(most));
  EXPECT_EQ(after("LEAST DRAWN"), expected(least));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.ends_with(" 90 ROUNDS"); }));
}

INSTANTIATE_TEST_SUITE_P(BothArrangements, HeatViewCountsTest,
                         ::testing::Values(&LandscapeArrangement(), &PortraitArrangement()),
                         [](const auto& param_info) {
                           return std::string(param_info.param->name);
                         });

}  // namespace
}  // namespace keno
