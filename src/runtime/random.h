#pragma once

#include <array>
#include <cstdint>

namespace keno::rt {

// The game's one random generator (xoshiro256**, seeded through SplitMix64).
// Every draw is exact and unbiased, and the same seed gives the same sequence on every
// platform, because nothing here depends on the standard library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  // A seed from the clock, for a real game.
  static std::uint64_t ClockSeed();

  std::uint64_t Next();
  // Uniform over the integers lo..hi, both included (lo <= hi).
  std::int64_t Int(std::int64_t lo, std::int64_t hi);
  // Uniform over [0, x).
  double Real(double x);
  // True with a chance of 1 in n.
  bool OneIn(std::int64_t n) { return Int(1, n) == 1; }

 private:
  // Uniform over 0..bound-1 by rejection (Lemire), so no value is favoured.
  std::uint64_t Below(std::uint64_t bound);

  std::array<std::uint64_t, 4> s_{};
};

}  // namespace keno::rt
