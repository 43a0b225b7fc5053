#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/game_state.h"
#include "runtime/storage.h"

namespace keno {

// The save file's sections of the round's seeds:
//   [seeds]    round (rounds started), nextseed (the secret seed of the next round, its
//              commitment already on show), playerseed
//   [journal]  the round in progress, from its Start touch to its settlement: round, seed,
//              playerseed, marks ("3,17,42"), bet, denom, cost (dollars), time (the wall
//              clock at the Start touch, seconds since 1970-01-01 UTC)
// Seeds are whole numbers up to 2^64 - 1, written exactly.
inline constexpr std::string_view kSeedsSection = "seeds";
inline constexpr std::string_view kJournalSection = "journal";

// The keys of each section, as the file spells them.
std::span<const std::string_view> SeedsKeys();
std::span<const std::string_view> JournalKeys();

// Reads [seeds] into the state; a value absent or unreadable leaves the state's as it was.
// Returns whether the file held the next round's secret seed and the player seed, whose
// commitment the game screen shows: when it did not, the game screen writes the state's as it
// first shows them (SaveSeedsShown), so that the commitment on show is the one the next Start
// uses, whenever that is.
bool ReadSeeds(const rt::IniFile& file, GameState& state);
// [seeds] as the state holds it.
void WriteSeeds(rt::IniFile& file, const GameState& state);
// The player seed the player chose, in [seeds].
void WritePlayerSeed(rt::IniFile& file, const GameState& state);
// The writes of a Start touch besides its credit: [seeds] and the round's journal, which keeps
// the touch's wall-clock time for the round's record.
void WriteRoundStart(rt::IniFile& file, const GameState& state, std::int64_t started_at);
// The journal goes, in the write of the settlement or of the player's leaving the round.
void WriteJournalGone(rt::IniFile& file);

// A journal left by a run cut short in the middle of a round: finished as the round would have
// ended (paid, counted and written once, the journal gone in the same write), or, when it is
// damaged or could not have been written by the game, refunded at its recorded cost (held to
// the dearest bet) and reported on stderr. A journal of a round older than the last one started
// has been settled already and is only removed. Nothing happens without a journal.
void FinishJournaledRound(rt::Storage& storage, GameState& state);

}  // namespace keno
