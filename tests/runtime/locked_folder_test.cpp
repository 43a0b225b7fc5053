// A storage that holds its folder's lock writes only while that lock is the folder's: when the
// player removes the folder (or its lock file) under a running game and a second game makes it
// afresh and locks it, the first game's writes never reach the second's file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "runtime/folder_lock.h"
#include "runtime/storage.h"

namespace keno::rt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFile = "savedata.ini";
constexpr std::string_view kLock = "savedata.lock";

// Writes `credit` and waits for the outcome.
bool Save(Storage& storage, double credit) {
  IniFile file = storage.Open(kFile);
  file.WriteNumber("fakemoney", "credit", credit);
  file.Close();
  return storage.Flush();
}

class LockedFolderTest : public ::testing::Test {
 protected:
  LockedFolderTest() {
    std::string pattern = (fs::temp_directory_path() / "keno-locked-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    folder = root / "save";
    fs::create_directory(folder);
    first.set_folder(folder);
    EXPECT_TRUE(first.LockFolder(kLock).held());
    EXPECT_TRUE(Save(first, 1));
  }
  ~LockedFolderTest() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // The second game: the folder taken as a game takes it at its start, and one save made.
  void SecondGameSaves(double credit) {
    second.emplace(folder);
    ASSERT_TRUE(second->LockFolder(kLock).held());
    ASSERT_TRUE(Save(*second, credit));
  }
  std::string Text(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The files in the folder other than the save file and the lock file.
  int Strays() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const fs::path name = entry.path().filename();
      count += name != kFile && name != kLock ? 1 : 0;
    }
    return count;
  }

  fs::path root;
  fs::path folder;
  Storage first;
  std::optional<Storage> second;
};

// The ways a folder comes to hold a lock file other than the one its game locked.
struct Remaking {
  const char* name;
  void (*remake)(const fs::path& folder);
};

void PrintTo(const Remaking& c, std::ostream* os) {
  *os << c.name;
}

const Remaking kRemakings[] = {
    {"FolderRemoved",
     [](const fs::path& f) {
       fs::remove_all(f);
       fs::create_directory(f);
     }},
    {"FolderMovedAway",
     [](const fs::path& f) {
       fs::rename(f, f.string() + "-old");
       fs::create_directory(f);
     }},
    {"LockFileRemoved", [](const fs::path& f) { fs::remove(f / kLock); }},
};

class FolderRemadeTest : public LockedFolderTest, public ::testing::WithParamInterface<Remaking> {};

TEST_P(FolderRemadeTest, WithNobodyOnItTheGameTakesItAgainAndSavesOn) {
  GetParam().remake(folder);
  EXPECT_TRUE(Save(first, 2));
  EXPECT_FALSE(first.folder_taken());
  EXPECT_EQ(Storage(folder).Open(kFile).Find("fakemoney", "credit"), 2);
  EXPECT_EQ(FolderLock(folder / kLock).outcome(), FolderLock::Outcome::kBusy)
      << "the folder at the path is the game's again";
}

TEST_P(FolderRemadeTest, TakenByAnotherGameItGetsNoneOfTheFirstGamesWrites) {
  GetParam().remake(folder);
  SecondGameSaves(20);
  const std::string seconds = Text(folder / kFile);

  EXPECT_FALSE(Save(first, 2));
  EXPECT_TRUE(first.folder_taken());
  EXPECT_EQ(Text(folder / kFile), seconds);
  EXPECT_EQ(Strays(), 0);

  // The folder stays the second game's, even once it has ended: what it saved is its own.
  second.reset();
  EXPECT_FALSE(Save(first, 3));
  EXPECT_EQ(Text(folder / kFile), seconds);
  EXPECT_EQ(Strays(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, FolderRemadeTest, ::testing::ValuesIn(kRemakings),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(LockedFolderTest, AFolderThatIsGoneFailsTheWriteUntilItIsBack) {
  fs::remove_all(folder);
  EXPECT_FALSE(Save(first, 2));
  EXPECT_FALSE(first.folder_taken());
  EXPECT_FALSE(fs::exists(folder)) << "a write does not make the folder";
  fs::create_directory(folder);
  EXPECT_TRUE(Save(first, 3));
  EXPECT_EQ(Storage(folder).Open(kFile).Find("fakemoney", "credit"), 3);
}

// The second game takes the folder while a write of the first is under way, at each of its
// steps: that write, made in the folder that was locked, never lands in the new one.
struct MidWrite {
  const char* name;
  WriteStep step;
  void (*remake)(const fs::path& folder);
};

void PrintTo(const MidWrite& c, std::ostream* os) {
  *os << c.name;
}

const MidWrite kMidWrites[] = {
    {"FolderRemovedAtCreate", WriteStep::kCreate, kRemakings[0].remake},
    {"FolderRemovedAtWrite", WriteStep::kWrite, kRemakings[0].remake},
    {"FolderRemovedAtSync", WriteStep::kSync, kRemakings[0].remake},
    {"FolderRemovedAtRename", WriteStep::kRename, kRemakings[0].remake},
    {"FolderMovedAwayAtRename", WriteStep::kRename, kRemakings[1].remake},
    {"LockFileRemovedAtSync", WriteStep::kSync, kRemakings[2].remake},
    {"LockFileRemovedAtRename", WriteStep::kRename, kRemakings[2].remake},
};

class TakenMidWriteTest : public LockedFolderTest,
                          public ::testing::WithParamInterface<MidWrite> {};

TEST_P(TakenMidWriteTest, TheWriteUnderWayNeverLandsInTheNewFolder) {
  const MidWrite& c = GetParam();
  std::string seconds;
  first.set_background_writes(false);  // the step runs here, in order with the rest
  first.set_fault([&](WriteStep step) {
    if (step == c.step && !second) {
      c.remake(folder);
      SecondGameSaves(20);
      seconds = Text(folder / kFile);
    }
    return true;
  });
  EXPECT_FALSE(Save(first, 2));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(Text(folder / kFile), seconds);
  EXPECT_EQ(Strays(), 0);
  EXPECT_FALSE(Save(first, 3));
  EXPECT_TRUE(first.folder_taken());
  EXPECT_EQ(Text(folder / kFile), seconds);
}

INSTANTIATE_TEST_SUITE_P(Steps, TakenMidWriteTest, ::testing::ValuesIn(kMidWrites),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Without its lock at first (the folder could not be locked at the start), a storage takes it
// at its first write, and writes nothing into a folder another game has locked meanwhile.
TEST_F(LockedFolderTest, ALockNotHeldAtFirstIsTakenAtTheWriteOrTheWritesStop) {
  first.set_folder(root / "later");
  EXPECT_FALSE(first.LockFolder(kLock).held());
  fs::create_directory(root / "later");
  EXPECT_TRUE(Save(first, 2));
  EXPECT_EQ(FolderLock(root / "later" / kLock).outcome(), FolderLock::Outcome::kBusy);

  first.set_folder(root / "busy");
  EXPECT_FALSE(first.LockFolder(kLock).held());
  fs::create_directory(root / "busy");
  const FolderLock other(root / "busy" / kLock);
  ASSERT_TRUE(other.held());
  EXPECT_FALSE(Save(first, 3));
  EXPECT_TRUE(first.folder_taken());
  EXPECT_FALSE(fs::exists(root / "busy" / kFile));
}

}  // namespace
}  // namespace keno::rt
