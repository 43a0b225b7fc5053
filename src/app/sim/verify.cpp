/*
 * Checks recorded rounds by working them out again from their revealed seeds. VerifyHistoryFile
 * tests the file, then reads its rounds as export lines or else as save-file slots; both readers
 * give the same ExportedRound of text fields. VerifyRounds passes each one to VerifyRound, which
 * reads the fields through Fields, has FirstDifference recompute the draw and turns the outcome
 * into a Verdict. The readers keep bad values in a form that fails later, so damaged data surfaces
 * as a mismatch, and the count of mismatches decides the exit status.
 */
#include "app/sim/verify.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>
#include <system_error>

#include "rules/fair_draw.h"
#include "rules/game_rules.h"
#include "rules/money.h"
#include "rules/round_record.h"
#include "runtime/ini_document.h"
#include "runtime/storage.h"
#include "save/records.h"

namespace keno::sim {
namespace {

constexpr std::string_view kNumberField = "number";
constexpr std::string_view kSeedField = "seed";
constexpr std::string_view kPlayerSeedField = "playerseed";
constexpr std::string_view kCommitmentField = "commitment";

// Empty parts are kept: "1,,2" gives three parts and an empty text gives one, so a missing number
// in a list is noticed. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// The words of a line, apart by spaces or tabs.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    // A carriage return counts as a gap too, so a file with CRLF line ends does not leave one
    // stuck to the last value.
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    // The last word has no gap after it; npos is then cut down to the line's size.
    const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// The number must fill the text: a sign, a space, a "?" or a value past 64 bits gives nothing.
std::optional<std::uint64_t> ParseWhole(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The words after the label are taken in pairs, name then value, and copied into strings. A line
// that does not pair up still becomes a round, with a fault that VerifyRound reports, so it is not
// silently dropped.
ExportedRound RoundOfLine(std::string_view label, const std::vector<std::string_view>& words) {
  ExportedRound round;
  round.label = std::string(label);
  if (words.size() % 2 != 0) {
    round.fault = "a field without its value";
    return round;
  }
  for (size_t i = 0; i < words.size(); i += 2) {
    // emplace keeps the first value of a repeated name; the fault then condemns the whole round,
    // so neither value is chosen over the other.
    const auto [where, added] = round.fields.emplace(words[i], words[i + 1]);
    if (!added) round.fault = "the field '" + where->first + "' twice";
  }
  return round;
}

// The round's fields, read and checked one by one; the first field missing or out of its
// values ends the reading with why.
class Fields {
 public:
  // Only a reference is kept, so the round must outlive this reader.
  explicit Fields(const ExportedRound& round) : round_(round) {}

  bool Has(std::string_view name) const { return round_.fields.contains(name); }
  const std::optional<std::string>& fault() const { return fault_; }

  // A whole number in [low, high].
  std::uint64_t Whole(std::string_view name, std::uint64_t low, std::uint64_t high) {
    // A single number is a list of one, so "3,4" fails here. After a failure the result is `low`,
    // which is in range but means nothing: callers must look at fault() before they rely on it.
    const std::optional<std::vector<std::uint64_t>> list = List(name, 1, low, high);
    return list ? list->front() : low;
  }
  // `count` whole numbers in [low, high], apart by commas.
  std::optional<std::vector<std::uint64_t>> List(std::string_view name, size_t count,
                                                 std::uint64_t low, std::uint64_t high) {
    const std::string* text = Text(name);
    if (text == nullptr) return std::nullopt;
    std::vector<std::uint64_t> values;
    for (const std::string_view part : Split(*text, ',')) {
      const std::optional<std::uint64_t> value = ParseWhole(part);
      if (!value || *value < low || *value > high) return Fail(name, "is not a number it can hold");
      values.push_back(*value);
    }
    // The count is exact: two numbers where 20 are due fail with "holds 2 numbers, not 20".
    if (values.size() != count) {
      return Fail(name, "holds " + std::to_string(values.size()) + " numbers, not " +
                            std::to_string(count));
    }
    return values;
  }
  // An amount in dollars, to the cent.
  Cents Money(std::string_view name) {
    const std::string* text = Text(name);
    if (text == nullptr) return Cents();
    double dollars = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, dollars);
    // The whole text must be read and the amount must pass WithinMostMoney before it is converted
    // to cents.
    if (error != std::errc() || stop != end || !WithinMostMoney(dollars)) {
      Fail(name, "is not an amount");
      return Cents();
    }
    return CentsFromDollars(dollars);
  }
  const std::string* Text(std::string_view name) {
    // Once a fault is set, every later read gives nothing. Callers can therefore read a run of
    // fields and check once, and the message names the first bad field in reading order.
    if (fault_) return nullptr;
    const auto found = round_.fields.find(name);
    if (found == round_.fields.end()) {
      fault_ = "no field '" + std::string(name) + "'";
      return nullptr;
    }
    return &found->second;
  }

 private:
  // Returns nullopt so that List can record the fault and leave in one statement.
  std::nullopt_t Fail(std::string_view name, const std::string& why) {
    if (!fault_) fault_ = "its '" + std::string(name) + "' " + why;
    return std::nullopt;
  }

  const ExportedRound& round_;
  std::optional<std::string> fault_;
};

std::string Plural(std::int64_t count, std::string_view one) {
  return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

std::string NumberText(std::uint64_t value) {
  return std::to_string(value);
}

// The first difference between what the record holds and what its seeds give, if any.
std::optional<std::string> FirstDifference(Fields& f, const RoundSeeds& seeds, int bet, int denom,
                                           const std::vector<int>& marks,
                                           DrawnRoundResult& result) {
  // Compares in a fixed order: commitment, eggs, balls, cracked flags, hits, credits paid, money
  // won. Later steps lean on earlier ones, so the difference named is the earliest in that chain.
  // `result` is meaningful to the caller only when nothing is returned.
  const std::string commitment = Commitment(seeds.secret);
  // The commitment is optional: a record without one is still checked by its draw.
  if (f.Has(kCommitmentField)) {
    const std::string* shown = f.Text(kCommitmentField);
    if (shown != nullptr && *shown != commitment) {
      return "its commitment is " + *shown + ", but SHA-256 of its seed is " + commitment;
    }
  }
  const DrawnNumbers drawn = DrawRoundNumbers(seeds, marks);
  const auto eggs = f.List("egg", kEggsARound, 0, kNumbers);
  const auto cracked = f.List("cracked", kEggsARound, 0, 1);
  const auto balls = f.List("drawn", kBallsPerRound, 0, kNumbers);
  const std::uint64_t hits = f.Whole("hits", 0, kMostSpots);
  const std::uint64_t paid = f.Whole("paid", 0, std::uint64_t{1} << 53);
  const Cents won = f.Money("won");
  // This check must stay ahead of the comparisons, which dereference the three lists without
  // testing them.
  if (f.fault()) return f.fault();
  result = ResultOfRound(drawn, marks, bet);
  for (size_t i = 0; i < drawn.eggs.size(); ++i) {
    if ((*eggs)[i] != static_cast<std::uint64_t>(drawn.eggs[i])) {
      return "egg " + std::to_string(i + 1) + " lies on " + NumberText((*eggs)[i]) +
             ", its seeds lay it on " + std::to_string(drawn.eggs[i]);
    }
  }
  for (size_t i = 0; i < drawn.balls.size(); ++i) {
    if ((*balls)[i] != static_cast<std::uint64_t>(drawn.balls[i])) {
      return "ball " + std::to_string(i + 1) + " is " + NumberText((*balls)[i]) +
             ", its seeds draw " + std::to_string(drawn.balls[i]);
    }
  }
  for (size_t i = 0; i < drawn.eggs.size(); ++i) {
    // The flag is derived, not drawn: an egg on 17 is cracked exactly when 17 is among the balls.
    // By now the recorded eggs and balls equal the recomputed ones, so a difference lies in the
    // flag itself.
    const bool is_cracked =
        std::find(drawn.balls.begin(), drawn.balls.end(), drawn.eggs[i]) != drawn.balls.end();
    if (((*cracked)[i] != 0) != is_cracked) {
      return "egg " + std::to_string(i + 1) + (is_cracked ? " is not cracked" : " is cracked") +
             ", but its number " + (is_cracked ? "was" : "was not") + " drawn";
    }
  }
  if (hits != static_cast<std::uint64_t>(result.hits)) {
    return "it counts " + Plural(static_cast<std::int64_t>(hits), "hit") + ", its draw gives " +
           std::to_string(result.hits);
  }
  if (paid != static_cast<std::uint64_t>(result.paid)) {
    return "it paid " + Plural(static_cast<std::int64_t>(paid), "credit") + ", the round pays " +
           std::to_string(result.paid);
  }
  // The money follows from the recomputed credits and the recorded denomination, and is compared
  // as Cents, not as the dollars read from the text.
  const Cents due = CentsPerCredit(denom) * result.paid;
  if (won != due) {
    return "it won $" + PlainDollars(won) + ", the round pays $" + PlainDollars(due);
  }
  return std::nullopt;
}

}  // namespace

std::vector<ExportedRound> RoundsOfExport(std::string_view text) {
  std::vector<ExportedRound> rounds;
  for (const std::string_view line : Split(text, '\n')) {
    const std::vector<std::string_view> words = Words(line);
    // "round 3 time ...": a round of the recall ("round = 3" of a save file is none).
    if (words.size() < 2 || words[0] != "round" || !ParseWhole(words[1])) continue;
    // The pairs start at the third word, after "round" and its number. RoundOfLine copies them, so
    // the rounds do not depend on `text` afterwards.
    rounds.push_back(
        RoundOfLine("round " + std::string(words[1]), std::vector(words.begin() + 2, words.end())));
  }
  return rounds;
}

std::vector<ExportedRound> RoundsOfSaveFile(const std::filesystem::path& path) {
  // Storage works on a folder, so the path is split into its folder and the file's name.
  rt::Storage storage(FolderOf(path));
  const rt::IniFile file = storage.Open(path.filename().string());
  const std::optional<double> newest_key = file.Find(kHistorySection, "newest");
  const double newest_value = newest_key.value_or(1);
  // The range is tested before the cast, as casting a double that does not fit an int is
  // undefined. A missing, fractional or out-of-range value falls back to slot 1.
  const int newest = newest_value >= 1 && newest_value <= static_cast<double>(kHistoryLength) &&
                             newest_value == std::floor(newest_value)
                         ? static_cast<int>(newest_value)
                         : 1;
  std::vector<ExportedRound> rounds;
  for (size_t age = 0; age < kHistoryLength; ++age) {
    // Walks back round the ring. In a ring of 10 with newest 3, ages 0, 1, 2 and 3 give slots 2,
    // 1, 0 and 9, whose keys begin r3_, r2_, r1_ and r10_. Adding the length first keeps the
    // unsigned subtraction from wrapping.
    const size_t slot = (static_cast<size_t>(newest - 1) + kHistoryLength - age) % kHistoryLength;
    const std::string prefix = "r" + std::to_string(slot + 1) + "_";
    ExportedRound round;
    for (const RecordField& field : RecordFields()) {
      std::string value;
      bool any = false;
      for (size_t i = 0; i < field.count; ++i) {
        // A field of one number has its bare name as key; a field of several has its places
        // numbered from 1.
        const std::string key =
            prefix + std::string(field.name) + (field.count == 1 ? "" : std::to_string(i + 1));
        const std::optional<double> number = file.Find(kHistorySection, key);
        if (i > 0) value += ',';
        if (number) {
          value += rt::FormatNumber(*number);
          any = true;
        } else {
          value += "?";  // read back as a field that does not hold a number
        }
      }
      // A field with no number at all is left out and later reported as missing; one with a gap,
      // such as "66,?,21", is kept and fails as unreadable.
      if (any) round.fields.emplace(std::string(field.name), value);
    }
    for (const std::string_view name : {kNumberField, kSeedField, kPlayerSeedField}) {
      // Seeds can need all 64 bits, more than a double holds exactly, so they are read as wholes
      // and not through Find.
      const std::optional<rt::Wholes> wholes =
          file.FindWholes(kHistorySection, prefix + std::string(name));
      if (wholes && wholes->size() == 1) {
        round.fields.emplace(std::string(name), std::to_string(wholes->front()));
      } else if (wholes || file.Find(kHistorySection, prefix + std::string(name))) {
        // A seed key that is there but is not one whole number still gets a field. Without it, a
        // round whose seeds are all damaged would pass for one with no seeds instead of a
        // mismatch.
        round.fields.emplace(std::string(name), "?");
      }
    }
    if (round.fields.empty()) continue;
    // Empty slots are skipped before this, so the label counts the rounds kept, not the slots.
    round.label = "round " + std::to_string(rounds.size() + 1);
    rounds.push_back(std::move(round));
  }
  return rounds;
}

Verdict VerifyRound(const ExportedRound& round) {
  Verdict verdict;
  const auto mismatch = [&](const std::string& why, const std::string& number = "") {
    verdict.kind = Verdict::Kind::kMismatch;
    verdict.line = round.label + number + ": DOES NOT MATCH: " + why;
    return verdict;
  };
  if (round.fault) return mismatch("unreadable: " + *round.fault);
  // Any one of the three fields is enough to have the round checked, so removing only some of them
  // gives a mismatch for the missing field.
  const bool any_seed = round.fields.contains(kNumberField) || round.fields.contains(kSeedField) ||
                        round.fields.contains(kPlayerSeedField);
  if (!any_seed) {
    verdict.kind = Verdict::Kind::kNoSeeds;
    verdict.line =
        round.label + ": no seeds revealed (kept by a version without them): not checked";
    return verdict;
  }
  Fields f(round);
  // Braced initialisers run left to right, so the seed is read first, then the player seed, then
  // the number. The number's upper limit keeps the cast to a signed type in range.
  const RoundSeeds seeds{
      f.Whole(kSeedField, 0, std::numeric_limits<std::uint64_t>::max()),
      f.Whole(kPlayerSeedField, 0, std::numeric_limits<std::uint64_t>::max()),
      static_cast<std::int64_t>(f.Whole(
          kNumberField, 1, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))};
  const std::string number = " (number " + std::to_string(seeds.round) + ")";
  const int spots = static_cast<int>(f.Whole("spots", 2, kMostSpots));
  const int bet = static_cast<int>(f.Whole("bet", 1, 10));
  const int denom = static_cast<int>(f.Whole("denom", 1, 100));
  const auto mark_list = f.List("mark", kMostSpots, 0, kNumbers);
  // Has to come before `mark_list` is dereferenced and before the placeholder values of failed
  // reads are used.
  if (f.fault()) return mismatch(*f.fault(), f.Has(kNumberField) ? number : "");
  if (!IsDenomination(denom))
    return mismatch("its denomination is not one the game offers", number);
  // The marks: `spots` distinct numbers 1..80 in the first places, 0 after them.
  std::vector<int> marks;
  for (size_t i = 0; i < mark_list->size(); ++i) {
    const auto mark = static_cast<int>((*mark_list)[i]);
    // With 3 spots, "5,12,40" followed by zeros passes; "5,0,12" fails at its second place, and
    // "5,5,40" fails as a repeat. After the loop `marks` holds exactly `spots` numbers.
    if ((static_cast<int>(i) < spots) != (mark != 0) ||
        (mark != 0 && std::find(marks.begin(), marks.end(), mark) != marks.end())) {
      return mismatch("its marks are not " + std::to_string(spots) + " distinct numbers", number);
    }
    if (mark != 0) marks.push_back(mark);
  }
  DrawnRoundResult result;
  if (const std::optional<std::string> difference =
          FirstDifference(f, seeds, bet, denom, marks, result)) {
    return mismatch(*difference, number);
  }
  verdict.kind = Verdict::Kind::kVerified;
  verdict.line = round.label + number + ": verified: commitment " +
                 Commitment(seeds.secret).substr(0, 8) + ", " + Plural(result.hits, "hit") +
                 " of " + std::to_string(spots) + ", " + Plural(result.cracked, "egg") +
                 " cracked, paid " + std::to_string(result.paid);
  return verdict;
}

// Rounds without seeds are counted but do not affect the status, so a file holding only such
// rounds returns 0.
int VerifyRounds(const std::vector<ExportedRound>& rounds, std::ostream& out) {
  int verified = 0;
  int unseeded = 0;
  int mismatched = 0;
  std::string first;
  for (const ExportedRound& round : rounds) {
    const Verdict verdict = VerifyRound(round);
    out << verdict.line << '\n';
    switch (verdict.kind) {
      case Verdict::Kind::kVerified:
        ++verified;
        break;
      case Verdict::Kind::kNoSeeds:
        ++unseeded;
        break;
      case Verdict::Kind::kMismatch:
        // Keeps the text before the first colon, such as "round 3 (number 41)", and only for the
        // first mismatch.
        if (mismatched++ == 0) first = verdict.line.substr(0, verdict.line.find(':'));
        break;
    }
  }
  out << Plural(static_cast<std::int64_t>(rounds.size()), "round") << ": " << verified
      << " verified, " << unseeded << " without seeds, " << mismatched << " not matching";
  if (mismatched > 0) {
    out << "; the first that does not match: " << first << '\n';
    return 1;
  }
  out << '\n';
  return 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool ReadableHistoryFile(const std::filesystem::path& file, std::string& error) {
  std::error_code code;
  // The error_code overloads report trouble through their result instead of throwing; a path that
  // does not exist also ends here as "not a file".
  if (!std::filesystem::is_regular_file(file, code)) {
    error = "cannot read " + file.string() + ": not a file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code || size > kLargestHistoryFile) {
    error = "cannot read " + file.string() + ": larger than any history (64 MiB)";
    return false;
  }
  // Opens the file only to learn whether it can be opened; the temporary stream closes it again at
  // once.
  if (!std::ifstream(file, std::ios::binary)) {
    error = "cannot read " + file.string();
    return false;
  }
  return true;
}

int VerifyHistoryFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                      std::string_view program) {
  std::string error;
  if (!ReadableHistoryFile(file, error)) {
    err << program << ": " << error << '\n';
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    err << program << ": cannot read " << file.string() << '\n';
    return 2;
  }
  std::vector<ExportedRound> rounds = RoundsOfExport(text);
  // The save-file reading opens the file anew by its path and does not use `text`.
  if (rounds.empty()) rounds = RoundsOfSaveFile(file);
  if (rounds.empty()) {
    err << program << ": " << file.string()
        << " holds no rounds (neither keno-sim's print history nor a save file with a history)\n";
    return 2;
  }
  return VerifyRounds(rounds, out);
}

}  // namespace keno::sim
