/*
 * Loads SDL's image, mixer and text libraries by soname and checks both outcomes: a usable set of
 * function pointers, or a failure with a reason. One parameterised test puts the three loaders
 * through the same cases. The last test covers the layer above, where the audio is given no mixer
 * and must still accept its calls.
 */
#include "runtime/sdl/sdl_libraries.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/sdl/sdl_audio.h"

namespace keno::rt::sdl {
namespace {

struct LoadCase {
  const char* name;
  // When empty, each loader gets its own library's soname; any other value goes to all three
  // alike.
  std::string soname;
  bool loads;
  const char* reason;  // a part of the reason given when it does not
};

class LoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, FindsEveryFunctionOrSaysWhy) {
  const LoadCase& c = GetParam();
  ImageLibrary image;
  MixerLibrary mixer;
  TextLibrary text;
  // Separate strings, so that a reason left by one loader cannot satisfy the check on another.
  std::string image_why;
  std::string mixer_why;
  std::string text_why;
  const bool image_loaded =
      LoadImageLibrary(c.soname.empty() ? "libSDL2_image-2.0.so.0" : c.soname, image, image_why);
  const bool mixer_loaded =
      LoadMixerLibrary(c.soname.empty() ? "libSDL2_mixer-2.0.so.0" : c.soname, mixer, mixer_why);
  const bool text_loaded =
      LoadTextLibrary(c.soname.empty() ? "libSDL2_ttf-2.0.so.0" : c.soname, text, text_why);
  EXPECT_EQ(image_loaded, c.loads) << image_why;
  EXPECT_EQ(mixer_loaded, c.loads) << mixer_why;
  EXPECT_EQ(text_loaded, c.loads) << text_why;
  if (c.loads) {
    EXPECT_TRUE(image_why.empty());
    EXPECT_NE(image.load_sized_svg, nullptr);
    EXPECT_NE(image.save_png_rw, nullptr);
    // Calling through the pointer shows that it leads to a working function; only the major
    // version has to match the headers.
    EXPECT_EQ(image.linked_version()->major, SDL_MAJOR_VERSION);
    EXPECT_NE(mixer.open_audio, nullptr);
    EXPECT_NE(mixer.halt_channel, nullptr);
    EXPECT_EQ(text.linked_version()->major, SDL_MAJOR_VERSION);
    EXPECT_NE(text.render_utf8_blended, nullptr);
  } else {
    EXPECT_NE(image_why.find(c.reason), std::string::npos) << image_why;
    EXPECT_NE(mixer_why.find(c.reason), std::string::npos) << mixer_why;
    EXPECT_NE(text_why.find(c.reason), std::string::npos) << text_why;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, LoadTest,
    testing::Values(LoadCase{"TheirOwnSonames", "", true, ""},
                    LoadCase{"AMissingFile", "libkeno-not-installed.so.0", false,
                             "libkeno-not-installed.so.0"},
                    // SDL itself, which has none of their functions.
                    LoadCase{"ALibraryWithoutTheirFunctions", "libSDL2-2.0.so.0", false, "has no"}),
    [](const testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

const MixerLibrary* NoMixer() {
  return nullptr;
}

TEST(SdlAudioWithoutMixer, PlaysNothingAndTheGameRunsOn) {
  SdlAudio audio(&NoMixer);
  // Open reports the lack of a mixer by returning false, and the calls after it have to be
  // harmless in that unopened state.
  EXPECT_FALSE(audio.Open("[Win]\nsine dur=0.1 freq=440 adsr=0.01/0.01/0.5/0.01 vol=1.0\n"));
  EXPECT_FALSE(audio.open());
  audio.Play("Win");
  audio.SetMuted(true);
  audio.SetMuted(false);
  EXPECT_TRUE(audio.SoundNames().empty());
}

}  // namespace
}  // namespace keno::rt::sdl
