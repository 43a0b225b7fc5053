/*
 * Checks that text describing sounds is parsed into recipes and that the recipes are rendered as
 * 16-bit samples with the right length, pitch, level and silence. The synthesis tests feed short
 * recipe texts through the parser, render them, and measure the samples with small helpers for
 * peak level and zero crossings, so they depend on parsing working first. The parser tests look at
 * the parsed fields directly, and a table of malformed texts pins the error messages. One test
 * also renders the recipes of the real asset file.
 */
#include "runtime/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace keno::rt {
namespace {

constexpr int kRate = 44100;

// A file that cannot be opened gives an empty string, not an exception. The parser then refuses
// the empty text with its "no sounds" error, which is how a missing asset shows up.
std::string ReadAssetText(const std::string& name) {
  std::ifstream file(std::string(KENO_ASSET_DIR) + "/" + name, std::ios::binary);
  std::stringstream buffer;
  buffer << file.rdbuf();
  return buffer.str();
}

SoundRecipeList LoadGameRecipes() {
  return ParseSoundRecipes(ReadAssetText("sounds.txt"));
}

// Widening to int before abs matters for -32768, whose magnitude 32768 does not fit in int16_t. An
// empty vector gives 0.
int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Covers the half-open range from from_s to to_s, in seconds at kRate. Both ends are clamped to
// the samples there are, so a window past the end is empty and gives 0.
int PeakBetween(const std::vector<int16_t>& samples, double from_s, double to_s) {
  const auto last = std::min(samples.size(), static_cast<size_t>(to_s * kRate));
  const auto first = std::min(last, static_cast<size_t>(from_s * kRate));
  return Peak(std::vector<int16_t>(samples.begin() + static_cast<long>(first),
                                   samples.begin() + static_cast<long>(last)));
}

// Zero counts as non-negative, so a wave that touches 0 and goes back up adds no crossing, and
// silence gives 0.
int CountZeroCrossings(const std::vector<int16_t>& samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings;
}

// Uses EXPECT because ASSERT can only be used in a function returning void. After a parse error
// the test goes on with a default recipe, and front() is not called on an empty list.
SoundRecipe ParseOne(const std::string& text) {
  const auto list = ParseSoundRecipes(text);
  EXPECT_TRUE(list.ok()) << list.error;
  return list.ok() ? list.recipes.front() : SoundRecipe{};
}

TEST(Synthesize, IsDeterministicIncludingNoise) {
  const auto first = LoadGameRecipes();
  const auto second = LoadGameRecipes();
  // A failed parse holds no recipes, so without this stop the loop below would run zero times and
  // pass.
  ASSERT_TRUE(first.ok()) << first.error;
  for (size_t i = 0; i < first.recipes.size(); ++i) {
    EXPECT_EQ(Synthesize(first.recipes[i], kRate), Synthesize(second.recipes[i], kRate))
        << first.recipes[i].name;
  }
}

TEST(Synthesize, RejectsUnusableSampleRates) {
  const auto recipe = ParseOne("[A]\nsine dur=0.1 freq=440\n");
  // 7999 here and the 8000 accepted below pin the lowest usable rate exactly.
  for (const int rate : {-44100, 0, 7999, 192001}) {
    EXPECT_TRUE(Synthesize(recipe, rate).empty()) << rate;
  }
  EXPECT_FALSE(Synthesize(recipe, 8000).empty());
}

TEST(Synthesize, LengthFollowsSampleRate) {
  const auto recipe = ParseOne("[A]\nsine start=0.25 dur=0.5 freq=440\n");
  for (const int rate : {8000, 22050, 48000}) {
    // The start delay counts as sound length: 0.25 + 0.5 = 0.75 s, which is 6000 samples at 8000
    // Hz. Two samples of slack allow for rounding.
    EXPECT_NEAR(static_cast<double>(Synthesize(recipe, rate).size()), 0.75 * rate, 2.0) << rate;
  }
}

struct PitchCase {
  const char* name;
  const char* voice;
  // The average over the whole second, so it equals the number of cycles even when the pitch
  // changes.
  double expected_hz;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PitchCase.
void PrintTo(const PitchCase& c, std::ostream* os) {
  *os << "\"" << c.voice << "\" at " << c.expected_hz << " Hz";
}

class PitchTest : public testing::TestWithParam<PitchCase> {};

// Two zero crossings per cycle: a one-second voice crosses about 2*f times.
TEST_P(PitchTest, SoundsAtTheRequestedPitch) {
  const auto recipe = ParseOne(std::string("[A]\n") + GetParam().voice + "\n");
  const auto crossings = CountZeroCrossings(Synthesize(recipe, kRate));
  // The tolerance is 2 percent: at 440 Hz, 880 crossings give or take 17.6.
  EXPECT_NEAR(crossings, 2.0 * GetParam().expected_hz, 2.0 * GetParam().expected_hz * 0.02);
}

// The lambda turns each name into part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Waveforms, PitchTest,
    testing::Values(PitchCase{"Sine", "sine dur=1 freq=440", 440.0},
                    PitchCase{"Square", "square dur=1 freq=440", 440.0},
                    PitchCase{"Triangle", "triangle dur=1 freq=330", 330.0},
                    PitchCase{"Saw", "saw dur=1 freq=220", 220.0},
                    // An exponential sweep from 200 to 800 Hz averages 600/ln(4) Hz.
                    PitchCase{"Sweep", "sine dur=1 freq=200..800", 600.0 / std::log(4.0)},
                    // Copies 12 semitones apart: 0.5 s at 300 Hz then 0.5 s at 600 Hz.
                    PitchCase{"OctaveStep", "sine dur=0.5 freq=300 repeat=2 step=12", 450.0}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(Synthesize, RepeatedCopiesLeaveSilentGaps) {
  const auto recipe = ParseOne("[A]\nsine dur=0.1 freq=440 repeat=3 every=0.3\n");
  const auto samples = Synthesize(recipe, kRate);
  // The last copy starts at 2 * 0.3 = 0.6 s and ends at 0.7 s; no gap follows it.
  EXPECT_NEAR(static_cast<double>(samples.size()) / kRate, 0.7, 0.01);
  for (const double copy_start : {0.0, 0.3, 0.6}) {
    EXPECT_GT(PeakBetween(samples, copy_start + 0.02, copy_start + 0.08), 10000) << copy_start;
    // The window opens 10 ms after the copy ends. For the last copy it lies beyond the samples,
    // where PeakBetween gives 0.
    EXPECT_EQ(PeakBetween(samples, copy_start + 0.11, copy_start + 0.29), 0) << copy_start;
  }
}

TEST(Synthesize, HonoursThePeakLevel) {
  const auto loud = ParseOne("[A] peak=-1\nnoise dur=0.2\n");
  const auto quiet = ParseOne("[A] peak=-20\nnoise dur=0.2\n");
  // Decibels become a factor by 10^(dB/20): -1 gives about 0.891, a peak near 29204, and -20 gives
  // exactly 0.1. Noise shows that the level applies to the largest sample actually rendered.
  EXPECT_NEAR(Peak(Synthesize(loud, kRate)), 32767 * std::pow(10.0, -1.0 / 20.0), 2.0);
  EXPECT_NEAR(Peak(Synthesize(quiet, kRate)), 32767 * 0.1, 2.0);
}

// With every sample at zero there is no peak to scale up to the default level, so the output must
// remain zero.
TEST(Synthesize, SilentRecipeStaysSilent) {
  const auto recipe = ParseOne("[A]\nsine dur=0.1 freq=440 vol=0\n");
  EXPECT_EQ(Peak(Synthesize(recipe, kRate)), 0);
}

TEST(ParseSoundRecipes, AcceptsCommentsBlankLinesAndWindowsLineEnds) {
  const auto list = ParseSoundRecipes(
      "# heading\r\n\r\n[One]  # first\r\n  sine dur=0.1 freq=440 # a voice\r\n"
      "[Two] peak=-6\r\nnoise dur=0.2 freq=2000..500 adsr=0.01/0.02/0.5/0.1\r\n");
  ASSERT_TRUE(list.ok()) << list.error;
  // The indexing below needs both recipes to exist, hence ASSERT.
  ASSERT_EQ(list.recipes.size(), 2u);
  EXPECT_EQ(list.recipes[0].name, "One");
  // The header of One sets no peak, so this is the default.
  EXPECT_DOUBLE_EQ(list.recipes[0].peak_dbfs, -3.0);
  EXPECT_DOUBLE_EQ(list.recipes[1].peak_dbfs, -6.0);
  const Voice& noise = list.recipes[1].voices.at(0);
  EXPECT_EQ(noise.waveform, Waveform::kNoise);
  EXPECT_DOUBLE_EQ(noise.freq_start_hz, 2000.0);
  EXPECT_DOUBLE_EQ(noise.freq_end_hz, 500.0);
  // The third of the four adsr parts is a level, not a time.
  EXPECT_DOUBLE_EQ(noise.envelope.sustain_level, 0.5);
}

TEST(ParseSoundRecipes, DurationCountsRepeats) {
  const auto recipe =
      ParseOne("[A]\nsine dur=0.1 freq=440 repeat=4 every=0.2\nsine start=0.3 dur=0.2 freq=440\n");
  // The longest-lasting voice decides, not the sum: the first ends at 3 * 0.2 + 0.1 = 0.7 s, the
  // second at 0.3 + 0.2 = 0.5 s.
  EXPECT_NEAR(RecipeDurationSeconds(recipe), 0.7, 1e-9);
}

struct MalformedCase {
  const char* label;
  const char* text;
  // Only a part of the message, so the rest of its wording can change without breaking the case.
  const char* error_part;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.label;
}

class MalformedRecipeTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRecipeTest, ReportsAnError) {
  const auto list = ParseSoundRecipes(GetParam().text);
  EXPECT_FALSE(list.ok());
  // An error discards the whole list, even sounds read before it, as the first A in DuplicateName.
  EXPECT_TRUE(list.recipes.empty());
  EXPECT_NE(list.error.find(GetParam().error_part), std::string::npos) << list.error;
}

// Lines in messages count from 1. A sound without voices is caught both at the next header and at
// the end of the text. EnvelopeLongerThanVoice adds up its times, 0.08 + 0 + 0.05 = 0.13 s against
// a voice of 0.1 s, and TooLong lasts 19 * 1 + 1 = 20 s against the limit of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRecipeTest,
    testing::Values(
        MalformedCase{"Empty", "", "no sounds"},
        MalformedCase{"OnlyComments", "# nothing\n\n", "no sounds"},
        MalformedCase{"VoiceBeforeHeader", "sine dur=0.1 freq=440\n", "line 1: voice before"},
        MalformedCase{"UnclosedHeader", "[Ding\nsine dur=0.1 freq=440\n", "missing ']'"},
        MalformedCase{"EmptyName", "[]\nsine dur=0.1 freq=440\n", "sound name"},
        MalformedCase{"NameWithSpace", "[Big Win]\nsine dur=0.1 freq=440\n", "sound name"},
        MalformedCase{"UnknownHeaderSetting", "[A] loud=1\nsine dur=0.1 freq=440\n",
                      "unknown header setting"},
        MalformedCase{"PeakAtFullScale", "[A] peak=0\nsine dur=0.1 freq=440\n", "'peak'"},
        MalformedCase{"DuplicateName", "[A]\nsine dur=0.1 freq=440\n[A]\nsine dur=0.1 freq=440\n",
                      "line 3: sound 'A' defined twice"},
        MalformedCase{"NoVoices", "[A]\n[B]\nsine dur=0.1 freq=440\n", "'A' has no voices"},
        MalformedCase{"LastSoundNoVoices", "[A]\nsine dur=0.1 freq=440\n[B]\n",
                      "'B' has no voices"},
        MalformedCase{"UnknownWaveform", "[A]\nsinus dur=0.1 freq=440\n", "unknown waveform"},
        MalformedCase{"UnknownSetting", "[A]\nsine dur=0.1 freq=440 pan=1\n", "unknown setting"},
        MalformedCase{"NotKeyValue", "[A]\nsine dur=0.1 440\n", "expected key=value"},
        MalformedCase{"SettingTwice", "[A]\nsine dur=0.1 dur=0.2 freq=440\n", "given twice"},
        MalformedCase{"MissingDuration", "[A]\nsine freq=440\n", "no 'dur'"},
        MalformedCase{"ToneWithoutPitch", "[A]\nsine dur=0.1\n", "no 'freq'"},
        MalformedCase{"NotANumber", "[A]\nsine dur=short freq=440\n", "'dur' needs a number"},
        MalformedCase{"TrailingJunk", "[A]\nsine dur=0.1s freq=440\n", "'dur' needs a number"},
        MalformedCase{"EmptyValue", "[A]\nsine dur= freq=440\n", "'dur' needs a number"},
        MalformedCase{"NegativeStart", "[A]\nsine start=-1 dur=0.1 freq=440\n", "'start'"},
        MalformedCase{"ZeroDuration", "[A]\nsine dur=0 freq=440\n", "'dur'"},
        MalformedCase{"InfiniteNumber", "[A]\nsine dur=inf freq=440\n", "'dur' needs a number"},
        MalformedCase{"PitchTooHigh", "[A]\nsine dur=0.1 freq=30000\n", "'freq'"},
        MalformedCase{"SweepEndMissing", "[A]\nsine dur=0.1 freq=440..\n", "'freq'"},
        MalformedCase{"SweepThreeParts", "[A]\nsine dur=0.1 freq=1..2..3\n", "'freq' takes"},
        MalformedCase{"EnvelopeTooShort", "[A]\nsine dur=0.1 freq=440 adsr=0.1/0.1/1\n",
                      "'adsr' takes"},
        MalformedCase{"SustainAboveOne", "[A]\nsine dur=0.1 freq=440 adsr=0.01/0/2/0.01\n",
                      "sustain"},
        MalformedCase{"EnvelopeLongerThanVoice", "[A]\nsine dur=0.1 freq=440 adsr=0.08/0/1/0.05\n",
                      "longer than 'dur'"},
        MalformedCase{"LoudVolume", "[A]\nsine dur=0.1 freq=440 vol=2\n", "'vol'"},
        MalformedCase{"FractionalRepeat", "[A]\nsine dur=0.1 freq=440 repeat=2.5\n",
                      "whole number"},
        MalformedCase{"ZeroRepeat", "[A]\nsine dur=0.1 freq=440 repeat=0\n", "'repeat'"},
        MalformedCase{"VibratoOnePart", "[A]\nsine dur=0.1 freq=440 vibrato=5\n",
                      "'vibrato' takes"},
        MalformedCase{"TooLong", "[A]\nsine dur=1 freq=440 repeat=20 every=1\n",
                      "longer than 10 seconds"}),
    [](const auto& test_info) { return std::string(test_info.param.label); });

}  // namespace
}  // namespace keno::rt
