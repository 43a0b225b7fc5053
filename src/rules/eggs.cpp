#include "rules/eggs.h"

#include <array>

#include "rules/game_rules.h"
#include "rules/number_text.h"

namespace keno {
namespace {

struct MultiplierStep {
  double from;
  double to;
};
constexpr std::array<MultiplierStep, 4> kMultiplierSteps{{{0, 1}, {1, 4}, {4, 8}, {8, 8}}};

}  // namespace

void Egg::OnCreate() {
  SetPicture(runtime().pictures().Find("sEgg"));
  image_index = 0;
  SetImageSpeed(0);
}

void Egg::OnStep() {
  const auto k = static_cast<size_t>(number());
  GameState& s = state();
  if (s.e[k] != 0 || s.n[k] != cell::kDrawn) return;
  PlaySound("EggCrack");
  SetImageSpeed(kCrackAnimationSpeed);
  s.e[k] = 1;
  s.egg1 = NextEggMultiplier(s.egg1);
}

void PickEggs(rt::Screen& screen, GameState& state) {
  const auto p = static_cast<int>(screen.runtime().random().Int(1, kNumbers));
  if (state.n[static_cast<size_t>(p)] == cell::kMarked || p == state.e1 || p == state.e2) {
    state.same = 1;
    return;
  }
  if (state.eggs == 1) state.e1 = p;
  if (state.eggs == 2) state.e2 = p;
  const CellPoint at = CellPosition(p);
  screen.CreateNumbered<Egg>(p, at.x, at.y);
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
