/*
 * Checks what the game screen shows and how its buttons answer, at two levels. The display tests
 * fill in a GameState by hand, then call the text functions directly or draw into a DrawList and
 * read the texts back with their place and colour; no game runs there. The fixture tests run a
 * whole game in a harness, step it frame by frame, and look at its state, sounds, save text and
 * current screen. Since input and drawing take effect in a frame, a tap or key press there is
 * followed by a frame before the result is read.
 */
#include "game/screens/game_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ads/session_summary.h"
#include "game/catalog.h"
#include "rules/game_rules.h"
#include "support/game_harness.h"

namespace keno {
namespace {

using testing::GameHarness;

// Compared for exact equality with the drawn colours, so a new shade on the screen must be matched
// here.
constexpr rt::Color kBlue = rt::Color::Hex(0x2040C0);
constexpr rt::Color kRed = rt::Color::Hex(0xD01818);

// Holds its own copy of the text, because the draw list it comes from ends with TextsOf.
struct DrawnText {
  std::string text;
  double x;
  double y;
  rt::Color color;
};

// Keeps the texts in drawing order, which RowColor relies on to find the win value right after its
// hit count.
std::vector<DrawnText> TextsOf(const GameState& state) {
  rt::DrawList draw;
  DrawGameScreen(LandscapeArrangement(), state, draw);
  std::vector<DrawnText> texts;
  for (const rt::DrawCommand& command : draw.Commands()) {
    if (command.kind != rt::DrawCommand::Kind::kText) continue;
    texts.push_back({std::string(draw.TextOf(command)), command.x, command.y, command.color});
  }
  return texts;
}

// Matches a whole drawn text, not a part of one: a drawn "10000" does not count as showing "1000".
bool Shows(const GameState& state, const std::string& text) {
  for (const DrawnText& drawn : TextsOf(state)) {
    if (drawn.text == text) return true;
  }
  return false;
}

// A state before a round at 1 cent a credit, with the credit field in credits. Just the number of
// spots is set; no cell of the board is marked.
GameState Preparing(int spots, int bet) {
  GameState state;
  state.numberspicked = spots;
  state.bet = bet;
  state.denom = 1;
  state.showcredits = 1;
  return state;
}

// ---- Prompts ----

TEST(GameScreenDisplay, Prompts) {
  GameState state = Preparing(0, 0);
  EXPECT_EQ(Prompt(state), "MAKE BET - MARK SPOTS AND TOUCH START");
  EXPECT_TRUE(Shows(state, "MAKE BET - MARK SPOTS AND TOUCH START"));
  // A session amount other than zero is what moves the prompt on from the first one; five cents is
  // enough.
  state.session = Cents::Count(5);
  EXPECT_EQ(Prompt(state), "CHANGE BET OR TOUCH START");
  state.ispicking = 1;
  EXPECT_EQ(Prompt(state), "");
  EXPECT_FALSE(Shows(state, "CHANGE BET OR TOUCH START"));
  EXPECT_FALSE(Shows(state, "MAKE BET - MARK SPOTS AND TOUCH START"));
}

// ---- The pay-table column ----

struct RowsCase {
  int spots;
  std::vector<int> hits;
};

// Found by GoogleTest through the argument's namespace, so that a failure names the case in words.
void PrintTo(const RowsCase& c, std::ostream* os) {
  *os << c.spots << " spots: rows " << ::testing::PrintToString(c.hits);
}

class PayColumn : public ::testing::TestWithParam<RowsCase> {};

TEST_P(PayColumn, RowsBySpotCount) {
  std::vector<int> hits;
  for (const PayColumnRow& row : PayColumnRows(Preparing(GetParam().spots, 1))) {
    hits.push_back(row.hits);
  }
  EXPECT_EQ(hits, GetParam().hits);
}

// Rows start at 2 hits for 2 to 5 spots, at 3 for 6 to 8 and at 4 for 9 and 10, and run up to the
// spot count. The order counts too, as whole vectors are compared. The spot count is also the
// test's name, so each may appear once.
INSTANTIATE_TEST_SUITE_P(
    Spots, PayColumn,
    ::testing::Values(RowsCase{0, {}}, RowsCase{1, {}}, RowsCase{2, {2}}, RowsCase{3, {2, 3}},
                      RowsCase{4, {2, 3, 4}}, RowsCase{5, {2, 3, 4, 5}}, RowsCase{6, {3, 4, 5, 6}},
                      RowsCase{7, {3, 4, 5, 6, 7}}, RowsCase{8, {3, 4, 5, 6, 7, 8}},
                      RowsCase{9, {4, 5, 6, 7, 8, 9}}, RowsCase{10, {4, 5, 6, 7, 8, 9, 10}}),
    [](const auto& test_case) { return std::to_string(test_case.param.spots); });

TEST(GameScreenDisplay, OnlyTheHeadersBelowTwoSpots) {
  const auto texts = TextsOf(Preparing(1, 1));
  EXPECT_TRUE(Shows(Preparing(1, 1), "HITS"));
  EXPECT_TRUE(Shows(Preparing(1, 1), "WIN"));
  for (const DrawnText& drawn : texts) EXPECT_NE(drawn.color, kRed) << drawn.text;
}

TEST(GameScreenDisplay, WinValuesFollowTheBet) {
  const auto rows = PayColumnRows(Preparing(10, 10));
  // An assertion that stops the test, since front() and back() need rows to exist. Ten spots give
  // the rows 4 to 10, which is seven.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows.front().win, 10);    // 4 hits pay 1
  EXPECT_EQ(rows.back().win, 10000);  // 10 hits pay 1000
  EXPECT_TRUE(Shows(Preparing(10, 10), "10000"));
  EXPECT_TRUE(Shows(Preparing(10, 1), "1000"));
}

// The colour of the row of `hits` in the column, or none when the column has no such row.
std::optional<rt::Color> RowColor(const GameState& state, int hits) {
  const auto texts = TextsOf(state);
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // list.
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    // The same digits may stand elsewhere on the screen, so the hit count must also be at the
    // column's x of 20 and be followed by a text at the same height, its win value.
    if (texts[i].text == std::to_string(hits) && texts[i].x == 20 && texts[i + 1].y == texts[i].y) {
      EXPECT_EQ(texts[i + 1].color, texts[i].color) << "both numbers of a row flash";
      return texts[i].color;
    }
  }
  // An empty optional equals no colour, so a missing row fails the caller's comparison with either
  // one.
  return std::nullopt;
}

TEST(GameScreenDisplay, TheRowOfTheHitCountFlashesRed) {
  // Eight spots have the rows 3 to 8, so the row of 5 hits has a neighbour on both sides that must
  // stay blue.
  GameState state = Preparing(8, 2);
  state.hit = 5;
  state.colorchange = 1;
  EXPECT_EQ(RowColor(state, 5), kRed);
  EXPECT_EQ(RowColor(state, 4), kBlue);
  EXPECT_EQ(RowColor(state, 6), kBlue);
  state.colorchange = 0;
  EXPECT_EQ(RowColor(state, 5), kBlue);
}

TEST(GameScreenDisplay, NoRowFlashesBelowTheLowestPayingCount) {
  // With ten spots the column starts at 4, so 3 hits have no row to flash.
  GameState state = Preparing(10, 1);
  state.hit = 3;
  state.colorchange = 1;
  for (const DrawnText& drawn : TextsOf(state)) EXPECT_NE(drawn.color, kRed) << drawn.text;
}

// ---- Fields ----

TEST(GameScreenDisplay, DenominationLabel) {
  EXPECT_EQ(DenominationLabel(25), "25¢");
  EXPECT_EQ(DenominationLabel(1), "1¢");
  EXPECT_EQ(DenominationLabel(50), "50¢");
  EXPECT_EQ(DenominationLabel(100), "$1");
}

TEST(GameScreenDisplay, CreditFieldInCreditsOrDollars) {
  GameState state = Preparing(0, 0);
  state.credit = Cents::Count(53950);
  // Set apart from the credit on purpose: at denom 1, 53950 cents would be 53950 credits, so
  // "2158" shows that the field prints the stored count and does not work it out.
  state.credits = 2158;
  state.showcredits = 1;
  EXPECT_EQ(CreditField(state), "2158");
  state.showcredits = 2;
  EXPECT_EQ(CreditField(state), "$539.50");
  state.credit = Cents::Count(-250);
  EXPECT_EQ(CreditField(state), "-$2.50") << "the sign before the dollar sign";
}

// The widest amounts any value may hold still end inside the credit field: the value is drawn
// smaller the longer it is, its left end never past the CREDIT label's (x 432).
TEST(GameScreenDisplay, CreditFieldNeverRunsOverItsField) {
  struct Case {
    Cents credit;
    int denom, showcredits;
    double size;  // the font size the field is drawn in
  };
  for (const Case& c : {Case{Dollars(500), 1, 1, 18}, Case{Cents::Count(53950), 1, 2, 18},
                        Case{kMostMoney - Cents::Count(1), 1, 1, 10}, Case{-kMostMoney, 1, 2, 10},
                        Case{Dollars(123456789), 1, 2, 14}}) {
    GameState state = Preparing(0, 0);
    state.credit = c.credit;
    state.denom = c.denom;
    state.showcredits = c.showcredits;
    // The cases set credit and denom but not credits, which the field prints in mode 1. This
    // brings it up to date before the drawing and before CreditField is read.
    ResetOnGameScreenEntry(state);
    rt::DrawList draw;
    DrawGameScreen(LandscapeArrangement(), state, draw);
    const std::string shown = CreditField(state);
    // Without this flag the test would pass when the value is not drawn at all, as the checks in
    // the loop would not run.
    bool drawn = false;
    for (const rt::DrawCommand& command : draw.Commands()) {
      if (command.kind != rt::DrawCommand::Kind::kText || draw.TextOf(command) != shown) continue;
      drawn = true;
      // Stays 0 when the command's font is not among kValueFonts, which then fails the size check.
      double size = 0;
      for (const SizedFont& font : kValueFonts) size = font.font == command.font ? font.size : size;
      EXPECT_EQ(size, c.size) << shown;
      // Digits and "$" are 0.696 of the size wide in the bold face, "-" and "." narrower.
      EXPECT_GE(command.x - static_cast<double>(shown.size()) * 0.696 * size, 432) << shown;
    }
    EXPECT_TRUE(drawn) << shown;
  }
}

TEST(GameScreenDisplay, BonusLineOnlyAboveOne) {
  GameState state = Preparing(5, 1);
  state.egg_multiplier = 1;
  EXPECT_FALSE(Shows(state, "BONUS X1"));
  state.egg_multiplier = 4;
  EXPECT_TRUE(Shows(state, "BONUS X4"));
}

// ---- The screen and its buttons ----

class GameScreenTest : public ::testing::Test {
 protected:
  GameScreenTest() {
    game.EnterGame();
    game.Frames(1);
  }

  std::vector<std::string> TakeSounds() { return game.headless().audio().Take(); }
  // True when the tap plays exactly one MenuSelect and nothing else. Earlier sounds are dropped
  // first, so a refused tap, which is silent, gives false.
  bool Heard(std::string_view name) {
    TakeSounds();
    game.Tap(name);
    game.Frames(1);
    return TakeSounds() == std::vector<std::string>{"MenuSelect"};
  }

  GameHarness game;
};

TEST_F(GameScreenTest, EntryShowsNoBetAndTheFirstPrompt) {
  const auto texts = game.headless().Texts();
  auto shows = [&](const std::string& text) {
    for (const std::string& line : texts) {
      // The space in front keeps a longer number from matching: a line ending in "150000" does not
      // show "50000".
      if (line.ends_with(" " + text)) return true;
    }
    return false;
  };
  EXPECT_TRUE(shows("MAKE BET - MARK SPOTS AND TOUCH START"));
  EXPECT_TRUE(shows("BET"));
  EXPECT_TRUE(shows("PAID"));
  EXPECT_TRUE(shows("CREDIT"));
  EXPECT_TRUE(shows("50000")) << "$500 at 1 cent a credit";
  EXPECT_TRUE(shows("1¢"));
  EXPECT_TRUE(shows("MARKED"));
  EXPECT_TRUE(shows("HIT"));
}

TEST_F(GameScreenTest, FlashTogglesEverySecond) {
  const double start = game.state().colorchange;
  // The constructor's frame counts towards the period: with it these make kFlashFrames - 1, and
  // the single frame below completes it.
  game.Frames(kFlashFrames - 2);
  EXPECT_EQ(game.state().colorchange, start);
  game.Frames(1);
  EXPECT_NE(game.state().colorchange, start);
  game.Frames(kFlashFrames);
  EXPECT_EQ(game.state().colorchange, start);
}

TEST_F(GameScreenTest, OpenButtonLongSwitchesTheCreditField) {
  ASSERT_TRUE(Heard("OpenButtonLong"));
  EXPECT_EQ(game.state().showcredits, 2);
  EXPECT_NE(game.SaveText().find("showcredits = 2"), std::string::npos);
  EXPECT_EQ(CreditField(game.state()), "$500");
  ASSERT_TRUE(Heard("OpenButtonLong"));
  EXPECT_EQ(game.state().showcredits, 1);
  game.state().ispicking = 1;
  EXPECT_FALSE(Heard("OpenButtonLong"));
  EXPECT_EQ(game.state().showcredits, 1);
}

TEST_F(GameScreenTest, SpeedPickCyclesAndIsSaved) {
  // Starts from speed 1 and wraps after 3. The fourth tap leaves 2, the value then looked for in
  // the save text.
  for (double expected : {2, 3, 1, 2}) {
    ASSERT_TRUE(Heard("SpeedPick"));
    EXPECT_EQ(game.state().speedpick, expected);
    // Frames count from 0 and speeds from 1, so speed 3 shows frame 2.
    EXPECT_EQ(game.screen().FindByName("SpeedPick")->Frame(), expected - 1);
  }
  EXPECT_NE(game.SaveText().find("speedpick = 2"), std::string::npos);
}

TEST_F(GameScreenTest, SpeedPickRefusedDuringARoundAndUnderTheSummary) {
  // Refused in turn by the round alone, by round and overlay together, and by the overlay alone,
  // so that neither condition hides behind the other.
  game.state().ispicking = 1;
  EXPECT_FALSE(Heard("SpeedPick"));
  game.screen().Create<AdTransparent>(0, 0);
  EXPECT_FALSE(Heard("SpeedPick"));
  game.state().ispicking = 0;
  EXPECT_FALSE(Heard("SpeedPick")) << "the overlay alone refuses it";
  EXPECT_EQ(game.state().speedpick, 1);
}

TEST_F(GameScreenTest, UnderTheSummaryOnlyTheBackKeyLeaves) {
  game.state().ispicking = 1;
  game.screen().Create<AdTransparent>(0, 0);
  EXPECT_FALSE(Heard("HomeButton"));
  EXPECT_EQ(game.screen().name(), kClassicRoom);
  // The round is still marked as running here, so the back key leaves even then.
  game.headless().PressBack();
  game.Frames(1);
  EXPECT_EQ(game.screen().name(), kGameStart);
  // Heard has already emptied the list, so just the sounds since the refused tap are looked at.
  EXPECT_TRUE(TakeSounds().empty()) << "the back key plays nothing";
}

TEST_F(GameScreenTest, HomeButtonLeavesAndDropsTheBet) {
  // Set to values other than zero so that the zeros below prove a reset.
  game.state().bet = 4;
  game.state().paid = 12;
  game.state().hit = 3;
  ASSERT_TRUE(Heard("HomeButton"));
  EXPECT_EQ(game.screen().name(), kGameStart);
  EXPECT_EQ(game.state().bet, 0);
  EXPECT_EQ(game.state().paid, 0);
  EXPECT_EQ(game.state().hit, 0);
}

}  // namespace
}  // namespace keno
