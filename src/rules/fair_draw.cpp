/*
 * Derives a round's egg and ball numbers from an HMAC-SHA256 stream, so the same seeds and marks
 * give the same round again. StreamNumber turns one counter value into a number or a refusal, and
 * NextStreamNumber walks the counter past refusals. DrawRoundNumbers works out a whole round with
 * a counter of its own, and ResultOfRound prices it. A round in play instead takes its numbers one
 * at a time through NextRoundNumber, which keeps its counter in the game state and needs
 * BeginSeededRound first.
 */
#include "rules/fair_draw.h"

#include <sodium.h>

#include <algorithm>

#include "rules/money.h"
#include "rules/pay_table.h"

namespace keno {
namespace {

constexpr int kNumberCount = 80;
// The largest multiple of 80 that four bytes hold: values from here up are refused.
constexpr std::uint64_t kAcceptedBelow = (std::uint64_t{1} << 32) / kNumberCount * kNumberCount;

// A view, not a copy: the text must outlive the span. The temporary message in StreamNumber does,
// as it lasts until the end of the full expression.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool Contains(std::span<const int> numbers, int number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The egg multiplier after `cracked` cracks: 0 and 1 crack leave the pay as it is.
int EggMultiplier(int cracked) {
  return cracked >= 3 ? 8 : cracked == 2 ? 4 : 1;
}

}  // namespace

Digest Sha256(std::span<const std::uint8_t> bytes) {
  Digest digest{};
  crypto_hash_sha256(digest.data(), bytes.data(), bytes.size());
  return digest;
}

Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
  // The multi-part calls accept a key of any length, while libsodium's one-call form expects 32
  // bytes; the secret seed gives only 8.
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, key.data(), key.size());
  crypto_auth_hmacsha256_update(&state, message.data(), message.size());
  Digest digest{};
  crypto_auth_hmacsha256_final(&state, digest.data());
  return digest;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    // The high half comes first, so byte 0xA5 becomes "a5".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::array<std::uint8_t, 8> SecretSeedBytes(std::uint64_t secret) {
  std::array<std::uint8_t, 8> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The shift runs from 56 down to 0, so the order of the bytes does not depend on the machine's
    // own byte order.
    bytes[i] = static_cast<std::uint8_t>(secret >> (56 - 8 * i));
  }
  return bytes;
}

std::string Commitment(std::uint64_t secret) {
  return Hex(Sha256(SecretSeedBytes(secret)));
}

std::string ShortCommitment(std::uint64_t secret) {
  return Commitment(secret).substr(0, 8);
}

std::string StreamMessage(const RoundSeeds& seeds, std::uint64_t counter) {
  // The colons keep the fields apart: without them player 1 in round 23 and player 12 in round 3
  // would share a message.
  return std::to_string(seeds.player) + ":" + std::to_string(seeds.round) + ":" +
         std::to_string(counter);
}

std::optional<int> StreamNumber(const RoundSeeds& seeds, std::uint64_t counter) {
  const Digest mac =
      HmacSha256(SecretSeedBytes(seeds.secret), Bytes(StreamMessage(seeds, counter)));
  // Each byte is widened before its shift; as a plain int, a first byte of 128 or more would be
  // shifted into the sign bit.
  const std::uint64_t value = (std::uint64_t{mac[0]} << 24) | (std::uint64_t{mac[1]} << 16) |
                              (std::uint64_t{mac[2]} << 8) | std::uint64_t{mac[3]};
  // This refuses the top 16 of the 2^32 values. If kept, they would give the numbers 1 to 16 one
  // extra chance each.
  if (value >= kAcceptedBelow) return std::nullopt;
  return static_cast<int>(value % kNumberCount) + 1;
}

int NextStreamNumber(const RoundSeeds& seeds, std::uint64_t& counter) {
  for (;;) {
    // The counter moves on even when the value is refused; otherwise the loop would test the same
    // value forever.
    const std::optional<int> number = StreamNumber(seeds, counter++);
    if (number) return *number;
  }
}

DrawnNumbers DrawRoundNumbers(const RoundSeeds& seeds, std::span<const int> marks) {
  DrawnNumbers drawn;
  std::uint64_t counter = 0;
  // The index grows only when a number is accepted, but a number passed over has still used its
  // counter value. With mark 5 and the numbers 5, 12, 12, 40, 7 the eggs are 12, 40 and 7.
  for (std::size_t egg = 0; egg < drawn.eggs.size();) {
    const int number = NextStreamNumber(seeds, counter);
    if (Contains(marks, number) || Contains(std::span(drawn.eggs).first(egg), number)) continue;
    drawn.eggs[egg++] = number;
  }
  // The balls go on from the counter the eggs left. They are checked against earlier balls only,
  // since a ball must be able to land on a mark or an egg.
  for (std::size_t ball = 0; ball < drawn.balls.size();) {
    const int number = NextStreamNumber(seeds, counter);
    if (Contains(std::span(drawn.balls).first(ball), number)) continue;
    drawn.balls[ball++] = number;
  }
  return drawn;
}

DrawnRoundResult ResultOfRound(const DrawnNumbers& drawn, std::span<const int> marks, int bet) {
  DrawnRoundResult result;
  for (const int ball : drawn.balls) {
    if (Contains(marks, ball)) result.hits += 1;
    if (Contains(drawn.eggs, ball)) result.cracked += 1;
  }
  result.egg_multiplier = EggMultiplier(result.cracked);
  // Without a row for this number of marks, or with hits that do not win, `paid` stays 0. A bet of
  // 5 at a multiplier of 3 with two cracked eggs pays 5 * 3 * 4 = 60.
  const PayRow* row = PayTable(static_cast<double>(marks.size()));
  if (row != nullptr && row->Wins(result.hits)) {
    result.paid =
        WholeCount(static_cast<double>(bet) *
                   row->multiplier[static_cast<std::size_t>(result.hits)] * result.egg_multiplier);
  }
  return result;
}

RoundSeeds CurrentRoundSeeds(const GameState& state) {
  return {state.round_secret, state.round_player, state.round};
}

void BeginSeededRound(GameState& state) {
  state.round += 1;
  // The seeds are copied, so a later change of `nextseed` or `playerseed` leaves the running round
  // alone.
  state.round_secret = state.nextseed;
  state.round_player = state.playerseed;
  state.stream_counter = 0;
}

int NextRoundNumber(GameState& state) {
  // The counter is passed by reference and so advances in the state. The numbers match
  // DrawRoundNumbers only if the caller takes eggs before balls and passes over the same ones.
  return NextStreamNumber(CurrentRoundSeeds(state), state.stream_counter);
}

}  // namespace keno
