/*
 * Places a round's eggs on numbers and raises the bonus multiplier as they crack.
 */
#include "rules/eggs.h"

#include <array>

#include "rules/number_text.h"

namespace keno {
namespace {

struct MultiplierStep {
  int from;
  int to;
};
// The first crack gives 1 and no bonus line, the second 4, the third 8, where it stays.
constexpr std::array<MultiplierStep, 4> kMultiplierSteps{{{0, 1}, {1, 4}, {4, 8}, {8, 8}}};

}  // namespace

bool LayEgg(GameState& state, int p) {
  if (state.n[static_cast<std::size_t>(p)] == cell::kMarked || p == state.e1 || p == state.e2) {
    state.refused = true;
    return false;
  }
  if (state.eggs == 1) state.e1 = p;
  // A third egg needs no field, as no later egg has to avoid it.
  if (state.eggs == 2) state.e2 = p;
  return true;
}

bool CrackEgg(GameState& state, int number) {
  const auto k = static_cast<std::size_t>(number);
  // A marked number that is drawn becomes kHit, not kDrawn, so its egg does not crack.
  if (state.e[k] || state.n[k] != cell::kDrawn) return false;
  state.e[k] = true;
  state.egg_multiplier = NextEggMultiplier(state.egg_multiplier);
  return true;
}

int NextEggMultiplier(int egg1) {
  for (const MultiplierStep& step : kMultiplierSteps) {
    if (step.from == egg1) return step.to;
  }
  return egg1;
}

std::optional<std::string> BonusLine(int egg1) {
  if (!(egg1 > 1)) return std::nullopt;
  return "BONUS X" + NumberText(egg1);
}

}  // namespace keno
