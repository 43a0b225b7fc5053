// The game over save files that a person, a broken disk or another program could leave: each
// one starts, keeps every value in its domain, plays a round, and writes back a file that loads
// again to the same values without a single repair.
//
// A negative credit (only a hand-edited file can hold one; play never goes below 40) reads as no
// money: 0 in memory, nothing written at the load, and the next Start tops it up like any credit
// below 50 and writes it. A negative zero reads as 0 too.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rules/state_names.h"
#include "save/save_data.h"
#include "support/game_harness.h"
#include "support/save_checks.h"

namespace keno {
namespace {

namespace fs = std::filesystem;

// Permission bits stop neither reads nor writes for root.
bool RunningAsRoot() {
  return ::geteuid() == 0;
}

const std::string kLaunched = "[prefs]\nfirstlaunch = 1\n[fakemoney]\ncredit = 77\n";

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 bytes(seed);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(bytes());
  return text;
}

// Ten megabytes of lines that are neither sections nor keys, then a save file.
std::string TenMegabytes() {
  std::string text;
  const std::string line(99, 'x');
  while (text.size() < 10'000'000) text += line + '\n';
  return text + kLaunched + "[prefs]\ndenom = 25\n";
}

std::string WithCrLf(std::string text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// A file of a player who has played: what each new case must keep of it.
const std::string kPlayed =
    "[prefs]\nfirstlaunch = 1\ndenom = 25\n[fakemoney]\ncredit = 77\nwins = 3\nlosses = 9\n"
    "overall = -12.5\n[stats]\nball2 = -12.5\n";
const std::vector<std::pair<std::string, double>> kPlayedStatistics = {
    {"wins", 3}, {"losses", 9}, {"overall", -12.5}, {"ball2", -12.5}};

// The text as an editor saves it in UTF-16, little-endian, with its byte-order mark (ASCII only).
std::string Utf16(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

// Two megabytes of well-formed keys the game does not know, then the played file.
std::string ManyUnknownKeys() {
  std::string text = "[extra]\n";
  for (int k = 0; text.size() < 2'000'000; ++k) text += "key" + std::to_string(k) + " = 1\n";
  return text + kPlayed;
}

void EmptyFile(testing::GameHarness& h) {
  std::ofstream(h.folder() / "savedata.ini");
}

void FolderInPlaceOfTheFile(testing::GameHarness& h) {
  fs::create_directory(h.folder() / "savedata.ini");
}

void FileThatCannotBeRead(testing::GameHarness& h) {
  const fs::path file = h.folder() / "savedata.ini";
  if (RunningAsRoot()) {
    fs::create_symlink("savedata.ini", file);  // a loop: opening it fails even for root
  } else {
    std::ofstream(file) << kLaunched;
    fs::permissions(file, fs::perms::none);
  }
}

void FifoInPlaceOfTheFile(testing::GameHarness& h) {
  ASSERT_EQ(::mkfifo((h.folder() / "savedata.ini").c_str(), 0600), 0);
}

void FolderThatCannotBeWritten(testing::GameHarness& h) {
  std::ofstream(h.folder() / "savedata.ini") << kLaunched << "[prefs]\ndenom = 7\n";
  if (RunningAsRoot()) {
    // Root writes into any folder: refuse the new file's creation where the disk would.
    h.runtime().storage().set_fault(
        [](rt::WriteStep step) { return step != rt::WriteStep::kCreate; });
  } else {
    fs::permissions(h.folder(), fs::perms::owner_read | fs::perms::owner_exec);
  }
}

constexpr fs::perms kSharedReading =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

// savedata.ini links to a file kept in a folder of the player's own.
void SymlinkToARealFile(testing::GameHarness& h) {
  fs::create_directory(h.folder() / "mine");
  std::ofstream(h.folder() / "mine" / "keno.ini") << kPlayed;
  fs::permissions(h.folder() / "mine" / "keno.ini", kSharedReading);
  fs::create_symlink("mine/keno.ini", h.folder() / "savedata.ini");
}

void TheLinkAndItsPermissionsStand(testing::GameHarness& h) {
  EXPECT_TRUE(fs::is_symlink(h.folder() / "savedata.ini"));
  EXPECT_EQ(fs::status(h.folder() / "mine" / "keno.ini").permissions(), kSharedReading);
}

// A run killed while writing the linked file left its unfinished copy beside the target, where
// the player also keeps a file of their own.
void SymlinkWithALeftoverBesideItsTarget(testing::GameHarness& h) {
  SymlinkToARealFile(h);
  std::ofstream(h.folder() / "mine" / ".keno.ini.Ab3dE9") << "[fakemoney]\ncredit = 1\n";
  std::ofstream(h.folder() / "mine" / "notes.txt") << "mine\n";
}

void OnlyTheLeftoverIsGone(testing::GameHarness& h) {
  TheLinkAndItsPermissionsStand(h);
  EXPECT_FALSE(fs::exists(h.folder() / "mine" / ".keno.ini.Ab3dE9"));
  EXPECT_TRUE(fs::exists(h.folder() / "mine" / "notes.txt"));
}

// The disk refuses the first write (the load's repairs, with what was queued behind them) and
// takes the next ones.
void FirstWriteRefused(testing::GameHarness& h) {
  // Each write made inside its Close: on a busy machine the writer thread may not run before the
  // visit ends, and every write of the visit would then ride on the refused one.
  h.runtime().storage().set_background_writes(false);
  auto creates = std::make_shared<int>(0);
  h.runtime().storage().set_fault(
      [creates](rt::WriteStep step) { return step != rt::WriteStep::kCreate || ++*creates > 1; });
}

void TheUnknownKeysAreGone(testing::GameHarness& h) {
  const std::string written = h.SaveText();
  EXPECT_LT(written.size(), 2048u);
  EXPECT_EQ(written.find("[extra]"), std::string::npos);
}

void FolderUnderARegularFile(testing::GameHarness& h) {
  std::ofstream(h.folder() / "plain") << kLaunched;
  h.runtime().storage().set_folder(h.folder() / "plain" / "save");
}

// Which of the game's writes reach the file.
enum class Writes { kAll, kNone, kAllButTheFirst };

struct HostileCase {
  const char* name;
  std::string text;                        // savedata.ini before the launch, when not empty
  void (*prepare)(testing::GameHarness&);  // anything else done to the folder first
  double denom, speedpick, showcredits, theme, credit;  // after the load
  Writes writes;
  // The statistics that the readable lines hold, as the load must leave them.
  std::vector<std::pair<std::string, double>> kept = {};
  void (*after)(testing::GameHarness&) = nullptr;  // more to check once the visit is written
};

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

// The game's keys that a written file holds twice in one section, and whether it holds a CR.
std::vector<std::string> Untidiness(const std::string& text) {
  std::vector<std::string> faults;
  if (text.find('\r') != std::string::npos) faults.push_back("a carriage return");
  std::map<std::pair<std::string, std::string>, int> seen;
  std::istringstream lines(text);
  std::string line, section;
  while (std::getline(lines, line)) {
    if (line.starts_with("[")) section = line;
    const size_t equals = line.find(" = ");
    if (equals != std::string::npos && ++seen[{section, line.substr(0, equals)}] == 2) {
      faults.push_back(section + " " + line.substr(0, equals) + " twice");
    }
  }
  return faults;
}

class HostileFileTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFileTest, TheGameStartsPlaysAndWritesBackACleanFile) {
  const HostileCase& c = GetParam();
  testing::GameHarness h(7, c.text);
  struct GiveBackPermissions {
    fs::path folder;
    ~GiveBackPermissions() {
      std::error_code ignored;
      fs::permissions(folder, fs::perms::owner_all, ignored);
    }
  } give_back{h.folder()};
  if (c.prepare) c.prepare(h);
  h.Launch();

  GameState& s = h.state();
  EXPECT_EQ(testing::OutOfDomain(s), std::vector<std::string>());
  EXPECT_EQ(s.denom, c.denom);
  EXPECT_EQ(s.speedpick, c.speedpick);
  EXPECT_EQ(s.showcredits, c.showcredits);
  EXPECT_EQ(s.theme, c.theme);
  EXPECT_EQ(s.credit, CentsFromDollars(c.credit));
  for (const auto& [name, value] : c.kept) EXPECT_EQ(ReadVariable(s, name), value) << name;

  const testing::VisitResult visit = testing::PlayAVisit(h);
  EXPECT_EQ(visit.bad_texts, std::vector<std::string>());
  EXPECT_TRUE(visit.round_ended);
  EXPECT_GE(visit.credit_after_debit, Dollars(40));

  rt::Storage& storage = h.runtime().storage();
  storage.Flush();
  if (c.writes == Writes::kNone) {
    EXPECT_EQ(storage.writes_succeeded(), 0);
    return;
  }
  EXPECT_TRUE(storage.last_write_ok());
  if (c.writes == Writes::kAll) {
    EXPECT_EQ(storage.writes_succeeded(), storage.writes_attempted());
  } else {
    // The refused write may have carried the texts queued behind it: all of them are lost to
    // the disk, and the next write, which holds the whole file, makes them good.
    EXPECT_LT(storage.writes_succeeded(), storage.writes_attempted());
  }
  const std::string written = h.SaveText();
  EXPECT_EQ(Untidiness(written), std::vector<std::string>()) << written;
  testing::GameHarness again(8, written);
  again.Launch();
  EXPECT_EQ(again.runtime().storage().writes_attempted(), 0) << written;
  EXPECT_EQ(testing::Differences(s, again.state()), std::vector<std::string>()) << written;
  if (c.after) c.after(h);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(
        HostileCase{"Empty", "", EmptyFile, 1, 1, 1, 1, 500, Writes::kAll},
        HostileCase{"RandomBytes", RandomBytes(4096, 11), nullptr, 1, 1, 1, 1, 500, Writes::kAll},
        HostileCase{"TenMegabytes", TenMegabytes(), nullptr, 25, 1, 1, 1, 77, Writes::kAll},
        HostileCase{"DuplicateSectionsAndKeys",
                    "[prefs]\nfirstlaunch = 1\ndenom = 5\ndenom = 25\n[fakemoney]\ncredit = 10\n"
                    "[prefs]\ndenom = 50\n[FakeMoney]\nCredit = 20\n",
                    nullptr, 50, 1, 1, 1, 20, Writes::kAll},
        HostileCase{"NoSections", "firstlaunch = 1\ncredit = 77\ndenom = 25\n", nullptr, 1, 1, 1, 1,
                    500, Writes::kAll},
        HostileCase{"OnlyPrefs", "[prefs]\nfirstlaunch = 1\ndenom = 10\n", nullptr, 10, 1, 1, 1, 0,
                    Writes::kAll},
        HostileCase{"QuotedValues",
                    "[prefs]\nfirstlaunch = \"1\"\ndenom = \"25\"\nspeedpick=\" 3 \"\n"
                    "[fakemoney]\ncredit = \"77.5\"\n",
                    nullptr, 25, 3, 1, 1, 77.5, Writes::kAll},
        HostileCase{"CrLf", WithCrLf(kLaunched + "[prefs]\ndenom = 10\nshowcredits = 2\n"), nullptr,
                    10, 1, 2, 1, 77, Writes::kAll},
        HostileCase{"ByteOrderMark", "\xEF\xBB\xBF" + kLaunched + "[prefs]\ndenom = 5\n", nullptr,
                    5, 1, 1, 1, 77, Writes::kAll},
        HostileCase{"NotNumbers",
                    "[prefs]\nfirstlaunch = 1\ndenom = nan\nspeedpick = inf\nshowcredits = 1e999\n"
                    "theme = 0x10\n[fakemoney]\ncredit = -0\nwins = lots\nlosses = 0x10\n"
                    "[stats]\nball10 = -inf\n",
                    nullptr, 1, 1, 1, 1, 0, Writes::kAll},
        HostileCase{"NegativeCredit",
                    kLaunched + "[fakemoney]\ncredit = -250\nwins = -3\n"
                                "losses = 3\n",
                    nullptr, 1, 1, 1, 1, 0, Writes::kAll},
        HostileCase{"HugeNegativeCredit", kLaunched + "[fakemoney]\ncredit = -1e300\n", nullptr, 1,
                    1, 1, 1, 0, Writes::kAll},
        // Money no play reaches is clamped to the most any balance may hold.
        HostileCase{"HugeCredit", kLaunched + "[fakemoney]\ncredit = 1e300\noverall = -1e300\n",
                    nullptr, 1, 1, 1, 1, 1e12, Writes::kAll},
        HostileCase{"CreditBeyondACountOfCents", kLaunched + "[fakemoney]\ncredit = 1e17\n",
                    nullptr, 1, 1, 1, 1, 1e12, Writes::kAll},
        // Read once to the nearest cent: a hand-edited 49.999 is $50.00, and gets no top-up.
        HostileCase{"ThirdDecimal", kLaunched + "[fakemoney]\ncredit = 49.999\n", nullptr, 1, 1, 1,
                    1, 50, Writes::kAll},
        HostileCase{"PreferencesOutOfDomain",
                    kLaunched + "[prefs]\ndenom = 7\nspeedpick = 9\nshowcredits = 3\ntheme = 2\n",
                    nullptr, 1, 1, 1, 2, 77, Writes::kAll},
        HostileCase{"NulInAValue",
                    "[prefs]\nfirstlaunch = 1\ndenom = 25\n[fakemoney]\ncredit = 7" +
                        std::string(1, '\0') +
                        "00\nwins = 3\nlosses = 9\noverall = -12.5\n[stats]\nball2 = -12.5\n",
                    nullptr, 25, 1, 1, 1, 0, Writes::kAll, kPlayedStatistics},
        HostileCase{"NulsAtTheTop", std::string(4, '\0') + kPlayed, nullptr, 25, 1, 1, 1, 77,
                    Writes::kAll, kPlayedStatistics},
        HostileCase{"NulLinesAtTheTop", std::string("\0\n\0\0\n", 5) + kPlayed, nullptr, 25, 1, 1,
                    1, 77, Writes::kAll, kPlayedStatistics},
        HostileCase{"Utf16WithByteOrderMark", Utf16(WithCrLf(kPlayed)), nullptr, 25, 1, 1, 1, 77,
                    Writes::kAll, kPlayedStatistics},
        HostileCase{"ManyUnknownKeys", ManyUnknownKeys(), nullptr, 25, 1, 1, 1, 77, Writes::kAll,
                    kPlayedStatistics, TheUnknownKeysAreGone},
        HostileCase{"SymlinkToARealFile", "", SymlinkToARealFile, 25, 1, 1, 1, 77, Writes::kAll,
                    kPlayedStatistics, TheLinkAndItsPermissionsStand},
        HostileCase{"SymlinkWithALeftoverBesideItsTarget", "", SymlinkWithALeftoverBesideItsTarget,
                    25, 1, 1, 1, 77, Writes::kAll, kPlayedStatistics, OnlyTheLeftoverIsGone},
        HostileCase{"AFailedWriteThenAGoodOne", kPlayed, FirstWriteRefused, 25, 1, 1, 1, 77,
                    Writes::kAllButTheFirst, kPlayedStatistics},
        HostileCase{"FolderInPlaceOfTheFile", "", FolderInPlaceOfTheFile, 1, 1, 1, 1, 500,
                    Writes::kNone},
        HostileCase{"FileThatCannotBeRead", "", FileThatCannotBeRead, 1, 1, 1, 1, 500,
                    Writes::kAll},
        HostileCase{"FifoInPlaceOfTheFile", "", FifoInPlaceOfTheFile, 1, 1, 1, 1, 500,
                    Writes::kAll},
        HostileCase{"FolderThatCannotBeWritten", "", FolderThatCannotBeWritten, 1, 1, 1, 1, 77,
                    Writes::kNone},
        HostileCase{"FolderUnderARegularFile", "", FolderUnderARegularFile, 1, 1, 1, 1, 500,
                    Writes::kNone}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace keno
