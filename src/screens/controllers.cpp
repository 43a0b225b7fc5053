/*
 * Handles start-up, the Back action and moves between the start and game screens. Start-up runs
 * behind a flag, so creating the start screen's controller again neither reloads the save nor
 * reseeds the random numbers.
 */
#include "screens/controllers.h"

#include "rules/eggs.h"
#include "rules/game_rules.h"
#include "save/save_data.h"
#include "screens/catalog.h"

namespace keno {

void RunGameStart(Game& game, const StartUp& start_up) {
  LoadSaveData(game);
  rt::Random& random = game.runtime().random();
  // A given seed makes a run repeatable; value_or evaluates its argument first, so ClockSeed is
  // called even then.
  random.Seed(start_up.seed.value_or(rt::Random::ClockSeed()));
  game.runtime().ads().Initialise(game.config().ad_app_id);
}

void LeaveGameScreen(Game& game) {
  ResetOnLeavingGameScreen(game.state());
  game.runtime().GoTo(kGameStart);
}

void Controller::OnCreate() {
  if (start_up_.done) return;
  start_up_.done = true;
  RunGameStart(game(), start_up_);
}

void Controller::OnBack() {
  runtime().Quit();
}

// The start screen's texts are drawn by the screen's display.
void Controller::OnDraw(rt::DrawList& /*draw*/) {}

void ControllerGame::OnCreate() {
  ResetOnGameScreenEntry(state());
}

void ControllerGame::OnBack() {
  LeaveGameScreen(game());
}

void ControllerGame::OnDraw(rt::DrawList& draw) {
  // An empty result from BonusLine means that no text is drawn at all.
  if (const auto line = BonusLine(state().egg1)) {
    draw.Text(kFontValue, rt::Color::Hex(0xFFD040), rt::Align::kCenter, 100, 330, *line);
  }
}

void Play::OnCreate() {
  picture = runtime().pictures().Find("sPlay");
  image_speed = kAnimationSpeed;
  takes_taps = true;
}

void Play::OnTap() {
  PlaySound("MenuSelect");
  runtime().GoTo(kClassicRoom);
}

}  // namespace keno
