#include "runtime/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace keno::rt {

// A file as read at its first opening and changed by every write since.
struct StoredFile {
  std::filesystem::path target;  // where writes go: the file, or what its link points at
  std::optional<unsigned> mode;  // the permission bits it had when read
  IniDocument document;
  bool written = false;
};

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kThreadsAtHand = false;  // the browser build has none
#else
constexpr bool kThreadsAtHand = true;
#endif

// Section and key names compare without regard to case, as the file's do.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Where a write of `path` belongs: the file a chain of symbolic links ends at, so that the
// replacement lands beside what the user pointed at. A loop, or a link that cannot be read, is
// replaced itself, as a plain file would be.
std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  constexpr int kMostLinks = 40;  // as the kernel allows
  std::filesystem::path at = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(at, error)) return at;
    const std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) return path;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return path;
}

// Reads the whole of a regular file into `reader`; false when it cannot be read to its end.
bool ReadFile(const std::filesystem::path& path, IniReader& reader) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string buffer(256 * 1024, '\0');
  bool ok = true;
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    reader.Feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
  }
  ::close(fd);
  reader.Finish();
  return ok;
}

// The file's permission bits, with reading and writing for its owner always among them: the
// game must read back what it writes.
std::optional<unsigned> ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<unsigned>(status.st_mode & 07777) | S_IRUSR | S_IWUSR;
}

std::string Size(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  return bytes >= kMiB ? std::to_string(bytes / kMiB) + " MiB"
                       : std::to_string(bytes / 1024) + " KiB";
}

// Removes a temporary file unless a writer still holds it. Every replacement holds its temporary
// file locked from its creation to its rename (see ReplaceFileAtomically), and the kernel drops
// the lock of a killed run, so a file that can be locked at once is what a killed write left.
// That holds whichever game wrote it: another game's save folder may link to the same file.
void RemoveIfAbandoned(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {
  }, named{};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && S_ISREG(opened.st_mode) &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

// Removes the leftovers of replacements of `file` from its folder: the files named as its
// temporary files are, and nothing else.
void RemoveLeftoversOf(const std::filesystem::path& file) {
  const std::string prefix = TemporaryPrefix(file);
  constexpr size_t kRandomPart = 6;  // the XXXXXX of mkstemp
  const std::filesystem::path folder = file.parent_path();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + kRandomPart && name.starts_with(prefix) &&
        entry.is_regular_file(error)) {
      RemoveIfAbandoned(entry.path());
    }
  }
}

}  // namespace

Storage::Storage() : background_(kThreadsAtHand) {}
Storage::Storage(std::filesystem::path folder)
    : folder_(std::move(folder)), background_(kThreadsAtHand) {}
Storage::~Storage() = default;
Storage::Storage(Storage&&) noexcept = default;
Storage& Storage::operator=(Storage&&) noexcept = default;

void Storage::set_folder(std::filesystem::path folder) {
  Flush();
  folder_ = std::move(folder);
  in_memory_ = false;
  files_.clear();
  folder_lock_.reset();
  folder_taken_ = false;
}

void Storage::KeepInMemory() {
  Flush();
  folder_.clear();
  in_memory_ = true;
  files_.clear();
}

const FolderLock& Storage::LockFolder(std::string_view lock_file_name) {
  Flush();
  folder_lock_ = std::make_shared<FolderLock>(folder_ / std::filesystem::path(lock_file_name));
  return *folder_lock_;
}

std::optional<std::string> Storage::MemoryFile(std::string_view file_name) const {
  if (!in_memory_) return std::nullopt;
  const auto found = files_.find(file_name);
  if (found == files_.end() || !found->second->written) return std::nullopt;
  return found->second->document.Text();
}

std::shared_ptr<StoredFile> Storage::Load(std::string_view file_name) {
  const auto found = files_.find(file_name);
  if (found != files_.end()) return found->second;
  const auto stored = std::make_shared<StoredFile>();
  files_.emplace(std::string(file_name), stored);
  StoredFile& file = *stored;
  if (in_memory_) return stored;
  file.target = FollowLinks(folder_ / std::filesystem::path(file_name));
  file.mode = ModeOf(file.target);
  IniReader reader(file.document, known_, kKeepUnknownUpTo);
  // A file that cannot be read to its end reads as none: half a file could hold half a number.
  if (!ReadFile(file.target, reader)) {
    file.document = IniDocument();
  } else if (reader.unknown_dropped() > 0) {
    std::fprintf(stderr,
                 "keno: %s is %s, more than %s: the %zu keys this game does not use are left "
                 "out of it from the next save on\n",
                 file.target.c_str(), Size(reader.bytes()).c_str(), Size(kKeepUnknownUpTo).c_str(),
                 reader.unknown_dropped());
  }
  return stored;
}

IniFile Storage::Open(std::string_view file_name) {
  return IniFile(*this, Load(file_name));
}

std::filesystem::path Storage::WritePath(std::string_view file_name) const {
  const auto found = files_.find(file_name);
  if (found != files_.end() && !found->second->target.empty()) return found->second->target;
  return folder_ / std::filesystem::path(file_name);
}

void Storage::Write(StoredFile& file) {
  ++writes_attempted_;
  file.written = true;
  if (in_memory_) {
    Deliver(WriteOutcome{true, 1, {}});
    return;
  }
  if (!writer_) writer_ = std::make_unique<FileWriter>(background_);
  writer_->Submit(file.target, file.document.Text(),
                  ReplaceOptions{fault_, durable_, file.mode, folder_lock_});
  if (!background_) Poll();
}

void Storage::Poll() {
  if (!writer_ || !writer_->has_outcomes()) return;
  writer_->TakeOutcomes(outcomes_);
  for (const WriteOutcome& outcome : outcomes_) Deliver(outcome);
}

bool Storage::Flush() {
  if (writer_) writer_->Wait();
  Poll();
  return last_write_ok_;
}

void Storage::Deliver(const WriteOutcome& outcome) {
  if (outcome.ok) writes_succeeded_ += outcome.requests;
  if (outcome.folder_taken) folder_taken_ = true;
  last_write_ok_ = outcome.ok;
  last_write_error_ = outcome.error;
  if (on_write_) on_write_(outcome.ok);
}

void Storage::RemoveLeftovers(std::string_view file_name) const {
  if (in_memory_) return;
  const std::filesystem::path file = folder_ / std::filesystem::path(file_name);
  RemoveLeftoversOf(file);
  // A linked file is replaced beside its target, under the target's own name.
  // The target's folder is outside the lock on this one, so it is tidied by the same rule.
  const std::filesystem::path target = FollowLinks(file);
  if (target != file) RemoveLeftoversOf(target);
}

IniFile::IniFile(Storage& owner, std::shared_ptr<StoredFile> file)
    : owner_(&owner), file_(std::move(file)) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

const IniFile::Pending* IniFile::LastPending(std::string_view section, std::string_view key) const {
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (!SameName(it->section, section)) continue;
    if (it->kind == Pending::Kind::kEraseSection || SameName(it->key, key)) return &*it;
  }
  return nullptr;
}

std::optional<double> IniFile::Find(std::string_view section, std::string_view key) const {
  if (const Pending* pending = LastPending(section, key)) {
    switch (pending->kind) {
      case Pending::Kind::kNumber:
        return pending->number;
      case Pending::Kind::kWholes:
        if (pending->wholes.size() == 1) return static_cast<double>(pending->wholes.front());
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }
  return file_->document.Find(section, key);
}

std::optional<Wholes> IniFile::FindWholes(std::string_view section, std::string_view key) const {
  if (const Pending* pending = LastPending(section, key)) {
    IniDocument one;
    if (pending->kind == Pending::Kind::kNumber) one.Set(section, key, pending->number);
    if (pending->kind == Pending::Kind::kWholes) one.SetWholes(section, key, pending->wholes);
    return one.FindWholes(section, key);
  }
  return file_->document.FindWholes(section, key);
}

void IniFile::WriteNumber(std::string_view section, std::string_view key, double value) {
  pending_.push_back({Pending::Kind::kNumber, std::string(section), std::string(key), value, {}});
}

void IniFile::WriteWholes(std::string_view section, std::string_view key, Wholes wholes) {
  pending_.push_back(
      {Pending::Kind::kWholes, std::string(section), std::string(key), 0, std::move(wholes)});
}

void IniFile::Erase(std::string_view section, std::string_view key) {
  pending_.push_back({Pending::Kind::kErase, std::string(section), std::string(key), 0, {}});
}

void IniFile::EraseSection(std::string_view section) {
  pending_.push_back({Pending::Kind::kEraseSection, std::string(section), {}, 0, {}});
}

void IniFile::Close() {
  if (pending_.empty()) return;
  IniDocument& document = file_->document;
  for (Pending& write : pending_) {
    switch (write.kind) {
      case Pending::Kind::kNumber:
        document.Set(write.section, write.key, write.number);
        break;
      case Pending::Kind::kWholes:
        document.SetWholes(write.section, write.key, std::move(write.wholes));
        break;
      case Pending::Kind::kErase:
        document.Erase(write.section, write.key);
        break;
      case Pending::Kind::kEraseSection:
        document.EraseSection(write.section);
        break;
    }
  }
  pending_.clear();
  owner_->Write(*file_);
}

}  // namespace keno::rt
