#include "runtime/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace keno::rt {
namespace {

// The folder, open for the calls that name files inside it. A folder that may be written but not
// listed still opens for that where the system allows it.
int OpenFolder(const std::filesystem::path& folder) {
  const char* name = folder.empty() ? "." : folder.c_str();
  const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
  if (fd < 0 && errno == EACCES) return ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
  return fd;
}

// Whether `fd` is open on the file now at `path`.
bool IsAtPath(int fd, const std::filesystem::path& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::stat(path.empty() ? "." : path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& lock_file) : lock_file_(lock_file) {
  // Close-on-exec: a program this one starts must not inherit, and so prolong, the lock.
  folder_fd_ = OpenFolder(folder());
  const std::string name = lock_file.filename().string();
  fd_ =
      folder_fd_ < 0 ? -1 : ::openat(folder_fd_, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  int failure = errno;
  // A lock file this user may not write (another user's) still locks: flock needs no writing.
  // When that fails too, the first refusal is the cause: in a folder that cannot be written the
  // file is not there to be read either, and "no such file" would hide why.
  if (fd_ < 0 && failure == EACCES) {
    fd_ = ::openat(folder_fd_, name.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd_ < 0) {
    cause_ = std::strerror(failure);
    Release();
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
    : lock_file_(std::move(other.lock_file_)),
      folder_fd_(std::exchange(other.folder_fd_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      outcome_(std::exchange(other.outcome_, Outcome::kUnavailable)),
      taken_(std::exchange(other.taken_, false)),
      cause_(std::move(other.cause_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    lock_file_ = std::move(other.lock_file_);
    folder_fd_ = std::exchange(other.folder_fd_, -1);
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = std::exchange(other.outcome_, Outcome::kUnavailable);
    taken_ = std::exchange(other.taken_, false);
    cause_ = std::move(other.cause_);
  }
  return *this;
}

bool FolderLock::StillHere() const {
  return held() && IsAtPath(fd_, lock_file_) && IsAtPath(folder_fd_, folder());
}

FolderLock::Standing FolderLock::Keep() {
  if (taken_) return Standing::kTaken;
  if (StillHere()) return Standing::kHeld;
  FolderLock fresh(lock_file_);
  if (fresh.held()) {
    *this = std::move(fresh);
    return Standing::kHeld;
  }
  if (fresh.outcome() != Outcome::kBusy) {
    cause_ = fresh.cause();
    return Standing::kNotHere;
  }
  // Writing on would write the other program's files under its feet; its lock is not ours to
  // wait for either, since what it saves meanwhile is its own.
  Release();
  outcome_ = Outcome::kBusy;
  cause_ = fresh.cause();
  taken_ = true;
  return Standing::kTaken;
}

// Closing the file drops the lock.
void FolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
  fd_ = -1;
  folder_fd_ = -1;
}

}  // namespace keno::rt
