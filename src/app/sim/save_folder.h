#pragma once

#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/folder_lock.h"
#include "runtime/runtime.h"

namespace keno::sim {

// The lock file beside savedata.ini that one game at a time holds.
inline constexpr std::string_view kLockFileName = "savedata.lock";

// Another game is running on the save folder.
class SaveFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A save folder asked for that does not exist and cannot be made.
class SaveFolderUnmakeable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes the save folder `folder` (and those it is in) unless it is there; throws
// SaveFolderUnmakeable, naming the folder and the cause, when it cannot.
void MakeSaveFolder(const std::filesystem::path& folder);

// Points the runtime's storage at `folder` for this run, the storage holding the folder's lock for
// as long as it keeps the folder; throws SaveFolderInUse when another game holds it. A folder that
// cannot be locked or a save file that cannot be read is reported on `err` and turns saving off,
// and every later write reports there when saving goes off or comes back (see WatchSaves). Runs
// before the game starts, so that only the lock holder tidies the folder at its load. Returns the
// lock as taken.
const rt::FolderLock& StartSaving(rt::Runtime& runtime, const std::filesystem::path& folder,
                                  std::ostream& err, std::string_view program);

// There is nowhere to keep the save file in this run (`cause` says why): the game plays from
// memory with saving off, and says so on `err`.
void SaveNowhere(rt::Runtime& runtime, std::string_view cause, std::ostream& err,
                 std::string_view program);

// Follows every write of the runtime's storage into its status, and reports on `err` once when
// saving goes off, with the cause, and once when a later write succeeds. Once another game has
// taken the folder (it was removed and made afresh under this one), saving stays off. A write may
// report from another thread; `err` must outlive the runtime.
void WatchSaves(rt::Runtime& runtime, std::ostream& err, std::string_view program);

// Before the program ends: waits for the writes still on their way to the disk. When the last one
// failed, what the folder holds is not the game as it ends: says so on `err` under the name
// `program`, with the cause, and returns false.
bool FinishSaving(rt::Runtime& runtime, std::ostream& err, std::string_view program);

// Why writing savedata.ini in `folder` fails, found by looking: the folder is gone, a folder
// stands in place of the file, or a trial file cannot be written where the writes go, beside
// `target` (full disk, read-only): the file itself, or what a linked savedata.ini points at.
std::string WriteFailureCause(const std::filesystem::path& folder,
                              const std::filesystem::path& target);

}  // namespace keno::sim
