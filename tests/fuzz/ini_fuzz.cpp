// Feeds arbitrary bytes to the INI reader as if they were a save file somebody edited, then checks
// that the reader agrees with an independent parse and that what it writes back reads back
// cleanly, key for key.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/ini_text.h"
#include "runtime/storage.h"

namespace {

using keno::fuzz::IniEntries;
using keno::fuzz::Name;
using keno::fuzz::ReadEntries;
using keno::rt::FormatNumber;
using keno::rt::IniFile;
using keno::rt::ParseNumber;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "ini_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

std::string Describe(const Name& name, const std::string& text) {
  return "[" + name.first + "] " + name.second + "\n--- file ---\n" + text;
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::filesystem::path g_folder;

// A number that reads at all must read back as itself after the shortest formatting.
void CheckNumber(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) return;
  const std::optional<double> again = ParseNumber(FormatNumber(*value));
  if (!again || !SameBits(*again, *value)) Fail("number does not round-trip", std::string(text));
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write the input file", path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every input is a file write and a replace; a memory-backed folder keeps that fast.
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base =
      std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  g_folder = base / ("keno-ini-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckNumber(bytes);

  keno::rt::Storage storage(g_folder);
  storage.set_background_writes(false);  // each input's one write, at once
  WriteBytes(g_folder / "savedata.ini", bytes);
  const std::optional<IniEntries> before = ReadEntries(bytes);

  // The reader finds exactly the numbers that an independent parse of the same text holds.
  IniFile file = storage.Open("savedata.ini");
  std::map<Name, double> numbers;
  for (const auto& [name, text] : before.value_or(IniEntries{})) {
    CheckNumber(text);
    const std::optional<double> found = file.Find(name.first, name.second);
    const std::optional<double> expected = ParseNumber(text);
    if (found.has_value() != expected.has_value() || (found && !SameBits(*found, *expected))) {
      Fail("reader disagrees with the text", Describe(name, std::string(bytes)));
    }
    if (found) numbers[name] = *found;
  }

  // Write every number back in its own form, plus one new key, as a write point would.
  for (const auto& [name, value] : numbers) file.WriteNumber(name.first, name.second, value);
  const double stamp = static_cast<double>(size) + 0.5;
  file.WriteNumber("fakemoney", "credit", stamp);
  numbers[{"fakemoney", "credit"}] = stamp;
  file.Close();
  if (!storage.Flush()) Fail("write-back failed", storage.last_write_error());

  // What was written parses, holds each key once, and every number reads back the same.
  const std::string written = ReadBytes(g_folder / "savedata.ini");
  const std::optional<IniEntries> after = ReadEntries(written);
  if (!after) Fail("written file does not parse", written);
  if (written.find('\r') != std::string::npos) Fail("written file holds a CR", written);
  if (keno::fuzz::HasDuplicateKeys(written)) Fail("written file repeats a key", written);
  keno::rt::Storage next_run(g_folder);
  const IniFile reread = next_run.Open("savedata.ini");
  for (const auto& [name, value] : numbers) {
    const std::optional<double> found = reread.Find(name.first, name.second);
    if (!found || !SameBits(*found, value)) {
      Fail("number did not read back", Describe(name, written));
    }
  }
  // Text the game does not know stays text: none of it may read back as a number.
  for (const auto& [name, text] : *after) {
    if (numbers.count(name) == 0 && ParseNumber(text)) {
      Fail("write-back made a number out of other text", Describe(name, written));
    }
  }
  return 0;
}
