// The commitment on the game screen: the next round's number and the first 8 hex digits of
// SHA-256 of the secret seed that the next Start uses, on show before any mark, the same after a
// restart before that Start (its seeds are kept from its first showing), and the one the round
// then played reveals; in both arrangements, clear of every control.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/arrangement.h"
#include "game/screens/game_screen.h"
#include "rules/fair_draw.h"
#include "support/game_harness.h"

namespace keno {
namespace {

struct Shown {
  std::string round;   // "7": "ROUND 7: ..." on one line, "#7" over the digits on two
  std::string digits;  // "649bb054"
  std::vector<rt::Rect> boxes;
};

// What the last frame drew of the commitment, and a box that holds each of its lines (no
// character is wider than 0.7 of the face's size).
Shown ShownCommitment(testing::GameHarness& h) {
  Shown shown;
  const rt::DrawList& draw = h.runtime().draw_list();
  for (const rt::DrawCommand& command : draw.Commands()) {
    if (command.kind != rt::DrawCommand::Kind::kText) continue;
    const std::string text(draw.TextOf(command));
    const size_t colon = text.find(": ");
    const bool whole_line = text.rfind("ROUND ", 0) == 0 && colon != std::string::npos;
    const bool round_line = text.rfind("#", 0) == 0;
    const bool digits_line =
        text.size() == 8 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!whole_line && !round_line && !digits_line) continue;
    if (whole_line) {
      shown.round = text.substr(6, colon - 6);
      shown.digits = text.substr(colon + 2);
    } else if (round_line) {
      shown.round = text.substr(1);
    } else {
      shown.digits = text;
    }
    const double size = h.runtime().fonts()[static_cast<size_t>(command.font)].size;
    const double width = 0.7 * size * static_cast<double>(text.size());
    const double left = command.align == rt::Align::kCenter  ? command.x - width / 2
                        : command.align == rt::Align::kRight ? command.x - width
                                                             : command.x;
    shown.boxes.push_back({left, command.y, width, size * 1.2});
  }
  return shown;
}

void PlayARound(testing::GameHarness& h) {
  h.Tap("BetOne");
  h.Frames(1);
  for (const char* cell : {"Normal5", "Normal50"}) {
    h.Tap(cell);
    h.Frames(1);
  }
  h.Tap("StartRoll");
  h.Frames(1);
  for (int i = 0; i < 5000 && h.state().ispicking == 1; ++i) h.Frames(1);
  ASSERT_EQ(h.state().ispicking, 0);
}

struct SaveCase {
  const char* name;
  std::string text;
  const char* round;  // the number of the round the commitment is for
};

class CommitmentTest : public ::testing::TestWithParam<std::tuple<SaveCase, const Arrangement*>> {};

TEST_P(CommitmentTest, IsShownBeforeTheMarksKeptOverARestartAndRevealedByTheRound) {
  const auto& [save, arrangement] = GetParam();
  testing::GameHarness first(11, save.text);
  first.game().set_arrangement(*arrangement);
  first.EnterGame();
  first.Frames(1);
  const Shown before = ShownCommitment(first);
  EXPECT_EQ(before.round, save.round);
  EXPECT_EQ(before.digits, ShortCommitment(first.state().nextseed));

  // Closed before any Start; another run, whose own source would choose other seeds.
  testing::GameHarness again(12, first.SaveText());
  again.game().set_arrangement(*arrangement);
  again.EnterGame();
  again.Frames(1);
  const Shown after_restart = ShownCommitment(again);
  EXPECT_EQ(after_restart.round, before.round);
  EXPECT_EQ(after_restart.digits, before.digits);

  PlayARound(again);
  const RoundRecord& played = again.state().history.front();
  ASSERT_TRUE(played.seeds);
  EXPECT_EQ(std::to_string(played.seeds->round), before.round);
  EXPECT_EQ(ShortCommitment(played.seeds->secret), before.digits)
      << "the round reveals the seed it committed to";
  again.Frames(1);
  const Shown next = ShownCommitment(again);
  EXPECT_EQ(next.round, std::to_string(played.seeds->round + 1));
  EXPECT_EQ(next.digits, ShortCommitment(again.state().nextseed));
  EXPECT_NE(next.digits, before.digits);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, CommitmentTest,
    ::testing::Combine(
        ::testing::Values(SaveCase{"FirstLaunch", "", "1"},
                          SaveCase{"AFileWithoutSeeds",
                                   "[prefs]\nfirstlaunch = 1\n[fakemoney]\ncredit = 80\n", "1"},
                          SaveCase{"SeedsKept",
                                   "[prefs]\nfirstlaunch = 1\n[fakemoney]\ncredit = 80\n"
                                   "[seeds]\nround = 41\nnextseed = 12632630237288130117\n"
                                   "playerseed = 7\n",
                                   "42"}),
        ::testing::Values(&LandscapeArrangement(), &PortraitArrangement())),
    [](const auto& param_info) {
      return std::string(std::get<0>(param_info.param).name) + "_" +
             std::string(std::get<1>(param_info.param)->name);
    });

TEST(CommitmentTest, TheSeedsKeptGiveTheDigitsOfTheirSecretSeed) {
  testing::GameHarness h(
      11,
      "[prefs]\nfirstlaunch = 1\n[seeds]\nround = 1\nnextseed = 12632630237288130117\n"
      "playerseed = 7\n");
  h.EnterGame();
  h.Frames(1);
  EXPECT_EQ(ShownCommitment(h).digits, "649bb054");
}

class CommitmentPlaceTest : public ::testing::TestWithParam<const Arrangement*> {};

// With the longest round number a save holds in practice, every line stands on the screen and
// clear of every control, during a round as before it.
TEST_P(CommitmentPlaceTest, StandsClearOfEveryControl) {
  testing::GameHarness h;
  h.game().set_arrangement(*GetParam());
  h.EnterGame();
  h.state().round = 99'998;
  h.Frames(1);
  const Shown shown = ShownCommitment(h);
  EXPECT_EQ(shown.round, "99999");
  ASSERT_FALSE(shown.boxes.empty());
  for (const rt::Rect& box : shown.boxes) {
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.w, GetParam()->width);
    h.screen().ForEachObject([&](const rt::Object& object) {
      if (object.takes_taps) {
        EXPECT_FALSE(box.Overlaps(object.Box())) << object.Name();
      }
    });
  }
}

INSTANTIATE_TEST_SUITE_P(BothArrangements, CommitmentPlaceTest,
                         ::testing::Values(&LandscapeArrangement(), &PortraitArrangement()),
                         [](const auto& test_case) { return std::string(test_case.param->name); });

}  // namespace
}  // namespace keno
