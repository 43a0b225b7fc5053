// A round cut short is finished at the next start: a kill at any stage of a round leaves a file
// from which the next run pays and counts the round exactly as the uninterrupted round did. A
// journal the game could not have written is refunded once, capped, and never paid twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/fair_draw.h"
#include "rules/game_rules.h"
#include "rules/state_names.h"
#include "runtime/file_writer.h"
#include "save/journal_section.h"
#include "support/game_harness.h"

namespace keno {
namespace {

constexpr std::uint64_t kWinningSeed = 143;  // three of the five marks and two cracked eggs
constexpr std::uint64_t kLosingSeed = 6;     // one mark drawn, all three eggs cracked
const std::vector<int> kMarks{3, 17, 42, 58, 80};
// The wall clock at the round's Start touch, and at the next start an hour later.
constexpr std::int64_t kStartedAt = 1798761600;
constexpr std::int64_t kNextStartAt = kStartedAt + 3600;
constexpr const char* kStartText =
    "[prefs]\ndenom = 25\nmusic = 1\ntheme = 1\nspeedpick = 2\nshowcredits = 1\n"
    "firstlaunch = 1\n[fakemoney]\ncredit = 120\n";

// Puts the round's marks and bet on the board and touches Start.
void StartTheRound(testing::GameHarness& h) {
  h.EnterGame();
  GameState& s = h.state();
  s.speedpick = 2;
  s.bet = 2;
  for (const int mark : kMarks) s.n[static_cast<size_t>(mark)] = cell::kMarked;
  s.numberspicked = static_cast<int>(kMarks.size());
  h.Tap("StartRoll");
  h.Frames(1);
  ASSERT_EQ(s.ispicking, 1);
}

// The value of every key the save file holds for the state, by name.
std::vector<std::pair<std::string, double>> PersistedOf(const GameState& state) {
  std::vector<std::pair<std::string, double>> values;
  for (const StateValue& value : PersistedValues()) {
    values.emplace_back(std::string(value.name), value.read(state));
  }
  return values;
}

struct Uninterrupted {
  GameState state;  // after the settlement
  Cents credit_before;
  std::int64_t paid = 0;
};

Uninterrupted PlayThrough(std::uint64_t seed) {
  testing::GameHarness h(seed, kStartText);
  h.runtime().set_wall_clock([] { return kStartedAt; });
  Uninterrupted played;
  h.Launch();
  played.credit_before = h.state().credit;
  StartTheRound(h);
  while (h.state().ispicking == 1) h.Frames(1);
  played.paid = h.state().paid;
  played.state = h.state();
  return played;
}

struct Kill {
  const char* name;
  // Frames after the Start touch's frame before the kill; -1: at the settlement, its write
  // failing on the way as a kill in the middle of it leaves the file.
  int frames;
};
void PrintTo(const Kill& kill, std::ostream* os) {
  *os << kill.name;
}

// The frames of a round at speed 2 (24 frames a ball) with no refusal; a refusal moves the
// later stages on by a frame or ten, which keeps each kill inside its stage.
const Kill kKills[] = {
    {"AfterTheStartWrite", 0}, {"DuringTheEggs", 12},      {"AtBall1", 32},
    {"AtBall10", 32 + 9 * 24}, {"AtBall20", 32 + 19 * 24}, {"DuringTheSettlementWrite", -1},
};

class KillDuringARound : public ::testing::TestWithParam<Kill> {};

TEST_P(KillDuringARound, TheNextStartFinishesTheRoundAsItWouldHaveEnded) {
  for (const std::uint64_t seed : {kWinningSeed, kLosingSeed}) {
    const Uninterrupted whole = PlayThrough(seed);
    ASSERT_EQ(whole.paid > 0, seed == kWinningSeed);
    std::string left;
    {
      testing::GameHarness h(seed, kStartText);
      h.runtime().set_wall_clock([] { return kStartedAt; });
      h.Launch();
      StartTheRound(h);
      const Kill& kill = GetParam();
      if (kill.frames >= 0) {
        h.Frames(kill.frames);
        ASSERT_EQ(h.state().ispicking, 1) << "the kill comes before the settlement";
      } else {
        // The Start touch's write has landed; the settlement's fails on the way.
        h.runtime().storage().Flush();
        h.runtime().storage().set_fault(
            [](rt::WriteStep step) { return step != rt::WriteStep::kWrite; });
        while (h.state().ispicking == 1) h.Frames(1);
      }
      left = h.SaveText();
    }
    testing::GameHarness next(seed + 1000, left);
    next.runtime().set_wall_clock([] { return kNextStartAt; });
    next.Launch();
    const GameState& s = next.state();
    const Cents cost = CentsPerCredit(25) * 2;
    EXPECT_EQ(s.credit, whole.credit_before - cost + CentsPerCredit(25) * whole.paid)
        << "seed " << seed;
    EXPECT_EQ(PersistedOf(s), PersistedOf(whole.state)) << "every statistic counted once";
    EXPECT_EQ(s.finished_round, 1);
    EXPECT_EQ(s.finished_paid, whole.paid);
    EXPECT_EQ(s.round, 1);
    EXPECT_EQ(next.SaveText().find("[journal]"), std::string::npos) << "the journal is gone";
    ASSERT_FALSE(s.history.empty());
    ASSERT_FALSE(whole.state.history.empty());
    EXPECT_EQ(s.history.front(), whole.state.history.front())
        << "the recall holds the round as played, at the time of its Start touch";
    // And once only: a third start finds nothing left to finish.
    testing::GameHarness third(seed + 2000, next.SaveText());
    third.Launch();
    EXPECT_EQ(third.state().credit, s.credit);
    EXPECT_EQ(third.state().finished_round, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, KillDuringARound, ::testing::ValuesIn(kKills),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// The player's own leaving drops the round: the bet stays taken and nothing is finished later.
TEST(JournalTest, LeavingARoundByHomeDropsIt) {
  testing::GameHarness h(kWinningSeed, kStartText);
  h.Launch();
  StartTheRound(h);
  h.Frames(100);
  const Cents credit = h.state().credit;
  h.Tap("HomeButton");
  h.Frames(1);
  testing::GameHarness next(9, h.SaveText());
  next.Launch();
  EXPECT_EQ(next.state().credit, credit);
  EXPECT_EQ(next.state().finished_round, 0);
  EXPECT_EQ(next.state().wins + next.state().losses, 0);
}

// The start screen says once what became of the round.
TEST(JournalTest, TheStartScreenSaysOnceThatTheRoundWasFinished) {
  std::string left;
  {
    testing::GameHarness h(kWinningSeed, kStartText);
    h.Launch();
    StartTheRound(h);
    h.Frames(40);
    left = h.SaveText();
  }
  testing::GameHarness next(5, left);
  next.Launch();
  next.Frames(1);
  const auto shows = [&next](const std::string& text) {
    const rt::DrawList& list = next.runtime().draw_list();
    for (const rt::DrawCommand& command : list.Commands()) {
      if (list.TextOf(command) == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(shows("YOUR LAST ROUND WAS FINISHED: WON 16 CREDITS"));
  next.EnterGame();
  next.Frames(1);
  next.runtime().GoTo(kGameStart);
  next.Frames(1);
  EXPECT_FALSE(shows("YOUR LAST ROUND WAS FINISHED: WON 16 CREDITS"));
}

// Broken or hostile journals, each beside a credit of $100 and round 4 started: refunded at the
// recorded cost held to $10, or (a round already settled) removed, never paid twice.
struct Hostile {
  const char* name;
  const char* journal;  // the [journal] section's lines
  Cents refund;
  int finished;  // 2 refunded, 0 removed without a word on the screen
};
void PrintTo(const Hostile& c, std::ostream* os) {
  *os << c.name;
}

const Hostile kHostile[] = {
    {"MissingMarks", "round = 4\nseed = 77\nplayerseed = 5\nbet = 2\ndenom = 25\ncost = 0.5\n",
     Cents::Count(50), 2},
    {"MissingSeed", "round = 4\nplayerseed = 5\nmarks = 3,17,42\nbet = 2\ndenom = 25\ncost = 0.5\n",
     Cents::Count(50), 2},
    {"MissingCostRefundsBetTimesDenomination",
     "round = 4\nseed = 77\nplayerseed = 5\nmarks = 3,17,42\nbet = 2\ndenom = 25\n",
     Cents::Count(50), 2},
    {"NothingButACost", "cost = 3\n", Dollars(3), 2},
    {"AMarkOutOfRange",
     "round = 4\nseed = 77\nplayerseed = 5\nmarks = 3,17,81\nbet = 2\ndenom = 25\ncost = 0.5\n",
     Cents::Count(50), 2},
    {"AMarkOfZero",
     "round = 4\nseed = 77\nplayerseed = 5\nmarks = 0,17,42\nbet = 2\ndenom = 25\ncost = 0.5\n",
     Cents::Count(50), 2},
    {"AMarkTwice",
     "round = 4\nseed = 77\nplayerseed = 5\nmarks = 3,3,42\nbet = 2\ndenom = 25\ncost = 0.5\n",
     Cents::Count(50), 2},
    {"ElevenMarks",
     "round = 4\nseed = 77\nplayerseed = 5\nmarks = 1,2,3,4,5,6,7,8,9,10,11\nbet = 2\ndenom = 25\n"
     "cost = 0.5\n",
     Cents::Count(50), 2},
    {"ACostOfATrillionDollars",
     "round = 4\nseed = 77\nplayerseed = 5\nmarks = 3,17,42\nbet = 2\ndenom = 25\ncost = 1e15\n",
     Dollars(10), 2},
    {"ANegativeCost",
     "round = 4\nseed = 77\nplayerseed = 5\nmarks = 3,17,42\nbet = 2\ndenom = 25\ncost = -40\n",
     Cents(), 2},
    {"ABetNoPlayerChooses",
     "round = 4\nseed = 77\nplayerseed = 5\nmarks = 3,17,42\nbet = 11\ndenom = 25\ncost = 2.75\n",
     Cents::Count(275), 2},
    {"ARoundNotYetStarted",
     "round = 9\nseed = 77\nplayerseed = 5\nmarks = 3,17,42\nbet = 2\ndenom = 25\ncost = 0.5\n",
     Cents::Count(50), 2},
    {"ARoundSettledAlready",
     "round = 3\nseed = 77\nplayerseed = 5\nmarks = 3,17,42\nbet = 2\ndenom = 25\ncost = 0.5\n",
     Cents(), 0},
};

class HostileJournal : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileJournal, IsRefundedOnceCappedAndNeverPaid) {
  const Hostile& c = GetParam();
  const std::string text = std::string(kStartText) + "[seeds]\nround = 4\n[journal]\n" + c.journal;
  testing::GameHarness h(3, text);
  ::testing::internal::CaptureStderr();
  h.Launch();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(h.state().credit, Dollars(120) + c.refund);
  EXPECT_EQ(h.state().wins + h.state().losses, 0) << "nothing is settled";
  EXPECT_EQ(h.state().finished_round, c.finished);
  EXPECT_NE(errors.find("journal"), std::string::npos) << "said on stderr";
  const std::string after = h.SaveText();
  EXPECT_EQ(after.find("[journal]"), std::string::npos) << after;
  testing::GameHarness again(4, after);
  again.Launch();
  EXPECT_EQ(again.state().credit, h.state().credit) << "refunded once";
}

INSTANTIATE_TEST_SUITE_P(Journals, HostileJournal, ::testing::ValuesIn(kHostile),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace keno
