#pragma once

// Rounds drawn by the real game: its objects on its screens, headless, played as a player plays
// them (Play, a bet, the marks or a quick pick, Start, and frames until the round has ended).

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fairness/draw_source.h"
#include "rules/game.h"
#include "rules/marking.h"
#include "runtime/runtime.h"
#include "screens/layouts.h"

namespace keno::fairness {

class GameDraw final : public DrawSource {
 public:
  // `drawing`: whether every frame also draws, as a shown game does.
  explicit GameDraw(const Plan& plan, bool drawing = false) : plan_(plan) {
    folder_ = MakeFolder();
    // Thousands of rounds write the save file twice each: atomic, but not flushed to disk.
    runtime_.storage().set_folder(folder_);
    runtime_.storage().set_durable(false);
    // A player who chose the fastest draw in an earlier session.
    std::ofstream(folder_ / "savedata.ini") << "[prefs]\nspeedpick=3\n";
    runtime_.set_drawing(drawing);
    InstallGame(runtime_, game_, plan.seed);
    runtime_.Start(kGameStart);
    Tap("Play");
    Tap("BetOne");
    // A quick pick replaces as many numbers as are marked, so both ways start by marking.
    for (const int k : FixedMarks(plan.spots)) Tap("Normal" + std::to_string(k));
  }
  ~GameDraw() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  GameDraw(const GameDraw&) = delete;
  GameDraw& operator=(const GameDraw&) = delete;

  void Play(std::int64_t rounds, const EachRound& each) override {
    for (std::int64_t r = 0; r < rounds; ++r) each(PlayRound());
  }

 private:
  RoundRecord PlayRound() {
    if (plan_.pick == Pick::kQuick) {
      Tap("QuickPick");
      RunUntil([&] { return !QuickPickRunning(runtime_.screen()); });
    }
    Tap("StartRoll");
    if (state().ispicking != 1) throw std::runtime_error("Start refused the round");
    RoundRecord round;
    bool seen = false;
    RunUntil([&] {
      // The draw has just ended: the draw list holds the balls in draw order until EndRound.
      if (!seen && state().gameover == 1) {
        seen = true;
        round = Observe();
      }
      return state().ispicking == 0;
    });
    if (!seen) throw std::runtime_error("a round ended without a draw");
    round.paid = state().paid;
    return round;
  }

  static std::filesystem::path MakeFolder() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    const auto base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "keno-fairness-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder for the save");
    return pattern;
  }

  GameState& state() { return game_.state(); }

  RoundRecord Observe() {
    const GameState& s = state();
    RoundRecord round;
    for (int k = 1; k <= kNumbers; ++k) {
      const double cell_state = s.n[static_cast<size_t>(k)];
      if (cell_state == cell::kMarked || cell_state == cell::kHit) round.marks.push_back(k);
      round.cracked += s.e[static_cast<size_t>(k)] == 1;
    }
    for (size_t m = 1; m <= kDrawSlots; ++m) round.balls[m - 1] = static_cast<int>(s.z[m]);
    round.hits = static_cast<int>(s.hit);
    return round;
  }

  // Touches the middle of the named object and runs the frame that handles it.
  void Tap(const std::string& name) {
    const rt::Object* object = runtime_.screen().FindByName(name);
    if (object == nullptr) throw std::runtime_error("no object " + name + " to tap");
    const rt::Rect box = object->Box();
    runtime_.QueueTap(box.x + box.w / 2, box.y + box.h / 2);
    runtime_.RunFrame();
  }

  template <typename Done>
  void RunUntil(Done done) {
    for (int frame = 0; frame < kMaxFrames; ++frame) {
      if (done()) return;
      runtime_.RunFrame();
    }
    throw std::runtime_error("the game did not get there in " + std::to_string(kMaxFrames) +
                             " frames");
  }

  static constexpr int kMaxFrames = 100000;

  Plan plan_;
  std::filesystem::path folder_;
  rt::Runtime runtime_;
  Game game_{runtime_, GameConfig{"fairness", "fairness"}};
};

}  // namespace keno::fairness
