/*
 * Gives the values of the game state text names and a common number form, so that the save file
 * and scripts can reach them without knowing their types. The table kValues is built at compile
 * time from member pointers; each entry holds plain functions that convert through AsNumber and
 * FromNumber. Its first kPersisted entries are the saved values, in file order. ReadVariable and
 * WriteVariable look up a scalar name first and then an array item such as "n[5]", whose index
 * FindItem checks before the array is touched.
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
  // Without this overload a double would convert to bool and read as 0 or 1.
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
template <std::integral T>
double AsNumber(T count) {
  // Exact up to 2^53; a larger 64-bit count is rounded to the nearest double.
  return static_cast<double>(count);
}

// A number as a value of type T: a flag is set by anything but 0; a whole number takes the
// number's whole part, held within the type's range; a cell state one of the four.
template <class T>
T FromNumber(double number) {
  // Must come before the integral branch, because bool is an integral type too and would otherwise
  // be cut to a whole number: 0.5 has to set a flag, not clear it.
  if constexpr (std::is_same_v<T, bool>) {
    return number != 0;
  } else if constexpr (std::is_same_v<T, Cents>) {
    return CentsFromDollars(number);
  } else if constexpr (std::is_same_v<T, CellState>) {
    // Clamped first, then cut to a whole number: 7 gives kDrawn and 2.7 gives kHit. NaN passes
    // through the clamp and becomes 0, kUnmarked, in the inner call.
    return static_cast<CellState>(FromNumber<int>(std::clamp(number, 0.0, 3.0)));
  } else if constexpr (std::is_integral_v<T>) {
    // Only NaN differs from itself. Clamp would let it through, and casting it to an integer is
    // undefined.
    if (!(number == number)) return 0;
    constexpr auto kLowest = static_cast<double>(std::numeric_limits<T>::lowest());
    // The largest double below the type's upper bound, which a double cannot hold exactly.
    const double highest = std::nextafter(static_cast<double>(std::numeric_limits<T>::max()), 0.0);
    // The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2. The top is 2147483646 for a
    // 32-bit int and 2^63 - 1024 for a 64-bit count.
    return static_cast<T>(std::clamp(number, kLowest, highest));
  } else {
    return static_cast<T>(number);
  }
}

// Flags are left out although C++ counts bool as integral; cell states, being an enum, are not
// whole here either.
template <class T>
constexpr bool kWhole = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// The money of a member, for the edges that write it in plain dollars; none for other values.
template <auto Member>
constexpr Cents (*MoneyOf())(const GameState&) {
  // Chosen at compile time, since `s.*Member` converts to Cents only for a money member; the other
  // branch is discarded for each type.
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(GameState{}.*Member)>, Cents>) {
    return [](const GameState& s) { return s.*Member; };
  } else {
    return nullptr;
  }
}

// Builds the table entry of one member. The type is taken from the member itself, so changing a
// field's type in GameState changes its conversion without touching the table. Leave the section
// out for a value that is not saved.
template <auto Member>
constexpr StateValue Value(std::string_view name, std::string_view section = {}) {
  using Type = std::remove_cvref_t<decltype(GameState{}.*Member)>;
  return {name,
          section,
          [](const GameState& s) { return AsNumber(s.*Member); },
          [](GameState& s, double number) { s.*Member = FromNumber<Type>(number); },
          kWhole<Type>,
          MoneyOf<Member>()};
}

// As MoneyOf, for one array item. Index is a template argument for the same reason as Member: a
// captured index would rule out a function pointer.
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
constexpr StateValue Item(std::string_view name, std::string_view section) {
  using Type = typename std::remove_cvref_t<decltype(GameState{}.*Member)>::value_type;
  // Item<&G::ball10h, 4>("ball10h4") reads and writes ball10h[4]; the number in the name is only
  // text, so the two must be kept in step by hand.
  return {name,
          section,
          [](const GameState& s) { return AsNumber((s.*Member)[Index]); },
          [](GameState& s, double number) { (s.*Member)[Index] = FromNumber<Type>(number); },
          kWhole<Type>,
          ItemMoney<Member, Index>()};
}

constexpr std::string_view kPrefs = "prefs";
constexpr std::string_view kFakemoney = "fakemoney";
constexpr std::string_view kStats = "stats";
// 6 prefs, 13 fakemoney and 20 stats values. Adding or removing a saved value means changing this
// number too.
constexpr size_t kPersisted = 39;

using G = GameState;
// The text is the outward name and may differ from the member's: draw_slot is "marked",
// egg_multiplier "egg1" and refused "same". Names must be unique, since a lookup stops at the
// first match. Renaming a member is harmless, but changing the text changes the key.
constexpr std::array kValues{
    // savedata.ini, in the order the file has always been read.
    Value<&G::denom>("denom", kPrefs),
    Value<&G::music>("music", kPrefs),
    Value<&G::theme>("theme", kPrefs),
    Value<&G::speedpick>("speedpick", kPrefs),
    Value<&G::showcredits>("showcredits", kPrefs),
    Value<&G::firstlaunch>("firstlaunch", kPrefs),
    Value<&G::credit>("credit", kFakemoney),
    Value<&G::overall>("overall", kFakemoney),
    Value<&G::wins>("wins", kFakemoney),
    Value<&G::losses>("losses", kFakemoney),
    Value<&G::bonuses>("bonuses", kFakemoney),
    Value<&G::bonuscredits>("bonuscredits", kFakemoney),
    Value<&G::bonuswins>("bonuswins", kFakemoney),
    Value<&G::bonuslosses>("bonuslosses", kFakemoney),
    Value<&G::bonus4>("bonus4", kFakemoney),
    Value<&G::bonus8>("bonus8", kFakemoney),
    Value<&G::gooseeggs>("gooseeggs", kFakemoney),
    Value<&G::bestwin>("bestwin", kFakemoney),
    Value<&G::zerohits>("zerohits", kFakemoney),
    Item<&G::ball, 2>("ball2", kStats),
    Item<&G::ball, 3>("ball3", kStats),
    Item<&G::ball, 4>("ball4", kStats),
    Item<&G::ball, 5>("ball5", kStats),
    Item<&G::ball, 6>("ball6", kStats),
    Item<&G::ball, 7>("ball7", kStats),
    Item<&G::ball, 8>("ball8", kStats),
    Item<&G::ball, 9>("ball9", kStats),
    Item<&G::ball, 10>("ball10", kStats),
    Value<&G::ball10games>("ball10games", kStats),
    Value<&G::ball10bonuses>("ball10bonuses", kStats),
    Value<&G::ball10bonusmoney>("ball10bonusmoney", kStats),
    Item<&G::ball10h, 0>("ball10h0", kStats),
    Item<&G::ball10h, 4>("ball10h4", kStats),
    Item<&G::ball10h, 5>("ball10h5", kStats),
    Item<&G::ball10h, 6>("ball10h6", kStats),
    Item<&G::ball10h, 7>("ball10h7", kStats),
    Item<&G::ball10h, 8>("ball10h8", kStats),
    Item<&G::ball10h, 9>("ball10h9", kStats),
    Item<&G::ball10h, 10>("ball10h10", kStats),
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

// The persisted values come first, and only they have a section.
constexpr bool PersistedFirst() {
  // Each entry must be persisted exactly when its index is below kPersisted, so this catches both
  // a misplaced entry and a wrong count.
  for (size_t i = 0; i < kValues.size(); ++i) {
    if (kValues[i].persisted() != (i < kPersisted)) return false;
  }
  return true;
}
// Stops the build on a mismatch; PersistedValues cuts the table by count alone and would otherwise
// return the wrong entries.
static_assert(PersistedFirst());

// The per-number arrays, items 1..size.
struct Array {
  std::string_view name;
  // The highest valid index, not the number of elements: 80 for n, 20 for z.
  size_t size;
  // Neither function checks the index; callers must pass one that FindItem has accepted.
  double (*read)(const GameState&, size_t);
  void (*write)(GameState&, size_t, double);
};

template <auto Member>
constexpr Array ArrayOf(std::string_view name) {
  using Type = typename std::remove_cvref_t<decltype(GameState{}.*Member)>::value_type;
  // One less than the length of the std::array, because index 0 carries nothing.
  return {name, std::tuple_size_v<std::remove_cvref_t<decltype(GameState{}.*Member)>> - 1,
          [](const GameState& s, size_t i) { return AsNumber((s.*Member)[i]); },
          [](GameState& s, size_t i, double number) { (s.*Member)[i] = FromNumber<Type>(number); }};
}

constexpr std::array kArrays{ArrayOf<&G::n>("n"), ArrayOf<&G::z>("z"),
                             ArrayOf<&G::hitball>("hitball"), ArrayOf<&G::e>("e")};

// "n[5]" → the array n and 5; nullptr when the text is no item of an array.
const Array* FindItem(std::string_view name, size_t& index) {
  const size_t open = name.find('[');
  // The test for a bracket comes first, so back() is never called on an empty name.
  if (open == std::string_view::npos || open == 0 || name.back() != ']') return nullptr;
  // For "n[5]", `open` is 1 and the length 4, so one character is taken from position 2: "5".
  const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
  if (digits.empty()) return nullptr;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The whole text between the brackets must be a number: "n[5x]" stops early and is refused.
  // from_chars takes neither a sign for an unsigned type nor leading blanks, so "n[-1]" and "n[
  // 5]" fail as well.
  if (error != std::errc() || end != digits.data() + digits.size()) return nullptr;
  for (const Array& array : kArrays) {
    // Accepts "n[80]" but not "n[0]" or "z[21]". `index` may have been written even when the
    // result is nullptr, so use it only with a found array.
    if (array.name == name.substr(0, open) && index >= 1 && index <= array.size) return &array;
  }
  return nullptr;
}

}  // namespace

std::span<const StateValue> StateValues() {
  return kValues;
}

std::span<const StateValue> PersistedValues() {
  // A view of the table itself, not a copy; its order is the order of the file.
  return std::span<const StateValue>(kValues).first(kPersisted);
}

// Compares names exactly, upper and lower case apart. The pointer refers to the static table and
// stays valid for the whole run.
const StateValue* FindStateValue(std::string_view name) {
  for (const StateValue& value : kValues) {
    if (value.name == name) return &value;
  }
  return nullptr;
}

std::optional<double> ReadVariable(const GameState& state, std::string_view name) {
  // No scalar name contains a bracket, so trying scalars first cannot hide an array item.
  if (const StateValue* value = FindStateValue(name)) return value->read(state);
  size_t index = 0;
  if (const Array* array = FindItem(name, index)) return array->read(state, index);
  return std::nullopt;
}

bool WriteVariable(GameState& state, std::string_view name, double number) {
  if (const StateValue* value = FindStateValue(name)) {
    // True means that the name was found, not that the number was kept as given: the write may
    // have clamped or cut it.
    value->write(state, number);
    return true;
  }
  size_t index = 0;
  const Array* array = FindItem(name, index);
  // An unknown name or an index out of range leaves the state untouched.
  if (array == nullptr) return false;
  array->write(state, index, number);
  return true;
}

const std::vector<std::string_view>& ScalarNames() {
  // Built on the first call and then shared. The names point to string literals, so the views stay
  // valid. Array names such as "hitball" are not in the list.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const StateValue& value : kValues) list.push_back(value.name);
    return list;
  }();
  return names;
}

}  // namespace keno
