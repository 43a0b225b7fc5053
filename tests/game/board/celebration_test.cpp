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
#include "game/board/marking.h"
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
  EXPECT_EQ(Count("WinBurst") > 0, fireworks);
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
  EXPECT_GE(frames_of.size(), 5u);
  EXPECT_LE(frames_run, FireworksFrames(270) + 1);
  EXPECT_GE(frames_run, kCountUpFrames);
  for (const auto& [where, shown] : frames_of) {
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 9);
  }
  EXPECT_EQ(Count("WinBurst") + Count("WinBanner"), 0);
}

struct Length {
  double times_bet;
  int frames;
};
void PrintTo(const Length& param, std::ostream* out) {
  *out << param.times_bet << " times the bet";
}

class FireworksLength : public ::testing::TestWithParam<Length> {};

// 1.5 s at 100 times the bet, 4 s from 1,000 times on, longer for every bigger win between.
TEST_P(FireworksLength, GrowsWithTheWin) {
  EXPECT_EQ(FireworksFrames(GetParam().times_bet), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Wins, FireworksLength,
                         ::testing::Values(Length{4, 90}, Length{100, 90}, Length{1000, 240},
                                           Length{1001, 240}, Length{50000, 240}),
                         [](const auto& test_info) {
                           return std::to_string(static_cast<int>(test_info.param.times_bet)) +
                                  "TimesTheBet";
                         });

TEST(FireworksLengthTest, NeverShorterForABiggerWin) {
  int before = FireworksFrames(100);
  for (double times = 101; times <= 1200; times += 1) {
    const int frames = FireworksFrames(times);
    EXPECT_GE(frames, before) << times;
    before = frames;
  }
  EXPECT_GT(FireworksFrames(300), FireworksFrames(100));
  EXPECT_LT(FireworksFrames(300), FireworksFrames(1000));
}

// The show of a 2700-credit win at 10 credits lasts as long as its size asks: the sign and the
// last firework are gone together when it ends.
TEST_F(CelebrationTest, TheSignStaysAsLongAsTheWinAsks) {
  for (const std::int64_t paid : {1000, 10000}) {
    SCOPED_TRACE(paid);
    Win(paid);
    int frames_run = 0;
    while (Count("WinBanner") > 0 && frames_run < 400) {
      h.Frames(1);
      ++frames_run;
    }
    EXPECT_EQ(frames_run, FireworksFrames(static_cast<double>(paid) / 10));
    EXPECT_EQ(Count("WinBurst"), 0);
    h.Frames(1);
  }
}

// Hit numbers anywhere on the board: the sign covers none of the cells, and no firework's first
// frames, its bright flash, come near a hit.
struct Hits {
  const char* name;
  std::vector<int> numbers;
};
void PrintTo(const Hits& param, std::ostream* out) {
  *out << param.name;
}

class ShowOverHits : public CelebrationTest, public ::testing::WithParamInterface<Hits> {};

TEST_P(ShowOverHits, CoversNoHitNumber) {
  for (const int k : GetParam().numbers) s.n[static_cast<size_t>(k)] = CellState::kHit;
  h.Frames(1);
  std::vector<rt::Rect> hits;
  h.screen().ForEach<Normal>([&](Normal& cell) {
    if (s.n[static_cast<size_t>(cell.number())] == CellState::kHit) hits.push_back(cell.Box());
  });
  ASSERT_EQ(hits.size(), GetParam().numbers.size());
  Win(2700);
  const rt::Object* sign = h.screen().FindByName("WinBanner");
  ASSERT_NE(sign, nullptr);
  h.screen().ForEach<Normal>([&](Normal& cell) {
    EXPECT_FALSE(sign->Box().Overlaps(cell.Box())) << "the sign over " << cell.number();
  });
  int flashes = 0;
  for (int frame = 0; frame < FireworksFrames(270); ++frame) {
    h.Frames(1);
    h.screen().ForEach<WinBurst>([&](WinBurst& burst) {
      if (!burst.visible || burst.Frame() >= WinBurst::kFlashPictureFrames) return;
      ++flashes;
      for (const rt::Rect& hit : hits) {
        const double dx = std::max({hit.x - burst.x(), 0.0, burst.x() - (hit.x + hit.w)});
        const double dy = std::max({hit.y - burst.y(), 0.0, burst.y() - (hit.y + hit.h)});
        EXPECT_GE(std::hypot(dx, dy), WinBurst::kFlashRadius)
            << "a flash at " << burst.x() << "," << burst.y();
      }
    });
  }
  EXPECT_GT(flashes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ShowOverHits,
    ::testing::Values(Hits{"TheOldSignsCells", {33, 34, 35, 36, 37, 38, 43, 44, 45, 46, 47, 48}},
                      Hits{"AroundTheStrip", {31, 35, 40, 41, 45, 50, 21, 55, 28, 58}},
                      Hits{"Corners", {1, 10, 71, 80, 5, 76}},
                      Hits{"TenSpread", {3, 14, 25, 36, 47, 58, 69, 70, 12, 79}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// Each win's fireworks go off in places of their own, drawn from the show's generator: the
// game's generator gives the same numbers after the show as without it.
TEST_F(CelebrationTest, EachWinsFireworksGoOffInPlacesOfTheirOwn) {
  const auto places = [&] {
    std::vector<std::pair<double, double>> at;
    h.screen().ForEach<WinBurst>([&](WinBurst& burst) { at.emplace_back(burst.x(), burst.y()); });
    return at;
  };
  rt::Random untouched = h.runtime().random();
  Win(2700);
  const auto first = places();
  EXPECT_EQ(h.runtime().random().Next(), untouched.Next());
  h.Frames(300);
  Win(2700);
  const auto second = places();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(h.runtime().random().Next(), untouched.Next());
}

}  // namespace
}  // namespace keno
