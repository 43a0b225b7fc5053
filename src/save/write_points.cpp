#include "save/write_points.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_data.h"

namespace keno {
namespace {

// The values each write point writes, by their names in the state's table, in the file's order.
constexpr std::array<std::string_view, 11> kSpotKeys{
    "", "", "ball2", "ball3", "ball4", "ball5", "ball6", "ball7", "ball8", "ball9", "ball10"};
constexpr std::array<std::string_view, 8> kTenSpotWinKeys{"ball10games", "ball10h4", "ball10h5",
                                                          "ball10h6",    "ball10h7", "ball10h8",
                                                          "ball10h9",    "ball10h10"};
constexpr std::array<std::string_view, 4> kBonusWinKeys{"bonuscredits", "bonuswins", "bonus4",
                                                        "bonus8"};
constexpr std::array<std::string_view, 2> kTenSpotLossKeys{"ball10h0", "ball10games"};

bool HasSpotKey(int spots) {
  return spots >= 2 && spots <= 10;
}

void Append(std::vector<std::string_view>& keys, std::span<const std::string_view> more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

}  // namespace

void SaveCreditAfterStart(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {"credit"});
}

void SaveWonRound(rt::Storage& storage, const GameState& state, int spots) {
  if (!HasSpotKey(spots)) return;
  std::vector<std::string_view> keys{"credit", "wins", "bestwin", "overall",
                                     kSpotKeys[static_cast<size_t>(spots)]};
  if (spots == 10) Append(keys, kTenSpotWinKeys);
  Append(keys, kBonusWinKeys);
  SaveKeys(storage, state, keys, /*with_records=*/true);
}

void SaveLostRound(rt::Storage& storage, const GameState& state, int spots) {
  if (!HasSpotKey(spots)) return;
  std::vector<std::string_view> keys{"losses", "overall", "zerohits",
                                     kSpotKeys[static_cast<size_t>(spots)]};
  if (spots == 10) Append(keys, kTenSpotLossKeys);
  keys.push_back("bonuslosses");
  SaveKeys(storage, state, keys, /*with_records=*/true);
}

void SaveSettledRound(rt::Storage& storage, const GameState& state, const SettledRound& round) {
  if (round.won) {
    SaveWonRound(storage, state, round.spots);
  } else {
    SaveLostRound(storage, state, round.spots);
  }
}

void SaveDenom(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {"denom"});
}

void SaveSpeedpick(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {"speedpick"});
}

void SaveShowcredits(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {"showcredits"});
}

}  // namespace keno
