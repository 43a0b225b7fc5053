#include "runtime/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <tuple>
#include <vector>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "runtime/decimal.h"

namespace keno::rt {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Allowed(const WriteFault& fault, WriteStep step) {
  return !fault || fault(step);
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

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A section line that never closes its bracket. The INI parser skips it but leaves the keys that
// follow under a name made of that line and the next, which would be written back as two lines.
bool IsBrokenSectionLine(std::string_view line) {
  const size_t start = line.find_first_not_of(" \t");
  return start != std::string_view::npos && line[start] == '[' &&
         line.find(']', start) == std::string_view::npos;
}

// The text as the parser should see it: one line end throughout (a CR LF and a lone CR become LF,
// since the parser takes a CR for a line end in some places and for part of a name in others),
// no byte-order marks before the first line kept (the parser drops one there itself, and a broken
// line dropped before it must not hide one), and broken section lines dropped, so
// that the keys after one stay in the section before it.
std::string Tidy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    // Whatever line comes first, after broken ones were dropped, is where the parser looks.
    while (out.empty() && line.starts_with(kByteOrderMark))
      line.remove_prefix(kByteOrderMark.size());
    if (!IsBrokenSectionLine(line)) {
      out.append(line);
      out += '\n';
    }
    if (end == std::string_view::npos) break;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return out;
}

// The name of a replacement's temporary file, without its six random characters.
std::string TemporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".";
}

}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const WriteFault& fault, bool durable) {
  const std::filesystem::path folder = path.parent_path();
  std::string temp = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
  if (!Allowed(fault, WriteStep::kCreate)) return false;
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = Allowed(fault, WriteStep::kWrite) && WriteAll(fd, bytes);
  ok = ok && (!durable || (Allowed(fault, WriteStep::kSync) && ::fsync(fd) == 0));
  ok = (::close(fd) == 0) && ok;
  ok = ok && Allowed(fault, WriteStep::kRename) && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (durable) SyncFolder(folder);
  return true;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = Trim(text.substr(1, text.size() - 2));
  }
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const std::optional<double> value = ReadDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string FormatNumber(double value) {
  return ShortestDouble(value);
}

namespace {

CSimpleIniA& Configure(CSimpleIniA& ini) {
  ini.SetUnicode(true);
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
  ini.SetQuotes(true);
  return ini;
}

}  // namespace

namespace {

// Section and key names compare without regard to case, as the parser's do.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

template <class Entries>
auto FindNamed(Entries& entries, std::string_view name) {
  return std::find_if(entries.begin(), entries.end(),
                      [name](const auto& entry) { return SameName(entry.name, name); });
}

}  // namespace

// Files kept in memory are kept as their sections and keys, in the order they were first
// written: opening one reads nothing, and Close applies the writes made since opening, at once.
struct Storage::MemoryFiles {
  struct Key {
    std::string name;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
  };
  using File = std::vector<Section>;
  std::map<std::string, File, std::less<>> files;
};

void Storage::KeepInMemory() {
  folder_.clear();
  memory_ = std::make_shared<MemoryFiles>();
}

std::optional<std::string> Storage::MemoryFile(std::string_view file_name) const {
  if (!memory_) return std::nullopt;
  const auto found = memory_->files.find(file_name);
  if (found == memory_->files.end()) return std::nullopt;
  // The text the same writes would leave on disk: the parser's own, from the same entries.
  CSimpleIniA ini;
  Configure(ini);
  for (const MemoryFiles::Section& section : found->second) {
    for (const MemoryFiles::Key& key : section.keys) {
      ini.SetValue(section.name.c_str(), key.name.c_str(), key.value.c_str());
    }
  }
  std::string text;
  if (ini.Save(text) < 0) return std::nullopt;
  return text;
}

struct IniFile::Impl {
  std::filesystem::path path;
  const Storage* owner = nullptr;
  CSimpleIniA ini;
  bool dirty = false;
  // Kept in memory: the file as last closed (null if never), and the writes made since opening.
  std::shared_ptr<Storage::MemoryFiles> memory;
  const Storage::MemoryFiles::File* kept = nullptr;
  std::vector<std::tuple<std::string, std::string, std::string>> pending;
};

IniFile::IniFile(std::filesystem::path path, const Storage* owner)
    : impl_(std::make_unique<Impl>()) {
  impl_->path = std::move(path);
  impl_->owner = owner;
  Configure(impl_->ini);
  if (owner != nullptr && owner->memory_) {
    impl_->memory = owner->memory_;
    const auto found = impl_->memory->files.find(impl_->path.filename().string());
    if (found != impl_->memory->files.end()) impl_->kept = &found->second;
    return;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(impl_->path, error)) return;
  std::ifstream in(impl_->path, std::ios::binary);
  if (!in) return;
  const std::string text =
      Tidy(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  if (in.bad() || impl_->ini.LoadData(text) < 0) impl_->ini.Reset();
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

std::optional<double> IniFile::Find(std::string_view section, std::string_view key) const {
  if (impl_->memory) {
    for (auto it = impl_->pending.rbegin(); it != impl_->pending.rend(); ++it) {
      if (SameName(std::get<0>(*it), section) && SameName(std::get<1>(*it), key)) {
        return ParseNumber(std::get<2>(*it));
      }
    }
    if (impl_->kept == nullptr) return std::nullopt;
    const auto kept_section = FindNamed(*impl_->kept, section);
    if (kept_section == impl_->kept->end()) return std::nullopt;
    const auto kept_key = FindNamed(kept_section->keys, key);
    if (kept_key == kept_section->keys.end()) return std::nullopt;
    return ParseNumber(kept_key->value);
  }
  const std::string section_name(section);
  const std::string key_name(key);
  const char* value = impl_->ini.GetValue(section_name.c_str(), key_name.c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  return ParseNumber(value);
}

void IniFile::WriteNumber(std::string_view section, std::string_view key, double value) {
  WriteText(section, key, FormatNumber(value));
}

void IniFile::WriteText(std::string_view section, std::string_view key, std::string_view text) {
  impl_->dirty = true;
  if (impl_->memory) {
    impl_->pending.emplace_back(std::string(section), std::string(key), std::string(text));
    return;
  }
  const std::string section_name(section);
  const std::string key_name(key);
  impl_->ini.SetValue(section_name.c_str(), key_name.c_str(), std::string(text).c_str());
}

bool IniFile::Close() {
  if (!impl_ || !impl_->dirty) return true;
  impl_->dirty = false;
  if (impl_->memory) {
    Storage::MemoryFiles::File& kept = impl_->memory->files[impl_->path.filename().string()];
    for (auto& [section, key, value] : impl_->pending) {
      auto at_section = FindNamed(kept, section);
      if (at_section == kept.end()) at_section = kept.insert(kept.end(), {std::move(section), {}});
      auto at_key = FindNamed(at_section->keys, key);
      if (at_key == at_section->keys.end())
        at_section->keys.push_back({std::move(key), std::move(value)});
      else
        at_key->value = std::move(value);
    }
    impl_->pending.clear();
    impl_->kept = &kept;
    if (impl_->owner) impl_->owner->Record(true);
    return true;
  }
  std::string text;
  bool ok = impl_->ini.Save(text) >= 0;
  // A key of the nameless section that begins with a byte-order mark would come first, and the
  // reader drops a mark at the very start of a file: a line end in front keeps the key whole.
  if (text.starts_with(kByteOrderMark)) text.insert(0, "\n");
  const WriteFault no_fault;
  const WriteFault& fault = impl_->owner ? impl_->owner->fault_ : no_fault;
  const bool durable = impl_->owner ? impl_->owner->durable_ : true;
  ok = ok && ReplaceFileAtomically(impl_->path, text, fault, durable);
  if (impl_->owner) impl_->owner->Record(ok);
  return ok;
}

IniFile Storage::Open(std::string_view file_name) const {
  return IniFile(folder_ / std::filesystem::path(file_name), this);
}

void Storage::RemoveLeftovers(std::string_view file_name) const {
  if (memory_) return;
  const std::string prefix = TemporaryPrefix(std::filesystem::path(file_name));
  constexpr size_t kRandomPart = 6;  // the XXXXXX of mkstemp
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + kRandomPart && name.starts_with(prefix) &&
        entry.is_regular_file(error)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

void Storage::Record(bool ok) const {
  ++writes_attempted_;
  if (ok) ++writes_succeeded_;
  if (on_write_) on_write_(ok);
}

}  // namespace keno::rt
