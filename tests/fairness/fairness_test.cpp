// The draw of the real game, checked the way a testing laboratory checks a keno draw, and the
// same checks run on draws with planted faults to show that each of them can fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fairness/draw_source.h"
#include "fairness/fairness_checks.h"
#include "fairness/game_draw.h"

namespace keno::fairness {
namespace {

using Fault = FaultyDraw::Fault;

constexpr int kRounds = 4000;
constexpr int kRoundsPerSpotCount = 400;

// One check with its seed and its number of rounds, whatever draws the rounds.
struct Check {
  std::string name;
  std::function<Finding(const SourceFactory&)> run;
};

void PrintTo(const Check& c, std::ostream* os) {
  *os << c.name;
}

Finding OnOneSource(const SourceFactory& make, const Plan& plan,
                    const std::function<Finding(DrawSource&)>& check) {
  const auto source = make(plan);
  return check(*source);
}

const std::vector<Check>& Checks() {
  static const std::vector<Check> checks{
      {"EveryNumberEquallyOften",
       [](const SourceFactory& make) {
         return OnOneSource(make, {10, Pick::kQuick, 101},
                            [](DrawSource& s) { return EveryNumberEquallyOften(s, kRounds); });
       }},
      {"EveryBallPositionUniform",
       [](const SourceFactory& make) {
         return OnOneSource(make, {10, Pick::kQuick, 202},
                            [](DrawSource& s) { return EveryBallPositionUniform(s, kRounds); });
       }},
      {"HitsFollowTheOddsWithQuickPick",
       [](const SourceFactory& make) {
         return HitsFollowTheOdds(make, Pick::kQuick, kRoundsPerSpotCount, 300);
       }},
      {"HitsFollowTheOddsWithFixedMarks",
       [](const SourceFactory& make) {
         return HitsFollowTheOdds(make, Pick::kFixed, kRoundsPerSpotCount, 1400);
       }},
      {"CrackedEggsFollowTheOdds",
       [](const SourceFactory& make) {
         return OnOneSource(make, {10, Pick::kQuick, 505},
                            [](DrawSource& s) { return CrackedEggsFollowTheOdds(s, 10, kRounds); });
       }},
      {"ConsecutiveRoundsIndependent",
       [](const SourceFactory& make) {
         return OnOneSource(make, {10, Pick::kQuick, 606},
                            [](DrawSource& s) { return ConsecutiveRoundsIndependent(s, kRounds); });
       }},
  };
  return checks;
}

const Check& CheckNamed(const std::string& name) {
  for (const Check& check : Checks()) {
    if (check.name == name) return check;
  }
  throw std::invalid_argument("no check " + name);
}

SourceFactory TheGame() {
  return [](const Plan& plan) { return std::make_unique<GameDraw>(plan); };
}

SourceFactory Faulty(Fault fault) {
  return [fault](const Plan& plan) { return std::make_unique<FaultyDraw>(fault, plan); };
}

class GameDrawIsFair : public ::testing::TestWithParam<Check> {};

TEST_P(GameDrawIsFair, AtNinetyNinePercent) {
  const Finding finding = GetParam().run(TheGame());
  EXPECT_TRUE(finding.fair) << finding.detail;
}

INSTANTIATE_TEST_SUITE_P(Checks, GameDrawIsFair, ::testing::ValuesIn(Checks()),
                         [](const auto& test) { return test.param.name; });

// Each check, with the seed and the rounds it runs on the game, fails on a fault it guards against.
struct Planted {
  const char* check;
  Fault fault;
  const char* name;
};

void PrintTo(const Planted& p, std::ostream* os) {
  *os << p.name << " caught by " << p.check;
}

class PlantedFaultIsCaught : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedFaultIsCaught, ByTheCheck) {
  const Finding finding = CheckNamed(GetParam().check).run(Faulty(GetParam().fault));
  EXPECT_FALSE(finding.fair) << finding.detail;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlantedFaultIsCaught,
    ::testing::Values(
        Planted{"EveryNumberEquallyOften", Fault::kModuloBias, "NumbersModuloBias"},
        Planted{"EveryBallPositionUniform", Fault::kModuloBias, "PositionsModuloBias"},
        Planted{"HitsFollowTheOddsWithQuickPick", Fault::kQuickPickExcluded,
                "QuickPickHitsOldRule"},
        Planted{"HitsFollowTheOddsWithFixedMarks", Fault::kModuloBias, "FixedMarksModuloBias"},
        Planted{"CrackedEggsFollowTheOdds", Fault::kQuickPickExcluded, "EggsOldRule"},
        Planted{"CrackedEggsFollowTheOdds", Fault::kEggsOnMarkedNumbers, "EggsOnMarkedNumbers"},
        Planted{"ConsecutiveRoundsIndependent", Fault::kModuloBias, "ConsecutiveModuloBias"},
        Planted{"ConsecutiveRoundsIndependent", Fault::kReseededFromClock, "ConsecutiveReseeded"}),
    [](const auto& test) { return std::string(test.param.name); });

// Without a fault the stand-in follows the game's rules and passes every check, so what the
// checks catch above is the fault and nothing else.
class StandInWithoutFault : public ::testing::TestWithParam<Check> {};

TEST_P(StandInWithoutFault, IsFair) {
  const Finding finding = GetParam().run(Faulty(Fault::kNone));
  EXPECT_TRUE(finding.fair) << finding.detail;
}

INSTANTIATE_TEST_SUITE_P(Checks, StandInWithoutFault, ::testing::ValuesIn(Checks()),
                         [](const auto& test) { return test.param.name; });

// The fairness rounds skip drawing their frames; drawing never changes the game, so the rounds are
// the same ones a shown game plays.
TEST(GameDraw, SkippingTheDrawingChangesNoRound) {
  const auto rounds_of = [](bool drawing) {
    std::vector<RoundRecord> rounds;
    GameDraw({6, Pick::kQuick, 77}, drawing).Play(30, [&](const RoundRecord& round) {
      rounds.push_back(round);
    });
    return rounds;
  };
  const std::vector<RoundRecord> drawn = rounds_of(true);
  const std::vector<RoundRecord> undrawn = rounds_of(false);
  ASSERT_EQ(drawn.size(), undrawn.size());
  for (size_t r = 0; r < drawn.size(); ++r) {
    EXPECT_EQ(drawn[r].balls, undrawn[r].balls) << "round " << r;
    EXPECT_EQ(drawn[r].marks, undrawn[r].marks);
    EXPECT_EQ(drawn[r].hits, undrawn[r].hits);
    EXPECT_EQ(drawn[r].cracked, undrawn[r].cracked);
    EXPECT_EQ(drawn[r].paid, undrawn[r].paid);
  }
}

// What the checks read from the game is what the game did: hits are the marks among the balls.
TEST(GameDraw, RecordsTheRoundAsTheBoardShowsIt) {
  GameDraw({8, Pick::kFixed, 5}).Play(20, [](const RoundRecord& round) {
    EXPECT_EQ(round.marks, FixedMarks(8));
    std::vector<int> balls(round.balls.begin(), round.balls.end());
    std::sort(balls.begin(), balls.end());
    EXPECT_EQ(std::adjacent_find(balls.begin(), balls.end()), balls.end()) << "a ball came twice";
    int hits = 0;
    for (const int mark : round.marks) hits += std::binary_search(balls.begin(), balls.end(), mark);
    EXPECT_EQ(round.hits, hits);
    EXPECT_LE(round.cracked, 3);
  });
}

}  // namespace
}  // namespace keno::fairness
