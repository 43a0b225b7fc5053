#include "runtime/storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace keno::rt {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  StorageTest() {
    folder = fs::temp_directory_path() /
             ("keno-storage-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    storage.set_folder(folder);
  }
  ~StorageTest() override {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }

  void WriteRaw(const std::string& text) {
    std::ofstream(folder / "savedata.ini", std::ios::binary) << text;
  }
  std::string ReadRaw() const {
    std::ifstream in(folder / "savedata.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The files in the folder other than savedata.ini: leftovers of a failed write.
  int Leftovers() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename() != "savedata.ini") ++count;
    }
    return count;
  }

  fs::path folder;
  Storage storage;
};

TEST_F(StorageTest, AwkwardDoublesRoundTripExactly) {
  const double values[] = {0.1,           1e-300,
                           123456789.123, -0.0,
                           539.5,         0.30000000000000004,
                           5e-324,        1.7976931348623157e308,
                           -12.75};
  {
    IniFile file = storage.Open("savedata.ini");
    int i = 0;
    for (double value : values) file.WriteNumber("stats", "v" + std::to_string(i++), value);
    ASSERT_TRUE(file.Close());
  }
  IniFile file = storage.Open("savedata.ini");
  int i = 0;
  for (double value : values) {
    const auto read = file.Find("stats", "v" + std::to_string(i++));
    ASSERT_TRUE(read.has_value()) << value;
    EXPECT_EQ(*read, value);
    EXPECT_EQ(std::signbit(*read), std::signbit(value)) << value;
  }
}

TEST(ParseNumberTest, ReadsWhatAPersonWritesAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"25", 25},
      {" 25 ", 25},
      {"\"25\"", 25},
      {"\" 0.5 \"", 0.5},
      {"+3", 3},
      {"-0", -0.0},
      {"1e3", 1000},
      {"25\r", 25},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"1e999", std::nullopt},
      {"0x10", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"\"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(StorageTest, ToleratesTheWaysPeopleWriteIniFiles) {
  WriteRaw(
      "\xEF\xBB\xBF; saved by hand\r\n"
      "[prefs]\r\n"
      "denom=25\r\n"
      "  speedpick   =   \"3\"  \r\n"
      "# a comment\r\n"
      "theme = 2 \r\n"
      "[fakemoney]\r\n"
      "credit = 539.5\r\n"
      "credit = 600\r\n"
      "wins = lots\r\n");
  IniFile file = storage.Open("savedata.ini");
  EXPECT_EQ(file.Find("prefs", "denom"), 25);
  EXPECT_EQ(file.Find("prefs", "speedpick"), 3);
  EXPECT_EQ(file.Find("prefs", "theme"), 2);
  EXPECT_EQ(file.Find("fakemoney", "credit"), 600);  // the last of duplicate keys wins
  EXPECT_EQ(file.Find("fakemoney", "wins"), std::nullopt);
  EXPECT_EQ(file.ReadNumber("stats", "ball2", 0), 0);
}

// Files that once came back from a write with a key lost, moved or doubled.
TEST_F(StorageTest, MangledFilesWriteBackWhatTheyRead) {
  struct Case {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    double value;
  };
  const Case cases[] = {
      {"a section line that never closes", "[prefs]\ndenom = 5\n[=broken\nspeedpick = 3\n", "prefs",
       "speedpick", 3},
      {"a bracket left open on the first line", "\xEF\xBB\xBF[oops\n\nnote = 4\n", "", "note", 4},
      {"two byte-order marks before an open bracket",
       "\xEF\xBB\xBF\xEF\xBB\xBF[prefs\ndenom = 5\n[]\nnote = 4\n", "", "denom", 5},
      {"a byte-order mark after a broken first line", "[open\n\xEF\xBB\xBF[prefs\r\ndenom = 5\n",
       "", "denom", 5},
      {"lone carriage returns as line ends", "[\r\x82\ru]\nkey = 1\r[fakemoney]\rcredit = 7\r",
       "fakemoney", "credit", 7},
      {"a key that begins with a byte-order mark", "\n\xEF\xBB\xBFkey = 8\n", "", "\xEF\xBB\xBFkey",
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(c.text);
    {
      IniFile file = storage.Open("savedata.ini");
      ASSERT_EQ(file.Find(c.section, c.key), c.value);
      file.WriteNumber("stats", "ball2", 1);
      ASSERT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadRaw().find('\r'), std::string::npos);
    const IniFile file = storage.Open("savedata.ini");
    EXPECT_EQ(file.Find(c.section, c.key), c.value);
    EXPECT_EQ(file.Find("stats", "ball2"), 1);
  }
}

TEST_F(StorageTest, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
  WriteRaw("[prefs]\ndenom = 5\n");
  const char* leftovers[] = {".savedata.ini.a1B2c3", ".savedata.ini.ZZZZZZ"};
  const char* kept[] = {".savedata.ini.toolong7", ".other.ini.a1B2c3", "savedata.ini.a1B2c3",
                        ".savedata.ini."};
  for (const char* name : leftovers) std::ofstream(folder / name) << "[prefs]\n";
  for (const char* name : kept) std::ofstream(folder / name) << "mine\n";
  fs::create_directory(folder / ".savedata.ini.folder");
  storage.RemoveLeftovers("savedata.ini");
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder / ".savedata.ini.folder"));
  EXPECT_EQ(ReadRaw(), "[prefs]\ndenom = 5\n");
}

TEST_F(StorageTest, GarbageOrMissingFilesReadAsNoKeys) {
  std::mt19937 bytes(5);
  std::string garbage(4096, '\0');
  for (char& c : garbage) c = static_cast<char>(bytes());
  for (const std::string& text : {std::string(), garbage, std::string("[[[]]]=\n=\n[")}) {
    WriteRaw(text);
    IniFile file = storage.Open("savedata.ini");
    EXPECT_EQ(file.ReadNumber("prefs", "denom", -1), -1);
  }
  fs::remove(folder / "savedata.ini");
  EXPECT_EQ(storage.Open("savedata.ini").ReadNumber("prefs", "denom", -1), -1);
  fs::create_directory(folder / "savedata.ini");
  EXPECT_EQ(storage.Open("savedata.ini").ReadNumber("prefs", "denom", -1), -1);
}

TEST_F(StorageTest, WritingKeepsKeysAndSectionsItDoesNotKnow) {
  WriteRaw("[mine]\nnote = 7\n[prefs]\ndenom = 5\nextra = 1\n");
  {
    IniFile file = storage.Open("savedata.ini");
    file.WriteNumber("prefs", "denom", 10);
    file.WriteNumber("stats", "ball2", -0.5);
    ASSERT_TRUE(file.Close());
  }
  IniFile file = storage.Open("savedata.ini");
  EXPECT_EQ(file.Find("mine", "note"), 7);
  EXPECT_EQ(file.Find("prefs", "extra"), 1);
  EXPECT_EQ(file.Find("prefs", "denom"), 10);
  EXPECT_EQ(file.Find("stats", "ball2"), -0.5);
}

TEST_F(StorageTest, FilesKeptInMemoryReadAndWriteAsFilesDoWithoutTouchingTheDisk) {
  Storage memory;
  memory.KeepInMemory();
  EXPECT_FALSE(memory.MemoryFile("savedata.ini"));
  {
    IniFile file = memory.Open("savedata.ini");
    file.WriteNumber("prefs", "denom", 5);
    file.WriteNumber("stats", "overall", 0.1);
    file.WriteNumber("prefs", "denom", 10);      // the last write of a key counts
    EXPECT_EQ(file.Find("PREFS", "Denom"), 10);  // names compare as the file's do
    ASSERT_TRUE(file.Close());
  }
  {
    IniFile file = memory.Open("savedata.ini");
    file.WriteNumber("stats", "overall", -1e300);
    // Never closed: the write is lost whole, as a program killed before Close loses it.
  }
  IniFile file = memory.Open("savedata.ini");
  EXPECT_EQ(file.Find("prefs", "denom"), 10);
  EXPECT_EQ(file.Find("stats", "overall"), 0.1);
  EXPECT_FALSE(file.Find("stats", "missing"));
  // A second write adds keys to both sections and a section: the same text as the same writes
  // leave on disk, keys in the order first written.
  const auto second_write = [](Storage& to) {
    IniFile more = to.Open("savedata.ini");
    more.WriteNumber("stats", "ball2", 3);
    more.WriteNumber("Prefs", "speedpick", 2);
    more.WriteNumber("won", "ball10", 1);
    return more.Close();
  };
  ASSERT_TRUE(second_write(memory));
  {
    IniFile on_disk = storage.Open("savedata.ini");
    on_disk.WriteNumber("prefs", "denom", 10);
    on_disk.WriteNumber("stats", "overall", 0.1);
    ASSERT_TRUE(on_disk.Close());
  }
  ASSERT_TRUE(second_write(storage));
  EXPECT_EQ(memory.MemoryFile("savedata.ini"), ReadRaw());
  EXPECT_EQ(memory.writes_attempted(), 2);
  EXPECT_EQ(memory.writes_succeeded(), 2);
  EXPECT_TRUE(memory.folder().empty());
  EXPECT_FALSE(fs::exists("savedata.ini"));
}

TEST_F(StorageTest, CloseWithoutWritesLeavesTheFileUntouched) {
  WriteRaw("[prefs]\ndenom=5 ; by hand\n");
  storage.Open("savedata.ini").Close();
  EXPECT_EQ(ReadRaw(), "[prefs]\ndenom=5 ; by hand\n");
  EXPECT_EQ(storage.writes_attempted(), 0);
}

TEST_F(StorageTest, AWriteInterruptedAtAnyStepLeavesTheOldFileWhole) {
  {
    IniFile file = storage.Open("savedata.ini");
    file.WriteNumber("fakemoney", "credit", 500);
    ASSERT_TRUE(file.Close());
  }
  const std::string before = ReadRaw();
  for (WriteStep failing :
       {WriteStep::kCreate, WriteStep::kWrite, WriteStep::kSync, WriteStep::kRename}) {
    storage.set_fault([failing](WriteStep step) { return step != failing; });
    IniFile file = storage.Open("savedata.ini");
    file.WriteNumber("fakemoney", "credit", 40);
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_EQ(Leftovers(), 0);
  }
  storage.set_fault({});
  IniFile file = storage.Open("savedata.ini");
  file.WriteNumber("fakemoney", "credit", 40);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(storage.Open("savedata.ini").Find("fakemoney", "credit"), 40);
  EXPECT_EQ(storage.writes_attempted(), 6);
  EXPECT_EQ(storage.writes_succeeded(), 2);
}

TEST_F(StorageTest, AWriteThatNeedNotBeDurableSkipsOnlyTheFlush) {
  std::vector<WriteStep> steps;
  storage.set_fault([&steps](WriteStep step) {
    steps.push_back(step);
    return true;
  });
  storage.set_durable(false);
  IniFile file = storage.Open("savedata.ini");
  file.WriteNumber("fakemoney", "credit", 40);
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(steps,
            (std::vector<WriteStep>{WriteStep::kCreate, WriteStep::kWrite, WriteStep::kRename}));
  EXPECT_EQ(storage.Open("savedata.ini").Find("fakemoney", "credit"), 40);
  EXPECT_EQ(Leftovers(), 0);

  steps.clear();
  storage.set_durable(true);
  file = storage.Open("savedata.ini");
  file.WriteNumber("fakemoney", "credit", 41);
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(steps, (std::vector<WriteStep>{WriteStep::kCreate, WriteStep::kWrite, WriteStep::kSync,
                                           WriteStep::kRename}));
}

TEST_F(StorageTest, AFolderThatCannotBeWrittenFailsQuietly) {
  if (::geteuid() == 0) {
    // root writes everywhere; a folder that does not exist refuses the write all the same.
    storage.set_folder(folder / "missing" / "deeper");
  } else {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  IniFile file = storage.Open("savedata.ini");
  file.WriteNumber("prefs", "denom", 5);
  EXPECT_FALSE(file.Close());
}

TEST_F(StorageTest, AFolderInPlaceOfTheFileIsNotReplaced) {
  fs::create_directory(folder / "savedata.ini");
  IniFile file = storage.Open("savedata.ini");
  file.WriteNumber("prefs", "denom", 5);
  EXPECT_FALSE(file.Close());
  EXPECT_TRUE(fs::is_directory(folder / "savedata.ini"));
  EXPECT_EQ(Leftovers(), 0);
}

}  // namespace
}  // namespace keno::rt
