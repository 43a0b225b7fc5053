#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace keno::sim {

// A script that cannot be read to its end: a folder, a read error, a line too long.
class ScriptReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a script file a line at a time. A read error is an error, never the end of the script,
// and so is a line longer than kMaxLineBytes: a script has no use for one, and an endless line
// (/dev/zero) would otherwise fill the memory.
class ScriptLines {
 public:
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  // Throws ScriptReadError when the file cannot be opened or is a folder.
  explicit ScriptLines(const std::string& path);
  ~ScriptLines();
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;

  // The next line without its line end, or nothing at the end of the file. Throws
  // ScriptReadError naming the line that could not be read.
  std::optional<std::string> Next();
  // The number of the line Next returned last, from 1.
  int number() const { return number_; }

 private:
  // Reads more of the file into the buffer; false at its end.
  bool Fill();

  std::string path_;
  int fd_ = -1;
  std::vector<char> buffer_;
  size_t start_ = 0;  // where the next line begins in the buffer
  bool at_end_ = false;
  int number_ = 0;
};

}  // namespace keno::sim
