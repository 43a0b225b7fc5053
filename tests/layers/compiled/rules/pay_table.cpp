// Compiled with the include root of the rules alone, as the rules library is: a header of the
// rules is found, and the game's header is not, however the include is spelt.
#include "rules/game_rules.h"

#if SPELLING == 1
#include "game/game.h"
#elif SPELLING == 2
#include <game/game.h>
#elif SPELLING == 3
#include "rules/../game/game.h"
#endif

int main() {
  return keno::kDrawSpeeds > 0 ? 0 : 1;
}
