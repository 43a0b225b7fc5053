/*
 * Keeps the player's records in GameState and derives figures from them. RecordRound is the one
 * writer here: it updates the recall, the drawn counts and the per-spot totals together. The other
 * functions only read; ChanceAlone needs no state, just a round count such as CountedRounds
 * returns.
 */
#include "rules/history.h"

#include <algorithm>
#include <cmath>

#include "rules/game_rules.h"

namespace keno {

void RecordRound(GameState& s, const RoundRecord& record) {
  // Besides refusing nonsense, this check keeps the indexing below in bounds: it passes only
  // numbers 1..80 and spot counts 2..10.
  if (!PlausibleRecord(record)) return;
  // The newest round takes the slot after the last one (the file's recall is a ring).
  if (!s.history.empty()) s.history_slot = s.history_slot % static_cast<int>(kHistoryLength) + 1;
  s.history.insert(s.history.begin(), record);
  if (s.history.size() > kHistoryLength) s.history.resize(kHistoryLength);
  for (const int k : record.drawn) s.drawn_count[static_cast<size_t>(k)] += 1;
  const auto spots = static_cast<size_t>(record.spots);
  s.spot_rounds[spots] += 1;
  s.spot_wagered[spots] += CentsPerCredit(record.denom) * record.bet;
  s.spot_won[spots] += record.won;
}

Count CountedRounds(const GameState& s) {
  Count total = 0;
  for (size_t k = 1; k <= kNumbers; ++k) total += s.drawn_count[k];
  // A recorded round adds 20 to the sum, so 3 rounds give 60 / 20 = 3.
  return total / kDrawSlots;
}

ChanceBand ChanceAlone(Count rounds) {
  ChanceBand band;
  if (rounds <= 0) return band;
  const double n = static_cast<double>(rounds);
  constexpr double p = 0.25;
  band.mean = n * p;
  // The binomial law summed from its mode outwards in logarithms, exact for any count a player
  // reaches; the tails are what lies outside the band.
  const auto log_pmf = [&](double k) {
    return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1) + k * std::log(p) +
           (n - k) * std::log1p(-p);
  };
  // Each tail grows inwards from its end and stops before it would pass 2.5%. For 4 rounds, 0
  // draws already has 31.6%, so low is 0; 4 draws has 0.4%, and adding 3 draws makes 5.1%, so high
  // is 3.
  double below = 0;
  Count low = 0;
  while (low < rounds) {
    const double next = below + std::exp(log_pmf(static_cast<double>(low)));
    if (next > 0.025) break;
    below = next;
    ++low;
  }
  double above = 0;
  Count high = rounds;
  while (high > 0) {
    const double next = above + std::exp(log_pmf(static_cast<double>(high)));
    if (next > 0.025) break;
    above = next;
    --high;
  }
  band.low = low;
  band.high = high;
  return band;
}

namespace {

std::vector<NumberCount> Ranked(const GameState& s, size_t n, bool most) {
  std::vector<NumberCount> all;
  for (int k = 1; k <= kNumbers; ++k) all.push_back({k, s.drawn_count[static_cast<size_t>(k)]});
  // Stability keeps equal counts in the ascending number order they were pushed in.
  std::stable_sort(all.begin(), all.end(), [most](const NumberCount& a, const NumberCount& b) {
    return most ? a.count > b.count : a.count < b.count;
  });
  // The minimum keeps a request above 80 from padding the list with empty entries.
  all.resize(std::min(n, all.size()));
  return all;
}

}  // namespace

std::vector<NumberCount> MostDrawn(const GameState& s, size_t n) {
  return Ranked(s, n, true);
}

std::vector<NumberCount> LeastDrawn(const GameState& s, size_t n) {
  return Ranked(s, n, false);
}

std::optional<double> PlayerReturn(const GameState& s, int spots) {
  if (spots < 2 || spots > kMostSpots) return std::nullopt;
  const auto i = static_cast<size_t>(spots);
  if (s.spot_wagered[i] <= Cents()) return std::nullopt;
  return static_cast<double>(s.spot_won[i].count()) /
         static_cast<double>(s.spot_wagered[i].count());
}

}  // namespace keno
