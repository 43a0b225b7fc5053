#pragma once

// Money conservation, shared by the tests that play many rounds: the credit moves only by the
// Start touch (a top-up of $500 when below $50, less the bet's cost) and by the pay of a
// settlement, to the cent, and the save file holds what memory holds.

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "rules/money.h"
#include "runtime/storage.h"
#include "save/save_data.h"

namespace keno::testing {

// The credit after a Start touch from `before`.
inline Cents CreditAfterStart(Cents before, Cents cost) {
  return (before < Dollars(50) ? before + Dollars(500) : before) - cost;
}

// The text of `key = VALUE` in a save file's text, or nothing.
inline std::optional<std::string> SavedValue(const std::string& file, const std::string& key) {
  const std::string line = "\n" + key + " = ";
  const size_t at = file.find(line);
  if (at == std::string::npos) return std::nullopt;
  const size_t begin = at + line.size();
  return file.substr(begin, file.find('\n', begin) - begin);
}

// What is wrong with the file's credit, or nothing: it must spell `credit` exactly. Waits for the
// writes handed to the writer thread first.
inline std::string FileCreditFault(rt::Storage& storage, Cents credit) {
  storage.Flush();
  std::string file;
  if (const auto kept = storage.MemoryFile(kSaveFileName)) {
    file = *kept;
  } else {
    std::ifstream in(storage.folder() / std::string(kSaveFileName));
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto saved = SavedValue("\n" + file, "credit");
  if (saved == PlainDollars(credit)) return "";
  return "the file holds credit " + saved.value_or("(none)") + " for " + DollarText(credit) + "; ";
}

}  // namespace keno::testing
