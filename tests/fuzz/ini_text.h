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

// The text as the storage reads it: no byte-order marks in front of its first line, each CR LF and
// each lone CR ends a line, and a line that opens a section without closing it is left out.
inline std::string AsTheStorageReadsIt(std::string_view text) {
  std::string out;
  std::string line;
  const auto end_line = [&] {
    while (out.empty() && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    const size_t start = line.find_first_not_of(" \t");
    const bool broken = start != std::string::npos && line[start] == '[' &&
                        line.find(']', start) == std::string::npos;
    if (!broken) out += line + '\n';
    line.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      end_line();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) end_line();
  return out;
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
