#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/file_writer.h"
#include "runtime/folder_lock.h"
#include "runtime/ini_document.h"

namespace keno::rt {

class Storage;
struct StoredFile;

// One INI file of a Storage, open for reading and writing numbers. Reads see the file as it was
// read at its first opening, with every write closed since; writes wait in the IniFile until
// Close, which applies them all at once and hands the whole file over to be written.
class IniFile {
 public:
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  std::optional<double> Find(std::string_view section, std::string_view key) const;
  double ReadNumber(std::string_view section, std::string_view key, double fallback) const {
    return Find(section, key).value_or(fallback);
  }
  void WriteNumber(std::string_view section, std::string_view key, double value);
  // Whole numbers held exactly (IniDocument::FindWholes, SetWholes).
  std::optional<Wholes> FindWholes(std::string_view section, std::string_view key) const;
  void WriteWholes(std::string_view section, std::string_view key, Wholes wholes);
  // Removes a key, or every key of a section, in the same write as the others.
  void Erase(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);
  // Applies the writes made since opening and, when there were any, writes the file. The
  // outcome comes later, through the storage (Poll, Flush); an IniFile never closed loses its
  // writes whole, as a program killed before Close does.
  void Close();

 private:
  friend class Storage;
  IniFile(Storage& owner, std::shared_ptr<StoredFile> file);

  Storage* owner_;  // for Close, which needs the storage still there
  std::shared_ptr<StoredFile> file_;
  struct Pending {
    enum class Kind { kNumber, kWholes, kErase, kEraseSection };
    Kind kind;
    std::string section;
    std::string key;  // empty for a section
    double number = 0;
    Wholes wholes;
  };
  // The last write of the key, or of its whole section, waiting; null when none.
  const Pending* LastPending(std::string_view section, std::string_view key) const;
  std::vector<Pending> pending_;
};

// The application's own storage: a folder holding its INI files. Each file is read once, at its
// first opening, and kept in memory from then on; every write writes the whole file from there,
// on a writer thread (see FileWriter), so the frame that saves never waits for the disk.
class Storage {
 public:
  // Files larger than this keep only the keys the program knows (set_known_keys).
  static constexpr std::uint64_t kKeepUnknownUpTo = 64 * 1024;

  Storage();
  explicit Storage(std::filesystem::path folder);
  // Waits for the last write.
  ~Storage();
  Storage(Storage&&) noexcept;
  Storage& operator=(Storage&&) noexcept;

  // Waits for the writes on their way and forgets the files read, and the folder's lock.
  void set_folder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }
  // Keeps the files in memory rather than in a folder, for a simulation whose saves nobody
  // keeps: the same keys and values, a write still all or nothing at Close, no disk touched. A
  // folder's lock stays held: the folder is still this program's for the run.
  void KeepInMemory();
  bool in_memory() const { return in_memory_; }
  // The text a file kept in memory would hold; nothing when it was never written.
  std::optional<std::string> MemoryFile(std::string_view file_name) const;

  // Takes the lock on the folder, through the file `lock_file_name` inside it, for as long as the
  // storage keeps this folder (past its last write). Each write then goes ahead only while the
  // lock is still held on the file now at that path, taking it again when the folder was removed
  // and made afresh with nobody holding it, and none goes ahead once another program has held it
  // (see FolderLock::Keep). Returns the lock as it was taken; read it before the first write.
  const FolderLock& LockFolder(std::string_view lock_file_name);
  // Whether another program has taken the folder from this storage's lock; as delivered so far.
  bool folder_taken() const { return folder_taken_; }

  // The keys the program reads and writes: a file over kKeepUnknownUpTo keeps only these, and
  // says on stderr what it leaves out. Set it before the first Open; unset, every key is known.
  void set_known_keys(KnownKey known) { known_ = std::move(known); }

  // The file, read from the folder at its first opening. A savedata.ini that is a symbolic link
  // is read through it, and written where it points (resolved at that first opening).
  IniFile Open(std::string_view file_name);
  // Where the writes of the file go: the file in the folder, or what it was a link to when it
  // was first opened.
  std::filesystem::path WritePath(std::string_view file_name) const;
  // Removes the temporary files that replacements of `file_name` left when the program was
  // killed in the middle of one: in the folder, and beside the target of a linked file. A
  // temporary file a writer still holds (another game's, on a file linked from its own folder)
  // stays. Only for start-up, before this run writes the file.
  void RemoveLeftovers(std::string_view file_name) const;

  // For tests: make steps of the coming writes fail.
  void set_fault(WriteFault fault) { fault_ = std::move(fault); }
  // Whether each replacement is flushed to disk before it counts as done; on unless switched off.
  void set_durable(bool durable) { durable_ = durable; }
  bool durable() const { return durable_; }
  // Whether writes go to a thread of their own (on, but where there are no threads) or are made
  // inside Close. Set it before the first write.
  void set_background_writes(bool background) { background_ = background; }

  // Called, on the thread that calls Poll or Flush, once for every replacement made, with its
  // outcome; inside Close when writes are not in the background.
  void set_on_write(std::function<void(bool ok)> on_write) { on_write_ = std::move(on_write); }
  // Delivers the outcomes of the replacements finished since the last call. The frame loop
  // calls it at the start of every frame.
  void Poll();
  // Waits until every write handed over is made, then delivers the outcomes. Returns whether
  // the last write succeeded (true when there was none).
  bool Flush();
  // The outcome of the last replacement delivered, and the cause when it failed.
  bool last_write_ok() const { return last_write_ok_; }
  const std::string& last_write_error() const { return last_write_error_; }

  // Writes asked for (each Close that had writes), and those whose text reached the file, by
  // itself or inside a newer text that superseded it; both as delivered so far.
  int writes_attempted() const { return writes_attempted_; }
  int writes_succeeded() const { return writes_succeeded_; }

 private:
  friend class IniFile;
  std::shared_ptr<StoredFile> Load(std::string_view file_name);
  void Write(StoredFile& file);
  void Deliver(const WriteOutcome& outcome);

  std::filesystem::path folder_;
  bool in_memory_ = false;
  // Shared with the IniFiles open on them, which may read on after the storage is gone.
  std::map<std::string, std::shared_ptr<StoredFile>, std::less<>> files_;
  KnownKey known_;
  WriteFault fault_;
  bool durable_ = true;
  bool background_;
  std::function<void(bool)> on_write_;
  // Before the writer, which uses it to its last write; shared with the writes on their way.
  std::shared_ptr<FolderLock> folder_lock_;
  bool folder_taken_ = false;
  std::unique_ptr<FileWriter> writer_;
  std::vector<WriteOutcome> outcomes_;  // kept for its capacity
  bool last_write_ok_ = true;
  std::string last_write_error_;
  int writes_attempted_ = 0;
  int writes_succeeded_ = 0;
};

}  // namespace keno::rt
