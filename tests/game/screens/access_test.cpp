/*
 * Checks the text form of the screens: the list of controls with label, pressed and disabled, the
 * list of labelled values, and the lines a narrator speaks. Tests set the state or play through
 * the harness, then compare the text with that state or with what was drawn. The lists are built
 * afresh from the game at each call, whereas a Narrator remembers what it has told and Take
 * returns what is new. Several tests therefore call Take once and drop the result before the step
 * they examine.
 */
#include "game/screens/access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "game/ads/session_summary.h"
#include "game/arrangement.h"
#include "game/screens/game_screen.h"
#include "game/screens/keyboard.h"
#include "game/screens/layouts.h"
#include "game/screens/overlays.h"
#include "game/screens/sound_switch.h"
#include "rules/game_state.h"
#include "rules/number_text.h"
#include "support/game_harness.h"

namespace keno {
namespace {

using testing::GameHarness;

// Returns a reference into the caller's list. Tests that keep it hold the list in a variable; the
// others read a field within the same expression, while the temporary list still exists.
const AccessControl& Control(const std::vector<AccessControl>& controls, const std::string& name) {
  const auto at = std::find_if(controls.begin(), controls.end(),
                               [&](const AccessControl& c) { return c.name == name; });
  EXPECT_NE(at, controls.end()) << name;
  return *at;
}

struct CellCase {
  const char* name;
  CellState state;
  const char* label;
  // 1 when the player has marked the number, drawn or not, so a hit is pressed and a number that
  // was merely drawn is not.
  int pressed;
};

class CellLabel : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellLabel, SaysTheNumberAndItsState) {
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  // Written after the last frame: the label must come from the state itself, not from something a
  // frame prepares.
  game.state().n[23] = GetParam().state;
  const std::vector<AccessControl> controls = AccessControls(game.game());
  const AccessControl& cell = Control(controls, "Normal23");
  EXPECT_EQ(cell.label, GetParam().label);
  EXPECT_EQ(cell.pressed, GetParam().pressed);
}

INSTANTIATE_TEST_SUITE_P(States, CellLabel,
                         ::testing::Values(CellCase{"Unmarked", cell::kUnmarked, "23", 0},
                                           CellCase{"Marked", cell::kMarked, "23, marked", 1},
                                           CellCase{"MarkedAndDrawn", cell::kHit, "23, drawn, hit",
                                                    1},
                                           CellCase{"DrawnUnmarked", cell::kDrawn, "23, drawn", 0}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(AccessControls, NameEveryControlWithItsStateInTheKeyboardsOrder) {
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  game.state().bet = 3;
  game.state().speedpick = 2;
  SetMuted(game.runtime(), true);
  game.Frames(1);
  const std::vector<AccessControl> controls = AccessControls(game.game());
  const std::vector<std::string> order = FocusOrder(game.game());
  // Asserted before the loop, which uses one index for both lists.
  ASSERT_EQ(controls.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(controls[i].name, order[i]);
  EXPECT_EQ(Control(controls, "BetOne").label, "BET ONE, bet 3 credits");
  EXPECT_EQ(Control(controls, "SpeedPick").label, "SPEED 2");
  EXPECT_EQ(Control(controls, "Speaker").pressed, 0) << "the sound is off";
  EXPECT_EQ(Control(controls, "StartRoll").label, "START");
}

TEST(AccessControls, AButtonThatRefusesATouchIsDisabled) {
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  // No spot marked: Start and Erase refuse.
  EXPECT_TRUE(Control(AccessControls(game.game()), "StartRoll").disabled);
  // The bet comes before the spots because cells refuse taps without one. Start needs both before
  // it is enabled.
  game.Tap("BetOne");
  game.Frames(1);
  game.Tap("Normal5");
  game.Frames(1);
  game.Tap("Normal6");
  game.Frames(2);
  EXPECT_FALSE(Control(AccessControls(game.game()), "StartRoll").disabled);
}

TEST(AccessControls, TheStartScreensCoinsAreTogglesOfWhichOneIsOn) {
  GameHarness game;
  game.Launch();
  game.Frames(1);
  const std::vector<AccessControl> controls = AccessControls(game.game());
  int on = 0;
  for (const AccessControl& control : controls) {
    // Coin buttons are recognised by the prefix of their names, such as De25, so the count does
    // not depend on which coin is selected.
    if (control.name.starts_with("De") && control.pressed == 1) ++on;
  }
  EXPECT_EQ(on, 1);
  // Values below a dollar read in cents and 100 reads as a dollar.
  EXPECT_EQ(Control(controls, "De25").label, "25¢");
  EXPECT_EQ(Control(controls, "De100").label, "$1");
}

TEST(AccessFields, GiveTheGameScreensValuesAsText) {
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  game.state().bet = 4;
  const std::vector<AccessField> fields = AccessFields(game.game());
  // Guards the indexing below, which fixes the position of the bet in the list as well as its
  // text.
  ASSERT_GE(fields.size(), 5u);
  EXPECT_EQ(fields[1].label, "BET");
  EXPECT_EQ(fields[1].value, "4");
}

// The commitment line reads as the screen shows it: "ROUND 12: 649bb054" in landscape, "#12"
// over "649bb054" in portrait, the field "12, commitment 649bb054" in both; after a round, the
// next round's.
class CommitmentField : public ::testing::TestWithParam<const Arrangement*> {};

TEST_P(CommitmentField, ReadsTheNumberAndDigitsTheScreenShows) {
  GameHarness game(7);
  game.EnterGame();
  // Switches the screen that is already open, so both arrangements start from the same seed and
  // the same round.
  Rearrange(game.game(), *GetParam());
  game.state().speedpick = 3;
  game.Frames(1);
  // Collects the texts of the last drawn frame, one to a line, and reads the commitment out of
  // them. This ties the field to what is on the screen and not to the state behind it.
  const auto shown = [&] {
    std::string texts;
    const rt::DrawList& list = game.runtime().draw_list();
    for (const rt::DrawCommand& command : list.Commands()) {
      if (command.kind == rt::DrawCommand::Kind::kText)
        texts += std::string(list.TextOf(command)) + '\n';
    }
    std::smatch line;
    // Group 1 is the round number and group 2 the eight hex digits. The separator is either ": "
    // within one text or the line break between two, so "ROUND 12: 649bb054" and "#12" above
    // "649bb054" give the same pair.
    static const std::regex kLine(R"re((?:ROUND |#)(\d+)(?:: |\n)([0-9a-f]{8})\n)re");
    EXPECT_TRUE(std::regex_search(texts, line, kLine)) << texts;
    // A match has three parts, the whole and two groups; a failed search leaves none and yields an
    // empty string. The groups point into `texts`, so they are copied out before it goes.
    return line.size() == 3 ? line[1].str() + ", commitment " + line[2].str() : std::string();
  };
  const auto field = [&] {
    const std::vector<AccessField> fields = AccessFields(game.game());
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [](const AccessField& f) { return f.label == "ROUND"; });
    return at != fields.end() ? at->value : std::string();
  };
  const std::string first = shown();
  EXPECT_EQ(field(), first);
  game.Tap("BetOne");
  game.Frames(1);
  for (const char* cell : {"Normal7", "Normal40"}) {
    game.Tap(cell);
    game.Frames(1);
  }
  game.Tap("StartRoll");
  // At speed 3 balls come 12 frames apart, so without refusals the draw ends 32 + 20 * 12 = 272
  // frames after the round starts. 600 leaves ample room for refusals and the settlement.
  game.Frames(600);
  EXPECT_EQ(field(), shown());
  EXPECT_NE(field(), first) << "the next round's";
}

INSTANTIATE_TEST_SUITE_P(Arrangements, CommitmentField,
                         ::testing::Values(&LandscapeArrangement(), &PortraitArrangement()),
                         [](const auto& param_info) {
                           return std::string(param_info.param->name);
                         });

// Plays a round of five spots, taking the narrator's lines after every frame.
std::vector<std::string> NarratedRound(GameHarness& game, Narrator& narrator) {
  std::vector<std::string> lines;
  // Taking the lines after each single frame keeps them in the order they arose, however many
  // frames are asked for.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      game.Frames(1);
      for (std::string& line : narrator.Take(game.game())) lines.push_back(std::move(line));
    }
  };
  game.EnterGame();
  game.state().speedpick = 3;
  // This frame yields the line that announces the screen, which the test expects to come first.
  frames(1);
  game.Tap("BetMax");
  frames(1);
  for (const char* cell : {"Normal4", "Normal18", "Normal33", "Normal61", "Normal79"}) {
    game.Tap(cell);
    frames(1);
  }
  game.Tap("StartRoll");
  frames(600);
  return lines;
}

TEST(Narrator, TellsARoundInOrderEachThingOnce) {
  GameHarness game(9);
  Narrator narrator;
  const std::vector<std::string> lines = NarratedRound(game, narrator);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.front().starts_with("Game screen.")) << lines.front();
  std::vector<std::string> balls;
  // Starts past the end, so std::min settles on the earliest ball line.
  size_t first_ball = lines.size();
  size_t eggs = 0;
  size_t last_egg = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("ball ")) {
      first_ball = std::min(first_ball, i);
      balls.push_back(lines[i]);
    }
    if (lines[i].starts_with("egg laid on ")) {
      ++eggs;
      last_egg = i;
    }
  }
  ASSERT_EQ(balls.size(), 20u);
  EXPECT_EQ(eggs, 3u);
  EXPECT_LT(last_egg, first_ball) << "the eggs are laid before the draw";
  // The draw list is emptied when the round ends; the board still shows what was drawn.
  const GameState& s = game.state();
  std::vector<int> told;
  for (int slot = 1; slot <= kDrawSlots; ++slot) {
    const std::string& line = balls[static_cast<size_t>(slot - 1)];
    const std::string head = "ball " + NumberText(slot) + ": ";
    ASSERT_TRUE(line.starts_with(head)) << line;
    // std::stoi stops at the first character that is not a digit, so "ball 3: 27, a hit" gives 27.
    const int number = std::stoi(line.substr(head.size()));
    const CellState state = s.n[static_cast<size_t>(number)];
    EXPECT_TRUE(state == cell::kHit || state == cell::kDrawn) << line;
    // Compares two truths, so it fails both for a hit that is not announced and for one that is
    // announced wrongly.
    EXPECT_EQ(line.ends_with(", a hit"), state == cell::kHit) << line;
    told.push_back(number);
  }
  // std::unique finds only neighbouring duplicates, so the numbers must be sorted first.
  std::sort(told.begin(), told.end());
  EXPECT_EQ(std::unique(told.begin(), told.end()), told.end()) << "a ball told twice";
  const std::string& result = lines.back();
  const std::string credit = "credit " + CreditField(s);
  EXPECT_TRUE(result == "won " + NumberText(static_cast<double>(s.paid)) + " credits, " + credit ||
              result.starts_with("no win, "))
      << result;
  EXPECT_TRUE(result.ends_with(credit)) << result;
  // The line for the finished bet and spots must be told once and not repeated as the round goes
  // on.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "5 spots marked, bet 10 credits"), 1);
}

TEST(Narrator, TellsTheSummaryOnceAndTheStatisticsNever) {
  GameHarness game;
  game.Launch();
  Narrator narrator;
  game.Frames(1);
  const std::vector<std::string> first = narrator.Take(game.game());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].starts_with("Start screen. CURRENT CREDIT $")) << first[0];
  // The statistics line turns every 3 seconds: it is read on request only.
  const std::string before = StatisticsOnRequest(game.game());
  // Long enough for the statistics to turn at least once, as the changed text below confirms; the
  // narrator must stay silent all the same.
  game.Frames(200);
  EXPECT_TRUE(narrator.Take(game.game()).empty());
  EXPECT_NE(StatisticsOnRequest(game.game()), before);

  game.EnterGame();
  game.Frames(1);
  // Drops the lines about entering the game screen, so the next Take holds the summary alone.
  narrator.Take(game.game());
  OfferSummary(game.screen(), game.state());
  game.Frames(1);
  const std::vector<std::string> summary = narrator.Take(game.game());
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_TRUE(summary[0].starts_with("CURRENT SESSION: ")) << summary[0];
  EXPECT_TRUE(summary[0].ends_with("Press CONTINUE.")) << summary[0];
  game.Frames(5);
  EXPECT_TRUE(narrator.Take(game.game()).empty());
}

// An overlay is read whole as it opens and at each turn to another view, not as its session
// time moves on; its buttons are named.
TEST(Narrator, ReadsAnOverlayAtEachViewAndSaysWhenItCloses) {
  GameHarness game;
  game.EnterGame();
  game.Frames(1);
  Narrator narrator;
  narrator.Take(game.game());
  ASSERT_TRUE(OpenOverlay(game.screen(), OverlayKind::kStats));
  game.Frames(1);
  const std::vector<std::string> figures = narrator.Take(game.game());
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_TRUE(figures[0].starts_with("YOUR FIGURES. ROUNDS. 0")) << figures[0];
  EXPECT_TRUE(figures[0].ends_with("Press CLOSE or back to close.")) << figures[0];
  // Lets the session time shown in the overlay change without any change of view.
  game.Frames(120);
  EXPECT_TRUE(narrator.Take(game.game()).empty()) << "the session's time moved on";
  EXPECT_EQ(Control(AccessControls(game.game()), "Close").label, "CLOSE");
  game.headless().PressBack();
  game.Frames(1);
  // Comparing the whole list also proves that the screen underneath is not read out again.
  EXPECT_EQ(narrator.Take(game.game()), std::vector<std::string>{"Closed."});

  ASSERT_TRUE(OpenOverlay(game.screen(), OverlayKind::kRecall));
  game.Frames(1);
  const std::vector<std::string> recall = narrator.Take(game.game());
  ASSERT_EQ(recall.size(), 1u);
  EXPECT_TRUE(recall[0].starts_with("RECALL. NO ROUNDS PLAYED YET")) << recall[0];
  EXPECT_EQ(Control(AccessControls(game.game()), "Heat").label, "HOT AND COLD NUMBERS");
  // With no rounds played there is nothing older to step back to.
  EXPECT_TRUE(Control(AccessControls(game.game()), "Older").disabled);
  // Changes the view inside the open overlay, which must be read like a fresh opening. The same
  // button then carries the label for the way back.
  game.Tap("Heat");
  game.Frames(1);
  const std::vector<std::string> heat = narrator.Take(game.game());
  ASSERT_EQ(heat.size(), 1u);
  EXPECT_NE(heat[0].find(kIndependentLine1), std::string::npos) << heat[0];
  EXPECT_EQ(Control(AccessControls(game.game()), "Heat").label, "BACK TO THE ROUNDS");
}

}  // namespace
}  // namespace keno
