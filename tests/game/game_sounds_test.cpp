// Every sound the game plays, made from its recipe in assets/sounds.txt as the engine makes it:
// audible, clean and of a length that suits what it marks. (That each `Sound` has a recipe and
// each recipe a `Sound` is tests/rules/sounds_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "rules/sounds.h"
#include "runtime/sound_synth.h"

namespace keno {
namespace {

constexpr int kRate = 44100;

struct GameSound {
  Sound sound;
  double min_seconds;
  double max_seconds;
};

void PrintTo(const GameSound& c, std::ostream* os) {
  *os << SoundName(c.sound) << " " << c.min_seconds << ".." << c.max_seconds << " s";
}

// A row for each sound, in the order of `Sound`.
constexpr std::array<GameSound, kSoundNames.size()> kGameSounds{{
    {Sound::kMenuSelect, 0.03, 0.15},
    {Sound::kDing, 0.3, 1.2},
    {Sound::kDong, 0.2, 1.0},
    {Sound::kLayingEggs, 0.45, 0.8},
    {Sound::kEggCrack, 0.08, 0.4},
    {Sound::kWin, 0.4, 1.0},
    {Sound::kWinLong, 1.2, 1.8},
    {Sound::kWinJackpot, 2.0, 3.0},
    {Sound::kBirdRoar, 0.6, 1.0},
    {Sound::kFireworks, 0.8, 1.4},
}};
static_assert(
    [] {
      for (size_t i = 0; i < kGameSounds.size(); ++i) {
        if (static_cast<size_t>(kGameSounds[i].sound) != i) return false;
      }
      return true;
    }(),
    "a row for every sound, in the order of Sound");

rt::SoundRecipeList LoadGameRecipes() {
  std::ifstream file(std::string(KENO_ASSET_DIR) + "/sounds.txt", std::ios::binary);
  std::stringstream buffer;
  buffer << file.rdbuf();
  return rt::ParseSoundRecipes(buffer.str());
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

class GameSoundTest : public testing::TestWithParam<GameSound> {};

TEST_P(GameSoundTest, IsAudibleCleanAndOfPlausibleLength) {
  const auto list = LoadGameRecipes();
  ASSERT_TRUE(list.ok()) << list.error;
  const rt::SoundRecipe* recipe = rt::FindSoundRecipe(list.recipes, SoundName(GetParam().sound));
  ASSERT_NE(recipe, nullptr);
  const auto samples = rt::Synthesize(*recipe, kRate);
  ASSERT_FALSE(samples.empty());

  const double seconds = static_cast<double>(samples.size()) / kRate;
  EXPECT_GE(seconds, GetParam().min_seconds);
  EXPECT_LE(seconds, GetParam().max_seconds);

  // Normalised to the recipe's peak, so never clipping and never silent.
  const double target = 32767.0 * std::pow(10.0, recipe->peak_dbfs / 20.0);
  EXPECT_NEAR(Peak(samples), target, 2.0);
  EXPECT_LT(Peak(samples), 32767);

  // Fades in and out: no click at either end.
  EXPECT_LT(std::abs(samples.front()), 100);
  EXPECT_LT(std::abs(samples.back()), 100);
}

INSTANTIATE_TEST_SUITE_P(AllSounds, GameSoundTest, testing::ValuesIn(kGameSounds),
                         [](const auto& test_info) {
                           return std::string(SoundName(test_info.param.sound));
                         });

}  // namespace
}  // namespace keno
