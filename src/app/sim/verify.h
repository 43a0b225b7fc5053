#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keno::sim {

// One round of an exported history, its fields as text: `drawn` → "66,2,21,...", `seed` →
// "12632630237288130117". `fault` says why a line could not be read into fields at all.
struct ExportedRound {
  std::string label;  // "round 3": its place in the recall, newest first
  std::map<std::string, std::string, std::less<>> fields;
  std::optional<std::string> fault;
};

// The rounds of an exported history: the `round I ...` lines of keno-sim's `print history`
// (any other line is passed over), or, for a save file (a text with no such line), the slots of
// its [history] section from the newest back round the ring, each field as the file holds it
// (nothing is mended or left out: a changed round must show as one).
std::vector<ExportedRound> RoundsOfExport(std::string_view text);
std::vector<ExportedRound> RoundsOfSaveFile(const std::filesystem::path& file);

// What one round's revealed seeds say of it: the commitment, the eggs, the 20 balls, the hits
// and the pay recomputed and compared with what the record holds, the first difference named.
struct Verdict {
  enum class Kind { kVerified, kNoSeeds, kMismatch };
  Kind kind = Kind::kMismatch;
  std::string line;  // "round 3 (number 41): verified: commitment 649bb054..., 1 hit, paid 0"
};
Verdict VerifyRound(const ExportedRound& round);

// Verifies every round of the file and prints a line a round and a summary. Returns the exit
// status: 0 when every round with revealed seeds matches, 1 when one does not (the summary names
// the first), 2 when the file cannot be read or holds no rounds.
int VerifyHistoryFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                      std::string_view program);
// The same over rounds already read.
int VerifyRounds(const std::vector<ExportedRound>& rounds, std::ostream& out);

// Whether the file is one a history may be read from: a regular file (through links) that opens,
// of at most kLargestHistoryFile bytes; otherwise why not.
inline constexpr std::uintmax_t kLargestHistoryFile = 64 * 1024 * 1024;
bool ReadableHistoryFile(const std::filesystem::path& file, std::string& error);
// The folder a file named on the command line lies in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace keno::sim
