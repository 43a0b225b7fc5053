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
  // A seed from the operating system's random source (getentropy; in the browser, its crypto),
  // for a real game: never the clock, which a player could guess.
  static std::uint64_t SystemSeed();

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

// Where the secret seeds of the rounds come from: the operating system, or, in a run given a
// seed (tests, keno-sim), a generator of their own seeded from it, apart from the game's.
class SeedSource {
 public:
  void Fix(std::uint64_t seed);
  std::uint64_t Next() { return fixed_ ? random_.Next() : Random::SystemSeed(); }

 private:
  bool fixed_ = false;
  Random random_;
};

}  // namespace keno::rt
