#include "game/board/celebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/decorations.h"
#include "game/screens/game_screen.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"
#include "support/game_harness.h"

namespace keno {
namespace {

using testing::GameHarness;

// The game screen just after a win has been settled: 2700 credits won at 10 credits a round and
// 25 cents a credit, the result on show.
class CelebrationTest : public ::testing::Test {
 protected:
  CelebrationTest() {
    h.EnterGame();
    h.Frames(1);
    s.denom = 25;
    s.denom2 = Cents::Count(25);
    s.bet = 10;
    s.numberspicked = 7;
    s.session = Cents::Count(250);
    s.credit = Cents::Count(49750);
    RecountCredits(s);
  }

  // What a settlement of `paid` credits does to the fields, then the show it starts.
  void Win(std::int64_t paid, int egg_multiplier = 1) {
    const BarMoney before = BarMoneyOf(s);
    h.screen().Create<Crown>(0, 0);
    s.paid = paid;
    s.egg_multiplier = egg_multiplier;
    s.credit += PaidMoney(s);
    RecountCredits(s);
    h.headless().audio().Take();
    CelebrateSettlement(h.screen(), h.game(), before);
  }

  // The value drawn after a field's label in the last frame.
  std::string Field(std::string_view label) const {
    const rt::DrawList& draw = h.runtime().draw_list();
    bool next = false;
    for (const rt::DrawCommand& command : draw.Commands()) {
      if (command.kind != rt::DrawCommand::Kind::kText) continue;
      if (next) return std::string(draw.TextOf(command));
      next = draw.TextOf(command) == label;
    }
    return {};
  }
  static double Amount(const std::string& text) {
    return std::strtod(text.c_str() + (text.starts_with("$") ? 1 : 0), nullptr);
  }
  int Count(std::string_view kind) const { return h.screen().CountByKindName(kind); }

  mutable GameHarness h{3};
  GameState& s = h.state();
};

struct CreditView {
  const char* name;
  int showcredits;
  const char* before;
  const char* after;
};
void PrintTo(const CreditView& param, std::ostream* out) {
  *out << param.name;
}

class CountUp : public CelebrationTest, public ::testing::WithParamInterface<CreditView> {};

// PAID goes from 0 to the win and CREDIT from its value before the settlement to the new one,
// rising every frame or holding, and both end exactly on the game's values after a second.
TEST_P(CountUp, RisesOverASecondAndEndsOnTheExactValues) {
  s.showcredits = GetParam().showcredits;
  h.Frames(1);
  EXPECT_EQ(Field("CREDIT"), GetParam().before);
  Win(2700);
  std::vector<std::string> paid;
  std::vector<std::string> credit;
  for (int frame = 0; frame < kCountUpFrames + 5; ++frame) {
    h.Frames(1);
    paid.push_back(Field("PAID"));
    credit.push_back(Field("CREDIT"));
  }
  EXPECT_LT(Amount(paid.front()), 2700 * 0.1) << paid.front();
  EXPECT_LT(Amount(credit.front()), Amount(GetParam().before) * 1.2) << credit.front();
  for (size_t i = 1; i < paid.size(); ++i) {
    EXPECT_GE(Amount(paid[i]), Amount(paid[i - 1])) << "frame " << i;
    EXPECT_GE(Amount(credit[i]), Amount(credit[i - 1])) << "frame " << i;
  }
  // Still counting in the second's last frame but one; exact from the last on.
  const auto last = static_cast<size_t>(kCountUpFrames - 1);
  EXPECT_NE(paid[last - 1], "2700");
  for (size_t i = last; i < paid.size(); ++i) {
    EXPECT_EQ(paid[i], "2700") << "frame " << i;
    EXPECT_EQ(credit[i], GetParam().after) << "frame " << i;
  }
  EXPECT_EQ(credit.back(), CreditField(s));
}

INSTANTIATE_TEST_SUITE_P(BothCreditViews, CountUp,
                         ::testing::Values(CreditView{"Credits", 1, "1990", "4690"},
                                           CreditView{"Dollars", 2, "$497.50", "$1172.50"}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(CelebrationTest, DollarsCountByTheCent) {
  s.showcredits = 2;
  Win(2700);
  for (int frame = 0; frame < kCountUpFrames; ++frame) {
    h.Frames(1);
    const std::string text = Field("CREDIT");
    EXPECT_EQ(text, DollarText(CentsFromDollars(Amount(text)))) << "frame " << frame;
  }
}

struct EndingTap {
  const char* control;
  bool leaves_the_screen;
};
void PrintTo(const EndingTap& param, std::ostream* out) {
  *out << param.control;
}

class TapEndsTheShow : public CelebrationTest, public ::testing::WithParamInterface<EndingTap> {};

// A tap that changes what the fields show, or the bet, puts the game's values up in the frame of
// the tap, and the fireworks go with it.
TEST_P(TapEndsTheShow, TheFieldsShowTheGamesValuesAtOnce) {
  Win(2700);
  h.Frames(20);
  ASSERT_EQ(Count("Celebration"), 1);
  ASSERT_GT(Count("WinBurst"), 0);
  ASSERT_NE(Field("PAID"), NumberText(static_cast<double>(s.paid))) << "still counting";
  h.Tap(GetParam().control);
  h.Frames(1);
  if (GetParam().leaves_the_screen) {
    EXPECT_EQ(h.screen().name(), kGameStart);
    return;
  }
  EXPECT_EQ(Count("Celebration"), 0);
  EXPECT_EQ(Count("WinBurst"), 0);
  EXPECT_EQ(Count("WinBanner"), 0);
  EXPECT_EQ(Field("PAID"), NumberText(static_cast<double>(s.paid)));
  EXPECT_EQ(Field("CREDIT"), CreditField(s));
}

INSTANTIATE_TEST_SUITE_P(Controls, TapEndsTheShow,
                         ::testing::Values(EndingTap{"StartRoll", false},
                                           EndingTap{"BetOne", false}, EndingTap{"BetMax", false},
                                           EndingTap{"OpenButtonLong", false},
                                           EndingTap{"HomeButton", true}),
                         [](const auto& test_info) {
                           return std::string(test_info.param.control);
                         });

TEST_F(CelebrationTest, ATapThatChangesNothingShownLetsTheCountRun) {
  Win(2700);
  h.Frames(10);
  h.Tap("Normal40");  // refused: the board is locked after a round
  h.Frames(1);
  EXPECT_EQ(Count("Celebration"), 1);
  EXPECT_NE(Field("PAID"), "2700");
}

struct Prize {
  const char* name;
  std::int64_t paid;
  int egg1;
  bool fireworks;
  int banner_frame;  // 0 BIG WIN!, 2 EGG BONUS!
};
void PrintTo(const Prize& param, std::ostream* out) {
  *out << param.name;
}

class Fireworks : public CelebrationTest, public ::testing::WithParamInterface<Prize> {};

// Fireworks, their sound and the sign for a win of 100 times the bet or more and for the egg
// bonus; a smaller win only counts up.
TEST_P(Fireworks, ForTheBiggestWinsAndTheEggBonus) {
  Win(GetParam().paid, GetParam().egg1);
  h.Frames(1);
  EXPECT_EQ(Count("Celebration"), 1);
  const bool fireworks = GetParam().fireworks;
  EXPECT_EQ(Count("WinBurst"), fireworks ? 5 : 0);
  EXPECT_EQ(Count("WinBanner"), fireworks ? 1 : 0);
  const auto sounds = h.headless().audio().Take();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Fireworks"), fireworks ? 1 : 0);
  if (const rt::Object* banner = h.screen().FindByName("WinBanner")) {
    EXPECT_EQ(banner->Frame() / 2 * 2, GetParam().banner_frame);
  }
}

INSTANTIATE_TEST_SUITE_P(Wins, Fireworks,
                         ::testing::Values(Prize{"NinetyNineTimesTheBet", 990, 1, false, 0},
                                           Prize{"HundredTimesTheBet", 1000, 1, true, 0},
                                           Prize{"TwoEggsOnASmallWin", 40, 4, true, 2},
                                           Prize{"ThreeEggsOnASmallWin", 80, 8, true, 2},
                                           Prize{"TwoEggsOnABigWin", 4000, 4, true, 0},
                                           Prize{"OneCrackedEgg", 10, 1, false, 0}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(CelebrationTest, NothingAfterALossOrWithCelebrationsOff) {
  Win(0, 8);
  h.Frames(1);
  EXPECT_EQ(Count("Celebration"), 0);
  EXPECT_EQ(Field("PAID"), "0");
  h.game().set_celebrations(false);
  Win(2700, 8);
  h.Frames(1);
  EXPECT_EQ(Count("Celebration") + Count("WinBurst") + Count("WinBanner"), 0);
  EXPECT_EQ(Field("PAID"), "2700");
  EXPECT_TRUE(h.headless().audio().Take().empty());
}

// Each firework waits its turn hidden, plays its frames once in order (never back to its first
// frame) and goes; the sign goes with the last, and the show ends then.
TEST_F(CelebrationTest, FireworksPlayOnceAndTheShowEnds) {
  Win(2700);
  std::map<double, std::vector<int>> frames_of;  // by where each goes off
  int frames_run = 0;
  while (Count("Celebration") > 0 && frames_run < 300) {
    h.Frames(1);
    ++frames_run;
    h.screen().ForEach<WinBurst>([&](WinBurst& shown) {
      if (shown.visible) frames_of[shown.x() * 1000 + shown.y()].push_back(shown.Frame());
    });
  }
  EXPECT_EQ(frames_of.size(), 5u);
  EXPECT_LE(frames_run, WinBanner::kShowFrames + 1);
  EXPECT_GE(frames_run, kCountUpFrames);
  for (const auto& [where, shown] : frames_of) {
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 9);
  }
  EXPECT_EQ(Count("WinBurst") + Count("WinBanner"), 0);
}

}  // namespace
}  // namespace keno
