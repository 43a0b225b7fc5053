#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "rules/round_record.h"

namespace keno::sim {

// The recall as keno-sim prints it (`print history`), an exported history that `--verify`
// reads: `history = N`, then a line a round, newest first: `round I` and each field of the
// record with its numbers, then the revealed seeds (`number R seed S playerseed P commitment
// H`) of a round that has them.
void PrintHistory(std::ostream& out, const std::vector<keno::RoundRecord>& history);
// One round's line, `place` its place in the recall (1 the newest).
std::string HistoryLine(size_t place, const keno::RoundRecord& record);

// The recall a save file holds, read as the game reads it at start-up (a round it could not
// have played is left out); none, with the reason in `error`, when the file cannot be read.
std::optional<std::vector<keno::RoundRecord>> HistoryOfSaveFile(const std::filesystem::path& file,
                                                                std::string& error);

}  // namespace keno::sim
