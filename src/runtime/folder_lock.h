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
  // Why the lock file could not be opened or locked ("Permission denied"); empty when held.
  const std::string& cause() const { return cause_; }

 private:
  void Release();

  int fd_ = -1;
  Outcome outcome_ = Outcome::kUnavailable;
  std::string cause_;
};

}  // namespace keno::rt
