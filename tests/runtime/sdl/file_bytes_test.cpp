/*
 * Checks that FileBytes holds the whole of a regular file and is empty for anything else a path
 * may lead to.
 */
#include "runtime/sdl/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace keno::rt::sdl {
namespace {

namespace fs = std::filesystem;

// A kind of thing to put at the path; make is a plain function pointer, so its lambdas capture
// nothing.
struct Place {
  const char* name;
  void (*make)(const fs::path& path);
};

// Whatever stands where a font is looked for, only a regular file's bytes are read, and nothing
// blocks or reads without end.
class FileBytesTest : public testing::TestWithParam<Place> {};

TEST_P(FileBytesTest, AnythingButARegularFileWithBytesIsNothing) {
  const fs::path path =
      fs::path(testing::TempDir()) / ("file_bytes_" + std::string(GetParam().name));
  // Leftovers of an interrupted run would make mkfifo or create_symlink fail.
  fs::remove_all(path);
  GetParam().make(path);
  EXPECT_TRUE(FileBytes(path).empty());
  fs::remove_all(path);
}

// A plain open of the fifo for reading would wait for a writer that never comes, and /dev/zero has
// no end.
INSTANTIATE_TEST_SUITE_P(
    Places, FileBytesTest,
    testing::Values(Place{"Missing", [](const fs::path&) {}},
                    Place{"Empty", [](const fs::path& path) { std::ofstream{path}; }},
                    Place{"Folder", [](const fs::path& path) { fs::create_directory(path); }},
                    Place{"Fifo",
                          [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
                    Place{"LinkToDevZero",
                          [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }}),
    [](const testing::TestParamInfo<Place>& place) { return std::string(place.param.name); });

TEST(FileBytesTest, ARegularFileIsReadWhole) {
  const fs::path path = fs::path(testing::TempDir()) / "file_bytes_regular";
  const std::string text(100000, 'k');
  // The temporary stream closes at the end of this statement, so all 100000 bytes are written
  // before FileBytes reads.
  std::ofstream(path, std::ios::binary) << text;
  const FileBytes bytes(path);
  ASSERT_EQ(bytes.size(), text.size());
  EXPECT_EQ(std::string(static_cast<const char*>(bytes.data()), bytes.size()), text);
  // Truncated afterwards, the bytes stay the game's.
  fs::resize_file(path, 0);
  // Were the bytes a mapping of the file, reading past its new end would fault.
  EXPECT_EQ(static_cast<const char*>(bytes.data())[text.size() - 1], 'k');
  fs::remove(path);
}

}  // namespace
}  // namespace keno::rt::sdl
