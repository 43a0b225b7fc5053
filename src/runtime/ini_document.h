#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace keno::rt {

// Reads a number the way a person might have written it: spaces around it, a pair of double
// quotes, a leading '+'. Anything that is not one finite number reads as nothing.
std::optional<double> ParseNumber(std::string_view text);
// The shortest text that reads back as the same double ("0.1", "1e-300", "-0").
std::string FormatNumber(double value);

// A list of whole numbers, each 0..2^64-1, held exactly: what a double cannot carry (a 64-bit
// seed) or a value of many numbers (the marks of a round).
using Wholes = std::vector<std::uint64_t>;
// Reads one: decimal digits, items apart by commas ("3,17,42", "18446744073709551615"), spaces
// around it and around each item; at most kMostWholes items. Anything else reads as nothing.
inline constexpr size_t kMostWholes = 100;
std::optional<Wholes> ParseWholes(std::string_view text);
// Its text: the items in decimal, apart by commas.
std::string FormatWholes(const Wholes& wholes);

// Whether a program reads and writes the key; it decides which keys a large file keeps.
using KnownKey = std::function<bool(std::string_view section, std::string_view key)>;

// The numbers of one INI file: its sections in the order they first appear, in each its keys in
// the order they were first set. Names compare without regard to ASCII case and keep the
// spelling they were first given.
class IniDocument {
 public:
  std::optional<double> Find(std::string_view section, std::string_view key) const;
  // The value as whole numbers: a list of them, or a number that is one whole number below 2^53.
  std::optional<Wholes> FindWholes(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, double value);
  // A value of whole numbers, written exactly; Find sees a single one below 2^53 as a number.
  void SetWholes(std::string_view section, std::string_view key, Wholes wholes);
  void Erase(std::string_view section, std::string_view key);
  // Erases every key of the section.
  void EraseSection(std::string_view section);
  // Drops every key that `known` does not name; returns how many it dropped.
  size_t DropUnknown(const KnownKey& known);
  // The file's text: the keys outside any section first, then each section that holds keys,
  // one `key = value` line each, sections apart by a blank line. A whole number is written out in
  // full ("1000000"), any other value in the shortest form that reads back.
  std::string Text() const;

 private:
  struct Key {
    std::string name;
    std::optional<double> value;   // nothing once erased; the place is kept for a later Set
    std::optional<Wholes> wholes;  // a value of whole numbers, as it is written

    bool present() const { return value.has_value() || wholes.has_value(); }
    void Reset() {
      value.reset();
      wholes.reset();
    }
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
    std::unordered_map<std::string, size_t> index;  // lower-case name to place in `keys`
  };
  // The key, const or not as the document is; null when absent.
  template <class Document>
  static auto FindKey(Document& document, std::string_view section, std::string_view key)
      -> decltype(&document.sections_[0].keys[0]);
  Section& SectionNamed(std::string_view name);

  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> index_;  // lower-case name to place in `sections_`
};

// Reads INI text into a document as it arrives, in pieces of any size, so that a file of any
// length costs no more memory than the keys it keeps.
//
// What it reads: `[section]` lines and `key = value` lines; spaces around names and values;
// `;` and `#` comment lines; LF, CR LF or a lone CR at line ends; a UTF-8 byte-order mark, and
// UTF-16 (either byte order) when the text starts with its byte-order mark. A line is skipped,
// as if it were not there, when it holds a byte no text line holds (NUL and the other control
// characters but tab), when it is over 64 KiB, and when it opens a section without closing it.
// A key whose value is neither one finite number nor a list of whole numbers (ParseWholes) is
// absent; of a key given twice, the last line counts. Keys that `known` does not name are kept only
// while the text read so far is at most `keep_unknown_up_to` bytes; past that, they are all
// dropped.
class IniReader {
 public:
  static constexpr size_t kLongestLine = 64 * 1024;

  IniReader(IniDocument& document, KnownKey known, std::uint64_t keep_unknown_up_to);
  void Feed(std::string_view bytes);
  // The end of the text: reads its last line.
  void Finish();

  std::uint64_t bytes() const { return bytes_; }
  // Keys left out because the text grew past `keep_unknown_up_to`.
  size_t unknown_dropped() const { return unknown_dropped_; }

 private:
  enum class Encoding { kUnknown, kUtf8, kUtf16Le, kUtf16Be };
  void DetectEncoding(bool at_end);
  void FeedUtf16(std::string_view bytes);
  void FeedText(std::string_view text);
  void EndLine();
  void ReadLine(std::string_view line);
  void ReadKey(std::string_view key, std::string_view value);

  IniDocument& document_;
  KnownKey known_;
  std::uint64_t keep_unknown_up_to_;
  std::uint64_t bytes_ = 0;
  size_t unknown_dropped_ = 0;
  bool keeping_unknown_ = true;

  Encoding encoding_ = Encoding::kUnknown;
  std::string head_;              // the first bytes, until the encoding is known
  std::optional<char> odd_byte_;  // half of a UTF-16 code unit
  char16_t high_surrogate_ = 0;
  std::string decoded_;  // a piece of UTF-16 text turned into UTF-8

  std::string line_;  // the start of a line that the last piece cut off
  bool line_too_long_ = false;
  bool first_line_ = true;
  std::string section_;
};

}  // namespace keno::rt
