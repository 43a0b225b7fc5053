#pragma once

#include <optional>
#include <string_view>

namespace keno::rt {

// The keys the game listens to beside the back key, as every backend names them: the window's
// keyboard, the page's and keno-sim's `key NAME` all end in one of these.
enum class Key {
  kTab,
  kBackTab,  // Tab with Shift
  kLeft,
  kRight,
  kUp,
  kDown,
  kEnter,
  kSpace,
  kS,
  kQ,
  kE,
  kOne,
  kZero,
  kP,
  kC,
  kM,
};

// "Tab", "BackTab", "Left", "Enter", "S", "1", ...: the key's name in scripts and in the page.
std::string_view KeyName(Key key);
// The key of a name as KeyName spells it (letters in either case); nothing for another name.
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace keno::rt
