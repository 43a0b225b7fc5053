#pragma once

#include <ostream>
#include <string_view>

namespace keno::rt {

// The name of a screen. One is made only from a text fixed when the program is built (the
// constructor runs while compiling), so an application names each of its screens once, as a
// constant, and everything else passes that constant: a misspelt screen is a name the compiler
// does not know, and nothing read at run time can name a screen.
class ScreenName {
 public:
  consteval explicit ScreenName(const char* text) : text_(text) {}

  constexpr std::string_view text() const { return text_; }

  friend constexpr bool operator==(ScreenName a, ScreenName b) { return a.text_ == b.text_; }
  friend std::ostream& operator<<(std::ostream& out, ScreenName name) { return out << name.text_; }

 private:
  std::string_view text_;
};

}  // namespace keno::rt
