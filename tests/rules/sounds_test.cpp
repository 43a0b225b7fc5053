#include "rules/sounds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace keno {
namespace {

// The recipe names of assets/sounds.txt: the `[Name]` that starts each header line.
std::set<std::string> RecipeNames() {
  std::ifstream file(std::string(KENO_ASSET_DIR) + "/sounds.txt");
  std::set<std::string> names;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] != '[') continue;
    const size_t close = line.find(']');
    if (close != std::string::npos) names.insert(line.substr(1, close - 1));
  }
  return names;
}

// A sound whose name has no recipe would play nothing; a recipe no sound names is never heard.
TEST(Sounds, EverySoundHasARecipeAndEveryRecipeASound) {
  const std::set<std::string> recipes = RecipeNames();
  ASSERT_FALSE(recipes.empty()) << "assets/sounds.txt not read";
  std::set<std::string> named;
  for (std::string_view name : kSoundNames) {
    EXPECT_TRUE(named.emplace(name).second) << name << " twice";
  }
  EXPECT_EQ(named, recipes);
}

}  // namespace
}  // namespace keno
