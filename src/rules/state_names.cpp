/*
 * Gives text names to the members of the game state, so that the save file and scripts can read
 * and set them as plain doubles. Templates turn each member pointer into a table row with its own
 * read and write functions, and the conversions to and from double sit in two helpers that the
 * rows share. Lookups by name try the scalar table first and then the arrays written with an index
 * in brackets. The tables are constants built at compile time, so the state passed in is the only
 * thing a write changes.
 */
#include "rules/state_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace keno {
namespace {

// A value of the state as the number the file and the scripts hold.
double AsNumber(double value) {
  return value;
}
double AsNumber(bool flag) {
  return flag ? 1 : 0;
}
double AsNumber(Cents amount) {
  return ToDollars(amount);
}
double AsNumber(CellState cell_state) {
  return static_cast<double>(cell_state);
}
// An int would convert equally well to double or bool and so be ambiguous; this template matches
// it exactly. For a bool the plain overload above still wins.
template <std::integral T>
double AsNumber(T count) {
  return static_cast<double>(count);
}

// A number as a value of type T: a flag is set by anything but 0; a whole number takes the
// number's whole part, held within the type's range; a cell state one of the four.
template <class T>
T FromNumber(double number) {
  if constexpr (std::is_same_v<T, bool>) {
    return number != 0;
  } else if constexpr (std::is_same_v<T, Cents>) {
    return CentsFromDollars(number);
  } else if constexpr (std::is_same_v<T, CellState>) {
    // The clamp keeps the cast on one of the four states: 9 gives 3 and 2.7 gives 2. NaN passes
    // through the clamp and becomes 0 in the int conversion.
    return static_cast<CellState>(FromNumber<int>(std::clamp(number, 0.0, 3.0)));
  } else if constexpr (std::is_integral_v<T>) {
    // Only NaN differs from itself. It must be caught here, since the clamp below would let it
    // through and casting it to an integer is undefined.
    if (!(number == number)) return 0;
    constexpr auto kLowest = static_cast<double>(std::numeric_limits<T>::lowest());
    // The largest double below the type's upper bound, which a double cannot hold exactly.
    const double highest = std::nextafter(static_cast<double>(std::numeric_limits<T>::max()), 0.0);
    // Clamping comes before the cast because casting a double outside the type's range is
    // undefined. The cast cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. For a 64-bit T the
    // maximum rounds up to 2^63 as a double, and the step down gives 9223372036854774784, which
    // fits.
    return static_cast<T>(std::clamp(number, kLowest, highest));
  } else {
    return static_cast<T>(number);
  }
}

// A bool is an integral type too, but it is left out because a flag takes any number, not just
// whole ones.
template <class T>
constexpr bool kWhole = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// The money of a member, for the edges that write it in plain dollars; none for other values.
template <auto Member>
constexpr Cents (*MoneyOf())(const GameState&) {
  // Member is a template argument, so the lambda captures nothing and converts to the plain
  // function pointer that a constant table can hold.
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(GameState{}.*Member)>, Cents>) {
    return [](const GameState& s) { return s.*Member; };
  } else {
    return nullptr;
  }
}

// A value kept for the run only.
template <auto Member>
constexpr StateValue Value(std::string_view name) {
  using Type = std::remove_cvref_t<decltype(GameState{}.*Member)>;
  // The empty section is what marks the row as not persisted. Its key is left at the enum's zero
  // value, which is also kDenom, so a key means something only where persisted() is true.
  return {name,
          {},
          [](const GameState& s) { return AsNumber(s.*Member); },
          [](GameState& s, double number) { s.*Member = FromNumber<Type>(number); },
          kWhole<Type>,
          MoneyOf<Member>()};
}

// A value of the save file: its key, its name in the file and its section.
template <auto Member>
constexpr StateValue Value(SaveKey key, std::string_view name, std::string_view section) {
  // Starting from the run-only row keeps the conversions the same for both kinds; the section then
  // makes it persisted.
  StateValue value = Value<Member>(name);
  value.section = section;
  value.key = key;
  return value;
}

template <auto Member, size_t Index>
constexpr Cents (*ItemMoney())(const GameState&) {
  using Type = typename std::remove_cvref_t<decltype(GameState{}.*Member)>::value_type;
  if constexpr (std::is_same_v<Type, Cents>) {
    return [](const GameState& s) { return (s.*Member)[Index]; };
  } else {
    return nullptr;
  }
}

// One item of an array member kept under a name of its own ("ball10h4").
template <auto Member, size_t Index>
constexpr StateValue Item(SaveKey key, std::string_view name, std::string_view section) {
  using Type = typename std::remove_cvref_t<decltype(GameState{}.*Member)>::value_type;
  // These initialisers go by position, so they must follow the field order of StateValue.
  return {name,
          section,
          [](const GameState& s) { return AsNumber((s.*Member)[Index]); },
          [](GameState& s, double number) { (s.*Member)[Index] = FromNumber<Type>(number); },
          kWhole<Type>,
          ItemMoney<Member, Index>(),
          key};
}

constexpr std::string_view kPrefs = "prefs";
constexpr std::string_view kFakemoney = "fakemoney";
constexpr std::string_view kStats = "stats";
constexpr size_t kPersisted = kSaveKeyCount;

using G = GameState;
// A new persisted value needs a SaveKey entry and a row at the same position; a run-only one goes
// after the persisted rows. The text is what files and scripts use, and it may differ from the
// member: draw_slot is "marked", refused is "same" and egg_multiplier is "egg1". Renaming a member
// is therefore harmless, while changing its text breaks the match with existing saves and scripts.
constexpr std::array kValues{
    // savedata.ini, in the order the file has always been read.
    Value<&G::denom>(SaveKey::kDenom, "denom", kPrefs),
    Value<&G::music>(SaveKey::kMusic, "music", kPrefs),
    Value<&G::theme>(SaveKey::kTheme, "theme", kPrefs),
    Value<&G::speedpick>(SaveKey::kSpeedpick, "speedpick", kPrefs),
    Value<&G::showcredits>(SaveKey::kShowcredits, "showcredits", kPrefs),
    Value<&G::firstlaunch>(SaveKey::kFirstlaunch, "firstlaunch", kPrefs),
    Value<&G::mute>(SaveKey::kMute, "mute", kPrefs),
    Value<&G::calm>(SaveKey::kCalm, "calm", kPrefs),
    Value<&G::credit>(SaveKey::kCredit, "credit", kFakemoney),
    Value<&G::overall>(SaveKey::kOverall, "overall", kFakemoney),
    Value<&G::wins>(SaveKey::kWins, "wins", kFakemoney),
    Value<&G::losses>(SaveKey::kLosses, "losses", kFakemoney),
    Value<&G::bonuses>(SaveKey::kBonuses, "bonuses", kFakemoney),
    Value<&G::bonuscredits>(SaveKey::kBonuscredits, "bonuscredits", kFakemoney),
    Value<&G::bonuswins>(SaveKey::kBonuswins, "bonuswins", kFakemoney),
    Value<&G::bonuslosses>(SaveKey::kBonuslosses, "bonuslosses", kFakemoney),
    Value<&G::bonus4>(SaveKey::kBonus4, "bonus4", kFakemoney),
    Value<&G::bonus8>(SaveKey::kBonus8, "bonus8", kFakemoney),
    Value<&G::gooseeggs>(SaveKey::kGooseeggs, "gooseeggs", kFakemoney),
    Value<&G::bestwin>(SaveKey::kBestwin, "bestwin", kFakemoney),
    Value<&G::zerohits>(SaveKey::kZerohits, "zerohits", kFakemoney),
    Item<&G::ball, 2>(SaveKey::kBall2, "ball2", kStats),
    Item<&G::ball, 3>(SaveKey::kBall3, "ball3", kStats),
    Item<&G::ball, 4>(SaveKey::kBall4, "ball4", kStats),
    Item<&G::ball, 5>(SaveKey::kBall5, "ball5", kStats),
    Item<&G::ball, 6>(SaveKey::kBall6, "ball6", kStats),
    Item<&G::ball, 7>(SaveKey::kBall7, "ball7", kStats),
    Item<&G::ball, 8>(SaveKey::kBall8, "ball8", kStats),
    Item<&G::ball, 9>(SaveKey::kBall9, "ball9", kStats),
    Item<&G::ball, 10>(SaveKey::kBall10, "ball10", kStats),
    Value<&G::ball10games>(SaveKey::kBall10games, "ball10games", kStats),
    Value<&G::ball10bonuses>(SaveKey::kBall10bonuses, "ball10bonuses", kStats),
    Value<&G::ball10bonusmoney>(SaveKey::kBall10bonusmoney, "ball10bonusmoney", kStats),
    Item<&G::ball10h, 0>(SaveKey::kBall10h0, "ball10h0", kStats),
    Item<&G::ball10h, 4>(SaveKey::kBall10h4, "ball10h4", kStats),
    Item<&G::ball10h, 5>(SaveKey::kBall10h5, "ball10h5", kStats),
    Item<&G::ball10h, 6>(SaveKey::kBall10h6, "ball10h6", kStats),
    Item<&G::ball10h, 7>(SaveKey::kBall10h7, "ball10h7", kStats),
    Item<&G::ball10h, 8>(SaveKey::kBall10h8, "ball10h8", kStats),
    Item<&G::ball10h, 9>(SaveKey::kBall10h9, "ball10h9", kStats),
    Item<&G::ball10h, 10>(SaveKey::kBall10h10, "ball10h10", kStats),
    // Kept for the run only.
    Value<&G::ispicking>("ispicking"),
    Value<&G::gameover>("gameover"),
    Value<&G::draw_slot>("marked"),
    Value<&G::hit>("hit"),
    Value<&G::paid>("paid"),
    Value<&G::session>("session"),
    Value<&G::runthru>("runthru"),
    Value<&G::eggs>("eggs"),
    Value<&G::e1>("e1"),
    Value<&G::e2>("e2"),
    Value<&G::egg_multiplier>("egg1"),
    Value<&G::leftside>("leftside"),
    Value<&G::falldown>("falldown"),
    Value<&G::tempsound>("tempsound"),
    Value<&G::refused>("same"),
    Value<&G::shuffleup>("shuffleup"),
    Value<&G::numberspicked>("numberspicked"),
    Value<&G::bet>("bet"),
    Value<&G::denom2>("denom2"),
    Value<&G::credits>("credits"),
    Value<&G::spincount>("spincount"),
    Value<&G::adisready>("adisready"),
    Value<&G::sessionwagered>("sessionwagered"),
    Value<&G::sessionmoney>("sessionmoney"),
    Value<&G::sessionpercent>("sessionpercent"),
    Value<&G::colorchange>("colorchange"),
    Value<&G::statsflashing>("statsflashing"),
};

// The persisted values come first, each at the index of its key, and only they have a section.
constexpr bool PersistedFirst() {
  // Row 8, for example, must have a section and the key kCredit, whose enum value is 8. Swapping
  // two persisted rows, or putting a run-only row among them, stops the build.
  for (size_t i = 0; i < kValues.size(); ++i) {
    if (kValues[i].persisted() != (i < kPersisted)) return false;
    if (i < kPersisted && static_cast<size_t>(kValues[i].key) != i) return false;
  }
  return true;
}
static_assert(PersistedFirst(), "every save key has its row, in the order of SaveKey");

// The per-number arrays, items 1..size.
struct Array {
  std::string_view name;
  size_t size;
  // Neither function checks the index; callers pass one that FindItem has held within 1..size.
  double (*read)(const GameState&, size_t);
  void (*write)(GameState&, size_t, double);
};

template <auto Member>
constexpr Array ArrayOf(std::string_view name) {
  using Type = typename std::remove_cvref_t<decltype(GameState{}.*Member)>::value_type;
  // Slot 0 cannot be reached by name, so the size is one less than the member's length: 81 items
  // are named 1 to 80.
  return {name, std::tuple_size_v<std::remove_cvref_t<decltype(GameState{}.*Member)>> - 1,
          [](const GameState& s, size_t i) { return AsNumber((s.*Member)[i]); },
          [](GameState& s, size_t i, double number) { (s.*Member)[i] = FromNumber<Type>(number); }};
}

constexpr std::array kArrays{ArrayOf<&G::n>("n"), ArrayOf<&G::z>("z"),
                             ArrayOf<&G::hitball>("hitball"), ArrayOf<&G::e>("e")};

// "n[5]" → the array n and 5; nullptr when the text is no item of an array.
const Array* FindItem(std::string_view name, size_t& index) {
  const size_t open = name.find('[');
  // The npos test comes first, so back() is not called on an empty name. With '[' found and ']'
  // last, the name has at least open + 2 characters and the length below cannot wrap: "n[5]" gives
  // 4 - 1 - 2 = 1 digit.
  if (open == std::string_view::npos || open == 0 || name.back() != ']') return nullptr;
  const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
  if (digits.empty()) return nullptr;
  // For an unsigned type from_chars takes no sign or space, and it reports an overflow as an
  // error. Comparing the end refuses "n[5x]", although index has then already been set to 5, so
  // index counts only when an array is returned.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size()) return nullptr;
  for (const Array& array : kArrays) {
    if (array.name == name.substr(0, open) && index >= 1 && index <= array.size) return &array;
  }
  return nullptr;
}

}  // namespace

std::span<const StateValue> StateValues() {
  return kValues;
}

std::span<const StateValue> PersistedValues() {
  return std::span<const StateValue>(kValues).first(kPersisted);
}

const StateValue& SavedValue(SaveKey key) {
  // No search is needed: the static_assert above holds each persisted row at the index of its key.
  return kValues[static_cast<size_t>(key)];
}

const StateValue* FindStateValue(std::string_view name) {
  // The match is exact, including case. The first match is returned, so a name used twice would
  // hide the later row.
  for (const StateValue& value : kValues) {
    if (value.name == name) return &value;
  }
  return nullptr;
}

std::optional<double> ReadVariable(const GameState& state, std::string_view name) {
  // The order cannot change a result, as no scalar's name has brackets: "e1" is a scalar, "e[1]"
  // an item of the array e.
  if (const StateValue* value = FindStateValue(name)) return value->read(state);
  size_t index = 0;
  if (const Array* array = FindItem(name, index)) return array->read(state, index);
  return std::nullopt;
}

bool WriteVariable(GameState& state, std::string_view name, double number) {
  if (const StateValue* value = FindStateValue(name)) {
    // The row's own function converts the number, so a fraction meant for an integer member is cut
    // rather than refused; `whole` is not consulted here.
    value->write(state, number);
    return true;
  }
  size_t index = 0;
  const Array* array = FindItem(name, index);
  if (array == nullptr) return false;
  array->write(state, index, number);
  return true;
}

const std::vector<std::string_view>& ScalarNames() {
  // The list is built once, on the first call, and its views point at the table's string literals,
  // so the reference stays valid for later callers. Array names are not in it.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const StateValue& value : kValues) list.push_back(value.name);
    return list;
  }();
  return names;
}

}  // namespace keno
