#include "game/screens/layouts.h"

#include <memory>
#include <utility>

#include "game/board/ball_tube.h"
#include "game/board/decorations.h"
#include "game/board/marking.h"
#include "game/catalog.h"
#include "game/round/start_roll.h"
#include "game/screens/backdrop.h"
#include "game/screens/game_screen.h"
#include "game/screens/keyboard.h"
#include "game/screens/sound_switch.h"
#include "game/screens/start_screen.h"
#include "save/save_data.h"

namespace keno {

void InstallGame(rt::Runtime& runtime, Game& game) {
  InstallGame(runtime, game, std::nullopt);
}

void InstallGame(rt::Runtime& runtime, Game& game, std::optional<std::uint64_t> seed) {
  runtime.set_app(&game);
  // Before anything opens the save file: a large one keeps only the game's keys.
  runtime.storage().set_known_keys(IsSaveFileKey);
  RegisterCatalog(runtime);
  runtime.set_draw_over([&game](rt::DrawList& draw) { DrawFocusRing(game, draw); });
  auto start_up = std::make_shared<StartUp>(StartUp{seed, false});
  runtime.AddScreen(std::string(kGameStart),
                    [start_up](rt::Screen& screen) { LayOutGameStart(screen, *start_up); });
  runtime.AddScreen(std::string(kClassicRoom), LayOutClassicRoom);
}

void LayOutGameStart(rt::Screen& screen, StartUp& start_up) {
  // The controller comes first: the game-start sequence runs before anything else reads state.
  screen.Create<Controller>(0, 0, start_up);
  screen.Create<Backdrop>(0, 0, "sBgStart");
  CreateDenominationButtons(screen);
  screen.Create<Play>(350, 440);
  screen.Create<ExitApp>(790, 534);
  screen.Create<Speaker>(906, 8);
  // Spiders wander under everything; the bonus line waits in the free bottom-left corner.
  for (const auto& [x, y] : {std::pair{120.0, 120.0}, {820.0, 160.0}, {480.0, 560.0}}) {
    screen.Create<Spider>(x, y);
  }
  screen.Create<BonusText>(24, 548);
}

void LayOutClassicRoom(rt::Screen& screen) {
  // The controller comes first: its entry reset runs before any other object of the screen.
  screen.Create<ControllerGame>(0, 0);
  screen.Create<Backdrop>(0, 0, "sBgGame");
  // Spiders walk under the panels: no text stands on one.
  screen.Create<Backdrop>(0, 0, "sGamePanels", kLayerPanels);
  CreateBoard(screen);
  // The strip above the board: the buttons that prepare a round and the draw speed.
  screen.Create<QuickPick>(290, 52);
  screen.Create<Erase>(415, 52);
  screen.Create<BetOne>(540, 52);
  screen.Create<BetMax>(665, 52);
  screen.Create<SpeedPick>(790, 52);
  screen.Create<HomeButton>(896, 0);
  screen.Create<Speaker>(846, 3);
  // The bottom bar: the credit field's frame, and Start at the right.
  screen.Create<OpenButtonLong>(OpenButtonLong::kX, OpenButtonLong::kY);
  screen.Create<StartRoll>(790, 548);
  screen.Create<FalseTop>(FalseTop::kX, FalseTop::kBottomY);
  // The decorations keep to free space: the sign between the credit field and Start, the bonus
  // line in the top strip right of the banner's place, the spiders under everything.
  screen.Create<BonusFlash>(616, 552);
  screen.Create<BonusText>(650, 9);
  for (const auto& [x, y] : {std::pair{230.0, 80.0}, {600.0, 300.0}}) screen.Create<Spider>(x, y);
}

}  // namespace keno
