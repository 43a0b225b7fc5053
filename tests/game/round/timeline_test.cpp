#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/ball_tube.h"
#include "game/board/decorations.h"
#include "game/board/egg.h"
#include "game/round/start_roll.h"
#include "rules/fair_draw.h"
#include "support/game_harness.h"
#include "support/param_names.h"

namespace keno {
namespace {

struct TimelineCase {
  int speedpick;
  int interval;
  std::uint64_t seed;
};

void PrintTo(const TimelineCase& c, std::ostream* os) {
  *os << "speed " << c.speedpick << ", balls " << c.interval << " frames apart, seed " << c.seed;
}

// Runs a round frame by frame against the timeline it must keep: eggs from F+1 ten frames apart,
// ball 1 at F+32, balls I apart, settlement and the round's end after the 20th. Before each frame
// the round's stream is read ahead to see the number the frame will draw, so that a refused egg
// or a rejected ball is known in advance and the frames it adds are expected exactly.
class TimelineTest : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(TimelineTest, EveryStageComesInItsFrame) {
  const TimelineCase c = GetParam();
  testing::GameHarness h(c.seed);
  h.EnterGame();
  GameState& s = h.state();
  s.speedpick = c.speedpick;
  s.bet = 1;
  s.numberspicked = 4;
  for (size_t k : {8u, 19u, 27u, 70u}) s.n[k] = cell::kMarked;
  rt::Screen& screen = h.screen();

  int refusals = 0;
  for (int round = 0; round < 3; ++round) {
    h.Tap("StartRoll");
    h.Frames(1);
    const std::int64_t f = h.runtime().frame();
    ASSERT_EQ(s.ispicking, 1);
    std::int64_t next = f + 1;  // the frame of the next egg or ball
    int eggs = 0;
    int balls = 0;
    std::int64_t draw_end = 0;
    h.headless().audio().Take();
    while (balls < 20) {
      const std::int64_t frame = h.runtime().frame() + 1;
      bool refused = false;
      if (frame == next) {
        std::uint64_t counter = s.stream_counter;
        const int p = NextStreamNumber(CurrentRoundSeeds(s), counter);
        if (eggs < 3) {
          refused = s.n[static_cast<size_t>(p)] == cell::kMarked || p == s.e1 || p == s.e2;
        } else {
          refused =
              std::find(s.z.begin() + 1, s.z.begin() + 1 + balls, p) != s.z.begin() + 1 + balls;
        }
      }
      const int eggs_before = screen.Count<Egg>();
      const int balls_before = screen.CountByKindName("Bs");
      h.Frames(1);
      // The clear stage of a later round empties the tube in the frame of the first egg.
      const int new_eggs = screen.Count<Egg>() - eggs_before;
      const int new_balls = screen.CountByKindName("Bs") - (balls == 0 ? 0 : balls_before);
      const auto sounds = h.headless().audio().Take();
      const auto draw_sounds = std::count(sounds.begin(), sounds.end(), "Ding") +
                               std::count(sounds.begin(), sounds.end(), "Dong");
      if (frame != next) {
        ASSERT_EQ(screen.Count<Egg>(), eggs_before) << "frame F+" << frame - f;
        ASSERT_EQ(screen.CountByKindName("Bs"), balls_before) << "frame F+" << frame - f;
        ASSERT_EQ(draw_sounds, 0);
        continue;
      }
      if (refused) {
        refusals++;
        ASSERT_EQ(draw_sounds, 0);
        next += eggs < 3 ? 10 : 1;
        continue;
      }
      if (eggs < 3) {
        ASSERT_EQ(new_eggs, 1) << "egg " << eggs + 1 << " at F+" << frame - f;
        ++eggs;
        // The laying ends ten frames after the third egg; ball 1 follows a frame later.
        next += eggs < 3 ? 10 : 11;
      } else {
        ASSERT_EQ(new_balls, 1) << "ball " << balls + 1 << " at F+" << frame - f;
        ++balls;
        ASSERT_EQ(draw_sounds, 1);
        next += c.interval;
      }
    }
    // No refusal: ball 20 at F+32+19I; the draw ends at F+32+20I.
    draw_end = next;
    while (h.runtime().frame() < draw_end - 1) {
      h.Frames(1);
      ASSERT_EQ(s.gameover, 0);
    }
    h.Frames(1);
    EXPECT_EQ(s.gameover, 1) << "the draw ends one interval after ball 20";
    EXPECT_FALSE(screen.Exists<Crown>());
    h.Frames(1);
    EXPECT_TRUE(screen.Exists<Crown>()) << "settlement a frame after the draw ends";
    if (s.paid > 0) {
      EXPECT_EQ(s.ispicking, 0);
    } else {
      EXPECT_EQ(s.ispicking, 1);
      h.Frames(1);
      EXPECT_EQ(s.ispicking, 0) << "a lost round ends at the cadence stage";
    }
  }
  EXPECT_GT(refusals, 0) << "three rounds should meet at least one rejected ball";
}

INSTANTIATE_TEST_SUITE_P(Speeds, TimelineTest,
                         ::testing::Values(TimelineCase{1, 36, 5}, TimelineCase{2, 24, 6},
                                           TimelineCase{3, 12, 7}, TimelineCase{3, 12, 99}),
                         [](const auto& test_case) {
                           return "Speed" + testing::NumberName(test_case.param.speedpick) +
                                  "Seed" + std::to_string(test_case.param.seed);
                         });

TEST(TimelineWithoutRefusalsTest, NominalFramesAtEverySpeed) {
  // With the coming round's stream read ahead, a round with no refusal is predicted exactly:
  // count the frames of one from F.
  for (const auto& [speedpick, interval] : {std::pair{1, 36}, {2, 24}, {3, 12}}) {
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
      testing::GameHarness h(seed);
      h.EnterGame();
      GameState& s = h.state();
      s.speedpick = speedpick, s.bet = 1, s.numberspicked = 2;
      // The round draws 3 eggs and 20 balls from its stream; skip seeds with a refusal.
      const RoundSeeds coming{s.nextseed, s.playerseed, s.round + 1};
      std::uint64_t counter = 0;
      std::vector<int> drawn;
      bool clean = true;
      for (int i = 0; i < 23 && clean; ++i) {
        const int p = NextStreamNumber(coming, counter);
        const size_t from = i < 3 ? 0 : 3;
        clean = std::find(drawn.begin() + static_cast<long>(from), drawn.end(), p) == drawn.end();
        drawn.push_back(p);
      }
      if (!clean) continue;
      h.Tap("StartRoll");
      h.Frames(1);
      const std::int64_t f = h.runtime().frame();
      std::vector<std::int64_t> egg_frames, ball_frames;
      std::int64_t gameover_frame = 0, settle_frame = 0, end_frame = 0;
      while (s.ispicking == 1) {
        const int eggs = h.screen().Count<Egg>();
        const int balls = h.screen().CountByKindName("Bs");
        h.Frames(1);
        const std::int64_t at = h.runtime().frame() - f;
        if (h.screen().Count<Egg>() > eggs) egg_frames.push_back(at);
        if (h.screen().CountByKindName("Bs") > balls) ball_frames.push_back(at);
        if (s.gameover == 1 && gameover_frame == 0) gameover_frame = at;
        if (h.screen().Exists<Crown>() && settle_frame == 0) settle_frame = at;
        if (s.ispicking == 0) end_frame = at;
      }
      EXPECT_EQ(egg_frames, (std::vector<std::int64_t>{1, 11, 21}));
      ASSERT_EQ(ball_frames.size(), 20u);
      for (int m = 1; m <= 20; ++m) {
        EXPECT_EQ(ball_frames[static_cast<size_t>(m - 1)], 32 + (m - 1) * interval);
      }
      EXPECT_EQ(gameover_frame, 32 + 20 * interval);
      EXPECT_EQ(settle_frame, 33 + 20 * interval);
      EXPECT_EQ(end_frame, (s.paid > 0 ? 33 : 34) + 20 * interval);
      break;
    }
  }
}

}  // namespace
}  // namespace keno
