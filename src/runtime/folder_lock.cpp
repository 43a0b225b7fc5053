#include "runtime/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace keno::rt {

FolderLock::FolderLock(const std::filesystem::path& lock_file) {
  // Close-on-exec: a program this one starts must not inherit, and so prolong, the lock.
  fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    cause_ = std::strerror(errno);
    return;
  }
  int status = 0;
  do {
    status = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (status != 0 && errno == EINTR);
  if (status == 0) {
    outcome_ = Outcome::kHeld;
    return;
  }
  outcome_ = errno == EWOULDBLOCK ? Outcome::kBusy : Outcome::kUnavailable;
  cause_ = std::strerror(errno);
  Release();
}

FolderLock::~FolderLock() {
  Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(std::exchange(other.outcome_, Outcome::kUnavailable)),
      cause_(std::move(other.cause_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = std::exchange(other.outcome_, Outcome::kUnavailable);
    cause_ = std::move(other.cause_);
  }
  return *this;
}

// Closing the file drops the lock.
void FolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace keno::rt
