/*
 * Reads INI text that arrives in pieces into a document of numbers, and writes such a document
 * back as text. The reader settles the encoding from the first two bytes, turns UTF-16 into UTF-8,
 * cuts the text into lines and stores each key that has a readable value. Finish has to follow the
 * last piece, because a last line without a line end is still waiting in the reader. The document
 * looks names up in lower case but writes them as they were first spelled, and an erased key keeps
 * its place in the list.
 */
#include "runtime/ini_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/decimal.h"

namespace keno::rt {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

// NUL and the other control characters have no place in a line of text; tab does.
bool IsControl(char c) {
  // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
  // characters without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

bool HoldsControlByte(std::string_view line) {
  return std::any_of(line.begin(), line.end(), IsControl);
}

// Only ASCII letters are folded, whatever the locale; names that differ in the case of an accented
// letter stay different.
std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  const auto byte = [&out](char32_t bits) { out += static_cast<char>(bits); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

// Stands in the text for a surrogate that has no partner.
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  const auto trim = [](std::string_view t) {
    const auto blank = [](char c) { return Blank(c) || c == '\r' || c == '\n'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
  };
  text = trim(text);
  // The size check matters: a lone quote is both first and last character, and size() - 2 would
  // wrap around.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = trim(text.substr(1, text.size() - 2));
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

// All or nothing: "3, 17,5" gives three numbers, but an empty item (a trailing comma too), a sign
// or a decimal point refuses the whole list.
std::optional<Wholes> ParseWholes(std::string_view text) {
  Wholes wholes;
  for (;;) {
    const size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    // Twenty digits is the length of 2^64 - 1, and leading zeros count towards it.
    if (item.empty() || item.size() > 20 || wholes.size() == kMostWholes) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : item) {
      if (c < '0' || c > '9') return std::nullopt;
      const auto digit = static_cast<std::uint64_t>(c - '0');
      // Tested before multiplying, since unsigned arithmetic would wrap silently. After
      // 1844674407370955161 a last digit 5 still fits, while for 6 the bound falls to
      // 1844674407370955160 and the text is refused.
      if (value > (UINT64_MAX - digit) / 10) return std::nullopt;  // beyond 2^64 - 1
      value = value * 10 + digit;
    }
    wholes.push_back(value);
    if (comma == std::string_view::npos) return wholes;
    text.remove_prefix(comma + 1);
  }
}

std::string FormatWholes(const Wholes& wholes) {
  std::string text;
  for (const std::uint64_t whole : wholes) {
    if (!text.empty()) text += ',';
    text += std::to_string(whole);
  }
  return text;
}

namespace {

// Below 2^53 every whole number is a double of its own.
constexpr double kWholeNumbersExact = 9007199254740992.0;

// A value as the file spells it: a whole number in full, so that a balance of a million dollars
// reads "1000000" rather than "1e+06" (and money keeps its plain dollars), every other value in
// the shortest form that reads back.
std::string FileNumber(double value) {
  // The integer cast below would lose the sign of -0.
  const bool negative_zero = value == 0 && std::signbit(value);
  // The bound also keeps the cast to int64 in range, and turns away infinities and NaN.
  if (std::abs(value) < kWholeNumbersExact && value == std::trunc(value) && !negative_zero) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  return FormatNumber(value);
}

}  // namespace

// One body serves const and non-const documents; the return type follows the document's constness.
// Null means that the section or key was never added; an erased key is still found, so callers
// must look at what it holds.
template <class Document>
auto IniDocument::FindKey(Document& document, std::string_view section, std::string_view key)
    -> decltype(&document.sections_[0].keys[0]) {
  const auto at_section = document.index_.find(Lower(section));
  if (at_section == document.index_.end()) return nullptr;
  auto& found = document.sections_[at_section->second];
  const auto at_key = found.index.find(Lower(key));
  if (at_key == found.index.end()) return nullptr;
  return &found.keys[at_key->second];
}

std::optional<double> IniDocument::Find(std::string_view section, std::string_view key) const {
  const Key* found = FindKey(*this, section, key);
  // A key that holds a list of several wholes has no single value and gives nothing here.
  return found != nullptr ? found->value : std::nullopt;
}

std::optional<Wholes> IniDocument::FindWholes(std::string_view section,
                                              std::string_view key) const {
  const Key* found = FindKey(*this, section, key);
  if (found == nullptr) return std::nullopt;
  if (found->wholes) return found->wholes;
  // A value set as a double counts as a list of one when it is whole and not negative: 5.0 gives
  // {5}, 5.5 gives nothing. From 2^53 up the double may already be a rounded number, so it is not
  // offered as exact.
  if (found->value && *found->value >= 0 && *found->value < kWholeNumbersExact &&
      *found->value == std::trunc(*found->value)) {
    return Wholes{static_cast<std::uint64_t>(*found->value)};
  }
  return std::nullopt;
}

IniDocument::Section& IniDocument::SectionNamed(std::string_view name) {
  // The size before the push is the position the new section will get. Positions stay right
  // because sections and keys are never removed from their lists.
  const auto [at, added] = index_.try_emplace(Lower(name), sections_.size());
  if (added) sections_.push_back({std::string(name), {}, {}});
  return sections_[at->second];
}

void IniDocument::Set(std::string_view section, std::string_view key, double value) {
  Section& in = SectionNamed(section);
  const auto [at, added] = in.index.try_emplace(Lower(key), in.keys.size());
  if (added) in.keys.push_back({std::string(key), value, std::nullopt});
  in.keys[at->second].value = value;
  // Text and FindWholes prefer the wholes, so an old list left here would hide the new value.
  in.keys[at->second].wholes.reset();
}

void IniDocument::SetWholes(std::string_view section, std::string_view key, Wholes wholes) {
  Section& in = SectionNamed(section);
  const auto [at, added] = in.index.try_emplace(Lower(key), in.keys.size());
  if (added) in.keys.push_back({std::string(key), std::nullopt, std::nullopt});
  Key& set = in.keys[at->second];
  set.value.reset();
  // A single whole is also given as a double, so that Find sees it. The double may be rounded; the
  // wholes keep the exact digits. This has to come before the list is moved away.
  if (wholes.size() == 1) set.value = static_cast<double>(wholes.front());
  set.wholes = std::move(wholes);
}

void IniDocument::Erase(std::string_view section, std::string_view key) {
  // The entry itself stays, so the positions in the index remain right and a value set later is
  // written in the old place.
  if (Key* found = FindKey(*this, section, key)) found->Reset();
}

void IniDocument::EraseSection(std::string_view section) {
  const auto at = index_.find(Lower(section));
  if (at == index_.end()) return;
  for (Key& key : sections_[at->second].keys) key.Reset();
}

size_t IniDocument::DropUnknown(const KnownKey& known) {
  size_t dropped = 0;
  for (Section& section : sections_) {
    for (Key& key : section.keys) {
      // Keys already erased are not counted again. The names are passed as first spelled, not in
      // lower case.
      if (key.present() && !known(section.name, key.name)) {
        key.Reset();
        ++dropped;
      }
    }
  }
  return dropped;
}

std::string IniDocument::Text() const {
  std::string out;
  bool apart = false;
  const auto write_section = [&](const Section& section) {
    const bool holds_keys = std::any_of(section.keys.begin(), section.keys.end(),
                                        [](const Key& key) { return key.present(); });
    // A section whose keys are all erased leaves no heading behind.
    if (!holds_keys) return;
    if (apart) out += "\n\n";
    apart = true;
    if (!section.name.empty()) out += "[" + section.name + "]\n";
    for (const Key& key : section.keys) {
      // Wholes come first because a single one has both forms: 9007199254740993 would be written
      // as 9007199254740992 from its double.
      if (key.wholes) {
        out += key.name + " = " + FormatWholes(*key.wholes) + "\n";
      } else if (key.value) {
        out += key.name + " = " + FileNumber(*key.value) + "\n";
      }
    }
  };
  // Keys outside any section can only stand before the first section line.
  const auto nameless = index_.find("");
  if (nameless != index_.end()) write_section(sections_[nameless->second]);
  for (const Section& section : sections_) {
    // The nameless section was written above, wherever it stood in the list.
    if (!section.name.empty()) write_section(section);
  }
  // A reader takes the first bytes of a file for a byte-order mark when they look like one: a
  // key whose name begins with those bytes keeps them behind a line end.
  if (out.starts_with(kByteOrderMark) || out.starts_with("\xFF\xFE") ||
      out.starts_with("\xFE\xFF")) {
    out.insert(0, "\n");
  }
  return out;
}

IniReader::IniReader(IniDocument& document, KnownKey known, std::uint64_t keep_unknown_up_to)
    : document_(document), known_(std::move(known)), keep_unknown_up_to_(keep_unknown_up_to) {}

void IniReader::Feed(std::string_view bytes) {
  bytes_ += bytes.size();
  if (encoding_ == Encoding::kUnknown) {
    head_.append(bytes);
    DetectEncoding(false);
    if (encoding_ == Encoding::kUnknown) return;
    // The held bytes already include this piece. The view points into head_, which must therefore
    // not be cleared until the text has been fed.
    bytes = head_;
  }
  if (encoding_ == Encoding::kUtf8) {
    FeedText(bytes);
  } else {
    FeedUtf16(bytes);
  }
  head_.clear();
  // Past the limit, unknown keys read so far are dropped here and later ones are refused in
  // ReadKey. The test follows the reading, so a piece that crosses the limit is first read whole.
  // Without a known_ function everything is kept.
  if (keeping_unknown_ && known_ && bytes_ > keep_unknown_up_to_) {
    keeping_unknown_ = false;
    unknown_dropped_ += document_.DropUnknown(known_);
  }
}

// UTF-16 shows itself by its byte-order mark in the first two bytes; anything else is UTF-8.
void IniReader::DetectEncoding(bool at_end) {
  // One byte cannot settle it, so Feed keeps holding until a second comes or Finish says there is
  // none.
  if (head_.size() < 2 && !at_end) return;
  const std::string_view head = head_;
  if (head.starts_with("\xFF\xFE")) {
    encoding_ = Encoding::kUtf16Le;
  } else if (head.starts_with("\xFE\xFF")) {
    encoding_ = Encoding::kUtf16Be;
  } else {
    encoding_ = Encoding::kUtf8;
    return;
  }
  head_.erase(0, 2);
}

void IniReader::FeedUtf16(std::string_view bytes) {
  decoded_.clear();
  const auto unit_of = [this](char first, char second) {
    const auto a = static_cast<unsigned char>(first);
    const auto b = static_cast<unsigned char>(second);
    // The bytes 41 00 make 0x0041 in little-endian order and 0x4100 in big-endian order.
    return static_cast<char16_t>(encoding_ == Encoding::kUtf16Le ? (b << 8) | a : (a << 8) | b);
  };
  const auto take = [this](char16_t unit) {
    if (high_surrogate_ != 0) {
      const char16_t high = high_surrogate_;
      high_surrogate_ = 0;
      if (IsLowSurrogate(unit)) {
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        AppendUtf8(decoded_, 0x10000 + ((char32_t{high} - 0xD800) << 10) + (unit - 0xDC00));
        return;
      }
      // The high half had no partner. The unit in hand is still unread and goes on to the test
      // below.
      AppendUtf8(decoded_, kReplacement);
    }
    if (IsHighSurrogate(unit)) {
      high_surrogate_ = unit;
    } else {
      AppendUtf8(decoded_, IsLowSurrogate(unit) ? kReplacement : char32_t{unit});
    }
  };
  size_t i = 0;
  // The last piece ended in the middle of a unit; its first byte was kept for this one.
  if (odd_byte_ && !bytes.empty()) {
    take(unit_of(*odd_byte_, bytes[0]));
    odd_byte_.reset();
    i = 1;
  }
  for (; i + 1 < bytes.size(); i += 2) take(unit_of(bytes[i], bytes[i + 1]));
  if (i < bytes.size()) odd_byte_ = bytes[i];
  FeedText(decoded_);
}

void IniReader::FeedText(std::string_view text) {
  while (!text.empty()) {
    // Either character ends a line, so CR LF makes an extra empty line, which ReadLine skips.
    const size_t end = text.find_first_of("\r\n");
    const std::string_view part = text.substr(0, end);
    if (end != std::string_view::npos && line_.empty() && !line_too_long_) {
      ReadLine(part);  // a whole line within this piece: read in place
    } else {
      if (line_.size() + part.size() > kLongestLine) {
        // The flag outlives this piece: the rest of the line is skipped up to its end, as its tail
        // would otherwise be read as a line of its own.
        line_too_long_ = true;
        line_.clear();
      } else if (!line_too_long_) {
        line_.append(part);
      }
      if (end != std::string_view::npos) EndLine();
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void IniReader::EndLine() {
  if (!line_too_long_) ReadLine(line_);
  line_.clear();
  line_too_long_ = false;
}

void IniReader::Finish() {
  if (encoding_ == Encoding::kUnknown) {
    DetectEncoding(true);
    const std::string head = std::move(head_);
    // Feed counts its bytes, and these were counted when they first came.
    bytes_ -= head.size();
    Feed(head);
  }
  // The text ended between two halves of a pair; the mark for the lost character joins the last
  // line before that line is read.
  if (high_surrogate_ != 0) {
    decoded_.clear();
    AppendUtf8(decoded_, kReplacement);
    high_surrogate_ = 0;
    FeedText(decoded_);
  }
  EndLine();
}

void IniReader::ReadLine(std::string_view line) {
  // A line read in place was not measured by FeedText; the same limit here makes the result
  // independent of where the pieces were cut.
  if (line.size() > kLongestLine) return;
  if (first_line_) {
    while (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    first_line_ = false;
  }
  // Stray bytes in front of a section line (a file that begins with NULs) leave its name whole;
  // anywhere else they may stand for lost characters and spoil the line.
  size_t first_text = 0;
  while (first_text < line.size() && (IsControl(line[first_text]) || Blank(line[first_text]))) {
    ++first_text;
  }
  // Two NULs before "[Save]" are cut off and the section is read; before "coins=1" they stay, and
  // the next check drops the line.
  if (first_text < line.size() && line[first_text] == '[') line.remove_prefix(first_text);
  if (HoldsControlByte(line)) return;
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return;
  if (line.front() == '[') {
    const size_t close = line.find(']');
    // Text after the bracket is ignored, and "[]" leads back to the keys outside any section.
    // Without a closing bracket the section before stays in force.
    if (close != std::string_view::npos) section_ = Trim(line.substr(1, close - 1));
    return;
  }
  // The first equals sign divides the line; later ones belong to the value.
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  ReadKey(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

void IniReader::ReadKey(std::string_view key, std::string_view value) {
  if (key.empty()) return;
  // Calling known_ is possible here because Feed clears the flag only when there is such a
  // function.
  if (!keeping_unknown_ && !known_(section_, key)) {
    ++unknown_dropped_;
    return;
  }
  // Earlier versions took one pair of quotes off a value before reading its number, which takes
  // off a pair of its own: a file they read keeps reading the same.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  // Wholes are tried first so that long ones keep every digit; "1.5" or "-3" falls through to
  // ParseNumber.
  if (std::optional<Wholes> wholes = ParseWholes(value)) {
    document_.SetWholes(section_, key, std::move(*wholes));
  } else if (const std::optional<double> number = ParseNumber(value)) {
    document_.Set(section_, key, *number);
  } else {
    // The last line for a key decides, even an unreadable one: "coins=5" followed by "coins=abc"
    // leaves no value.
    document_.Erase(section_, key);
  }
}

}  // namespace keno::rt
