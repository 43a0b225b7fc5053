#pragma once

#include <string>

namespace keno {

// The game's one rule for turning a number into text: whole numbers without decimals ("500",
// "75"), every other value with two decimals ("539.50", "33.33"). Nothing is rounded before this.
std::string NumberText(double value);

}  // namespace keno
