#pragma once

#include <string>

namespace keno::sim {

// What is wrong with a --seed value, or an empty text when it is a seed: a whole number from 0 to
// 2^64 - 1, written as the option parser reads numbers (decimal, 0x hex, a leading 0 for octal).
// A negative value or one beyond 64 bits is refused rather than folded into the largest seed.
std::string SeedProblem(const std::string& text);

}  // namespace keno::sim
