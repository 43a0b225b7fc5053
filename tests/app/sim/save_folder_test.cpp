// The save folder as the game takes it: one game at a time on it, and saving that stops with a
// word on stderr and a line on the start screen, play going on from memory until a write
// succeeds again.
#include "app/sim/save_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/rounds.h"
#include "app/sim/sim_world.h"
#include "game/screens/start_screen.h"
#include "runtime/storage.h"
#include "support/game_harness.h"
#include "support/permissions.h"

namespace keno::sim {
namespace {

namespace fs = std::filesystem;

size_t Occurrences(const std::string& text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A game started as the window game starts one: its folder taken, its writes followed.
class SavingGame {
 public:
  explicit SavingGame(const std::string& save_text = "") : h(3, save_text) {}

  void Launch() {
    lock = &StartSaving(h.runtime(), h.folder(), err, "keno");
    h.Launch();
    h.runtime().storage().Flush();  // the load's writes have landed before anything breaks
  }
  // A tap on a denomination button writes the save file.
  void ChooseDenomination(int cents) {
    h.Tap("De" + std::to_string(cents));
    h.Frames(1);
    h.runtime().storage().Flush();  // the write lands, and its outcome comes in
  }
  bool LineShown() {
    h.Frames(1);
    const std::vector<std::string> texts = h.headless().Texts();
    return std::any_of(texts.begin(), texts.end(), [](const std::string& line) {
      return line.find(kSavingOffLine) != std::string::npos;
    });
  }
  bool saving() { return h.runtime().storage_status().saving(); }
  size_t OffReports() const { return Occurrences(err.str(), "progress is not being saved"); }
  size_t BackReports() const { return Occurrences(err.str(), "progress is being saved again"); }
  std::optional<double> Saved(std::string_view section, std::string_view key) const {
    return rt::Storage(h.folder()).Open("savedata.ini").Find(section, key);
  }

  testing::GameHarness h;
  std::ostringstream err;
  const rt::FolderLock* lock = nullptr;  // held by the storage
};

struct FailureCase {
  const char* name;
  bool needs_permissions;              // root writes anywhere: skipped there
  void (*before_launch)(SavingGame&);  // may be null
  void (*break_saving)(SavingGame&);   // after the launch; may be null
  const char* cause;                   // a part of the one report
  void (*mend)(SavingGame&);           // makes the next write succeed
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

// savedata.ini as a link to a file in a folder of its own.
void LinkElsewhere(SavingGame& g) {
  fs::create_directory(g.h.folder() / "elsewhere");
  std::ofstream(g.h.folder() / "elsewhere" / "kept.ini") << "[prefs]\nfirstlaunch = 1\n";
  fs::create_symlink(fs::path("elsewhere") / "kept.ini", g.h.folder() / "savedata.ini");
}

const FailureCase kFailures[] = {
    {"FolderInPlaceOfTheFile", false,
     [](SavingGame& g) { fs::create_directory(g.h.folder() / "savedata.ini"); }, nullptr,
     "savedata.ini is a folder", [](SavingGame& g) { fs::remove(g.h.folder() / "savedata.ini"); }},
    {"FolderRemovedMidRun", false, nullptr, [](SavingGame& g) { fs::remove_all(g.h.folder()); },
     "is gone", [](SavingGame& g) { fs::create_directory(g.h.folder()); }},
    {"DiskRefusesTheWrite", false, nullptr,
     [](SavingGame& g) {
       g.h.runtime().storage().set_fault(
           [](rt::WriteStep step) { return step != rt::WriteStep::kWrite; });
     },
     "the write of", [](SavingGame& g) { g.h.runtime().storage().set_fault({}); }},
    // A linked save file is written beside its target, so the cause is looked for there.
    {"LinkedFileWhoseFolderIsGone", false, LinkElsewhere,
     [](SavingGame& g) { fs::remove_all(g.h.folder() / "elsewhere"); },
     "elsewhere: No such file or directory",
     [](SavingGame& g) { fs::create_directory(g.h.folder() / "elsewhere"); }},
    {"LinkedFileInAReadOnlyFolder", true, LinkElsewhere,
     [](SavingGame& g) {
       fs::permissions(g.h.folder() / "elsewhere", fs::perms::owner_read | fs::perms::owner_exec);
     },
     "elsewhere: Permission denied",
     [](SavingGame& g) { fs::permissions(g.h.folder() / "elsewhere", fs::perms::owner_all); }},
    // The lock file cannot be made there: the cause is that refusal, not the file's absence.
    {"ReadOnlyFolderAtLaunch", true,
     [](SavingGame& g) {
       fs::permissions(g.h.folder(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     nullptr, "Permission denied",
     [](SavingGame& g) { fs::permissions(g.h.folder(), fs::perms::owner_all); }},
    {"ReadOnlyFolder", true, nullptr,
     [](SavingGame& g) {
       fs::permissions(g.h.folder(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     "Permission denied",
     [](SavingGame& g) { fs::permissions(g.h.folder(), fs::perms::owner_all); }},
};

class SaveFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailureTest, ReportedOnceShownWhileOffAndClearedByTheNextGoodWrite) {
  const FailureCase& c = GetParam();
  if (c.needs_permissions) KENO_SKIP_WHERE_PERMISSIONS_DO_NOT_HOLD();
  SavingGame g;
  if (c.before_launch) c.before_launch(g);
  g.Launch();
  if (c.break_saving) c.break_saving(g);

  g.ChooseDenomination(5);
  g.ChooseDenomination(10);
  EXPECT_FALSE(g.saving());
  EXPECT_TRUE(g.LineShown());
  EXPECT_EQ(g.OffReports(), 1u) << g.err.str();
  EXPECT_NE(g.err.str().find(c.cause), std::string::npos) << g.err.str();
  EXPECT_EQ(g.h.state().denom, 10) << "play goes on from memory";
  EXPECT_FALSE(g.h.runtime().storage().folder_taken());

  c.mend(g);
  g.ChooseDenomination(25);
  EXPECT_TRUE(g.saving());
  EXPECT_FALSE(g.LineShown());
  EXPECT_EQ(g.BackReports(), 1u) << g.err.str();
  EXPECT_EQ(g.Saved("prefs", "denom"), 25);
  g.ChooseDenomination(50);
  EXPECT_EQ(g.OffReports(), 1u) << g.err.str();
  EXPECT_EQ(g.BackReports(), 1u) << g.err.str();
  EXPECT_THROW(SimWorld(9, g.h.folder()), SaveFolderInUse) << "the folder is the game's still";
}

INSTANTIATE_TEST_SUITE_P(Failures, SaveFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A file that is there but cannot be read may hold a player's progress: it is not replaced by a
// fresh start's values, and saving stays off for the run.
struct UnreadableCase {
  const char* name;
  bool needs_permissions;
  void (*make)(const fs::path& file);
  const char* cause;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
  *os << c.name;
}

const UnreadableCase kUnreadable[] = {
    {"NoReadPermission", true,
     [](const fs::path& file) {
       std::ofstream(file) << "[prefs]\nfirstlaunch = 1\n[fakemoney]\ncredit = 1234\n";
       fs::permissions(file, fs::perms::none);
     },
     "Permission denied"},
    {"LinkThatLoops", false,
     [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
     "Too many levels of symbolic links"},
    {"Fifo", false, [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     "is not a regular file"},
};

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsLeftAsItIsAndPlayGoesOnFromMemory) {
  const UnreadableCase& c = GetParam();
  if (c.needs_permissions) KENO_SKIP_WHERE_PERMISSIONS_DO_NOT_HOLD();
  SavingGame g;
  const fs::path file = g.h.folder() / "savedata.ini";
  c.make(file);
  const fs::file_status before = fs::symlink_status(file);
  g.Launch();
  g.ChooseDenomination(25);
  EXPECT_EQ(g.h.state().credit, Dollars(500));
  EXPECT_EQ(g.h.state().denom, 25);
  EXPECT_FALSE(g.saving());
  EXPECT_TRUE(g.LineShown());
  EXPECT_EQ(g.OffReports(), 1u) << g.err.str();
  EXPECT_NE(g.err.str().find(c.cause), std::string::npos) << g.err.str();
  EXPECT_NE(g.err.str().find("left as it is"), std::string::npos) << g.err.str();
  EXPECT_EQ(fs::symlink_status(file).type(), before.type());
  EXPECT_EQ(fs::symlink_status(file).permissions(), before.permissions());
  EXPECT_EQ(g.BackReports(), 0u) << "the writes went to memory, not to the folder";
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest, ::testing::ValuesIn(kUnreadable),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SaveNowhereTest, WithNoFolderTheGamePlaysFromMemoryWithSavingOff) {
  testing::GameHarness h;
  std::ostringstream err;
  SaveNowhere(h.runtime(), "there is no per-user folder", err, "keno");
  h.Launch();
  h.Tap("De5");
  h.Frames(2);
  EXPECT_EQ(h.state().denom, 5);
  EXPECT_TRUE(h.runtime().storage().in_memory());
  EXPECT_FALSE(h.runtime().storage_status().saving());
  EXPECT_EQ(err.str(), "keno: progress is not being saved: there is no per-user folder\n");
  EXPECT_FALSE(fs::exists(h.folder() / "savedata.ini"));
  const std::vector<std::string> texts = h.headless().Texts();
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.ends_with(kSavingOffLine); }),
            1);
}

// The line is the only change, and only on the start screen.
TEST(SavingOffLineTest, AddsOneTextToTheStartScreenAndNothingToTheGameScreen) {
  testing::GameHarness saving;
  testing::GameHarness off;
  off.runtime().storage_status().SwitchOff();
  for (testing::GameHarness* h : {&saving, &off}) {
    h->Launch();
    h->Frames(1);
  }
  std::vector<std::string> with_line = off.headless().Texts();
  const auto line = std::find_if(with_line.begin(), with_line.end(),
                                 [](const std::string& t) { return t.ends_with(kSavingOffLine); });
  ASSERT_NE(line, with_line.end());
  with_line.erase(line);
  EXPECT_EQ(with_line, saving.headless().Texts());

  for (testing::GameHarness* h : {&saving, &off}) {
    h->Tap("Play");
    h->Frames(2);
  }
  EXPECT_EQ(off.headless().Texts(), saving.headless().Texts());
}

TEST(SaveFolderTest, AHealthyFolderSaysNothing) {
  SavingGame g;
  g.Launch();
  g.ChooseDenomination(5);
  EXPECT_TRUE(g.saving());
  EXPECT_FALSE(g.LineShown());
  EXPECT_EQ(g.err.str(), "");
  EXPECT_TRUE(g.lock->held());
  EXPECT_TRUE(fs::exists(g.h.folder() / kLockFileName));
}

// A second game on a folder is refused before it reads or tidies anything; the first plays on
// with every save of its own.
TEST(SaveFolderTest, ASecondGameIsRefusedAndTheFirstSavesEveryRound) {
  const testing::GameHarness folder_owner;  // only for its fresh folder
  const fs::path folder = folder_owner.folder() / "save";
  RoundsOptions options;
  options.rounds = 30;
  options.spots = 4;
  options.seed = 8;
  SimWorld first(options.seed, folder, /*durable_saves=*/false);
  const fs::path unfinished = folder / ".savedata.ini.Ab3dE9";
  std::ofstream(unfinished) << "[fakemoney]\ncredit = 1\n";

  EXPECT_THROW(SimWorld(9, folder), SaveFolderInUse);
  EXPECT_TRUE(fs::exists(unfinished)) << "only the holder tidies the folder";

  const RoundsResult result = PlayRounds(first, options, {});
  rt::Storage& storage = first.runtime().storage();
  storage.Flush();
  EXPECT_EQ(storage.writes_succeeded(), storage.writes_attempted());
  const rt::IniFile file = rt::Storage(folder).Open("savedata.ini");
  EXPECT_EQ(file.Find("fakemoney", "wins"), static_cast<double>(result.wins));
  EXPECT_EQ(file.Find("fakemoney", "losses"), static_cast<double>(result.losses));
  EXPECT_EQ(result.wins + result.losses, 30);
}

TEST(SaveFolderTest, TheNextGameTakesTheFolderOnceTheFirstHasEnded) {
  const testing::GameHarness folder_owner;
  const fs::path folder = folder_owner.folder() / "save";
  std::optional<SimWorld> first(std::in_place, 1, folder);
  first.reset();
  const fs::path unfinished = folder / ".savedata.ini.Ab3dE9";
  std::ofstream(unfinished) << "[fakemoney]\ncredit = 1\n";
  const SimWorld next(2, folder);
  EXPECT_FALSE(fs::exists(unfinished)) << "the holder tidies what a killed run left";
}

// The player removes the save folder under a running game and a second game makes it afresh:
// the second plays on with its own file, and the first stops saving and says so, once.
TEST(SaveFolderTest, AGameWhoseFolderAnotherGameTookStopsSavingAndSaysSo) {
  SavingGame g;
  g.Launch();
  g.ChooseDenomination(5);
  fs::remove_all(g.h.folder());
  std::optional<SimWorld> second(std::in_place, 9, g.h.folder(), /*durable_saves=*/false);
  RoundsOptions options;
  options.rounds = 5;
  PlayRounds(*second, options, {});
  second->runtime().storage().Flush();
  const std::string seconds = FileText(g.h.folder() / "savedata.ini");

  g.ChooseDenomination(10);
  g.ChooseDenomination(25);
  EXPECT_FALSE(g.saving());
  EXPECT_TRUE(g.LineShown());
  EXPECT_EQ(g.OffReports(), 1u) << g.err.str();
  EXPECT_NE(g.err.str().find("another game took the save folder " + g.h.folder().string()),
            std::string::npos)
      << g.err.str();
  EXPECT_EQ(g.h.state().denom, 25) << "play goes on from memory";
  EXPECT_EQ(FileText(g.h.folder() / "savedata.ini"), seconds);

  second.reset();  // what the second game saved stays its own
  g.ChooseDenomination(50);
  EXPECT_FALSE(g.saving());
  EXPECT_EQ(g.OffReports(), 1u) << g.err.str();
  EXPECT_EQ(g.BackReports(), 0u) << g.err.str();
  EXPECT_EQ(FileText(g.h.folder() / "savedata.ini"), seconds);
}

}  // namespace
}  // namespace keno::sim
