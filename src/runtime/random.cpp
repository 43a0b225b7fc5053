#include "runtime/random.h"

#include <sys/random.h>

#include <cstdio>
#include <cstdlib>

namespace keno::rt {
namespace {

// A one-to-one scramble of a state that differs at each call, so the four seed words differ and
// cannot all be zero, a state xoshiro would never leave.
std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// The full 128-bit product of two 64-bit words, as high and low halves.
void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
  const std::uint64_t a_lo = a & 0xFFFFFFFFull, a_hi = a >> 32;
  const std::uint64_t b_lo = b & 0xFFFFFFFFull, b_hi = b >> 32;
  const std::uint64_t lo_lo = a_lo * b_lo;
  const std::uint64_t hi_lo = a_hi * b_lo;
  const std::uint64_t lo_hi = a_lo * b_hi;
  // At most 2 * (2^32 - 1) + (2^32 - 1)^2 = 2^64 - 1, so the sum cannot overflow.
  const std::uint64_t cross = (lo_lo >> 32) + (hi_lo & 0xFFFFFFFFull) + lo_hi;
  high = a_hi * b_hi + (hi_lo >> 32) + (cross >> 32);
  low = (cross << 32) | (lo_lo & 0xFFFFFFFFull);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t state = seed;
  for (auto& word : s_) word = SplitMix64(state);
}

std::uint64_t Random::SystemSeed() {
  unsigned char bytes[8];
  // Eight bytes never block once the system's source is ready, and never fail but on a system
  // without one, where no fair game can be had.
  if (getentropy(bytes, sizeof bytes) != 0) {
    std::fputs("keno: the system has no random source\n", stderr);
    std::abort();
  }
  std::uint64_t seed = 0;
  for (const unsigned char byte : bytes) seed = (seed << 8) | byte;
  return seed;
}

void SeedSource::Fix(std::uint64_t seed) {
  fixed_ = true;
  // A stream apart from the game's generator seeded with the same number.
  random_.Seed(seed ^ 0x5EED5EED5EED5EEDull);
}

std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  Multiply(Next(), bound, high, low);
  if (low < bound) {
    // This is 2^64 mod bound: for bound 6 it is 4, so a low half of 0 to 3 is drawn again. It is
    // below bound, which is why the test above can skip the division.
    const std::uint64_t threshold = (0 - bound) % bound;
    while (low < threshold) Multiply(Next(), bound, high, low);
  }
  return high;
}

std::int64_t Random::Int(std::int64_t lo, std::int64_t hi) {
  // Nothing is drawn here, so the sequence does not advance.
  if (hi <= lo) return lo;
  // In unsigned arithmetic, which wraps where hi - lo would overflow a signed integer.
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
  if (span == 0) return static_cast<std::int64_t>(Next());  // the whole 64-bit range
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + Below(span));
}

double Random::Real(double x) {
  // 53 random bits give every double of [0, 1) that is a multiple of 2^-53.
  const double unit = static_cast<double>(Next() >> 11) * 0x1.0p-53;
  return unit * x;
}

}  // namespace keno::rt
