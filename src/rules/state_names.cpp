#include "rules/state_names.h"

#include <array>
#include <charconv>

namespace keno {
namespace {

// A scalar variable: a number, or an amount of money.
struct Scalar {
  std::string_view name;
  double GameState::*number = nullptr;
  Cents GameState::*money = nullptr;
};

constexpr Scalar Number(std::string_view name, double GameState::*member) {
  return {name, member, nullptr};
}
constexpr Scalar Money(std::string_view name, Cents GameState::*member) {
  return {name, nullptr, member};
}

constexpr std::array<Scalar, 66> kScalars{Number("ispicking", &GameState::ispicking),
                                          Number("gameover", &GameState::gameover),
                                          Number("marked", &GameState::marked),
                                          Number("hit", &GameState::hit),
                                          Number("paid", &GameState::paid),
                                          Money("session", &GameState::session),
                                          Number("runthru", &GameState::runthru),
                                          Number("eggs", &GameState::eggs),
                                          Number("e1", &GameState::e1),
                                          Number("e2", &GameState::e2),
                                          Number("egg1", &GameState::egg1),
                                          Number("leftside", &GameState::leftside),
                                          Number("falldown", &GameState::falldown),
                                          Number("tempsound", &GameState::tempsound),
                                          Number("same", &GameState::same),
                                          Number("shuffleup", &GameState::shuffleup),
                                          Number("numberspicked", &GameState::numberspicked),
                                          Number("bet", &GameState::bet),
                                          Number("denom", &GameState::denom),
                                          Number("speedpick", &GameState::speedpick),
                                          Number("showcredits", &GameState::showcredits),
                                          Number("theme", &GameState::theme),
                                          Number("music", &GameState::music),
                                          Number("firstlaunch", &GameState::firstlaunch),
                                          Money("credit", &GameState::credit),
                                          Money("denom2", &GameState::denom2),
                                          Number("credits", &GameState::credits),
                                          Number("spincount", &GameState::spincount),
                                          Number("adisready", &GameState::adisready),
                                          Money("sessionwagered", &GameState::sessionwagered),
                                          Money("sessionmoney", &GameState::sessionmoney),
                                          Number("sessionpercent", &GameState::sessionpercent),
                                          Number("colorchange", &GameState::colorchange),
                                          Number("statsflashing", &GameState::statsflashing),
                                          Money("overall", &GameState::overall),
                                          Number("wins", &GameState::wins),
                                          Number("losses", &GameState::losses),
                                          Money("bestwin", &GameState::bestwin),
                                          Number("zerohits", &GameState::zerohits),
                                          Number("bonuswins", &GameState::bonuswins),
                                          Money("bonuscredits", &GameState::bonuscredits),
                                          Number("bonuslosses", &GameState::bonuslosses),
                                          Number("bonus4", &GameState::bonus4),
                                          Number("bonus8", &GameState::bonus8),
                                          Money("ball2", &GameState::ball2),
                                          Money("ball3", &GameState::ball3),
                                          Money("ball4", &GameState::ball4),
                                          Money("ball5", &GameState::ball5),
                                          Money("ball6", &GameState::ball6),
                                          Money("ball7", &GameState::ball7),
                                          Money("ball8", &GameState::ball8),
                                          Money("ball9", &GameState::ball9),
                                          Money("ball10", &GameState::ball10),
                                          Number("ball10games", &GameState::ball10games),
                                          Number("ball10h0", &GameState::ball10h0),
                                          Number("ball10h4", &GameState::ball10h4),
                                          Number("ball10h5", &GameState::ball10h5),
                                          Number("ball10h6", &GameState::ball10h6),
                                          Number("ball10h7", &GameState::ball10h7),
                                          Number("ball10h8", &GameState::ball10h8),
                                          Number("ball10h9", &GameState::ball10h9),
                                          Number("ball10h10", &GameState::ball10h10),
                                          Number("bonuses", &GameState::bonuses),
                                          Number("gooseeggs", &GameState::gooseeggs),
                                          Number("ball10bonuses", &GameState::ball10bonuses),
                                          Number("ball10bonusmoney", &GameState::ball10bonusmoney)};

struct Array {
  std::string_view name;
  double* (*item)(GameState&, size_t);
  size_t size;
};

template <auto Member>
double* Item(GameState& state, size_t index) {
  return &(state.*Member)[index];
}

constexpr std::array kArrays{
    Array{"n", &Item<&GameState::n>, kNumbers},
    Array{"z", &Item<&GameState::z>, kDrawSlots},
    Array{"hitball", &Item<&GameState::hitball>, kNumbers},
    Array{"e", &Item<&GameState::e>, kNumbers},
};

// "n[5]" → ("n", 5); false when the text is no array item.
bool SplitItem(std::string_view name, std::string_view& array, size_t& index) {
  const size_t open = name.find('[');
  if (open == std::string_view::npos || open == 0 || name.back() != ']') return false;
  const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
  if (digits.empty()) return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  array = name.substr(0, open);
  return true;
}

}  // namespace

double StateVariable::Get() const {
  if (money_ != nullptr) return ToDollars(*money_);
  return number_ != nullptr ? *number_ : 0;
}

void StateVariable::Set(double value) const {
  if (money_ != nullptr) *money_ = CentsFromDollars(value);
  if (number_ != nullptr) *number_ = value;
}

StateVariable FindVariable(GameState& state, std::string_view name) {
  for (const Scalar& scalar : kScalars) {
    if (scalar.name != name) continue;
    if (scalar.money != nullptr) return StateVariable(&(state.*scalar.money));
    return StateVariable(&(state.*scalar.number));
  }
  std::string_view array_name;
  size_t index = 0;
  if (!SplitItem(name, array_name, index)) return {};
  for (const Array& array : kArrays) {
    if (array.name == array_name && index >= 1 && index <= array.size) {
      return StateVariable(array.item(state, index));
    }
  }
  return {};
}

const std::vector<std::string_view>& ScalarNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const Scalar& scalar : kScalars) list.push_back(scalar.name);
    return list;
  }();
  return names;
}

}  // namespace keno
