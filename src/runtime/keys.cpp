/*
 * Translates keys to names and back by searching one constant table, so a name from KeyName leads
 * KeyNamed to the same key.
 */
#include "runtime/keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace keno::rt {
namespace {

// Keep the size equal to the row count: a spare slot would pair kTab with an empty name, which
// empty input would match.
constexpr std::array<std::pair<Key, std::string_view>, 16> kNames{{
    {Key::kTab, "Tab"},
    {Key::kBackTab, "BackTab"},
    {Key::kLeft, "Left"},
    {Key::kRight, "Right"},
    {Key::kUp, "Up"},
    {Key::kDown, "Down"},
    {Key::kEnter, "Enter"},
    {Key::kSpace, "Space"},
    {Key::kS, "S"},
    {Key::kQ, "Q"},
    {Key::kE, "E"},
    {Key::kOne, "1"},
    {Key::kZero, "0"},
    {Key::kP, "P"},
    {Key::kC, "C"},
    {Key::kM, "M"},
}};

// Names of one letter match in either case; longer ones as written.
bool SameName(std::string_view given, std::string_view name) {
  if (given.size() == 1 && name.size() == 1) {
    // Only the given character is raised ("s" matches "S"), so one-letter table names must be
    // capitals; the cast avoids passing toupper a negative value, which is undefined.
    return std::toupper(static_cast<unsigned char>(given[0])) == name[0];
  }
  return given == name;
}

}  // namespace

std::string_view KeyName(Key key) {
  const auto* row = std::find_if(kNames.begin(), kNames.end(),
                                 [key](const auto& named) { return named.first == key; });
  // A key without a row yields an empty view.
  return row != kNames.end() ? row->second : std::string_view{};
}

std::optional<Key> KeyNamed(std::string_view name) {
  for (const auto& [key, spelled] : kNames) {
    if (SameName(name, spelled)) return key;
  }
  return std::nullopt;
}

}  // namespace keno::rt
