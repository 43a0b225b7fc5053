#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/game.h"

namespace keno {

// What the game-start sequence needs from whoever starts the application, and whether it has run.
struct StartUp {
  std::optional<std::uint64_t> seed;  // the operating system's when absent
  bool done = false;
};

// The start screen's controller. The first time the start screen opens, before its first frame,
// it runs the game-start sequence: the save file, the start values, the first-launch grant, the
// random generator and the ad SDK. It turns the statistics line every 3 seconds and draws the
// screen's texts. The back key ends the application.
class Controller : public GameObject {
 public:
  static constexpr std::string_view kKind = "Controller";

  explicit Controller(StartUp& start_up) : start_up_(start_up) {}

 protected:
  void OnCreate() override;
  void OnTimer(int index) override;
  void OnBack() override;
  void OnDraw(rt::DrawList& draw) override;

 private:
  StartUp& start_up_;
};

// The game screen's controller: the entry reset when the screen is built, the one-second flash,
// the banner and its placement (centred again whenever the display changes width, a phone turned
// or a window resized), the screen's display around the cells, and leaving by the back key.
class ControllerGame : public GameObject {
 public:
  static constexpr std::string_view kKind = "ControllerGame";
  static constexpr int kBannerTimer = 4;

 protected:
  void OnCreate() override;
  void OnTimer(int index) override;
  void OnStep() override;
  void OnBack() override;
  void OnDraw(rt::DrawList& draw) override;

 private:
  double banner_placed_for_ = -1;  // the display width the banner was centred on; -1: not yet
};

// Opens the game screen.
class Play : public GameObject {
 public:
  static constexpr std::string_view kKind = "Play";
  static constexpr double kAnimationSpeed = 0.05;

 protected:
  void OnCreate() override;
  void OnTap() override;
};

// The game-start sequence, in its order.
void RunGameStart(Game& game, const StartUp& start_up);

// Leaves the game screen for the start screen, dropping any round in progress and the banner.
void LeaveGameScreen(Game& game);

}  // namespace keno
