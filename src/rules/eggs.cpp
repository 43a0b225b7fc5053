#include "rules/eggs.h"

#include <array>

#include "rules/number_text.h"

namespace keno {
namespace {

struct MultiplierStep {
  double from;
  double to;
};
constexpr std::array<MultiplierStep, 4> kMultiplierSteps{{{0, 1}, {1, 4}, {4, 8}, {8, 8}}};

}  // namespace

bool LayEgg(GameState& state, int p) {
  if (state.n[static_cast<std::size_t>(p)] == cell::kMarked || p == state.e1 || p == state.e2) {
    state.same = 1;
    return false;
  }
  if (state.eggs == 1) state.e1 = p;
  if (state.eggs == 2) state.e2 = p;
  return true;
}

bool CrackEgg(GameState& state, int number) {
  const auto k = static_cast<std::size_t>(number);
  if (state.e[k] != 0 || state.n[k] != cell::kDrawn) return false;
  state.e[k] = 1;
  state.egg1 = NextEggMultiplier(state.egg1);
  return true;
}

double NextEggMultiplier(double egg1) {
  for (const MultiplierStep& step : kMultiplierSteps) {
    if (step.from == egg1) return step.to;
  }
  return egg1;
}

std::optional<std::string> BonusLine(double egg1) {
  if (!(egg1 > 1)) return std::nullopt;
  return "BONUS X" + NumberText(egg1);
}

}  // namespace keno
