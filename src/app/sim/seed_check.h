#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keno::sim {

// The seed a --seed value gives: a whole number from 0 to 2^64 - 1 in decimal digits and nothing
// else (no sign, no space, no 0x: a leading 0 is a decimal digit too); nothing for any other text,
// an empty one included, rather than a seed folded or read in another base.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

// What is wrong with a --seed value, or an empty text when ParseSeed takes it.
std::string SeedProblem(const std::string& text);

}  // namespace keno::sim
