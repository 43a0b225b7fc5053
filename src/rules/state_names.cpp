#include "rules/state_names.h"

#include <array>
#include <charconv>

namespace keno {
namespace {

struct Scalar {
  std::string_view name;
  double GameState::*member;
};

constexpr std::array<Scalar, 66> kScalars{{{"ispicking", &GameState::ispicking},
                                           {"gameover", &GameState::gameover},
                                           {"marked", &GameState::marked},
                                           {"hit", &GameState::hit},
                                           {"paid", &GameState::paid},
                                           {"session", &GameState::session},
                                           {"runthru", &GameState::runthru},
                                           {"eggs", &GameState::eggs},
                                           {"e1", &GameState::e1},
                                           {"e2", &GameState::e2},
                                           {"egg1", &GameState::egg1},
                                           {"leftside", &GameState::leftside},
                                           {"falldown", &GameState::falldown},
                                           {"tempsound", &GameState::tempsound},
                                           {"same", &GameState::same},
                                           {"shuffleup", &GameState::shuffleup},
                                           {"numberspicked", &GameState::numberspicked},
                                           {"bet", &GameState::bet},
                                           {"denom", &GameState::denom},
                                           {"speedpick", &GameState::speedpick},
                                           {"showcredits", &GameState::showcredits},
                                           {"theme", &GameState::theme},
                                           {"music", &GameState::music},
                                           {"firstlaunch", &GameState::firstlaunch},
                                           {"credit", &GameState::credit},
                                           {"denom2", &GameState::denom2},
                                           {"credits", &GameState::credits},
                                           {"spincount", &GameState::spincount},
                                           {"adisready", &GameState::adisready},
                                           {"sessionwagered", &GameState::sessionwagered},
                                           {"sessionmoney", &GameState::sessionmoney},
                                           {"sessionpercent", &GameState::sessionpercent},
                                           {"colorchange", &GameState::colorchange},
                                           {"statsflashing", &GameState::statsflashing},
                                           {"overall", &GameState::overall},
                                           {"wins", &GameState::wins},
                                           {"losses", &GameState::losses},
                                           {"bestwin", &GameState::bestwin},
                                           {"zerohits", &GameState::zerohits},
                                           {"bonuswins", &GameState::bonuswins},
                                           {"bonuscredits", &GameState::bonuscredits},
                                           {"bonuslosses", &GameState::bonuslosses},
                                           {"bonus4", &GameState::bonus4},
                                           {"bonus8", &GameState::bonus8},
                                           {"ball2", &GameState::ball2},
                                           {"ball3", &GameState::ball3},
                                           {"ball4", &GameState::ball4},
                                           {"ball5", &GameState::ball5},
                                           {"ball6", &GameState::ball6},
                                           {"ball7", &GameState::ball7},
                                           {"ball8", &GameState::ball8},
                                           {"ball9", &GameState::ball9},
                                           {"ball10", &GameState::ball10},
                                           {"ball10games", &GameState::ball10games},
                                           {"ball10h0", &GameState::ball10h0},
                                           {"ball10h4", &GameState::ball10h4},
                                           {"ball10h5", &GameState::ball10h5},
                                           {"ball10h6", &GameState::ball10h6},
                                           {"ball10h7", &GameState::ball10h7},
                                           {"ball10h8", &GameState::ball10h8},
                                           {"ball10h9", &GameState::ball10h9},
                                           {"ball10h10", &GameState::ball10h10},
                                           {"bonuses", &GameState::bonuses},
                                           {"gooseeggs", &GameState::gooseeggs},
                                           {"ball10bonuses", &GameState::ball10bonuses},
                                           {"ball10bonusmoney", &GameState::ball10bonusmoney}}};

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

double* FindVariable(GameState& state, std::string_view name) {
  for (const Scalar& scalar : kScalars) {
    if (scalar.name == name) return &(state.*scalar.member);
  }
  std::string_view array_name;
  size_t index = 0;
  if (!SplitItem(name, array_name, index)) return nullptr;
  for (const Array& array : kArrays) {
    if (array.name == array_name && index >= 1 && index <= array.size) {
      return array.item(state, index);
    }
  }
  return nullptr;
}

const double* FindVariable(const GameState& state, std::string_view name) {
  // The lookup only reads the state; it gives back a pointer that is const again.
  return FindVariable(const_cast<GameState&>(state), name);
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
