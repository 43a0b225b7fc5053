/*
 * Turns decimal text into a 64-bit seed, and words the refusal by running the same parse, so the
 * two cannot disagree.
 */
#include "app/sim/seed_check.h"

#include <charconv>

namespace keno::sim {

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // Digits alone can still overflow: 18446744073709551616 comes back as out of range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

std::string SeedProblem(const std::string& text) {
  return ParseSeed(text) ? ""
                         : "a seed is a whole number from 0 to 18446744073709551615, in decimal "
                           "digits";
}

}  // namespace keno::sim
