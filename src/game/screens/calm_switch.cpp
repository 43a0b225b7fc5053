#include "game/screens/calm_switch.h"

#include "save/save_data.h"

namespace keno {

bool LoadCalm(rt::Storage& storage) {
  return storage.Open(kSaveFileName).ReadNumber(kCalmKey.section, kCalmKey.key, 0) != 0;
}

void SetCalm(Game& game, bool calm) {
  game.set_calm(calm);
  rt::IniFile file = game.runtime().storage().Open(kSaveFileName);
  file.WriteNumber(kCalmKey.section, kCalmKey.key, calm ? 1 : 0);
  file.Close();
}

void ToggleCalm(Game& game) {
  SetCalm(game, !game.calm());
}

}  // namespace keno
