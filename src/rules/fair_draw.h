#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_state.h"
#include "rules/round_seeds.h"

namespace keno {

using Digest = std::array<std::uint8_t, 32>;

Digest Sha256(std::span<const std::uint8_t> bytes);
Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);
// Lower-case hex digits, two a byte.
std::string Hex(std::span<const std::uint8_t> bytes);

// The eight bytes of a secret seed, most significant first: the key of the round's HMAC.
std::array<std::uint8_t, 8> SecretSeedBytes(std::uint64_t secret);
// The commitment to a secret seed: SHA-256 of its eight bytes, 64 hex digits.
std::string Commitment(std::uint64_t secret);
// What the game screen shows of it: the first 8 hex digits.
std::string ShortCommitment(std::uint64_t secret);

// The message of one value of the stream: "player:round:counter" in decimal digits.
std::string StreamMessage(const RoundSeeds& seeds, std::uint64_t counter);

// Value `counter` (from 0) of the round's stream: HMAC-SHA256 keyed by the secret seed over the
// message, its first four bytes read as a big-endian number u. Below 4294967280 (80 × 53687091)
// it gives u % 80 + 1, so each of 1..80 comes with the same chance; above, it is refused and
// gives nothing.
std::optional<int> StreamNumber(const RoundSeeds& seeds, std::uint64_t counter);

// The next number 1..80 of the stream from `counter` on, skipping refused values; `counter`
// ends past the value used.
int NextStreamNumber(const RoundSeeds& seeds, std::uint64_t& counter);

inline constexpr int kEggsPerRound = 3;
inline constexpr int kBallsPerRound = 20;

// The numbers a round draws for its marks: first its eggs, each a number neither marked nor
// already under an egg, then its balls, each a number not yet drawn; the stream's numbers taken
// in order, each one refused by those rules passed over.
struct DrawnNumbers {
  std::array<int, kEggsPerRound> eggs{};
  std::array<int, kBallsPerRound> balls{};
};
DrawnNumbers DrawRoundNumbers(const RoundSeeds& seeds, std::span<const int> marks);

// What a drawn round pays on a bet of `bet` credits at `spots` marks (2..10): the pay table's
// multiplier for its hits, times the egg bonus of its cracked eggs (an egg cracks when its
// number is drawn: 2 cracked eggs pay four times, 3 eight times). 0 for a loss.
struct DrawnRoundResult {
  int hits = 0;
  int cracked = 0;
  int egg_multiplier = 1;
  std::int64_t paid = 0;  // credits
};
DrawnRoundResult ResultOfRound(const DrawnNumbers& drawn, std::span<const int> marks, int bet);

// The seeds of the round in progress or last played.
RoundSeeds CurrentRoundSeeds(const GameState& state);
// A Start touch fixes the round: it takes the next round's number and the secret and player
// seeds shown for it, and its stream starts at 0. The caller chooses the next secret seed.
void BeginSeededRound(GameState& state);
// The round's next number, for an egg or a ball.
int NextRoundNumber(GameState& state);

}  // namespace keno
