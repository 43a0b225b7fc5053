/*
 * Checks that EnvironmentDefault gives a variable a value only for its own lifetime, and only if
 * the variable was unset.
 */
#include "runtime/sdl/environment_default.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace keno::rt::sdl {
namespace {

constexpr const char* kName = "KENO_ENVIRONMENT_DEFAULT_TEST";

// Keeps unset (nullopt) apart from set but empty, which the tests treat differently.
std::optional<std::string> Value() {
  const char* value = std::getenv(kName);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

class EnvironmentDefaultTest : public ::testing::Test {
 protected:
  // Runs even after a failed assertion, so no value leaks into the next test.
  void TearDown() override { unsetenv(kName); }
};

TEST_F(EnvironmentDefaultTest, SetWhileItLivesWhenUnsetAndGoneAfter) {
  unsetenv(kName);
  {
    const EnvironmentDefault setting(kName, "/dev/null");
    EXPECT_TRUE(setting.applied());
    EXPECT_EQ(Value(), "/dev/null");
  }
  EXPECT_EQ(Value(), std::nullopt);
}

TEST_F(EnvironmentDefaultTest, ThePlayersOwnValueIsLeftAlone) {
  // The empty string counts as the player's own value too.
  for (const char* own : {"/home/player/.XCompose", ""}) {
    setenv(kName, own, 1);
    {
      const EnvironmentDefault setting(kName, "/dev/null");
      EXPECT_FALSE(setting.applied()) << own;
      EXPECT_EQ(Value(), own);
    }
    EXPECT_EQ(Value(), own);
  }
}

}  // namespace
}  // namespace keno::rt::sdl
