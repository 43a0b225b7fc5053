// keno-sim --script over files that cannot be read to their end, counts out of reason, and the
// seeds that both programs take.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/seed_check.h"
#include "support/sim_process.h"

namespace keno::sim {
namespace {

using testing::RunSim;
using testing::SimRun;
using testing::TempFolder;

// The "#" and 65536 x's make 65537 bytes. As a comment it would do nothing if it were read, so
// only its length can stop a script; its first 65536 bytes serve below as the longest line that
// passes.
const std::string kLongComment = "#" + std::string(64 * 1024, 'x');  // one byte over

struct ScriptCase {
  const char* name;
  std::string path;  // a file to read; empty: the text below, written to a file
  std::string text;
  int status;
  std::string out;      // all of the output
  std::string message;  // a part of the error output; empty: there must be none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase; without it a failure prints the struct's raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.name;
}

class ScriptFileTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptFileTest, ReadsToTheEndOrStopsWithStatusTwoAndSaysWhy) {
  const ScriptCase& c = GetParam();
  const TempFolder folder;
  // The table cannot hold the path of a folder that each run makes anew, so the value FOLDER
  // stands for it.
  std::string path = c.path == "FOLDER" ? folder.path().string() : c.path;
  if (path.empty()) {
    path = (folder.path() / "test.keno-script").string();
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before the program starts. Binary mode keeps the "\r\n" of CrLfLineEnds as written.
    std::ofstream(path, std::ios::binary) << c.text;
  }
  const SimRun run = RunSim(KENO_SIM, "--seed 1 --script " + path);
  EXPECT_EQ(run.status, c.status) << run.err;
  // The output is compared whole, also when the script fails: the lines before the bad one have
  // run, and nothing after it may print.
  EXPECT_EQ(run.out, c.out);
  if (c.message.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptFileTest,
    ::testing::Values(
        ScriptCase{"Folder", "FOLDER", "", 2, "", "it is a folder"},
        ScriptCase{"Missing", "/nonexistent/x.keno-script", "", 2, "", "No such file or directory"},
        ScriptCase{"ReadError", "/proc/self/mem", "", 2, "", "at line 1: Input/output error"},
        ScriptCase{"EndlessLine", "/dev/zero", "", 2, "", ":1: the line is longer than 64 KiB"},
        ScriptCase{"LongLineNamesItsLine", "", "print frame\n" + kLongComment + "\nprint frame\n",
                   2, "frame = 0\n", ":2: the line is longer than 64 KiB"},
        ScriptCase{"LineOfExactly64KiB", "", kLongComment.substr(0, 64 * 1024) + "\nprint frame\n",
                   0, "frame = 0\n", ""},
        ScriptCase{"LastLineWithoutItsEnd", "", "frames 2\nprint frame", 0, "frame = 2\n", ""},
        ScriptCase{"CrLfLineEnds", "", "frames 3\r\nprint frame\r\n", 0, "frame = 3\n", ""},
        ScriptCase{"FramesBeyondTheLimit", "", "frames 999999999999\n", 2, "",
                   ":1: '999999999999' is more than 100000000 frames"},
        ScriptCase{"FramesOneOverTheLimit", "", "frames 100000001\n", 2, "",
                   "more than 100000000 frames"},
        ScriptCase{"UntilIdleBeyondTheLimit", "", "print frame\nuntil-idle 100000001\n", 2,
                   "frame = 0\n", ":2: '100000001' is more than 100000000 frames"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct SeedCase {
  const char* text;
  std::optional<std::uint64_t> seed;  // none: refused
};

TEST(SeedCheckTest, EverySixtyFourBitSeedInDecimalIsTakenAndNothingElse) {
  const std::vector<SeedCase> cases{
      {"0", 0},
      {"7", 7},
      {"18446744073709551615", 18446744073709551615ull},
      // A leading zero is a decimal digit, not a sign of octal.
      {"010", 10},
      {"18446744073709551616", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"0xffffffffffffffff", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {" -1", std::nullopt},
      {" 7", std::nullopt},
      {"+7", std::nullopt},
      {"7 ", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const SeedCase& c : cases) {
    EXPECT_EQ(ParseSeed(c.text), c.seed) << c.text;
    // The two functions must agree: the problem text is empty exactly when a seed is parsed.
    // 18446744073709551615 is 2^64 - 1, the largest value the type holds, and one more must be
    // refused rather than wrap to 0.
    EXPECT_EQ(SeedProblem(c.text).empty(), c.seed.has_value()) << c.text;
  }
}

TEST(SeedCheckTest, TheLargestSeedPlaysAndTheNextIsRefused) {
  EXPECT_EQ(RunSim(KENO_SIM, "--rounds 1 --seed 18446744073709551615").status, 0);
  const SimRun beyond = RunSim(KENO_SIM, "--rounds 1 --seed 18446744073709551616");
  EXPECT_EQ(beyond.status, 2);
  EXPECT_NE(beyond.err.find("a seed is a whole number from 0 to 18446744073709551615"),
            std::string::npos)
      << beyond.err;
}

}  // namespace
}  // namespace keno::sim
