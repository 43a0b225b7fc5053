#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace keno {

// Every sound the game plays. Objects name these, so a misspelt sound does not compile; the
// table below is the one place their names appear, each the name of its recipe in
// assets/sounds.txt.
enum class Sound : std::uint8_t {
  kMenuSelect,  // a button or a cell taken
  kDing,        // a drawn ball that hits a pick
  kDong,        // a drawn ball that misses
  kLayingEggs,
  kEggCrack,
  kWin,
  kWinLong,     // a win paying above 100 credits
  kWinJackpot,  // a win above the pay table's jackpot line
  kBirdRoar,
  kFireworks,
};

inline constexpr std::array<std::string_view, 10> kSoundNames{
    "MenuSelect", "Ding",    "Dong",       "LayingEggs", "EggCrack",
    "Win",        "WinLong", "WinJackpot", "BirdRoar",   "Fireworks"};
static_assert(kSoundNames.size() == static_cast<size_t>(Sound::kFireworks) + 1,
              "every sound has its name");

// The name of a sound's recipe.
constexpr std::string_view SoundName(Sound sound) {
  return kSoundNames[static_cast<size_t>(sound)];
}

}  // namespace keno
