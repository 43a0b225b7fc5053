#include "runtime/storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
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
  // A storage that reads the folder afresh, as the next run of the program would.
  Storage Fresh() const { return Storage(folder); }
  std::optional<double> ReadBack(std::string_view section, std::string_view key) const {
    return Fresh().Open("savedata.ini").Find(section, key);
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
    file.Close();
    ASSERT_TRUE(storage.Flush());
  }
  Storage again = Fresh();
  IniFile file = again.Open("savedata.ini");
  int i = 0;
  for (double value : values) {
    const auto read = file.Find("stats", "v" + std::to_string(i++));
    ASSERT_TRUE(read.has_value()) << value;
    EXPECT_EQ(*read, value);
    EXPECT_EQ(std::signbit(*read), std::signbit(value)) << value;
  }
}

// Whole numbers are written out in full (a balance of a million dollars is "1000000", not the
// shorter "1e+06"); every other value in the shortest form that reads back.
TEST(IniDocumentTest, WholeNumbersAreWrittenInFull) {
  const std::pair<double, const char*> cases[] = {
      {1e6, "1000000"},   {1e12, "1000000000000"}, {-1e12, "-1000000000000"},
      {495.47, "495.47"}, {-2.5, "-2.5"},          {0, "0"},
      {-0.0, "-0"},       {1e300, "1e+300"},       {9007199254740992.0, "9007199254740992"},
      {1e20, "1e+20"},
  };
  for (const auto& [value, text] : cases) {
    IniDocument document;
    document.Set("fakemoney", "credit", value);
    EXPECT_EQ(document.Text(), "[fakemoney]\ncredit = " + std::string(text) + "\n") << text;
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

TEST(ParseWholesTest, ReadsListsOfWholeNumbersExactlyAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<Wholes> wholes;
  };
  const Case cases[] = {
      {"3,17,42", Wholes{3, 17, 42}},
      {" 3 , 17 ,42 ", Wholes{3, 17, 42}},
      {"0", Wholes{0}},
      {"007", Wholes{7}},
      {"18446744073709551615", Wholes{18446744073709551615ull}},
      {"9007199254740993", Wholes{9007199254740993ull}},  // no double holds it
      {"18446744073709551616", std::nullopt},             // 2^64
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"3,,4", std::nullopt},
      {"3,", std::nullopt},
      {",3", std::nullopt},
      {"-3", std::nullopt},
      {"+3", std::nullopt},
      {"3.5", std::nullopt},
      {"1e3", std::nullopt},
      {"3 4", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWholes(c.text), c.wholes) << '"' << c.text << '"';
  std::string hundred_and_one = "1";
  for (int i = 0; i < 100; ++i) hundred_and_one += ",1";
  EXPECT_EQ(ParseWholes(hundred_and_one), std::nullopt) << "at most a hundred items";
}

// A 64-bit seed and a list of numbers come back exactly, beside numbers that read as ever; a
// single whole number is a number too, and a list is none.
TEST_F(StorageTest, WholeNumbersAndListsRoundTripExactly) {
  {
    IniFile file = storage.Open("savedata.ini");
    file.WriteWholes("journal", "seed", {18446744073709551557ull});
    file.WriteWholes("journal", "marks", {3, 17, 42});
    file.WriteNumber("journal", "cost", 2.5);
    EXPECT_EQ(file.FindWholes("journal", "seed"), Wholes{18446744073709551557ull})
        << "a write waiting reads as written";
    file.Close();
    ASSERT_TRUE(storage.Flush());
  }
  EXPECT_EQ(ReadRaw(), "[journal]\nseed = 18446744073709551557\nmarks = 3,17,42\ncost = 2.5\n");
  const IniFile file = Fresh().Open("savedata.ini");
  EXPECT_EQ(file.FindWholes("journal", "seed"), Wholes{18446744073709551557ull});
  EXPECT_EQ(file.FindWholes("journal", "marks"), (Wholes{3, 17, 42}));
  EXPECT_EQ(file.Find("journal", "marks"), std::nullopt);
  EXPECT_EQ(file.Find("journal", "cost"), 2.5);
  EXPECT_EQ(file.FindWholes("journal", "cost"), std::nullopt);
}

// Files of earlier versions hold numbers only: they read as before, and a whole number among them
// reads as whole numbers too.
TEST_F(StorageTest, NumbersOfEarlierFilesReadAsWholesWhereTheyAreWhole) {
  WriteRaw("[fakemoney]\ncredit = 495.47\nwins = 12\n[stats]\nball2 = -3\n");
  const IniFile file = storage.Open("savedata.ini");
  EXPECT_EQ(file.Find("fakemoney", "credit"), 495.47);
  EXPECT_EQ(file.FindWholes("fakemoney", "credit"), std::nullopt);
  EXPECT_EQ(file.Find("fakemoney", "wins"), 12);
  EXPECT_EQ(file.FindWholes("fakemoney", "wins"), Wholes{12});
  EXPECT_EQ(file.FindWholes("stats", "ball2"), std::nullopt);
}

// A section removed in a write goes with every key it held, the unknown ones too, while the
// other writes of that write land; a later write may fill it again.
TEST_F(StorageTest, ASectionErasedInAWriteGoesWholeWithTheOtherWritesLanding) {
  WriteRaw("[journal]\nround = 4\nmarks = 1,2\nextra = 9\n[fakemoney]\ncredit = 10\n");
  {
    IniFile file = storage.Open("savedata.ini");
    file.EraseSection("Journal");
    file.WriteNumber("fakemoney", "credit", 30);
    EXPECT_EQ(file.Find("journal", "round"), std::nullopt);
    file.Close();
    ASSERT_TRUE(storage.Flush());
  }
  EXPECT_EQ(ReadRaw(), "[fakemoney]\ncredit = 30\n");
  IniFile file = storage.Open("savedata.ini");
  file.WriteWholes("journal", "round", {5});
  file.Erase("fakemoney", "credit");
  file.Close();
  ASSERT_TRUE(storage.Flush());
  EXPECT_EQ(ReadRaw(), "[journal]\nround = 5\n");
}

TEST_F(StorageTest, ToleratesTheWaysPeopleWriteIniFiles) {
  WriteRaw(
      "\xEF\xBB\xBF; saved by hand\r\n"
      "[prefs]\r\n"
      "denom=25\r\n"
      "  speedpick   =   \"3\"  \r\n"
      "# a comment\r\n"
      "theme = 2 \r\n"
      "music = \"  \"1. \"\"\r\n"  // quotes inside quotes, as earlier versions read them
      "[fakemoney]\r\n"
      "credit = 539.5\r\n"
      "credit = 600\r\n"
      "wins = lots\r\n");
  Storage reader = Fresh();
  IniFile file = reader.Open("savedata.ini");
  EXPECT_EQ(file.Find("prefs", "denom"), 25);
  EXPECT_EQ(file.Find("prefs", "speedpick"), 3);
  EXPECT_EQ(file.Find("prefs", "theme"), 2);
  EXPECT_EQ(file.Find("prefs", "music"), 1);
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
      Storage reader = Fresh();
      IniFile file = reader.Open("savedata.ini");
      ASSERT_EQ(file.Find(c.section, c.key), c.value);
      file.WriteNumber("stats", "ball2", 1);
      file.Close();
      ASSERT_TRUE(reader.Flush());
    }
    EXPECT_EQ(ReadRaw().find('\r'), std::string::npos);
    Storage again = Fresh();
    const IniFile file = again.Open("savedata.ini");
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

// A linked file is replaced beside its target, so a killed write leaves its copy there, named
// after the target. A copy some writer still holds (another game whose save folder links to the
// same file) is one it is about to rename, and stays.
TEST_F(StorageTest, LeftoversBesideTheTargetOfALinkedFileAreRemovedAndNothingElse) {
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directory(elsewhere);
  std::ofstream(elsewhere / "mine.ini") << "[prefs]\ndenom = 5\n";
  fs::create_symlink(elsewhere / "mine.ini", folder / "savedata.ini");
  const char* leftovers[] = {".mine.ini.a1B2c3", ".mine.ini.ZZZZZZ"};
  const char* kept[] = {".mine.ini.toolong7", ".savedata.ini.a1B2c3", "notes.txt", ".mine.ini."};
  for (const char* name : leftovers) std::ofstream(elsewhere / name) << "[prefs]\n";
  for (const char* name : kept) std::ofstream(elsewhere / name) << "mine\n";
  const fs::path in_use = elsewhere / ".mine.ini.Wr1tng";
  std::ofstream(in_use) << "[prefs]\n";
  const int writer = ::open(in_use.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  storage.RemoveLeftovers("savedata.ini");
  ::close(writer);
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(elsewhere / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(elsewhere / name)) << name;
  EXPECT_TRUE(fs::exists(in_use)) << "a copy on its way to its rename";
  EXPECT_TRUE(fs::is_symlink(folder / "savedata.ini"));
  EXPECT_EQ(ReadRaw(), "[prefs]\ndenom = 5\n");
}

// Another game starting on a folder linked to the same file tidies while this one writes: every
// step of the write stays safe from it.
TEST_F(StorageTest, AStartUpTidyingInTheMiddleOfAWriteLeavesItWhole) {
  for (const WriteStep tidied : {WriteStep::kWrite, WriteStep::kSync, WriteStep::kRename}) {
    SCOPED_TRACE(static_cast<int>(tidied));
    storage.set_fault([this, tidied](WriteStep step) {
      if (step == tidied) Fresh().RemoveLeftovers("savedata.ini");
      return true;
    });
    IniFile file = storage.Open("savedata.ini");
    file.WriteNumber("stats", "ball2", static_cast<double>(tidied));
    file.Close();
    EXPECT_TRUE(storage.Flush()) << storage.last_write_error();
    EXPECT_EQ(ReadBack("stats", "ball2"), static_cast<double>(tidied));
    EXPECT_EQ(Leftovers(), 0);
  }
}

TEST_F(StorageTest, GarbageOrMissingFilesReadAsNoKeys) {
  std::mt19937 bytes(5);
  std::string garbage(4096, '\0');
  for (char& c : garbage) c = static_cast<char>(bytes());
  for (const std::string& text : {std::string(), garbage, std::string("[[[]]]=\n=\n[")}) {
    WriteRaw(text);
    EXPECT_EQ(ReadBack("prefs", "denom"), std::nullopt);
  }
  fs::remove(folder / "savedata.ini");
  EXPECT_EQ(ReadBack("prefs", "denom"), std::nullopt);
  fs::create_directory(folder / "savedata.ini");
  EXPECT_EQ(ReadBack("prefs", "denom"), std::nullopt);
}

TEST_F(StorageTest, WritingKeepsKeysAndSectionsItDoesNotKnow) {
  WriteRaw("[mine]\nnote = 7\n[prefs]\ndenom = 5\nextra = 1\n");
  {
    IniFile file = storage.Open("savedata.ini");
    file.WriteNumber("prefs", "denom", 10);
    file.WriteNumber("stats", "ball2", -0.5);
    file.Close();
    ASSERT_TRUE(storage.Flush());
  }
  Storage again = Fresh();
  IniFile file = again.Open("savedata.ini");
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
    file.Close();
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
    more.Close();
  };
  second_write(memory);
  {
    IniFile on_disk = storage.Open("savedata.ini");
    on_disk.WriteNumber("prefs", "denom", 10);
    on_disk.WriteNumber("stats", "overall", 0.1);
    on_disk.Close();
  }
  second_write(storage);
  ASSERT_TRUE(storage.Flush());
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
    file.Close();
    ASSERT_TRUE(storage.Flush());
  }
  const std::string before = ReadRaw();
  for (WriteStep failing :
       {WriteStep::kCreate, WriteStep::kWrite, WriteStep::kSync, WriteStep::kRename}) {
    storage.set_fault([failing](WriteStep step) { return step != failing; });
    IniFile file = storage.Open("savedata.ini");
    file.WriteNumber("fakemoney", "credit", 40);
    file.Close();
    EXPECT_FALSE(storage.Flush());
    EXPECT_NE(storage.last_write_error(), "");
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_EQ(Leftovers(), 0);
  }
  storage.set_fault({});
  IniFile file = storage.Open("savedata.ini");
  file.WriteNumber("fakemoney", "credit", 40);
  file.Close();
  EXPECT_TRUE(storage.Flush());
  EXPECT_EQ(storage.last_write_error(), "");
  EXPECT_EQ(ReadBack("fakemoney", "credit"), 40);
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
  file.Close();
  ASSERT_TRUE(storage.Flush());
  EXPECT_EQ(steps,
            (std::vector<WriteStep>{WriteStep::kCreate, WriteStep::kWrite, WriteStep::kRename}));
  EXPECT_EQ(ReadBack("fakemoney", "credit"), 40);
  EXPECT_EQ(Leftovers(), 0);

  steps.clear();
  storage.set_durable(true);
  file = storage.Open("savedata.ini");
  file.WriteNumber("fakemoney", "credit", 41);
  file.Close();
  ASSERT_TRUE(storage.Flush());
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
  file.Close();
  EXPECT_FALSE(storage.Flush());
  EXPECT_NE(storage.last_write_error(), "");
}

TEST_F(StorageTest, AFolderInPlaceOfTheFileIsNotReplaced) {
  fs::create_directory(folder / "savedata.ini");
  IniFile file = storage.Open("savedata.ini");
  file.WriteNumber("prefs", "denom", 5);
  file.Close();
  EXPECT_FALSE(storage.Flush());
  EXPECT_TRUE(fs::is_directory(folder / "savedata.ini"));
  EXPECT_EQ(Leftovers(), 0);
}

// A byte that no line of text holds spoils its own line and nothing else: the keys before and
// after it read, and a key it spoils keeps what an earlier line gave it.
TEST_F(StorageTest, ALineWithAByteNoTextHoldsIsSkippedAndOnlyThatLine) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    std::optional<double> credit, wins;
  };
  const Case cases[] = {
      {"a NUL in a value",
       "[fakemoney]\ncredit = 7\0"
       "00\nwins = 3\n"s,
       std::nullopt, 3},
      {"NULs before the first line", "\0\0\0\n[fakemoney]\ncredit = 7\nwins = 3\n"s, 7, 3},
      {"a NUL in a section line, the keys stay where they were",
       "[fakemoney]\ncredit = 7\n[st\0ats]\nwins = 3\n"s, 7, 3},
      {"an escape character in a name",
       "[fakemoney]\ncre\x1b"
       "dit = 7\nwins = 3\n"s,
       std::nullopt, 3},
      {"a spoiled duplicate leaves the first", "[fakemoney]\ncredit = 7\ncredit = 9\x7f\n"s, 7,
       std::nullopt},
      {"a line longer than any save file's",
       "[fakemoney]\ncredit = 7\nwins = 3" + std::string(IniReader::kLongestLine, ' ') + "1\n"s, 7,
       std::nullopt},
      {"garbage inside a value", "[fakemoney]\ncredit = 7 dollars\nwins = 3\n"s, std::nullopt, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(c.text);
    EXPECT_EQ(ReadBack("fakemoney", "credit"), c.credit);
    EXPECT_EQ(ReadBack("fakemoney", "wins"), c.wins);
  }
}

// "[prefs]\r\ndenom = 25\r\n[fakemoney]\r\ncredit = 77.5\r\n" plus a key named with a character
// beyond the first 65536, as an editor saving UTF-16 writes it.
std::string Utf16(bool little_endian) {
  const std::u16string text =
      u"\uFEFF[prefs]\r\ndenom = 25\r\n[fakemoney]\r\ncredit = 77.5\r\n\U0001F600 = 4\r\n";
  std::string bytes;
  for (char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST_F(StorageTest, Utf16WithItsByteOrderMarkReadsAsTextAndIsWrittenBackAsUtf8) {
  for (bool little_endian : {true, false}) {
    SCOPED_TRACE(little_endian ? "little-endian" : "big-endian");
    WriteRaw(Utf16(little_endian));
    Storage reader = Fresh();
    IniFile file = reader.Open("savedata.ini");
    EXPECT_EQ(file.Find("prefs", "denom"), 25);
    EXPECT_EQ(file.Find("fakemoney", "credit"), 77.5);
    EXPECT_EQ(file.Find("fakemoney", "\xF0\x9F\x98\x80"), 4);
    file.WriteNumber("fakemoney", "wins", 1);
    file.Close();
    ASSERT_TRUE(reader.Flush());
    EXPECT_EQ(ReadRaw(),
              "[prefs]\ndenom = 25\n\n\n[fakemoney]\ncredit = 77.5\n\xF0\x9F\x98\x80 = 4\n"
              "wins = 1\n");
  }
}

// However the text is cut into pieces (a disk read ends anywhere: inside a CR LF, a UTF-16 code
// unit, a surrogate pair or the byte-order mark), it reads the same as in one piece.
TEST(IniReaderTest, ReadsTheSameInPiecesOfAnySize) {
  const std::string texts[] = {
      Utf16(true),
      Utf16(false),
      "\xEF\xBB\xBF[prefs]\r\ndenom = 25\r[fakemoney]\ncredit = \"77.5\"\r\n; note\nwins=3",
  };
  for (const std::string& text : texts) {
    IniDocument whole;
    IniReader one(whole, {}, Storage::kKeepUnknownUpTo);
    one.Feed(text);
    one.Finish();
    ASSERT_NE(whole.Text(), "");
    for (size_t piece : {1, 2, 3, 5}) {
      IniDocument pieces;
      IniReader reader(pieces, {}, Storage::kKeepUnknownUpTo);
      for (size_t at = 0; at < text.size(); at += piece) reader.Feed(text.substr(at, piece));
      reader.Finish();
      EXPECT_EQ(pieces.Text(), whole.Text()) << "pieces of " << piece;
    }
  }
}

// A file that grew large keeps only the keys the program knows; a small one keeps everything.
TEST_F(StorageTest, UnknownKeysAreKeptWhileTheFileIsSmall) {
  const auto file_of = [](size_t unknown_keys) {
    std::string text = "[prefs]\ndenom = 25\n[extra]\n";
    for (size_t k = 0; k < unknown_keys; ++k) text += "key" + std::to_string(k) + " = 1\n";
    return text + "[fakemoney]\nCredit = 77\n";
  };
  const KnownKey known = [](std::string_view section, std::string_view key) {
    return (section == "prefs" && key == "denom") || (section == "fakemoney" && key == "Credit");
  };
  struct Case {
    size_t unknown_keys;
    bool kept;
  };
  for (const Case& c : {Case{100, true}, Case{100'000, false}}) {
    SCOPED_TRACE(c.unknown_keys);
    WriteRaw(file_of(c.unknown_keys));
    Storage reader = Fresh();
    reader.set_known_keys(known);
    IniFile file = reader.Open("savedata.ini");
    EXPECT_EQ(file.Find("prefs", "denom"), 25);
    EXPECT_EQ(file.Find("fakemoney", "credit"), 77);
    EXPECT_EQ(file.Find("extra", "key7").has_value(), c.kept);
    file.WriteNumber("prefs", "denom", 5);
    file.Close();
    ASSERT_TRUE(reader.Flush());
    EXPECT_EQ(ReadBack("extra", "key7").has_value(), c.kept);
    EXPECT_EQ(ReadBack("fakemoney", "credit"), 77);
    if (!c.kept) {
      EXPECT_EQ(ReadRaw(), "[prefs]\ndenom = 5\n\n\n[fakemoney]\nCredit = 77\n");
    }
  }
}

// A save file that is a symbolic link stays one: the writes go where it points, through a chain
// of links and relative targets, and the file there keeps its permission bits.
TEST_F(StorageTest, ASymlinkedFileIsWrittenWhereItPointsWithItsPermissions) {
  fs::create_directories(folder / "real");
  const fs::path target = folder / "real" / "keno.ini";
  std::ofstream(target) << "[prefs]\ndenom = 25\n";
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  fs::create_symlink("real/middle.ini", folder / "savedata.ini");
  fs::create_symlink("keno.ini", folder / "real" / "middle.ini");

  IniFile file = storage.Open("savedata.ini");
  EXPECT_EQ(file.Find("prefs", "denom"), 25);
  file.WriteNumber("prefs", "denom", 5);
  file.Close();
  ASSERT_TRUE(storage.Flush());
  EXPECT_TRUE(fs::is_symlink(folder / "savedata.ini"));
  EXPECT_TRUE(fs::is_symlink(folder / "real" / "middle.ini"));
  EXPECT_EQ(ReadBack("prefs", "denom"), 5);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
}

// A write that failed is not lost: the next one writes the whole file, its keys among them.
TEST_F(StorageTest, AFailedWriteIsMadeGoodByTheNext) {
  storage.set_fault([](WriteStep step) { return step != WriteStep::kRename; });
  IniFile file = storage.Open("savedata.ini");
  file.WriteNumber("fakemoney", "losses", 4);
  file.WriteNumber("fakemoney", "overall", -4);
  file.Close();
  EXPECT_FALSE(storage.Flush());
  storage.set_fault({});
  file = storage.Open("savedata.ini");
  file.WriteNumber("fakemoney", "credit", 496);
  file.Close();
  EXPECT_TRUE(storage.Flush());
  EXPECT_EQ(ReadRaw(), "[fakemoney]\nlosses = 4\noverall = -4\ncredit = 496\n");
}

// While the disk is busy with one write the frame goes on saving: the texts that wait are
// superseded by the newest, which always lands, and the outcomes arrive on the polling thread.
TEST_F(StorageTest, WritesWaitingForTheDiskAreSupersededByTheNewest) {
  std::mutex disk;
  disk.lock();  // the first write holds here until the frame has handed over the others
  std::atomic<int> creates = 0;
  storage.set_fault([&](WriteStep step) {
    if (step == WriteStep::kCreate && creates++ == 0) {
      const std::lock_guard wait(disk);
    }
    return true;
  });
  std::vector<std::thread::id> delivered_on;
  storage.set_on_write([&](bool ok) {
    EXPECT_TRUE(ok);
    delivered_on.push_back(std::this_thread::get_id());
  });
  for (int credit = 1; credit <= 5; ++credit) {
    IniFile file = storage.Open("savedata.ini");
    file.WriteNumber("fakemoney", "credit", credit);
    file.Close();
    while (creates == 0) std::this_thread::yield();  // the first write is at the disk
  }
  EXPECT_EQ(storage.Open("savedata.ini").Find("fakemoney", "credit"), 5);
  disk.unlock();
  ASSERT_TRUE(storage.Flush());
  EXPECT_EQ(creates, 2) << "the first write, then the newest in place of the three between";
  EXPECT_EQ(delivered_on, std::vector<std::thread::id>(2, std::this_thread::get_id()));
  EXPECT_EQ(storage.writes_attempted(), 5);
  EXPECT_EQ(storage.writes_succeeded(), 5);
  EXPECT_EQ(ReadBack("fakemoney", "credit"), 5);
}

TEST_F(StorageTest, TheLastWriteLandsBeforeTheStorageIsGone) {
  {
    Storage leaving(folder);
    IniFile file = leaving.Open("savedata.ini");
    file.WriteNumber("fakemoney", "credit", 123);
    file.Close();
  }
  EXPECT_EQ(ReadBack("fakemoney", "credit"), 123);
  EXPECT_EQ(Leftovers(), 0);
}

}  // namespace
}  // namespace keno::rt
