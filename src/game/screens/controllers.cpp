#include "game/screens/controllers.h"

#include "game/ads/banner.h"
#include "game/board/celebration.h"
#include "game/catalog.h"
#include "game/round_end.h"
#include "game/screens/game_screen.h"
#include "game/screens/overlays.h"
#include "game/screens/start_screen.h"
#include "rules/game_rules.h"
#include "save/save_data.h"
#include "save/write_points.h"

namespace keno {

void RunGameStart(Game& game, const StartUp& start_up) {
  // The seeds of a first round; those the save file holds take their place.
  if (start_up.seed) game.runtime().seeds().Fix(*start_up.seed);
  GameState& s = game.state();
  s.nextseed = game.runtime().seeds().Next();
  s.playerseed = game.runtime().seeds().Next();
  LoadSaveData(game.runtime().storage(), s);
  rt::Random& random = game.runtime().random();
  random.Seed(start_up.seed.value_or(rt::Random::SystemSeed()));
  game.runtime().ads().Initialise(game.config().ad_app_id);
}

void LeaveGameScreen(Game& game) {
  // Leaving in the middle of a round is the player's choice: the round is dropped.
  if (game.state().journal_open) {
    SaveJournalGone(game.runtime().storage(), game.state());
    game.state().journal_open = false;
  }
  if (game.state().ispicking == 1) EndOfRound(game, RoundEnd::kLeft);
  ResetOnLeavingGameScreen(game.state());
  RemoveBanner(game);
  game.runtime().GoTo(kGameStart);
}

void Controller::OnCreate() {
  // Every opening waits a full 3 seconds before the next statistics line.
  ArmTimer(kStatisticsTimer, kStatisticsFrames);
  if (start_up_.done) return;
  // The flag lives outside the controller, so a later opening of the start screen does not load
  // the save over the running state.
  start_up_.done = true;
  RunGameStart(game(), start_up_);
}

void Controller::OnTimer(int index) {
  if (index != kStatisticsTimer) return;
  AdvanceStatistics(state());
  ArmTimer(kStatisticsTimer, kStatisticsFrames);
}

void Controller::OnBack() {
  runtime().Quit();
}

void Controller::OnDraw(rt::DrawList& draw) {
  DrawStartScreen(arrangement().start_texts, state(), draw);
  DrawFinishedRound(arrangement().start_texts, state(), draw);
  if (!runtime().storage_status().saving()) DrawSavingOff(arrangement().start_texts, draw);
}

void ControllerGame::OnCreate() {
  layer = kLayerScreenText;
  ResetOnGameScreenEntry(state());
  // The commitment on show from now on is the one the next Start uses, whenever it comes.
  if (!state().seeds_saved) {
    SaveSeedsShown(runtime().storage(), state());
    state().seeds_saved = true;
  }
  ArmTimer(kFlashTimer, kFlashFrames);
  AddBanner(game());
  ArmTimer(kBannerTimer, kBannerPlacementFrames);
}

void ControllerGame::OnTimer(int index) {
  if (index == kBannerTimer) {
    PlaceBanner(game());
    banner_placed_for_ = runtime().display_width();
    return;
  }
  if (index != kFlashTimer) return;
  ToggleFlash(state());
  ArmTimer(kFlashTimer, kFlashFrames);
}

void ControllerGame::OnStep() {
  state().session_frames += 1;
  if (banner_placed_for_ < 0 || runtime().display_width() == banner_placed_for_) return;
  PlaceBanner(game());
  banner_placed_for_ = runtime().display_width();
}

void ControllerGame::OnBack() {
  // The back key closes an overlay first, and only that.
  if (CloseOverlay(screen())) return;
  LeaveGameScreen(game());
}

void ControllerGame::OnDraw(rt::DrawList& draw) {
  // After a win the PAID and CREDIT fields count up for a second.
  const Celebration* show = screen().First<Celebration>();
  DrawGameScreen(arrangement(), state(), show != nullptr ? show->Shown() : BarMoneyOf(state()),
                 draw);
}

void Play::OnCreate() {
  ShowPicture("sPlay");
  SetImageSpeed(kAnimationSpeed);
  takes_taps = true;
}

void Play::OnTap() {
  PlaySound(Sound::kMenuSelect);
  runtime().GoTo(kClassicRoom);
}

}  // namespace keno
