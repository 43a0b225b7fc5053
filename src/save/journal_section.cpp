/*
 * Keeps a started round in the save file so that a run cut short can still settle it.
 * WriteRoundStart puts the seeds, marks and bet into one IniFile, which the caller closes. Later
 * FinishJournaledRound reads them back through ReadTheJournal and compares the journal's round
 * with state.round: equal, the round is settled from its seeds; older, the journal is just
 * removed; newer or faulty, the cost is refunded. The comparison needs a state already filled from
 * the save, ReadSeeds included.
 */
#include "save/journal_section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "rules/game_rules.h"
#include "rules/history.h"
#include "rules/round_journal.h"
#include "save/save_data.h"
#include "save/write_points.h"

namespace keno {
namespace {

constexpr std::string_view kRound = "round";
constexpr std::string_view kNextSeed = "nextseed";
constexpr std::string_view kPlayerSeed = "playerseed";
constexpr std::string_view kSeed = "seed";
constexpr std::string_view kMarks = "marks";
constexpr std::string_view kBet = "bet";
constexpr std::string_view kDenom = "denom";
constexpr std::string_view kCost = "cost";
constexpr std::string_view kTime = "time";
constexpr std::array kSeedsKeys{kRound, kNextSeed, kPlayerSeed};
// The keys WriteRoundStart writes. HasJournal searches this same list, so a key added there
// belongs here too.
constexpr std::array kJournalKeys{kRound, kSeed, kPlayerSeed, kMarks, kBet, kDenom, kCost, kTime};

// Exactly one whole number: an absent key and a list of several both give none.
std::optional<std::uint64_t> ReadWhole(const rt::IniFile& file, std::string_view section,
                                       std::string_view key) {
  const std::optional<rt::Wholes> wholes = file.FindWholes(section, key);
  if (!wholes || wholes->size() != 1) return std::nullopt;
  return wholes->front();
}

// A small whole number of the journal (a bet, a denomination); anything else reads as -1, which
// no check lets through.
int ReadSmall(const rt::IniFile& file, std::string_view key) {
  const std::optional<std::uint64_t> value = ReadWhole(file, kJournalSection, key);
  return value && *value <= 1000 ? static_cast<int>(*value) : -1;
}

// The journal as the file holds it, or why it cannot be read as one.
struct ReadJournal {
  JournaledRound round;
  std::optional<std::string> fault;
  // Kept apart from the fault, since a journal with a broken seed may still hold a good cost to
  // refund.
  bool cost_known = false;
  // The wall clock at the Start touch; 0 (not known) in a journal of a version that kept none.
  std::int64_t started_at = 0;
};

ReadJournal ReadTheJournal(const rt::IniFile& file) {
  ReadJournal read;
  JournaledRound& round = read.round;
  // Cost, bet and denomination are read before the check that can return early, because the refund
  // of a faulty journal is worked out from them.
  const std::optional<double> cost = file.Find(kJournalSection, kCost);
  if (cost) {
    round.cost = CentsFromDollars(*cost);
    read.cost_known = true;
  }
  round.bet = ReadSmall(file, kBet);
  round.denom = ReadSmall(file, kDenom);
  // An absent or oversized time leaves 0 and is no fault: the round can be settled without it.
  if (const std::optional<std::uint64_t> time = ReadWhole(file, kJournalSection, kTime);
      time && *time <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    read.started_at = static_cast<std::int64_t>(*time);
  }
  const std::optional<std::uint64_t> number = ReadWhole(file, kJournalSection, kRound);
  const std::optional<std::uint64_t> seed = ReadWhole(file, kJournalSection, kSeed);
  const std::optional<std::uint64_t> player = ReadWhole(file, kJournalSection, kPlayerSeed);
  const std::optional<rt::Wholes> marks = file.FindWholes(kJournalSection, kMarks);
  if (!number || *number > static_cast<std::uint64_t>(std::numeric_limits<Count>::max()) || !seed ||
      !player || !marks || !cost) {
    read.fault = "a key missing or unreadable";
    return read;
  }
  round.seeds = {*seed, *player, static_cast<std::int64_t>(*number)};
  // The bound comes before the narrowing to int: 4294967299 (2^32 + 3) would otherwise turn into a
  // plausible mark 3 where int has 32 bits.
  for (const std::uint64_t mark : *marks) {
    round.marks.push_back(mark <= 1000 ? static_cast<int>(mark) : -1);
  }
  read.fault = JournalFault(round);
  return read;
}

// A key counts when it reads either as a number or as whole numbers, so a journal with some keys
// damaged is still found, and refunded rather than ignored.
bool HasJournal(const rt::IniFile& file) {
  for (const std::string_view key : kJournalKeys) {
    if (file.Find(kJournalSection, key) || file.FindWholes(kJournalSection, key)) return true;
  }
  return false;
}

}  // namespace

std::span<const std::string_view> SeedsKeys() {
  return kSeedsKeys;
}

std::span<const std::string_view> JournalKeys() {
  return kJournalKeys;
}

// Each value is taken by itself, so one bad key does not discard the others. The round number has
// no part in the result.
bool ReadSeeds(const rt::IniFile& file, GameState& state) {
  if (const auto round = ReadWhole(file, kSeedsSection, kRound);
      round && *round <= static_cast<std::uint64_t>(std::numeric_limits<Count>::max())) {
    state.round = static_cast<Count>(*round);
  }
  const auto next = ReadWhole(file, kSeedsSection, kNextSeed);
  if (next) state.nextseed = *next;
  const auto player = ReadWhole(file, kSeedsSection, kPlayerSeed);
  if (player) state.playerseed = *player;
  return next && player;
}

void WritePlayerSeed(rt::IniFile& file, const GameState& state) {
  file.WriteWholes(kSeedsSection, kPlayerSeed, {state.playerseed});
}

void WriteSeeds(rt::IniFile& file, const GameState& state) {
  file.WriteWholes(kSeedsSection, kRound, {static_cast<std::uint64_t>(state.round)});
  file.WriteWholes(kSeedsSection, kNextSeed, {state.nextseed});
  file.WriteWholes(kSeedsSection, kPlayerSeed, {state.playerseed});
}

void WriteRoundStart(rt::IniFile& file, const GameState& state, std::int64_t started_at) {
  WriteSeeds(file, state);
  const JournaledRound round = JournalOf(state);
  // Must come before the writes below: pending changes take effect in order, and erasing later
  // would drop the new journal too.
  file.EraseSection(kJournalSection);
  file.WriteWholes(kJournalSection, kRound, {static_cast<std::uint64_t>(round.seeds.round)});
  file.WriteWholes(kJournalSection, kSeed, {round.seeds.secret});
  file.WriteWholes(kJournalSection, kPlayerSeed, {round.seeds.player});
  rt::Wholes marks(round.marks.begin(), round.marks.end());
  file.WriteWholes(kJournalSection, kMarks, std::move(marks));
  file.WriteWholes(kJournalSection, kBet, {static_cast<std::uint64_t>(round.bet)});
  file.WriteWholes(kJournalSection, kDenom, {static_cast<std::uint64_t>(round.denom)});
  file.WriteNumber(kJournalSection, kCost, ToDollars(round.cost));
  // A time before 1970 is written as 0, not known; cast as it is, -1 would become
  // 18446744073709551615.
  file.WriteWholes(kJournalSection, kTime,
                   {static_cast<std::uint64_t>(std::max<std::int64_t>(started_at, 0))});
}

void WriteJournalGone(rt::IniFile& file) {
  file.EraseSection(kJournalSection);
}

void FinishJournaledRound(rt::Storage& storage, GameState& state) {
  ReadJournal read;
  {
    rt::IniFile file = storage.Open(kSaveFileName);
    if (!HasJournal(file)) return;
    read = ReadTheJournal(file);
  }
  const JournaledRound& round = read.round;
  // With state.round at 12, a journal of round 11 is removed, one of 12 is finished and one of 13
  // is a fault.
  if (!read.fault && round.seeds.round < state.round) {
    std::fprintf(stderr,
                 "keno: the journal of round %lld, settled before round %lld started, "
                 "is removed\n",
                 static_cast<long long>(round.seeds.round), static_cast<long long>(state.round));
    SaveJournalGone(storage, state);
    return;
  }
  if (!read.fault && round.seeds.round > state.round) read.fault = "a round not yet started";
  if (read.fault) {
    // The game never writes such a journal: it was damaged or edited. Its money goes back.
    Cents refund = RefundOf(round.cost);
    // Without a readable cost the refund is rebuilt from bet times credit value, but only when
    // both are in range; the -1 of ReadSmall fails here.
    if (!read.cost_known && round.bet >= 1 && round.bet <= 10 && IsDenomination(round.denom)) {
      refund = RefundOf(CentsPerCredit(round.denom) * round.bet);
    }
    state.credit += refund;
    RecountCredits(state);
    std::fprintf(stderr,
                 "keno: the round cut short cannot be finished (its journal holds %s): $%s "
                 "refunded\n",
                 read.fault->c_str(), PlainDollars(refund).c_str());
    // 2 marks a refunded round, 1 below a round played to its end.
    state.finished_round = 2;
    state.finished_paid = 0;
    SaveRefundedRound(storage, state);
    return;
  }
  // The saved credit already lacks the cost, so adding it back gives the balance before Start: $95
  // left after a $5 bet means $100. Taken before the settlement changes state.credit, which is
  // read again for credit_after.
  const Cents credit_before = state.credit + round.cost;
  const std::optional<SettledRound> settled = CompleteJournaledRound(state, round);
  state.finished_round = 1;
  state.finished_paid = state.paid;
  // The round joins the player's records as the uninterrupted round would have.
  const DrawnNumbers drawn = DrawRoundNumbers(round.seeds, round.marks);
  RoundRecord record;
  record.time = read.started_at;
  record.spots = static_cast<int>(round.marks.size());
  record.bet = round.bet;
  record.denom = round.denom;
  // The journal holds no balls; they come from drawing again with its seeds and marks.
  record.drawn = drawn.balls;
  std::copy(round.marks.begin(), round.marks.end(), record.marks.begin());
  for (size_t i = 0; i < drawn.eggs.size(); ++i) {
    record.eggs[i] = drawn.eggs[i];
    // An egg is cracked when its number is among the balls drawn.
    record.cracked[i] =
        std::find(drawn.balls.begin(), drawn.balls.end(), drawn.eggs[i]) != drawn.balls.end();
  }
  const DrawnRoundResult result = ResultOfRound(drawn, round.marks, round.bet);
  record.hits = result.hits;
  record.paid = result.paid;
  record.won = CentsPerCredit(round.denom) * result.paid;
  record.credit_before = credit_before;
  record.credit_after = state.credit;
  record.seeds = round.seeds;
  const size_t recorded = state.history.size();
  const int slot = state.history_slot;
  RecordRound(state, record);
  // A full history keeps its size when a record replaces the oldest, so a moved slot also counts
  // as added.
  const bool added = state.history.size() != recorded || state.history_slot != slot;
  // Cleared only now, after finished_paid has taken its value.
  state.paid = 0;
  RecountCredits(state);
  SaveFinishedRound(storage, state, *settled, added);
}

}  // namespace keno
