#include "rules/fair_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace keno {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Repeated(std::uint8_t byte, std::size_t count) {
  return std::vector<std::uint8_t>(count, byte);
}

std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

struct HmacCase {
  const char* name;
  std::vector<std::uint8_t> key;
  std::vector<std::uint8_t> message;
  const char* mac;  // hex; a prefix of it for the truncated case
};
void PrintTo(const HmacCase& c, std::ostream* os) {
  *os << c.name;
}

// The published HMAC-SHA256 test cases (RFC 4231): short and long keys, a key longer than the
// hash's block, which is hashed first, and a message longer than a block.
class HmacVectorTest : public testing::TestWithParam<HmacCase> {};

TEST_P(HmacVectorTest, GivesThePublishedMac) {
  const HmacCase& c = GetParam();
  const std::string mac = Hex(HmacSha256(c.key, c.message));
  EXPECT_EQ(mac.substr(0, std::string(c.mac).size()), c.mac);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4231, HmacVectorTest,
    testing::Values(
        HmacCase{"Case1", Repeated(0x0b, 20), Bytes("Hi There"),
                 "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        HmacCase{"Case2", Bytes("Jefe"), Bytes("what do ya want for nothing?"),
                 "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        HmacCase{"Case3", Repeated(0xaa, 20), Repeated(0xdd, 50),
                 "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        HmacCase{"Case4", FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"),
                 Repeated(0xcd, 50),
                 "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        HmacCase{"Case5Truncated", Repeated(0x0c, 20), Bytes("Test With Truncation"),
                 "a3b6167473100ee06e0c796c2955552b"},
        HmacCase{"Case6KeyLongerThanABlock", Repeated(0xaa, 131),
                 Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
                 "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        HmacCase{"Case7LongKeyAndMessage", Repeated(0xaa, 131),
                 Bytes("This is a test using a larger than block-size key and a larger than "
                       "block-size data. The key needs to be hashed before being used by the HMAC "
                       "algorithm."),
                 "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(Sha256Test, GivesThePublishedDigests) {
  EXPECT_EQ(Hex(Sha256({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(Sha256(Bytes("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// The commitment hashes the seed's eight bytes, most significant first: seeds whose bytes are
// mirrored give other commitments.
TEST(CommitmentTest, HashesTheSeedsBytesMostSignificantFirst) {
  EXPECT_EQ(Commitment(1), "cd2662154e6d76b2b2b92e70c0cac3ccf534f9b74eb5b89819ec509083d00a50");
  EXPECT_EQ(Commitment(0xFFFFFFFFFFFFFFFFull),
            "12a3ae445661ce5dee78d0650d33362dec29c4f82af05e7e57fb595bbbacf0ca");
  EXPECT_NE(Commitment(1), Commitment(0x0100000000000000ull));
  EXPECT_EQ(ShortCommitment(1), "cd266215");
}

TEST(StreamTest, MessageIsPlayerRoundAndCounterInDecimal) {
  EXPECT_EQ(StreamMessage({7, 18446744073709551615ull, 12}, 0), "18446744073709551615:12:0");
  EXPECT_EQ(StreamMessage({7, 0, 1}, 305), "0:1:305");
}

// Values computed apart from the game, with Python's hmac and hashlib (docs/fairness.md's
// verifier): they pin the key, the message, the four bytes and the reduction.
struct DrawCase {
  const char* name;
  RoundSeeds seeds;
  std::vector<int> marks;
  std::array<int, 3> eggs;
  std::array<int, 20> balls;
};
void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

class DrawRoundTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawRoundTest, DrawsTheNumbersAnIndependentVerifierDraws) {
  const DrawCase& c = GetParam();
  const DrawnNumbers drawn = DrawRoundNumbers(c.seeds, c.marks);
  EXPECT_EQ(drawn.eggs, c.eggs);
  EXPECT_EQ(drawn.balls, c.balls);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, DrawRoundTest,
    testing::Values(
        DrawCase{"NoRefusal", {1, 2, 3}, {1, 2, 3, 4, 5}, {78, 17, 26}, {16, 21, 76, 28, 72, 70, 49,
                                                                         77, 45, 19, 74, 8,  62, 18,
                                                                         10, 44, 69, 22, 60, 11}},
        // The stream's first two numbers are marked: the eggs pass over them, and the balls
        // start two values later.
        DrawCase{"EggsPassOverMarkedNumbers",
                 {1, 2, 3},
                 {78, 17},
                 {26, 16, 21},
                 {76, 28, 72, 70, 49, 77, 45, 19, 74, 8, 62, 18, 10, 44, 69, 22, 60, 11, 46, 71}},
        // The stream gives 33 twice, 31 and 52 again later: each repeat is passed over.
        DrawCase{"BallsPassOverRepeats", {99, 5, 1}, {}, {40, 77, 1}, {54, 31, 33, 63, 50, 2, 36,
                                                                       39, 29, 22, 52, 32, 7, 68,
                                                                       44, 23, 25, 51, 71, 64}},
        DrawCase{"LargestSeeds",
                 {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 1},
                 {7, 77},
                 {67, 46, 48},
                 {25, 65, 56, 12, 48, 68, 39, 5, 45, 54, 55, 8, 11, 26, 29, 1, 76, 72, 2, 16}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Over many rounds and heavy marks: eggs on distinct unmarked numbers, balls distinct, all 1..80.
TEST(DrawRoundTest, EggsAndBallsKeepTheRules) {
  const std::vector<int> marks{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (std::int64_t round = 1; round <= 300; ++round) {
    const DrawnNumbers drawn = DrawRoundNumbers({42, 7, round}, marks);
    for (const int egg : drawn.eggs) {
      EXPECT_GT(egg, 10) << "round " << round;
      EXPECT_LE(egg, 80);
      EXPECT_EQ(std::count(drawn.eggs.begin(), drawn.eggs.end(), egg), 1);
    }
    for (const int ball : drawn.balls) {
      EXPECT_GE(ball, 1);
      EXPECT_LE(ball, 80);
      EXPECT_EQ(std::count(drawn.balls.begin(), drawn.balls.end(), ball), 1);
    }
  }
}

// The round's seeds each change the numbers: a verifier that ignored one would not notice.
TEST(DrawRoundTest, EverySeedChangesTheDraw) {
  const RoundSeeds base{1, 2, 3};
  const auto balls = [](const RoundSeeds& seeds) { return DrawRoundNumbers(seeds, {}).balls; };
  EXPECT_NE(balls(base), balls({2, 2, 3}));
  EXPECT_NE(balls(base), balls({1, 3, 3}));
  EXPECT_NE(balls(base), balls({1, 2, 4}));
}

struct ResultCase {
  const char* name;
  std::array<int, 3> eggs;
  std::vector<int> marks;
  int bet;
  int hits;
  int cracked;
  std::int64_t paid;
};
void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << c.name;
}

// The balls of these cases are 1..20; the marks and eggs choose the hits and cracks.
class ResultOfRoundTest : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultOfRoundTest, PaysThePayTableTimesTheEggBonus) {
  const ResultCase& c = GetParam();
  DrawnNumbers drawn;
  drawn.eggs = c.eggs;
  for (int k = 0; k < 20; ++k) drawn.balls[static_cast<std::size_t>(k)] = k + 1;
  const DrawnRoundResult result = ResultOfRound(drawn, c.marks, c.bet);
  EXPECT_EQ(result.hits, c.hits);
  EXPECT_EQ(result.cracked, c.cracked);
  EXPECT_EQ(result.paid, c.paid);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, ResultOfRoundTest,
    testing::Values(
        // Two spots both hit pay 10 a credit; one cracked egg leaves the pay as it is.
        ResultCase{"TwoSpotsBothHitOneEgg", {3, 70, 71}, {1, 2}, 2, 2, 1, 20},
        ResultCase{"TwoCrackedEggsPayFourTimes", {3, 4, 71}, {1, 2}, 1, 2, 2, 40},
        ResultCase{"ThreeCrackedEggsPayEightTimes", {3, 4, 5}, {1, 2}, 1, 2, 3, 80},
        ResultCase{"ALossStaysNothingWhateverTheEggs", {3, 4, 5}, {1, 60}, 10, 1, 3, 0},
        ResultCase{"TenOfTenAtTheHighestBet",
                   {30, 40, 50},
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                   10,
                   10,
                   0,
                   10000},
        ResultCase{"NoSpotCountPaysNothing", {30, 40, 50}, {1}, 1, 1, 0, 0}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace keno
