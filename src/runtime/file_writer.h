#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/folder_lock.h"

namespace keno::rt {

// The steps of an atomic file replacement, for tests that make one of them fail.
enum class WriteStep { kCreate, kWrite, kSync, kRename };

// Returns false to make the named step fail as if the disk had refused it.
using WriteFault = std::function<bool(WriteStep)>;

struct ReplaceOptions {
  WriteFault fault;
  // Flushed to disk before the replacement counts as done. Without it the replacement is still
  // atomic for every reader, but a power cut may lose it.
  bool durable = true;
  // The new file's permission bits; those of a fresh temporary file (owner only) when absent.
  std::optional<unsigned> mode;
  // The lock on the folder of the program's files, when it holds one: the replacement goes ahead
  // only while the lock is held on the folder's lock file now (see FolderLock::Keep), and a file
  // inside that folder is written through the folder that was locked, never into one made
  // afresh at its path by another program. Used by the one thread that writes.
  std::shared_ptr<FolderLock> folder_lock;
};

// Replaces `path` with `bytes` so that a crash or a power cut at any moment leaves either the old
// file or the new one, never a mix: a temporary file in the same folder is written, flushed to
// disk and renamed over the old one. False when any step failed, with its cause in `error`; the
// old file then stands. With a folder lock that another program has taken, nothing is touched.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const ReplaceOptions& options = {}, std::string* error = nullptr);

// The start of the names of the temporary files that replacing `path` makes; six random
// characters follow it.
std::string TemporaryPrefix(const std::filesystem::path& path);

// What became of one replacement.
struct WriteOutcome {
  bool ok = false;
  int requests = 0;   // the texts handed over that it wrote: itself and those it superseded
  std::string error;  // the cause of a failure
  // Another program holds the folder's lock now: nothing was written, and nothing will be.
  bool folder_taken = false;
};

// Replaces files with new text, in the background: Submit hands the text over and returns at
// once, and one thread writes the texts in the order they came. A text that is still waiting
// when a newer one for the same file comes is dropped: the newer holds all of it. Without
// `background` (or where no thread can start) Submit writes before it returns.
class FileWriter {
 public:
  explicit FileWriter(bool background);
  // Waits until the last text handed over is written.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Submit(std::filesystem::path path, std::string text, ReplaceOptions options);
  // Moves the outcomes of the replacements made since the last call into `out`, oldest first.
  void TakeOutcomes(std::vector<WriteOutcome>& out);
  bool has_outcomes() const { return has_outcomes_.load(std::memory_order_acquire); }
  // Returns once every text handed over is written.
  void Wait();

 private:
  struct Job {
    std::filesystem::path path;
    std::string text;
    ReplaceOptions options;
    int requests = 1;
  };
  void Run();
  void Write(const Job& job);

  bool background_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or the writer is to stop
  std::condition_variable idle_;  // the writer finished what it had
  std::deque<Job> queue_;
  bool writing_ = false;
  bool stop_ = false;
  std::vector<WriteOutcome> outcomes_;
  std::atomic<bool> has_outcomes_{false};
  std::thread thread_;
};

}  // namespace keno::rt
