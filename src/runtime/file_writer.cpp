#include "runtime/file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace keno::rt {
namespace {

bool Allowed(const WriteFault& fault, WriteStep step) {
  if (!fault || fault(step)) return true;
  errno = EIO;  // as the disk would have said it
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The folder a replacement names its files from: a locked folder through a descriptor of its own,
// so that the files land in the folder that was locked even once another is made at its path, or
// else by whole paths from the working folder.
class Folder {
 public:
  Folder(std::filesystem::path path, int locked_fd)
      : path_(std::move(path)), fd_(locked_fd < 0 ? AT_FDCWD : ::dup(locked_fd)) {
    if (fd_ < 0) fd_ = AT_FDCWD;  // out of descriptors: the whole path still names it
  }
  ~Folder() {
    if (fd_ != AT_FDCWD) ::close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  // `file_name` as the calls relative to fd() take it.
  std::string At(const std::string& file_name) const {
    return fd_ == AT_FDCWD ? (path_ / file_name).string() : file_name;
  }
  // Flushes the folder's entry for the renamed file, so that the rename itself survives a power
  // cut.
  void Sync() const {
    if (fd_ != AT_FDCWD) {
      ::fsync(fd_);
      return;
    }
    const int opened = ::open(path_.empty() ? "." : path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (opened < 0) return;
    ::fsync(opened);
    ::close(opened);
  }

 private:
  std::filesystem::path path_;
  int fd_;
};

// Records why a step failed, from errno, and says false.
bool Failed(std::string* error, const char* what, const std::filesystem::path& path) {
  if (error != nullptr)
    *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
  return false;
}

// Writes, flushes and closes the temporary file; false with the cause in `error`.
bool FillTemporary(int fd, const std::filesystem::path& temp, std::string_view bytes,
                   const ReplaceOptions& options, std::string* error) {
  if (options.mode && ::fchmod(fd, static_cast<mode_t>(*options.mode)) != 0) {
    return Failed(error, "cannot set the permissions of", temp);
  }
  if (!Allowed(options.fault, WriteStep::kWrite) || !WriteAll(fd, bytes)) {
    return Failed(error, "cannot write", temp);
  }
  if (options.durable && (!Allowed(options.fault, WriteStep::kSync) || ::fsync(fd) != 0)) {
    return Failed(error, "cannot flush", temp);
  }
  return true;
}

// Locks the fresh temporary file for as long as `fd` stays open, so that a start-up tidying away
// leftovers (RemoveLeftovers) passes it by, and makes sure the file was not tidied away before the
// lock was taken. A file system without flock leaves the file unlocked: the write still works.
bool ClaimTemporary(int fd, const Folder& folder, const std::string& temp) {
  int status = 0;
  do {
    status = ::flock(fd, LOCK_EX);
  } while (status != 0 && errno == EINTR);
  if (status != 0) return true;
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 &&
         ::fstatat(folder.fd(), folder.At(temp).c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Makes a new file in the folder named `prefix` and six random characters, as mkstemp does (which
// takes no folder descriptor); its descriptor with its name in `temp`, or -1 with errno.
int CreateUnique(const Folder& folder, const std::string& prefix, std::string& temp) {
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kTries = 100;  // as good as mkstemp's odds against names already there
  std::uint64_t seed =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 20);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    temp = prefix;
    for (int i = 0; i < 6; ++i) temp += kLetters[(seed >> (20 + 6 * i)) % kLetters.size()];
    const int fd =
        ::openat(folder.fd(), folder.At(temp).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Creates and claims the temporary file; its descriptor, or -1 with the cause in errno.
int CreateTemporary(const std::filesystem::path& path, const Folder& folder,
                    const ReplaceOptions& options, std::string& temp) {
  constexpr int kTries = 3;  // another start-up removing each fresh file in turn is already rare
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (!Allowed(options.fault, WriteStep::kCreate)) return -1;
    const int fd = CreateUnique(folder, TemporaryPrefix(path), temp);
    if (fd < 0 || ClaimTemporary(fd, folder, temp)) return fd;
    ::close(fd);
  }
  errno = ENOENT;
  return -1;
}

// Says no when the program no longer holds the lock on the folder: a write now could land in a
// folder another program has made and locked at its path since. A lock lost but free is taken
// again.
bool FolderHeld(const ReplaceOptions& options, std::string* error) {
  if (!options.folder_lock) return true;
  FolderLock& lock = *options.folder_lock;
  const FolderLock::Standing standing = lock.Keep();
  if (standing == FolderLock::Standing::kHeld) return true;
  if (error != nullptr) {
    *error = standing == FolderLock::Standing::kTaken
                 ? "another program holds the lock on " + lock.lock_file().string()
                 : "cannot lock " + lock.lock_file().string() + ": " + lock.cause();
  }
  return false;
}

// The folder's descriptor to write `path` through: the locked folder's when the file is inside
// it, else none.
int LockedFolderOf(const std::filesystem::path& path, const ReplaceOptions& options) {
  const FolderLock* lock = options.folder_lock.get();
  return lock != nullptr && lock->folder() == path.parent_path() ? lock->folder_fd() : -1;
}

// Renames the filled temporary file over the file, once it is sure the folder is still this
// program's: the lock file may have been removed and taken afresh while the file was written.
// A lock lost meanwhile fails the write even when it could be taken again: the temporary file is
// in the folder that was locked, which may not be the one at the path now.
bool Rename(const Folder& folder, const std::string& temp, const std::filesystem::path& path,
            const ReplaceOptions& options, std::string* error) {
  if (!Allowed(options.fault, WriteStep::kRename)) return Failed(error, "cannot replace", path);
  if (options.folder_lock && !options.folder_lock->StillHere()) {
    if (FolderHeld(options, error) && error != nullptr) {
      *error = "the lock on " + options.folder_lock->lock_file().string() + " was lost while " +
               path.string() + " was written";
    }
    return false;
  }
  if (::renameat(folder.fd(), folder.At(temp).c_str(), folder.fd(),
                 folder.At(path.filename().string()).c_str()) != 0) {
    return Failed(error, "cannot replace", path);
  }
  return true;
}

}  // namespace

std::string TemporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".";
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const ReplaceOptions& options, std::string* error) {
  if (!FolderHeld(options, error)) return false;
  const Folder folder(path.parent_path(), LockedFolderOf(path, options));
  std::string temp;
  const int fd = CreateTemporary(path, folder, options, temp);
  if (fd < 0)
    return Failed(error, "cannot create a file in", folder.path().empty() ? "." : folder.path());
  const std::filesystem::path shown = folder.path() / temp;
  bool ok = FillTemporary(fd, shown, bytes, options, error);
  // The copy keeps the lock on the temporary file until it is renamed, while closing the first
  // still reports a write the disk refused late.
  const int claim = ::dup(fd);
  if (::close(fd) != 0 && ok) ok = Failed(error, "cannot write", shown);
  ok = ok && Rename(folder, temp, path, options, error);
  if (!ok) ::unlinkat(folder.fd(), folder.At(temp).c_str(), 0);
  if (claim >= 0) ::close(claim);
  if (!ok) return false;
  if (options.durable) folder.Sync();
  return true;
}

FileWriter::FileWriter(bool background) : background_(background) {}

FileWriter::~FileWriter() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void FileWriter::Submit(std::filesystem::path path, std::string text, ReplaceOptions options) {
  if (background_ && !thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      background_ = false;  // no threads here: write in place
    }
  }
  if (!background_) {
    Write(Job{std::move(path), std::move(text), std::move(options)});
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    for (Job& waiting : queue_) {
      if (waiting.path != path) continue;
      waiting.text = std::move(text);
      waiting.options = std::move(options);
      ++waiting.requests;
      return;
    }
    queue_.push_back(Job{std::move(path), std::move(text), std::move(options)});
  }
  wake_.notify_one();
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // asked to stop, and everything is written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    Write(job);
    lock.lock();
    writing_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

void FileWriter::Write(const Job& job) {
  WriteOutcome outcome;
  outcome.requests = job.requests;
  outcome.ok = ReplaceFileAtomically(job.path, job.text, job.options, &outcome.error);
  outcome.folder_taken = job.options.folder_lock && job.options.folder_lock->taken();
  const std::lock_guard lock(mutex_);
  outcomes_.push_back(std::move(outcome));
  has_outcomes_.store(true, std::memory_order_release);
}

void FileWriter::TakeOutcomes(std::vector<WriteOutcome>& out) {
  out.clear();
  const std::lock_guard lock(mutex_);
  out.swap(outcomes_);
  has_outcomes_.store(false, std::memory_order_release);
}

void FileWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

}  // namespace keno::rt
