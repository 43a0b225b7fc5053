/*
 * Checks how a window's size, position and fullscreen flag pass through storage and back, and how
 * a kept size is fitted to a display. The round trips run in memory in the order save, flush,
 * load; the hand-edited cases put a real file in a temporary folder and only load it. An unusable
 * size yields no place at all, whereas an unusable position costs only the position. Fitting is a
 * separate step, given a place and the display's usable area.
 */
#include "runtime/sdl/window_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/storage.h"

namespace keno::rt::sdl {
namespace {

Storage InMemory() {
  Storage storage;
  // Switched to memory before anything is saved, so the tests can look up flushed files through
  // MemoryFile.
  storage.KeepInMemory();
  return storage;
}

TEST(WindowPlaceTest, ComesBackAsItWasLeftWithoutTouchingTheSaveFile) {
  Storage storage = InMemory();
  // A negative coordinate is a valid position and has to keep its sign through the file.
  SaveWindowPlace(storage, WindowPlace{1280, 800, 120, -30, true});
  ASSERT_TRUE(storage.Flush());
  const auto back = LoadWindowPlace(storage);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 1280);
  EXPECT_EQ(back->height, 800);
  EXPECT_EQ(back->x, 120);
  EXPECT_EQ(back->y, -30);
  EXPECT_TRUE(back->fullscreen);
  EXPECT_FALSE(storage.MemoryFile("savedata.ini").has_value());
  EXPECT_TRUE(storage.MemoryFile(kWindowFileName).has_value());
}

TEST(WindowPlaceTest, AFirstLaunchHasNoPlace) {
  Storage storage = InMemory();
  EXPECT_FALSE(LoadWindowPlace(storage).has_value());
}

TEST(WindowPlaceTest, APlaceWithoutPositionIsCentredNextTime) {
  Storage storage = InMemory();
  SaveWindowPlace(storage, WindowPlace{960, 600, std::nullopt, std::nullopt, false});
  ASSERT_TRUE(storage.Flush());
  const auto back = LoadWindowPlace(storage);
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->x.has_value());
  EXPECT_FALSE(back->fullscreen);
}

struct HandEdit {
  const char* name;
  const char* text;
  bool has_place;
  // Checked only when a place is read, so the rows without one leave it false.
  bool has_position;
};

void PrintTo(const HandEdit& c, std::ostream* os) {
  *os << c.name;
}

class WindowFileEditedByHand : public ::testing::TestWithParam<HandEdit> {};

// A file changed by hand opens a window still: a size that is not a window's reads as none (the
// default size), a position only half there or out of range as none (centred).
TEST_P(WindowFileEditedByHand, ReadsOnlyWhatIsAWindow) {
  const std::string path = testing::TempDir() + "keno_window_place_" + GetParam().name;
  std::filesystem::create_directories(path);
  // The storage is made before the file exists, so the rows that expect a place pass only if the
  // file is read at the load, not at construction.
  Storage storage(path);
  ASSERT_TRUE(
      ReplaceFileAtomically(std::filesystem::path(path) / kWindowFileName, GetParam().text));
  const auto place = LoadWindowPlace(storage);
  EXPECT_EQ(place.has_value(), GetParam().has_place);
  if (place) {
    EXPECT_EQ(place->x.has_value(), GetParam().has_position);
  }
  std::filesystem::remove_all(path);
}

// HalfAPosition gives x=10 but no y, and the lone x must be dropped too; in PositionFarOff x=99999
// reads as none while the 800 by 500 size stands.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowFileEditedByHand,
    ::testing::Values(
        HandEdit{"Whole", "[window]\nwidth=800\nheight=500\nx=10\ny=20\n", true, true},
        HandEdit{"NoHeight", "[window]\nwidth=800\n", false, false},
        HandEdit{"ZeroWidth", "[window]\nwidth=0\nheight=500\n", false, false},
        HandEdit{"HugeWidth", "[window]\nwidth=1e9\nheight=500\n", false, false},
        HandEdit{"FractionalHeight", "[window]\nwidth=800\nheight=500.5\n", false, false},
        HandEdit{"WordsForSize", "[window]\nwidth=big\nheight=500\n", false, false},
        HandEdit{"HalfAPosition", "[window]\nwidth=800\nheight=500\nx=10\n", true, false},
        HandEdit{"PositionFarOff", "[window]\nwidth=800\nheight=500\nx=99999\ny=0\n", true, false},
        HandEdit{"OtherSection", "[prefs]\nwidth=800\nheight=500\n", false, false}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct Held {
  const char* name;
  int width, height;            // kept
  int usable_w, usable_h;       // the display's area for windows
  int held_width, held_height;  // opened
};

// A kept size opens a window the display can show and a player can use, whatever the file says.
TEST(WindowPlaceTest, AKeptSizeIsHeldToTheDisplayAndTheSmallestWindow) {
  // Width and height are held separately: NarrowAndTall has its width of 100 raised to the
  // smallest and its height of 5000 cut to 800. Where the two limits conflict, as in the last row,
  // the smallest size wins over the display's area.
  const Held cases[] = {
      {"Fits", 1000, 700, 1280, 800, 1000, 700},
      {"LargerThanTheScreen", 16384, 16384, 1280, 800, 1280, 800},
      {"WiderOnly", 3000, 500, 1280, 800, 1280, 500},
      {"OnePixel", 1, 1, 1280, 800, kSmallestWidth, kSmallestHeight},
      {"NarrowAndTall", 100, 5000, 1280, 800, kSmallestWidth, 800},
      {"ADisplaySmallerThanTheSmallestWindow", 800, 500, 300, 180, kSmallestWidth, kSmallestHeight},
  };
  for (const Held& c : cases) {
    WindowPlace kept;
    kept.width = c.width;
    kept.height = c.height;
    // Set so that the loop can check that fitting the size passes position and fullscreen through
    // unchanged.
    kept.x = 10;
    kept.fullscreen = true;
    const WindowPlace held = HeldToDisplay(kept, c.usable_w, c.usable_h);
    EXPECT_EQ(held.width, c.held_width) << c.name;
    EXPECT_EQ(held.height, c.held_height) << c.name;
    EXPECT_EQ(held.x, 10) << c.name;
    EXPECT_TRUE(held.fullscreen) << c.name;
  }
}

}  // namespace
}  // namespace keno::rt::sdl
