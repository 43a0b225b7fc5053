#include "runtime/sdl/art_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace keno::rt::sdl {
namespace {

namespace fs = std::filesystem;

const std::string kRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
    R"(<rect width="10" height="10" fill="#ff0000"/><rect x="10" width="10" height="10" fill="#0000ff"/></svg>)";
const std::string kGreen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                           R"(<rect width="20" height="10" fill="#00ff00"/></svg>)";

// The surface's pixels, row by row, and its size; freed.
struct Pixels {
  int w = 0;
  int h = 0;
  std::vector<char> bytes;
  friend bool operator==(const Pixels&, const Pixels&) = default;
};

Pixels Take(SDL_Surface* surface) {
  Pixels pixels;
  if (surface == nullptr) return pixels;
  pixels.w = surface->w;
  pixels.h = surface->h;
  for (int y = 0; y < surface->h; ++y) {
    const char* row = static_cast<const char*>(surface->pixels) + y * surface->pitch;
    pixels.bytes.insert(pixels.bytes.end(), row, row + surface->w * 4);
  }
  FreeArt(surface);
  return pixels;
}

// SDL_image as a machine without it gives it.
const ImageLibrary* NoImage() {
  return nullptr;
}

// SDL_image as a later version gives it: the same rasteriser under another version.
const ImageLibrary* UpdatedImage() {
  static const ImageLibrary updated = [] {
    ImageLibrary library = *Image();
    library.linked_version = [] {
      static const SDL_version later{9, 9, 9};
      return &later;
    };
    return library;
  }();
  return &updated;
}

class ArtCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::path(testing::TempDir()) /
        ("art_cache_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The pictures kept (not the note of the rasteriser's version).
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, error)) {
      if (entry.is_regular_file() && entry.path().extension() == ".art")
        found.push_back(entry.path());
    }
    return found;
  }

  fs::path dir_;
};

TEST_F(ArtCacheTest, ALaterRunReadsTheSamePixelsBack) {
  const Pixels fresh = Take(ArtCache().Rasterise("sFlag", kRed, 40, 1, 2));
  ASSERT_EQ(fresh.w, 40);
  const ArtCache cache(dir_);
  EXPECT_EQ(Take(cache.Rasterise("sFlag", kRed, 40, 1, 2)), fresh);
  ASSERT_EQ(Entries().size(), 1u);
  // What is read back is the entry: without SDL_image there is nothing else to read.
  EXPECT_EQ(Take(ArtCache(dir_, &NoImage).Rasterise("sFlag", kRed, 40, 1, 2)), fresh);
  // A pixel changed on disk fails the entry's checksum: a miss, made afresh and replaced.
  const fs::path entry = Entries()[0];
  {
    std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(-4, std::ios::end);
    file.write("\x01\x02\x03\x04", 4);
  }
  EXPECT_EQ(ArtCache(dir_, &NoImage).Rasterise("sFlag", kRed, 40, 1, 2), nullptr);
  EXPECT_EQ(Take(ArtCache(dir_).Rasterise("sFlag", kRed, 40, 1, 2)), fresh);
  EXPECT_EQ(Take(ArtCache(dir_, &NoImage).Rasterise("sFlag", kRed, 40, 1, 2)), fresh);
}

TEST_F(ArtCacheTest, AnEditedPictureIsMadeAfreshAndItsOldEntryGoes) {
  const ArtCache cache(dir_);
  Take(cache.Rasterise("sFlag", kRed, 40, 1, 1));
  // Other pictures stay, also those whose names begin alike.
  Take(cache.Rasterise("sFlag1", kRed, 40, 1, 1));
  Take(cache.Rasterise("sFla", kRed, 40, 1, 1));
  EXPECT_EQ(Take(cache.Rasterise("sFlag", kGreen, 40, 1, 1)),
            Take(ArtCache().Rasterise("sFlag", kGreen, 40, 1, 1)));
  EXPECT_EQ(Entries().size(), 3u);
  EXPECT_EQ(cache.Kept("sFlag", kRed, 40, 1, 1), nullptr);
  for (const char* other : {"sFlag1", "sFla"}) {
    SDL_Surface* kept = cache.Kept(other, kRed, 40, 1, 1);
    EXPECT_NE(kept, nullptr) << other;
    FreeArt(kept);
  }
}

// Any change to a picture's text is a miss, wherever it falls in the words the key is made of.
struct Edit {
  const char* name;
  std::string (*edit)(std::string);
};

class ArtCacheEditTest : public ArtCacheTest, public testing::WithParamInterface<Edit> {};

TEST_P(ArtCacheEditTest, IsNotReadAsTheArtKept) {
  const ArtCache cache(dir_);
  Take(cache.Rasterise("sFlag", kRed, 40, 1, 1));
  SDL_Surface* kept = cache.Kept("sFlag", kRed, 40, 1, 1);
  EXPECT_NE(kept, nullptr);
  FreeArt(kept);
  const std::string edited = GetParam().edit(kRed);
  ASSERT_NE(edited, kRed);
  EXPECT_EQ(cache.Kept("sFlag", edited, 40, 1, 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ArtCacheEditTest,
    testing::Values(
        Edit{"AByteOfTheFirstWord", [](std::string svg) { return svg.replace(2, 1, "S"); }},
        Edit{"AByteInTheMiddle",
             [](std::string svg) {
               svg[svg.size() / 2] ^= 1;
               return svg;
             }},
        Edit{"TheLastByte", [](std::string svg) { return svg.replace(svg.size() - 1, 1, " "); }},
        Edit{"AZeroByteAppended", [](std::string svg) { return svg + '\0'; }},
        Edit{"TwoWordsSwapped",
             [](std::string svg) { return svg.substr(8, 8) + svg.substr(0, 8) + svg.substr(16); }},
        Edit{"AWordMore", [](std::string svg) { return svg + "        "; }}),
    [](const testing::TestParamInfo<Edit>& edit) { return std::string(edit.param.name); });

TEST_F(ArtCacheTest, AShortenedEntryIsMadeAfreshAndReplaced) {
  const ArtCache cache(dir_);
  const Pixels fresh = Take(cache.Rasterise("sFlag", kRed, 40, 1, 1));
  ASSERT_EQ(Entries().size(), 1u);
  const fs::path entry = Entries()[0];
  fs::resize_file(entry, fs::file_size(entry) / 2);
  EXPECT_EQ(Take(cache.Rasterise("sFlag", kRed, 40, 1, 1)), fresh);
  EXPECT_EQ(Take(cache.Rasterise("sFlag", kRed, 40, 1, 1)), fresh);
}

TEST_F(ArtCacheTest, ArtForANewScaleReplacesTheOtherScales) {
  const ArtCache cache(dir_);
  Take(cache.Rasterise("sFlag", kRed, 20, 1, 1));
  Take(cache.Rasterise("sOther", kGreen, 20, 1, 1));
  Take(cache.Rasterise("sFlag", kRed, 40, 1, 2));
  const std::vector<fs::path> entries = Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].parent_path().filename(), "scale-2000");
}

TEST_F(ArtCacheTest, WithoutSdlImageOnlyTheArtKeptIsHad) {
  const Pixels fresh = Take(ArtCache(dir_).Rasterise("sFlag", kRed, 40, 1, 1));
  const ArtCache without(dir_, &NoImage);
  EXPECT_EQ(Take(without.Rasterise("sFlag", kRed, 40, 1, 1)), fresh);
  EXPECT_EQ(without.Rasterise("sFlag", kGreen, 40, 1, 1), nullptr);
  EXPECT_EQ(ArtCache({}, &NoImage).Rasterise("sFlag", kRed, 40, 1, 1), nullptr);
  without.NoteRasteriser();
  EXPECT_EQ(Take(ArtCache(dir_).Rasterise("sFlag", kRed, 40, 1, 1)), fresh);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(ArtCacheTest, AnUpdatedSdlImageMakesTheArtAfreshFromTheNextRun) {
  Take(ArtCache(dir_).Rasterise("sFlag", kRed, 40, 1, 1));
  {
    // The run that finds the update still reads the art kept, so that its launch loads nothing.
    const ArtCache first(dir_, &UpdatedImage);
    Take(first.Rasterise("sFlag", kRed, 40, 1, 1));
    EXPECT_EQ(Entries().size(), 1u);
    first.NoteRasteriser();
  }
  // The art made by the new version replaces the old.
  const Pixels remade = Take(ArtCache(dir_, &UpdatedImage).Rasterise("sFlag", kRed, 40, 1, 1));
  EXPECT_EQ(Entries().size(), 1u);
  // Once made by the new version, its art is kept again.
  EXPECT_EQ(Take(ArtCache(dir_, &UpdatedImage).Rasterise("sFlag", kRed, 40, 1, 1)), remade);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(ArtCacheTest, WithoutAFolderNothingIsKept) {
  EXPECT_EQ(Take(ArtCache().Rasterise("sFlag", kRed, 40, 1, 2)).w, 40);
  EXPECT_FALSE(fs::exists(dir_));
  EXPECT_EQ(ArtCache().Rasterise("sFlag", "", 40, 1, 2), nullptr);
}

}  // namespace
}  // namespace keno::rt::sdl
