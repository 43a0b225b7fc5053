// A whole visit, step by step, against the write points: every step writes savedata.ini exactly
// as often as its row of the write-point table says, and leaving the game writes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/game_harness.h"

namespace keno {
namespace {

struct Step {
  const char* what;
  std::function<void(testing::GameHarness&)> act;
  int writes;  // by the write-point table
};

void Tap(testing::GameHarness& h, const char* name) {
  h.Tap(name);
  h.Frames(1);
}

void PlayToTheEnd(testing::GameHarness& h) {
  for (int frame = 0; frame < 5000 && h.state().ispicking == 1; ++frame) h.Frames(1);
  ASSERT_EQ(h.state().ispicking, 0);
}

TEST(WriteCountTest, AScriptedVisitWritesAtTheWritePointsOnly) {
  int writes_after_exit = 0;
  bool exited = false;
  {
    testing::GameHarness first_run;
    first_run.Launch();
    testing::GameHarness h(5, first_run.SaveText());
    h.runtime().storage().set_on_write([&](bool) { writes_after_exit += exited ? 1 : 0; });
    const std::vector<Step> steps = {
        {"a second launch", [](auto& g) { g.Launch(); }, 0},
        {"start-screen frames through the statistics", [](auto& g) { g.Frames(400); }, 0},
        {"a new denomination", [](auto& g) { Tap(g, "De25"); }, 1},
        {"the same denomination again", [](auto& g) { Tap(g, "De25"); }, 0},
        // The game screen's first showing of the next round's commitment keeps its seeds.
        {"Play", [](auto& g) { Tap(g, "Play"); }, 1},
        {"the draw speed", [](auto& g) { Tap(g, "SpeedPick"); }, 1},
        {"the credit display", [](auto& g) { Tap(g, "OpenButtonLong"); }, 1},
        {"the bet", [](auto& g) { Tap(g, "BetMax"); }, 0},
        {"three marks by hand",
         [](auto& g) {
           for (const char* cell : {"Normal4", "Normal44", "Normal80"}) Tap(g, cell);
         },
         0},
        {"a quick pick",
         [](auto& g) {
           Tap(g, "QuickPick");
           g.Frames(20);
         },
         0},
        {"Start", [](auto& g) { Tap(g, "StartRoll"); }, 1},
        {"the draw and the settlement", PlayToTheEnd, 1},
        {"the result on show for a while", [](auto& g) { g.Frames(300); }, 0},
        {"Start with the same marks", [](auto& g) { Tap(g, "StartRoll"); }, 1},
        // Leaving drops the round: its journal goes, so that the next start does not finish it.
        {"half a round, then home",
         [](auto& g) {
           g.Frames(100);
           Tap(g, "HomeButton");
         },
         1},
        {"back to the board and a round",
         [](auto& g) {
           Tap(g, "Play");
           Tap(g, "BetOne");
           Tap(g, "QuickPick");
           g.Frames(20);
           Tap(g, "StartRoll");
           PlayToTheEnd(g);
         },
         2},
        {"home and exit",
         [](auto& g) {
           Tap(g, "HomeButton");
           Tap(g, "ExitApp");
         },
         0},
    };
    const rt::Storage& storage = h.runtime().storage();
    EXPECT_EQ(first_run.runtime().storage().writes_attempted(), 6) << "five repairs and the grant";
    for (const Step& step : steps) {
      const int before = storage.writes_attempted();
      step.act(h);
      EXPECT_EQ(storage.writes_attempted() - before, step.writes) << step.what;
    }
    EXPECT_TRUE(h.runtime().quitting());
    // The writes were made on the writer thread; their outcomes come in here.
    h.runtime().storage().Flush();
    EXPECT_EQ(storage.writes_succeeded(), storage.writes_attempted());
    exited = true;
  }
  EXPECT_EQ(writes_after_exit, 0) << "written while the game shut down";
}

}  // namespace
}  // namespace keno
