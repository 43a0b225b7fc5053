#include "save/write_points.h"

#include <array>
#include <string_view>
#include <vector>

#include "save/save_data.h"

namespace keno {
namespace {

constexpr std::array<std::string_view, 11> kSpotKeys{
    "", "", "ball2", "ball3", "ball4", "ball5", "ball6", "ball7", "ball8", "ball9", "ball10"};

constexpr std::array<SaveKey, 8> kTenSpotWinKeys{{{"stats", "ball10games"},
                                                  {"stats", "ball10h4"},
                                                  {"stats", "ball10h5"},
                                                  {"stats", "ball10h6"},
                                                  {"stats", "ball10h7"},
                                                  {"stats", "ball10h8"},
                                                  {"stats", "ball10h9"},
                                                  {"stats", "ball10h10"}}};
constexpr std::array<SaveKey, 4> kBonusWinKeys{{{"fakemoney", "bonuscredits"},
                                                {"fakemoney", "bonuswins"},
                                                {"fakemoney", "bonus4"},
                                                {"fakemoney", "bonus8"}}};
constexpr std::array<SaveKey, 2> kTenSpotLossKeys{
    {{"stats", "ball10h0"}, {"stats", "ball10games"}}};

bool HasSpotKey(int spots) {
  return spots >= 2 && spots <= 10;
}

void Append(std::vector<SaveKey>& keys, std::span<const SaveKey> more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

}  // namespace

void SaveCreditAfterStart(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {{"fakemoney", "credit"}});
}

void SaveWonRound(rt::Storage& storage, const GameState& state, int spots) {
  if (!HasSpotKey(spots)) return;
  std::vector<SaveKey> keys{{"fakemoney", "credit"},
                            {"fakemoney", "wins"},
                            {"fakemoney", "bestwin"},
                            {"fakemoney", "overall"},
                            {"stats", kSpotKeys[static_cast<size_t>(spots)]}};
  if (spots == 10) Append(keys, kTenSpotWinKeys);
  Append(keys, kBonusWinKeys);
  SaveKeys(storage, state, keys);
}

void SaveLostRound(rt::Storage& storage, const GameState& state, int spots) {
  if (!HasSpotKey(spots)) return;
  std::vector<SaveKey> keys{{"fakemoney", "losses"},
                            {"fakemoney", "overall"},
                            {"fakemoney", "zerohits"},
                            {"stats", kSpotKeys[static_cast<size_t>(spots)]}};
  if (spots == 10) Append(keys, kTenSpotLossKeys);
  keys.push_back({"fakemoney", "bonuslosses"});
  SaveKeys(storage, state, keys);
}

void SaveSettledRound(rt::Storage& storage, const GameState& state, const SettledRound& round) {
  if (round.won) {
    SaveWonRound(storage, state, round.spots);
  } else {
    SaveLostRound(storage, state, round.spots);
  }
}

void SaveDenom(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {{"prefs", "denom"}});
}

void SaveSpeedpick(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {{"prefs", "speedpick"}});
}

void SaveShowcredits(rt::Storage& storage, const GameState& state) {
  SaveKeys(storage, state, {{"prefs", "showcredits"}});
}

}  // namespace keno
