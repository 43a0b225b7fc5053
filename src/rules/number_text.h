#pragma once

#include <span>
#include <string>
#include <string_view>

namespace keno {

// The game's one rule for turning a number into text: whole numbers without decimals ("500",
// "75"), every other value with two decimals ("539.50", "33.33"). Nothing is rounded before this.
std::string NumberText(double value);

// Whole numbers as a list for a message: "1, 2, 5" with `last_joint` before the last ("1, 2 or
// 5" with " or ").
std::string NumberList(std::span<const int> numbers, std::string_view last_joint = ", ");

}  // namespace keno
