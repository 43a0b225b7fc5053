/*
 * Reads the calm-motion preference and writes each change to storage.
 */
#include "game/screens/calm_switch.h"

#include "save/save_data.h"
#include "save/write_points.h"

namespace keno {

bool LoadCalm(rt::Storage& storage) {
  return ReadSavedKey(storage, SaveKey::kCalm, 0) != 0;
}

void SetCalm(Game& game, bool calm) {
  // The setting for this run is dropped so the player's choice stands.
  game.set_calm_for_run(false);
  game.state().calm = calm;
  SaveCalm(game.runtime().storage(), game.state());
}

void ToggleCalm(Game& game) {
  SetCalm(game, !game.calm());
}

}  // namespace keno
