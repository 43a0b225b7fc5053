#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sim/sim_world.h"
#include "rules/fair_draw.h"
#include "rules/game_rules.h"
#include "rules/money.h"

namespace keno::sim {

// How to play a run of rounds. With `marks` empty every round is a quick pick of `spots`
// numbers; otherwise the same marks play every round and `spots` is their count.
struct RoundsOptions {
  long rounds = 1;
  int spots = 10;
  int bet = 1;              // credits, 1..10
  int denom = 1;            // cents: one of kDenominations
  int speed = kDrawSpeeds;  // speedpick, 1..kDrawSpeeds: the fastest
  std::vector<int> marks;
  std::optional<std::uint64_t> seed;
  // Where savedata.ini lives; in memory only when absent.
  std::optional<std::filesystem::path> save_dir;
  StandInMode ads = StandInMode::kLoads;
  const Arrangement* arrangement = &LandscapeArrangement();
  // The rounds through auto-play (with own marks only): runs of 25 rounds that stop once half
  // the credit they started with is lost, with no win stop, started again whenever one stops; a
  // round whose credit the auto-play refuses (it would need the top-up) is a press of Start.
  bool autoplay = false;
};

// Options that no player could choose.
class RoundsOptionsError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// What went wrong, or nothing when the options can be played.
std::optional<std::string> CheckRoundsOptions(const RoundsOptions& options);

// One settled round, as the per-round callback sees it.
struct RoundRecord {
  long round = 0;                    // 1 for the first
  std::array<int, 20> drawn{};       // z[1..20], in draw order
  std::vector<int> marks;            // the spots played, ascending
  RoundSeeds seeds;                  // the seeds that fixed its numbers
  std::array<int, 3> egg_numbers{};  // the numbers under its eggs, ascending
  int hits = 0;
  int eggs = 0;               // eggs cracked, 0..3
  double egg_multiplier = 0;  // egg1 at settlement
  double paid = 0;            // credits
  Cents wagered;
  Cents won;
};

using RoundCallback = std::function<void(const RoundRecord&)>;

// The totals of a run.
struct RoundsResult {
  long rounds = 0;
  int spots = 0;
  int bet = 0;
  int denom = 0;
  long wins = 0;
  long losses = 0;
  Cents wagered;
  Cents won;
  std::vector<long> hits;          // rounds with 0..spots hits
  std::array<long, 4> eggs{};      // rounds with 0..3 cracked eggs
  std::array<long, 80> numbers{};  // how often each of 1..80 was drawn
  std::int64_t frames = 0;         // game frames run, setting up included
  double wall_seconds = 0;

  double Return() const;  // won / wagered; 0 while nothing was wagered
  double Seconds() const;
};

// Plays the rounds through the game's own objects, tapping as a player would: the denomination
// and Play on the start screen, the speed, the bet, the marks or a quick pick, Start, and frames
// until each round has ended. `on_round` runs after every settled round. Throws
// RoundsOptionsError for options CheckRoundsOptions refuses, std::runtime_error when the game
// does not respond to a tap as a player would expect.
RoundsResult PlayRounds(const RoundsOptions& options, const RoundCallback& on_round = {});
// The world PlayRounds(options) plays in: the options' seed, save folder (its saves not flushed)
// and adverts, its frames not drawn.
std::unique_ptr<SimWorld> OpenRoundsWorld(const RoundsOptions& options);
// The same on a world that is already open on its start screen (its seed and save folder are
// the world's own).
RoundsResult PlayRounds(SimWorld& world, const RoundsOptions& options,
                        const RoundCallback& on_round = {});

// The totals as one JSON object; the same seed and options give the same text (the run's wall
// time is left out).
std::string RoundsJson(const RoundsResult& result);
// The totals for a person to read, several lines.
std::string RoundsSummary(const RoundsResult& result);

}  // namespace keno::sim
