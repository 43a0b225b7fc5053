// The player's records in savedata.ini: a file holding hostile values in their sections reads
// them as absent or clamped, and the load writes the sections whole again at once; a file
// without them reads as no records at all.

#include "save/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "game/ads/session_summary.h"
#include "rules/game_rules.h"
#include "rules/history.h"
#include "support/game_harness.h"

namespace keno {
namespace {

// The lines of one played round in slot `slot`: 3 spots, bet 2 at 25 cents, 2 hits, 2 credits
// won, one egg cracked, from $100 back to $100. `skip` leaves out the line of that key.
std::string SlotLines(int slot, std::int64_t time, const std::string& skip = "") {
  // The drawn numbers are 1, 5, 9 and so on up to 77, twenty different ones inside 1 to 80. They
  // hold the marks 1 and 5 but not 2, hence 2 hits, and of the eggs only 9, hence one cracked. A
  // change to one of these lines must keep the others in step.
  std::ostringstream out;
  const std::string r = "r" + std::to_string(slot) + "_";
  const auto line = [&](const std::string& key, const std::string& value) {
    if (key != skip) out << r << key << " = " << value << '\n';
  };
  line("time", std::to_string(time));
  line("spots", "3");
  line("bet", "2");
  line("denom", "25");
  for (int i = 1; i <= 20; ++i) line("drawn" + std::to_string(i), std::to_string(4 * i - 3));
  const int marks[10] = {1, 2, 5, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 1; i <= 10; ++i) line("mark" + std::to_string(i), std::to_string(marks[i - 1]));
  line("egg1", "9");
  line("egg2", "10");
  line("egg3", "11");
  line("cracked1", "1");
  line("cracked2", "0");
  line("cracked3", "0");
  line("hits", "2");
  line("paid", "2");
  // Money stands in dollars: 2 credits of 25 cents are 0.5, the same as the stake, so the credit
  // comes back to 100.
  line("won", "0.5");
  line("before", "100");
  line("after", "100");
  return out.str();
}

// The history section comes last, so whatever a case appends after its slots, such as the seeds,
// still falls in it.
std::string WithHistory(const std::string& lines) {
  return "[prefs]\nfirstlaunch = 1\n[history]\n" + lines;
}

struct HostileCase {
  const char* name;
  std::string text;
  size_t rounds;  // the recall as read
  std::function<void(const GameState&)> check;
};

// `check` is called for every case and an empty std::function would throw, so a case whose round
// count says enough passes this.
void Nothing(const GameState&) {}

class HostileRecordsTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRecordsTest, ReadAsAbsentOrClampedAndWrittenBackWhole) {
  const HostileCase& c = GetParam();
  // The save passes through three harnesses: this one loads the case's text and mends it, `again`
  // loads the mended text and plays a round, `third` loads what that round saved.
  testing::GameHarness h(1, c.text);
  h.Launch();
  EXPECT_EQ(h.state().history.size(), c.rounds);
  c.check(h.state());
  // What the file holds now reads back as the same records, and as nothing to mend.
  const std::string text = h.SaveText();
  testing::GameHarness again(1, text);
  again.Launch();
  const GameState& s = again.state();
  EXPECT_EQ(s.history, h.state().history);
  EXPECT_EQ(s.drawn_count, h.state().drawn_count);
  EXPECT_EQ(s.spot_rounds, h.state().spot_rounds);
  EXPECT_EQ(s.spot_wagered, h.state().spot_wagered);
  EXPECT_EQ(s.spot_won, h.state().spot_won);
  EXPECT_EQ(again.SaveText(), text) << "nothing was left to mend";
  // A round played on it keeps the recall in order.
  again.EnterGame();
  again.Tap("BetOne");
  again.Frames(1);
  for (const char* cell : {"Normal30", "Normal40"}) {
    again.Tap(cell);
    again.Frames(1);
  }
  again.Tap("StartRoll");
  again.Frames(1);
  // The frame limit turns a round that never settles into a failed assertion on the next line
  // instead of an endless loop.
  for (int i = 0; i < 5000 && again.state().ispicking == 1; ++i) again.Frames(1);
  ASSERT_EQ(again.state().ispicking, 0);
  testing::GameHarness third(1, again.SaveText());
  third.Launch();
  EXPECT_EQ(third.state().history, again.state().history);
  // The new round adds a record until the recall is full: none becomes 1, two become 3, and the
  // full one of TenThousandRounds stays at kHistoryLength.
  EXPECT_EQ(third.state().history.size(), std::min(c.rounds + 1, kHistoryLength));
}

// Each round's time is its slot number, so a time read back tells which slot it came from.
std::string TenThousandRounds() {
  std::string lines = "newest = 1\n";
  for (int slot = 1; slot <= 10000; ++slot) lines += SlotLines(slot, slot);
  return WithHistory(lines);
}

// A broken round costs only itself: a missing field or a drawn 81 drops that slot and keeps the
// others, and incomplete or malformed seeds are dropped without their round.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileRecordsTest,
    ::testing::Values(
        HostileCase{"NoRecords", "[prefs]\nfirstlaunch = 1\n", 0, Nothing},
        HostileCase{"OneRound", WithHistory("newest = 1\n" + SlotLines(1, 7)), 1,
                    [](const GameState& s) {
                      EXPECT_EQ(s.history[0].time, 7);
                      EXPECT_EQ(s.history[0].won, Cents::Count(50));
                      EXPECT_TRUE(s.history[0].cracked[0]);
                      EXPECT_FALSE(s.history[0].seeds) << "a record without seeds";
                    }},
        HostileCase{"SeedsRevealed",
                    WithHistory("newest = 1\n" + SlotLines(1, 7) +
                                "r1_number = 12\nr1_seed = 18446744073709551615\n"
                                "r1_playerseed = 9007199254740993\n"),
                    1,
                    [](const GameState& s) {
                      ASSERT_TRUE(s.history[0].seeds);
                      // The seeds are 2^64 - 1 and 2^53 + 1, which a double would round to 2^64
                      // and 2^53, so they have to be read as integers.
                      EXPECT_EQ(*s.history[0].seeds,
                                (RoundSeeds{18446744073709551615u, 9007199254740993u, 12}))
                          << "held exactly, past what a double carries";
                    }},
        HostileCase{"SeedsWithoutThePlayerSeed",
                    WithHistory("newest = 1\n" + SlotLines(1, 7) + "r1_number = 12\nr1_seed = 5\n"),
                    1, [](const GameState& s) { EXPECT_FALSE(s.history[0].seeds); }},
        HostileCase{"SeedsOfRoundZero",
                    WithHistory("newest = 1\n" + SlotLines(1, 7) +
                                "r1_number = 0\nr1_seed = 5\nr1_playerseed = 6\n"),
                    1, [](const GameState& s) { EXPECT_FALSE(s.history[0].seeds); }},
        HostileCase{"SeedsNotWholeNumbers",
                    WithHistory("newest = 1\n" + SlotLines(1, 7) +
                                "r1_number = 3\nr1_seed = -5\nr1_playerseed = 1,2\n"),
                    1, [](const GameState& s) { EXPECT_FALSE(s.history[0].seeds); }},
        HostileCase{"SeedsOfAnEmptySlot",
                    WithHistory("newest = 1\n" + SlotLines(1, 7) +
                                "r2_number = 3\nr2_seed = 5\nr2_playerseed = 6\n"),
                    1, Nothing},
        HostileCase{"AFieldMissing", WithHistory("newest = 1\n" + SlotLines(1, 7, "hits")), 0,
                    Nothing},
        HostileCase{
            "ANumberOutside1To80",
            WithHistory("newest = 2\n" + SlotLines(1, 7) + SlotLines(2, 8) + "r2_drawn3 = 81\n"), 1,
            [](const GameState& s) { EXPECT_EQ(s.history[0].time, 7); }},
        HostileCase{"AGapInTheRing",
                    WithHistory("newest = 3\n" + SlotLines(3, 9) + SlotLines(1, 7)), 2,
                    [](const GameState& s) {
                      // The walk back from slot 3 meets the empty slot 2, passes over it and goes
                      // on to slot 1: a gap does not end the recall.
                      EXPECT_EQ(s.history[0].time, 9);
                      EXPECT_EQ(s.history[1].time, 7);
                    }},
        HostileCase{"NewestOutsideTheRing",
                    WithHistory("newest = 25\n" + SlotLines(1, 7) + SlotLines(2, 8)), 2,
                    [](const GameState& s) {
                      EXPECT_EQ(s.history[0].time, 7) << "read from slot 1 back round the ring";
                      // Going back from slot 1 leads to the far end of the ring and through its
                      // empty slots, so slot 2 comes last.
                      EXPECT_EQ(s.history[1].time, 8);
                    }},
        HostileCase{"TenThousandRounds", TenThousandRounds(), kHistoryLength,
                    [](const GameState& s) {
                      EXPECT_EQ(s.history[0].time, 1);
                      EXPECT_EQ(s.history[1].time, 20) << "the ring runs back from the newest";
                    }},
        HostileCase{"NegativeAndBrokenCounts",
                    "[prefs]\nfirstlaunch = 1\n[numbers]\n1 = 4\n2 = -3\n3 = 2.5\n81 = 9\n"
                    "[spots]\nrounds4 = -1\nwagered4 = -20\nwon4 = 1e300\nrounds5 = 2\n"
                    "wagered5 = 1\n",
                    0,
                    [](const GameState& s) {
                      EXPECT_EQ(s.drawn_count[1], 4);
                      // A negative or fractional count becomes 0, not the nearest whole number:
                      // 2.5 gives neither 2 nor 3. Too large a sum of money, below, is clamped to
                      // the top instead.
                      EXPECT_EQ(s.drawn_count[2], 0);
                      EXPECT_EQ(s.drawn_count[3], 0);
                      EXPECT_EQ(s.spot_rounds[4], 0);
                      EXPECT_EQ(s.spot_wagered[4], Cents());
                      EXPECT_EQ(s.spot_won[4], kMostMoney);
                      EXPECT_EQ(s.spot_rounds[5], 2);
                      EXPECT_EQ(s.spot_wagered[5], Dollars(1));
                    }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(RecordsTest, TheRecallAfterARestartIsTheRoundsPlayed) {
  testing::GameHarness h(3);
  h.EnterGame();
  h.Tap("BetOne");
  h.Frames(1);
  for (const char* cell : {"Normal4", "Normal44", "Normal80"}) {
    h.Tap(cell);
    h.Frames(1);
  }
  // 23 rounds are more than the recall holds, so the oldest records drop out. The bet and the
  // marks are set once and stay for every round.
  for (int round = 0; round < 23; ++round) {
    const Cents credit = h.state().credit;
    h.Tap("StartRoll");
    h.Frames(1);
    for (int i = 0; i < 5000 && h.state().ispicking == 1; ++i) {
      // AdContinue may come up while ispicking is still 1, so it is tapped inside the loop, before
      // the wait can run out on it.
      if (h.screen().Exists<AdContinue>()) h.Tap("AdContinue");
      h.Frames(1);
    }
    ASSERT_EQ(h.state().ispicking, 0);
    const RoundRecord& newest = h.state().history.front();
    // A credit below kTopUpBelow is topped up before the bet is taken, and the record counts the
    // top-up in its credit before; a credit of exactly kTopUpBelow gets none.
    EXPECT_EQ(newest.credit_before, credit < kTopUpBelow ? credit + kTopUp : credit);
    EXPECT_EQ(newest.credit_after, h.state().credit);
    EXPECT_EQ(newest.marks[0], 4);
    EXPECT_EQ(newest.hits, h.state().hit);
    ASSERT_TRUE(newest.seeds) << "a settled round reveals its seeds";
    // Rounds are numbered from 1, so the first pass, with `round` at 0, expects 1.
    EXPECT_EQ(newest.seeds->round, round + 1);
  }
  ASSERT_EQ(h.state().history.size(), kHistoryLength);
  Count drawn = 0;
  for (const Count count : h.state().drawn_count) drawn += count;
  // That is 460 numbers: the totals cover all 23 rounds, also those the recall has dropped.
  EXPECT_EQ(drawn, 23 * 20);
  testing::GameHarness next(4, h.SaveText());
  next.Launch();
  EXPECT_EQ(next.state().history, h.state().history);
  EXPECT_EQ(next.state().drawn_count, h.state().drawn_count);
  EXPECT_EQ(next.state().spot_rounds[3], 23);
}

}  // namespace
}  // namespace keno
