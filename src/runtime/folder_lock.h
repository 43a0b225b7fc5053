#pragma once

#include <filesystem>
#include <string>

namespace keno::rt {

// An advisory lock on a folder, held through a lock file inside it for as long as the object
// lives, so that one program at a time writes the folder's files. The kernel drops the lock when
// its holder ends in any way (a crash or SIGKILL too), so a stale lock never blocks. The lock
// file itself stays: removing it would let a second program lock a file the first no longer sees.
class FolderLock {
 public:
  enum class Outcome {
    kHeld,         // this object holds the lock
    kBusy,         // another open of the lock file holds it
    kUnavailable,  // the lock file cannot be opened (no folder, or one that cannot be written)
  };
  // Where the lock stands at a write (see Keep).
  enum class Standing {
    kHeld,     // held on the lock file now at the path: the folder may be written
    kNotHere,  // the folder is gone or its lock file cannot be made: nothing may be written now
    kTaken,    // another program holds the folder now: nothing may be written again
  };

  FolderLock() = default;
  // Tries once to take the lock on `lock_file`, without waiting.
  explicit FolderLock(const std::filesystem::path& lock_file);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Outcome outcome() const { return outcome_; }
  bool held() const { return outcome_ == Outcome::kHeld; }
  // Why the lock file could not be opened or locked ("Permission denied") when it was last
  // tried; empty when it was held at once.
  const std::string& cause() const { return cause_; }
  const std::filesystem::path& lock_file() const { return lock_file_; }
  std::filesystem::path folder() const { return lock_file_.parent_path(); }

  // Makes sure, before a write into the folder, that the lock held is on the file now at the
  // lock file's path. The player may have removed the folder (or the lock file) and another
  // program made it afresh and locked the new file, which the lock held here does not exclude.
  // When the file there is not the one held, it is taken if nobody holds it; when another
  // program holds it, the folder is theirs for the rest of this lock's life. A lock that was not
  // held at first is taken the same way. Called by the one thread that writes the folder.
  Standing Keep();
  // Whether the lock held is still on the file at the path, and the folder the one it was taken
  // in; Keep without taking anything.
  bool StillHere() const;
  // The folder the lock was taken in, open: files written through it land in that folder even
  // when a new one has been made at its path since. -1 when not held.
  int folder_fd() const { return held() ? folder_fd_ : -1; }
  // Another program has held the folder since this lock was taken (Keep said kTaken).
  bool taken() const { return taken_; }

 private:
  void Release();

  std::filesystem::path lock_file_;
  int folder_fd_ = -1;
  int fd_ = -1;
  Outcome outcome_ = Outcome::kUnavailable;
  bool taken_ = false;  // another program has held the folder since this lock was taken
  std::string cause_;
};

}  // namespace keno::rt
