#pragma once

// An independent reading of INI text, with the reader settings that the game's storage uses, for
// the fuzz targets to compare the storage against.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace keno::fuzz {

// Section and key names, in lower case: the reader matches names without regard to ASCII case.
using Name = std::pair<std::string, std::string>;
using IniEntries = std::map<Name, std::string>;

inline std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

inline void Configure(CSimpleIniA& ini, bool multi_key) {
  ini.SetUnicode(true);
  ini.SetMultiKey(multi_key);
  ini.SetMultiLine(false);
  ini.SetQuotes(true);
}

// UTF-16 text (after its byte-order mark) as UTF-8; a broken surrogate becomes U+FFFD.
inline std::string FromUtf16(std::string_view bytes, bool little_endian) {
  std::u32string code_points;
  char32_t high = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
    const auto b = static_cast<char32_t>(static_cast<unsigned char>(bytes[i + 1]));
    const char32_t unit = little_endian ? (b << 8 | a) : (a << 8 | b);
    const bool is_high = unit >= 0xD800 && unit < 0xDC00;
    const bool is_low = unit >= 0xDC00 && unit < 0xE000;
    if (high != 0 && is_low) {
      code_points += 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
      high = 0;
      continue;
    }
    if (high != 0) code_points += 0xFFFD;
    high = is_high ? unit : 0;
    if (!is_high) code_points += is_low ? 0xFFFD : unit;
  }
  if (high != 0) code_points += 0xFFFD;
  std::string out;
  for (const char32_t c : code_points) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      out += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
              static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return out;
}

inline bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

// The lines as the storage reads them, for the INI parser to see: UTF-16 with its byte-order mark
// turned to UTF-8, no byte-order marks in front of the first line, each CR LF and each lone CR
// ending a line, and left out: a line holding a control character (but stray ones before a
// section line's bracket), one over 64 KiB, and one that opens a section without closing it.
inline std::string AsTheStorageReadsIt(std::string_view raw) {
  std::string decoded;
  if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF")) {
    decoded = FromUtf16(raw.substr(2), raw[0] == '\xFF');
    raw = decoded;
  }
  std::string out;
  bool first = true;
  const auto read_line = [&](std::string line) {
    if (first) {
      while (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
      first = false;
    }
    size_t text = 0;
    while (text < line.size() &&
           (IsControlByte(line[text]) || line[text] == ' ' || line[text] == '\t')) {
      ++text;
    }
    if (text < line.size() && line[text] == '[') line.erase(0, text);
    if (line.size() > 64 * 1024) return;
    for (const char c : line) {
      if (IsControlByte(c)) return;
    }
    const size_t start = line.find_first_not_of(" \t");
    const bool broken = start != std::string::npos && line[start] == '[' &&
                        line.find(']', start) == std::string::npos;
    if (!broken) out += line + '\n';
  };
  std::string line;
  for (const char c : raw) {
    if (c == '\n' || c == '\r') {
      read_line(line);
      line.clear();
    } else {
      line += c;
    }
  }
  read_line(line);
  // The parser drops a byte-order mark at the start of what it is given; the storage drops one
  // only at the start of the file, and that is gone already.
  return "\n" + out;
}

// Every (section, key) with its value text, or nothing when the text does not parse.
inline std::optional<IniEntries> ReadEntries(std::string_view raw) {
  const std::string text = AsTheStorageReadsIt(raw);
  CSimpleIniA ini;
  Configure(ini, false);
  if (ini.LoadData(text.data(), text.size()) < 0) return std::nullopt;
  IniEntries entries;
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  for (const auto& section : sections) {
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section.pItem, keys);
    for (const auto& key : keys) {
      const char* value = ini.GetValue(section.pItem, key.pItem, nullptr);
      entries[{Lower(section.pItem), Lower(key.pItem)}] = value ? value : "";
    }
  }
  return entries;
}

// True when some key appears more than once in its section.
inline bool HasDuplicateKeys(std::string_view text) {
  CSimpleIniA ini;
  Configure(ini, true);
  if (ini.LoadData(text.data(), text.size()) < 0) return false;
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  for (const auto& section : sections) {
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section.pItem, keys);
    for (const auto& key : keys) {
      CSimpleIniA::TNamesDepend values;
      ini.GetAllValues(section.pItem, key.pItem, values);
      if (values.size() > 1) return true;
    }
  }
  return false;
}

}  // namespace keno::fuzz
