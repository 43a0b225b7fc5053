/*
 * Turns each event of the game into one write of savedata.ini. Most functions here pick a list of
 * keys and pass it to SaveKeys, which reads their values from the state, so the state must hold
 * its new values before the call. Settled rounds go through SaveSettled, which chooses SaveWon or
 * SaveLost and adds the removal of the journal. What is not a SaveKey, such as seeds and journal,
 * goes out through a callback while the file is still open.
 */
#include "save/write_points.h"

#include <array>
#include <span>
#include <vector>

#include "save/journal_section.h"
#include "save/save_data.h"

namespace keno {
namespace {

// The keys each write point writes, in the file's order.
constexpr std::array kSpotKeys{SaveKey::kBall2, SaveKey::kBall3, SaveKey::kBall4,
                               SaveKey::kBall5, SaveKey::kBall6, SaveKey::kBall7,
                               SaveKey::kBall8, SaveKey::kBall9, SaveKey::kBall10};
constexpr std::array kTenSpotWinKeys{SaveKey::kBall10games, SaveKey::kBall10h4, SaveKey::kBall10h5,
                                     SaveKey::kBall10h6,    SaveKey::kBall10h7, SaveKey::kBall10h8,
                                     SaveKey::kBall10h9,    SaveKey::kBall10h10};
constexpr std::array kBonusWinKeys{SaveKey::kBonuscredits, SaveKey::kBonuswins, SaveKey::kBonus4,
                                   SaveKey::kBonus8};
constexpr std::array kTenSpotLossKeys{SaveKey::kBall10h0, SaveKey::kBall10games};

bool HasSpotKey(int spots) {
  return spots >= 2 && spots <= 10;
}

// Holds only where HasSpotKey does: 2 gives index 0 and 10 gives index 8, while 1 would wrap to a
// huge index.
SaveKey SpotKey(int spots) {
  return kSpotKeys[static_cast<size_t>(spots - 2)];
}

void Append(std::vector<SaveKey>& keys, std::span<const SaveKey> more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

}  // namespace

void SaveCreditAfterStart(rt::Storage& storage, const GameState& state, std::int64_t started_at) {
  constexpr std::array kKeys{SaveKey::kCredit};
  // Capturing the state by reference is sound because SaveKeys runs the callback before it
  // returns.
  SaveKeys(storage, state, kKeys, /*with_records=*/false,
           [&state, started_at](rt::IniFile& file) { WriteRoundStart(file, state, started_at); });
}

void SaveSeedsShown(rt::Storage& storage, const GameState& state) {
  rt::IniFile file = storage.Open(kSaveFileName);
  WriteSeeds(file, state);
  file.Close();
}

namespace {

void SaveWon(rt::Storage& storage, const GameState& state, int spots, const MoreWrites& more,
             bool with_records = true) {
  // Without a key for the count the file is not even opened, so the records and `more` are left
  // out too.
  if (!HasSpotKey(spots)) return;
  std::vector<SaveKey> keys{SaveKey::kCredit, SaveKey::kWins, SaveKey::kBestwin, SaveKey::kOverall,
                            SpotKey(spots)};
  // With 10 spots this makes 5 + 8 + 4 = 17 keys, with any other count 9.
  if (spots == 10) Append(keys, kTenSpotWinKeys);
  Append(keys, kBonusWinKeys);
  SaveKeys(storage, state, keys, with_records, more);
}

void SaveLost(rt::Storage& storage, const GameState& state, int spots, const MoreWrites& more,
              bool with_records = true) {
  if (!HasSpotKey(spots)) return;
  // The credit is absent because the write at the Start already holds it with the bet taken.
  std::vector<SaveKey> keys{SaveKey::kLosses, SaveKey::kOverall, SaveKey::kZerohits,
                            SpotKey(spots)};
  if (spots == 10) Append(keys, kTenSpotLossKeys);
  keys.push_back(SaveKey::kBonuslosses);
  SaveKeys(storage, state, keys, with_records, more);
}

void SaveSettled(rt::Storage& storage, const GameState& state, const SettledRound& round,
                 bool with_records = true) {
  // Were the journal removed in a later write, a run killed in between would leave a settled round
  // that the next launch finds still journaled.
  const MoreWrites journal_gone = [](rt::IniFile& file) { WriteJournalGone(file); };
  if (round.won) {
    SaveWon(storage, state, round.spots, journal_gone, with_records);
  } else {
    SaveLost(storage, state, round.spots, journal_gone, with_records);
  }
}

}  // namespace

void SaveWonRound(rt::Storage& storage, const GameState& state, int spots) {
  SaveWon(storage, state, spots, {});
}

void SaveLostRound(rt::Storage& storage, const GameState& state, int spots) {
  SaveLost(storage, state, spots, {});
}

void SaveSettledRound(rt::Storage& storage, const GameState& state, const SettledRound& round) {
  SaveSettled(storage, state, round);
}

void SaveJournalGone(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, std::span<const SaveKey>(), /*with_records=*/false,
           [](rt::IniFile& file) { WriteJournalGone(file); });
}

// Pass `with_record` as true only when the round is the new front of the state's history, since
// WriteRecords stores that entry in the next slot of the ring.
void SaveFinishedRound(rt::Storage& storage, const GameState& state, const SettledRound& round,
                       bool with_record) {
  SaveSettled(storage, state, round, with_record);
}

void SaveRefundedRound(rt::Storage& storage, const GameState& state) {
  constexpr std::array kKeys{SaveKey::kCredit};
  // Sharing the write keeps a refund from being paid again at the next launch.
  SaveKeys(storage, state, kKeys, /*with_records=*/false,
           [](rt::IniFile& file) { WriteJournalGone(file); });
}

void SaveDenom(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {SaveKey::kDenom});
}

void SaveSpeedpick(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {SaveKey::kSpeedpick});
}

void SaveShowcredits(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {SaveKey::kShowcredits});
}

void SaveMute(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {SaveKey::kMute});
}

void SaveCalm(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {SaveKey::kCalm});
}

void SavePlayerSeed(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, std::span<const SaveKey>(), /*with_records=*/false,
           [&state](rt::IniFile& file) { WritePlayerSeed(file, state); });
}

}  // namespace keno
