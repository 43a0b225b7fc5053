#include "game/screens/layouts.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/ads/session_summary.h"
#include "game/board/ball_tube.h"
#include "game/board/celebration.h"
#include "game/board/decorations.h"
#include "game/board/egg.h"
#include "game/board/marking.h"
#include "game/catalog.h"
#include "game/round/start_roll.h"
#include "game/screens/auto_play.h"
#include "game/screens/backdrop.h"
#include "game/screens/extras.h"
#include "game/screens/game_screen.h"
#include "game/screens/keyboard.h"
#include "game/screens/sound_switch.h"
#include "game/screens/start_screen.h"
#include "save/save_data.h"

namespace keno {
namespace {

// Creates the object of kind T at its place in `places`, its `nth` of that kind.
template <class T, class... Args>
T& CreateAtPlace(rt::Screen& screen, std::span<const Place> places, int nth, Args&&... args) {
  const Point at = PlaceOf(places, T::kKind, nth);
  return screen.Create<T>(at.x, at.y, std::forward<Args>(args)...);
}

template <class T, class... Args>
T& CreateAtPlace(rt::Screen& screen, std::span<const Place> places, Args&&... args) {
  return CreateAtPlace<T>(screen, places, 0, std::forward<Args>(args)...);
}

// Every spider a table places, in its order.
void CreateSpiders(rt::Screen& screen, std::span<const Place> places) {
  for (int nth = 0; HasPlace(places, Spider::kKind, nth); ++nth) {
    CreateAtPlace<Spider>(screen, places, nth);
  }
}

}  // namespace

void InstallGame(rt::Runtime& runtime, Game& game) {
  InstallGame(runtime, game, std::nullopt);
}

void InstallGame(rt::Runtime& runtime, Game& game, std::optional<std::uint64_t> seed) {
  runtime.set_app(&game);
  // Before anything opens the save file: a large one keeps only the game's keys.
  runtime.storage().set_known_keys(IsSaveFileKey);
  RegisterCatalog(runtime);
  ListenForAutoPlay(game);
  runtime.set_draw_over([&game](rt::DrawList& draw) { DrawFocusRing(game, draw); });
  auto start_up = std::make_shared<StartUp>(StartUp{seed, false});
  runtime.AddScreen(kGameStart, [start_up, &game](rt::Screen& screen) {
    LayOutGameStart(screen, game.arrangement(), *start_up);
  });
  runtime.AddScreen(kClassicRoom,
                    [&game](rt::Screen& screen) { LayOutClassicRoom(screen, game.arrangement()); });
  // A phone turned, a window resized past square: the arrangement follows the output's shape.
  runtime.set_on_output_size(
      [&game](int width, int height) { Rearrange(game, ArrangementFor(width, height)); });
}

void LayOutGameStart(rt::Screen& screen, const Arrangement& arrangement, StartUp& start_up) {
  const std::span<const Place> places = arrangement.start_screen;
  // The controller comes first: the game-start sequence runs before anything else reads state.
  CreateAtPlace<Controller>(screen, places, start_up);
  CreateAtPlace<Backdrop>(screen, places, "sBgStart");
  // Spiders walk under the plate of the credit and statistics lines.
  CreateAtPlace<Backdrop>(screen, places, "sStartPanels", kLayerPanels);
  CreateDenominationButtons(screen, arrangement);
  CreateAtPlace<Play>(screen, places);
  CreateAtPlace<ExitApp>(screen, places);
  CreateAtPlace<Speaker>(screen, places);
  CreateSpiders(screen, places);
  CreateAtPlace<BonusText>(screen, places);
}

void LayOutClassicRoom(rt::Screen& screen, const Arrangement& arrangement) {
  const std::span<const Place> places = arrangement.game_screen;
  // The controller comes first: its entry reset runs before any other object of the screen.
  CreateAtPlace<ControllerGame>(screen, places);
  CreateAtPlace<Backdrop>(screen, places, "sBgGame");
  // Spiders walk under the panels: no text stands on one.
  CreateAtPlace<Backdrop>(screen, places, "sGamePanels", kLayerPanels);
  CreateBoard(screen, arrangement);
  CreateAtPlace<QuickPick>(screen, places);
  CreateAtPlace<Erase>(screen, places);
  CreateAtPlace<BetOne>(screen, places);
  CreateAtPlace<BetMax>(screen, places);
  CreateAtPlace<SpeedPick>(screen, places);
  CreateAtPlace<HomeButton>(screen, places);
  CreateAtPlace<Speaker>(screen, places);
  CreateAtPlace<OpenButtonLong>(screen, places);
  CreateAtPlace<StartRoll>(screen, places);
  CreateAtPlace<AutoButton>(screen, places);
  CreateAtPlace<HistoryButton>(screen, places);
  CreateAtPlace<StatsButton>(screen, places);
  screen.Create<FalseTop>(arrangement.tube.bar.x, arrangement.tube.bar.y);
  CreateAtPlace<BonusFlash>(screen, places);
  CreateAtPlace<BonusText>(screen, places);
  CreateSpiders(screen, places);
}

}  // namespace keno
