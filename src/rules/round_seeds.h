#pragma once

#include <cstdint>

namespace keno {

// The seeds that fix the numbers of one round, all chosen before its marks count:
//   the secret seed  the game's, chosen at random; its SHA-256 is shown before the round and the
//                    seed itself is revealed after it
//   the player seed  the player's, mixed in so that the game alone does not choose the numbers
//   the round        the round's number in this save, from 1
struct RoundSeeds {
  std::uint64_t secret = 0;
  std::uint64_t player = 0;
  std::int64_t round = 0;

  friend bool operator==(const RoundSeeds&, const RoundSeeds&) = default;
};

}  // namespace keno
