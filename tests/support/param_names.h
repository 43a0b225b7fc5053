#pragma once

// Names for the cases of parameterised tests, so that a test name says what the case is (and
// stays the same from build to build) instead of showing the parameter's bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace keno::testing {

// A test name spelling out any text: letters and digits as they are, signs, points and spaces
// as words ("-0.5" is Minus0Point5, "" is Empty), so that distinct texts get distinct names.
inline std::string SpelledName(std::string_view text) {
  if (text.empty()) return "Empty";
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      name += c;
    } else if (c == '-') {
      name += "Minus";
    } else if (c == '+') {
      name += "Plus";
    } else if (c == '.') {
      name += "Point";
    } else if (c == ' ') {
      name += "Space";
    } else {
      name += '_';
    }
  }
  return name;
}

// A number as a test name: 1.5 is 1Point5, -2 is Minus2.
inline std::string NumberName(double value) {
  std::ostringstream text;
  text << value;
  return SpelledName(text.str());
}

}  // namespace keno::testing
