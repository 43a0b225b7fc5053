#pragma once

#include <functional>
#include <string_view>

#include "rules/game_state.h"
#include "runtime/storage.h"

namespace keno {

// The player's records in savedata.ini, each section the game's own:
//   [history]  the recall, a ring of 20 slots: r1_time, r1_spots, ... r1_drawn1 .. r1_drawn20,
//              ... up to r20_..., and `newest`, the slot of the newest round, the older ones
//              before it round the ring; a slot with a field missing or out of its values reads
//              as absent. Each slot also reveals the seeds of its round, held exactly: r1_number
//              (the round's number), r1_seed (its secret seed), r1_playerseed; a slot without
//              them (written by a version that kept no seeds) reads as a round not verifiable
//   [numbers]  1 .. 80: how often each number has been drawn
//   [spots]    rounds2 .. rounds10, wagered2 .. wagered10, won2 .. won10 (dollars)
// A negative or broken count reads as 0, money beyond any sane balance is clamped. Each settled
// round writes what it changed: its slot of the ring, the counts of its numbers, the figures of
// its spot count (a new file gains no empty sections).
inline constexpr std::string_view kHistorySection = "history";
inline constexpr std::string_view kNumbersSection = "numbers";
inline constexpr std::string_view kSpotsSection = "spots";

// Reads the records into the state; true when the file held anything that did not read as it
// stands (a broken or surplus slot, a count out of its values), which the loader mends at once
// with WriteRecords(..., whole).
bool ReadRecords(const rt::IniFile& file, GameState& state);
// The newest round's records (the state's history.front() is new, in the slot after the last
// one); `whole`: every record, erasing every key of the sections that the state does not hold.
void WriteRecords(rt::IniFile& file, const GameState& state, bool whole = false);

// Every key of the records, with its section, as the file spells it.
void ForEachRecordKey(
    const std::function<void(std::string_view section, std::string_view key)>& visit);

// Whether the key is one of the records' (for a large file, which keeps only the game's keys).
bool IsRecordKey(std::string_view section, std::string_view key);

}  // namespace keno
