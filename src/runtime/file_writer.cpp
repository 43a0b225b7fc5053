#include "runtime/file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Flushes the folder's entry for the renamed file, so that the rename itself survives a power cut.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Records why a step failed, from errno, and says false.
bool Failed(std::string* error, const char* what, const std::filesystem::path& path) {
  if (error != nullptr)
    *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
  return false;
}

// Writes, flushes and closes the temporary file; false with the cause in `error`.
bool FillTemporary(int fd, const std::string& temp, std::string_view bytes,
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
bool ClaimTemporary(int fd, const std::string& temp) {
  int status = 0;
  do {
    status = ::flock(fd, LOCK_EX);
  } while (status != 0 && errno == EINTR);
  if (status != 0) return true;
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Creates and claims the temporary file; its descriptor, or -1 with the cause in errno.
int CreateTemporary(const std::filesystem::path& path, const ReplaceOptions& options,
                    std::string& temp) {
  constexpr int kTries = 3;  // another start-up removing each fresh file in turn is already rare
  for (int attempt = 0; attempt < kTries; ++attempt) {
    temp = (path.parent_path() / (TemporaryPrefix(path) + "XXXXXX")).string();
    if (!Allowed(options.fault, WriteStep::kCreate)) return -1;
    const int fd = ::mkstemp(temp.data());
    if (fd < 0 || ClaimTemporary(fd, temp)) return fd;
    ::close(fd);
  }
  errno = ENOENT;
  return -1;
}

}  // namespace

std::string TemporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".";
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const ReplaceOptions& options, std::string* error) {
  const std::filesystem::path folder = path.parent_path();
  std::string temp;
  const int fd = CreateTemporary(path, options, temp);
  if (fd < 0) return Failed(error, "cannot create a file in", folder.empty() ? "." : folder);
  bool ok = FillTemporary(fd, temp, bytes, options, error);
  // The copy keeps the lock on the temporary file until it is renamed, while closing the first
  // still reports a write the disk refused late.
  const int claim = ::dup(fd);
  if (::close(fd) != 0 && ok) ok = Failed(error, "cannot write", temp);
  if (ok &&
      (!Allowed(options.fault, WriteStep::kRename) || ::rename(temp.c_str(), path.c_str()) != 0)) {
    ok = Failed(error, "cannot replace", path);
  }
  if (!ok) ::unlink(temp.c_str());
  if (claim >= 0) ::close(claim);
  if (!ok) return false;
  if (options.durable) SyncFolder(folder);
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
