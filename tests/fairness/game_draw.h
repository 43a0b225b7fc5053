#pragma once

// Rounds drawn by the real game, through keno-sim's own round player: the game's objects on its
// screens, headless, played as a player plays them (Play, a bet, the marks or a quick pick,
// Start, and frames until the round has ended), at the fastest draw.

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "app/sim/rounds.h"
#include "app/sim/sim_world.h"
#include "fairness/draw_source.h"

namespace keno::fairness {

class GameDraw final : public DrawSource {
 public:
  // `drawing`: whether every frame also draws, as a shown game does. Thousands of rounds write
  // the save file twice each: atomically, but without the disk flush.
  explicit GameDraw(const Plan& plan, bool drawing = false)
      : plan_(plan), world_(plan.seed, std::nullopt, /*durable_saves=*/false) {
    world_.runtime().set_drawing(drawing);
  }

  // One run of rounds a game: its first round starts from the start screen.
  void Play(std::int64_t rounds, const EachRound& each) override {
    if (played_) throw std::logic_error("a game plays one run of rounds");
    played_ = true;
    sim::RoundsOptions options;
    options.rounds = static_cast<long>(rounds);
    options.spots = plan_.spots;
    options.speed = 3;
    if (plan_.pick == Pick::kFixed) options.marks = FixedMarks(plan_.spots);
    sim::PlayRounds(world_, options, [&each](const sim::RoundRecord& played) {
      RoundRecord round;
      round.marks = played.marks;
      round.balls = played.drawn;
      round.hits = played.hits;
      round.cracked = played.eggs;
      round.paid = played.paid;
      each(round);
    });
  }

 private:
  Plan plan_;
  sim::SimWorld world_;
  bool played_ = false;
};

}  // namespace keno::fairness
