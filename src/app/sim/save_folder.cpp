#include "app/sim/save_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>

#include "runtime/file_writer.h"
#include "save/save_data.h"

namespace keno::sim {
namespace {

namespace fs = std::filesystem;

fs::path LockFile(const fs::path& folder) {
  return folder / kLockFileName;
}

void ReportOff(std::ostream& err, std::string_view program, std::string_view cause) {
  err << program << ": progress is not being saved: " << cause << '\n';
}

// What stops the save file from being read.
struct ReadProblem {
  std::string cause;
  // The file is there but cannot be read: it is left as it is for the run rather than replaced
  // by a fresh start's values.
  bool leave_alone = false;
};

std::optional<ReadProblem> FindReadProblem(const fs::path& file) {
  const std::string name = file.string();
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  // A link that loops, or a folder on the way that cannot be searched.
  if (error && error != std::errc::no_such_file_or_directory) {
    return ReadProblem{"cannot read " + name + ": " + error.message(), true};
  }
  if (!fs::exists(status)) return std::nullopt;
  if (fs::is_directory(status)) return ReadProblem{name + " is a folder"};
  if (!fs::is_regular_file(status)) return ReadProblem{name + " is not a regular file", true};
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  std::array<char, 4096> start{};
  if (fd >= 0 && ::read(fd, start.data(), start.size()) >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  const std::string cause = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return ReadProblem{"cannot read " + name + ": " + cause, true};
}

// Writes and removes a trial file where the save file's own temporary files go, beside `target`;
// the error of the first step that fails, or nothing when all succeed. Its name is one the next
// start tidies away.
std::optional<std::string> TrialWrite(const fs::path& target) {
  std::string name = (target.parent_path() / (rt::TemporaryPrefix(target) + "XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return std::strerror(errno);
  const std::array<char, 4096> block{};
  const ssize_t written = ::write(fd, block.data(), block.size());
  const int write_error = errno;
  const bool closed = ::close(fd) == 0;
  const int close_error = errno;
  ::unlink(name.c_str());
  if (written < 0) return std::strerror(write_error);
  if (!closed) return std::strerror(close_error);
  return std::nullopt;
}

// A save file that cannot be read turns saving off before the load; one that may hold progress
// is left as it is and the run plays from memory.
void CheckSaveFile(rt::Runtime& runtime, const fs::path& folder, std::ostream& err,
                   std::string_view program) {
  const std::optional<ReadProblem> problem = FindReadProblem(folder / kSaveFileName);
  if (!problem) return;
  const std::string kept = problem->leave_alone ? " (it is left as it is)" : "";
  if (runtime.storage_status().Record(false)) ReportOff(err, program, problem->cause + kept);
  if (problem->leave_alone) {
    runtime.storage().KeepInMemory();
    runtime.storage_status().SwitchOff();
  }
}

}  // namespace

std::string WriteFailureCause(const fs::path& folder, const fs::path& target) {
  std::error_code error;
  const fs::path file = folder / kSaveFileName;
  if (!fs::is_directory(folder, error)) return "the folder " + folder.string() + " is gone";
  if (fs::is_directory(file, error)) return file.string() + " is a folder";
  if (const auto cause = TrialWrite(target)) {
    return "cannot write in " + target.parent_path().string() + ": " + *cause;
  }
  return "the write of " + file.string() + " failed";
}

void WatchSaves(rt::Runtime& runtime, std::ostream& err, std::string_view program) {
  rt::StorageStatus& status = runtime.storage_status();
  rt::Storage& storage = runtime.storage();
  const fs::path folder = storage.folder();
  storage.set_on_write([&status, &err, &storage, folder, name = std::string(program)](bool ok) {
    // Switched off, the files are kept in memory: their writes say nothing of the folder.
    if (status.switched_off() || !status.Record(ok)) return;
    if (ok) {
      err << name << ": progress is being saved again in " << (folder / kSaveFileName).string()
          << '\n';
    } else if (storage.folder_taken()) {
      // Nothing of that folder is looked at any more: it holds another game's save file.
      ReportOff(err, name,
                "another game took the save folder " + folder.string() + " (it holds the lock on " +
                    LockFile(folder).string() + ")");
    } else {
      ReportOff(err, name, WriteFailureCause(folder, storage.WritePath(kSaveFileName)));
    }
  });
}

const rt::FolderLock& StartSaving(rt::Runtime& runtime, const fs::path& folder, std::ostream& err,
                                  std::string_view program) {
  rt::Storage& storage = runtime.storage();
  storage.set_folder(folder);
  const rt::FolderLock& lock = storage.LockFolder(kLockFileName);
  if (lock.outcome() == rt::FolderLock::Outcome::kBusy) {
    throw SaveFolderInUse("another game is running on the save folder " + folder.string() +
                          " (it holds the lock on " + LockFile(folder).string() + ")");
  }
  WatchSaves(runtime, err, program);
  if (!lock.held()) {
    runtime.storage_status().Record(false);
    ReportOff(err, program, "cannot write in " + folder.string() + ": " + lock.cause());
  }
  CheckSaveFile(runtime, folder, err, program);
  return lock;
}

void MakeSaveFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw SaveFolderUnmakeable("cannot make the save folder " + folder.string() + ": " +
                               error.message());
  }
}

bool FinishSaving(rt::Runtime& runtime, std::ostream& err, std::string_view program) {
  rt::Storage& storage = runtime.storage();
  if (storage.Flush()) return true;
  const fs::path folder = storage.folder();
  err << program << ": the last save was not written: "
      << (folder.empty() ? storage.last_write_error()
                         : WriteFailureCause(folder, storage.WritePath(kSaveFileName)))
      << '\n';
  return false;
}

void SaveNowhere(rt::Runtime& runtime, std::string_view cause, std::ostream& err,
                 std::string_view program) {
  runtime.storage().KeepInMemory();
  runtime.storage_status().SwitchOff();
  ReportOff(err, program, cause);
}

}  // namespace keno::sim
