#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace keno::rt {

// The steps of an atomic file replacement, for tests that make one of them fail.
enum class WriteStep { kCreate, kWrite, kSync, kRename };

// Returns false to make the named step fail as if the disk had refused it.
using WriteFault = std::function<bool(WriteStep)>;

// Replaces `path` with `bytes` so that a crash or a power cut at any moment leaves either the old
// file or the new one, never a mix: a temporary file in the same folder is written, flushed to
// disk and renamed over the old one. False when any step failed; the old file then stands.
// Not `durable`, the flushes are left out: the replacement is still atomic for every reader, but
// a power cut may lose it (simulations write thousands of rounds a second and need no more).
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const WriteFault& fault = {}, bool durable = true);

// Reads a number the way a person might have written it: spaces around it, a pair of double
// quotes, a leading '+'. Anything that is not one finite number reads as nothing.
std::optional<double> ParseNumber(std::string_view text);
// The shortest text that reads back as the same double ("0.1", "1e-300", "-0").
std::string FormatNumber(double value);

// One INI file, open for reading and writing numbers. Opening reads the whole file; an absent,
// unreadable or garbled file reads as holding no keys. Writes change the text in memory; Close
// replaces the file atomically, keeping every section and key it does not know.
class IniFile {
 public:
  // `owner` counts the writes and may inject faults; it may be null.
  IniFile(std::filesystem::path path, const class Storage* owner);
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  std::optional<double> Find(std::string_view section, std::string_view key) const;
  double ReadNumber(std::string_view section, std::string_view key, double fallback) const {
    return Find(section, key).value_or(fallback);
  }
  void WriteNumber(std::string_view section, std::string_view key, double value);
  // A number spelled as it is to stand in the file (money in plain dollars, "1000000000000"
  // rather than the shortest "1e+12").
  void WriteText(std::string_view section, std::string_view key, std::string_view text);
  // Writes the file when anything was written since it was opened. False when that write failed.
  bool Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The application's own storage: a folder holding its INI files.
class Storage {
 public:
  Storage() = default;
  explicit Storage(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void set_folder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    memory_.reset();
  }
  const std::filesystem::path& folder() const { return folder_; }
  // Keeps the files in memory rather than in a folder, for a simulation whose saves nobody
  // keeps: the same keys and values, a write still all or nothing at Close, no disk touched.
  void KeepInMemory();
  bool in_memory() const { return memory_ != nullptr; }
  // The text a file kept in memory would hold; nothing when it was never written.
  std::optional<std::string> MemoryFile(std::string_view file_name) const;

  IniFile Open(std::string_view file_name) const;
  // Removes the temporary files that replacements of `file_name` left when the program was
  // killed in the middle of one. Only for start-up, before this run writes the file.
  void RemoveLeftovers(std::string_view file_name) const;

  // For tests: make steps of the coming writes fail.
  void set_fault(WriteFault fault) { fault_ = std::move(fault); }
  // Whether each replacement is flushed to disk before it counts as done; on unless switched off.
  void set_durable(bool durable) { durable_ = durable; }
  bool durable() const { return durable_; }
  // Called after every file replacement with its outcome (the browser build syncs on it).
  void set_on_write(std::function<void(bool ok)> on_write) { on_write_ = std::move(on_write); }

  // Replacements attempted and those that succeeded, since start.
  int writes_attempted() const { return writes_attempted_; }
  int writes_succeeded() const { return writes_succeeded_; }

 private:
  friend class IniFile;
  void Record(bool ok) const;

  struct MemoryFiles;
  std::filesystem::path folder_;
  std::shared_ptr<MemoryFiles> memory_;  // the files, when kept in memory
  WriteFault fault_;
  bool durable_ = true;
  std::function<void(bool)> on_write_;
  mutable int writes_attempted_ = 0;
  mutable int writes_succeeded_ = 0;
};

}  // namespace keno::rt
