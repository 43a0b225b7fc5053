/*
 * Turns the recall into lines of text and fetches it from a save file. HistoryOfSaveFile reads the
 * records into a temporary GameState and hands back only its history. PrintHistory writes the
 * count, then takes each line from HistoryLine, numbering from 1.
 */
#include "app/sim/history_lines.h"

#include <ostream>
#include <sstream>

#include "app/sim/verify.h"
#include "rules/fair_draw.h"
#include "rules/game_state.h"
#include "runtime/ini_document.h"
#include "runtime/storage.h"
#include "save/records.h"

namespace keno::sim {

std::string HistoryLine(size_t place, const keno::RoundRecord& record) {
  std::ostringstream out;
  out << "round " << place;
  // RecordFields decides names and order, so a field added there is printed too. Three values come
  // out as `name 3,17,42`.
  for (const RecordField& field : RecordFields()) {
    out << ' ' << field.name << ' ';
    for (size_t k = 0; k < field.count; ++k) {
      out << (k > 0 ? "," : "") << rt::FormatNumber(field.read(record, k));
    }
  }
  // The revealed seeds, for a verifier; a record of a version that kept none has none.
  if (const std::optional<RoundSeeds>& seeds = record.seeds) {
    // The commitment is computed from the secret here, not read from the record.
    out << " number " << seeds->round << " seed " << seeds->secret << " playerseed "
        << seeds->player << " commitment " << Commitment(seeds->secret);
  }
  return out.str();
}

void PrintHistory(std::ostream& out, const std::vector<keno::RoundRecord>& history) {
  out << "history = " << history.size() << '\n';
  for (size_t i = 0; i < history.size(); ++i) out << HistoryLine(i + 1, history[i]) << '\n';
}

std::optional<std::vector<keno::RoundRecord>> HistoryOfSaveFile(const std::filesystem::path& file,
                                                                std::string& error) {
  if (!ReadableHistoryFile(file, error)) return std::nullopt;
  // Storage works on a folder, so the path is split into folder and file name.
  rt::Storage storage(FolderOf(file));
  GameState state;
  ReadRecords(storage.Open(file.filename().string()), state);
  return state.history;
}

}  // namespace keno::sim
