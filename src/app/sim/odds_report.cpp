/*
 * Prints the pay table's odds from one list computed by AllOdds: OddsTable lays it out for people,
 * or each exact fraction is converted to a double for JSON.
 */
#include "app/sim/odds_report.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "rules/odds.h"

namespace keno::sim {

void PrintOdds(std::ostream& out, bool json) {
  const std::vector<SpotOdds> odds = AllOdds();
  if (!json) {
    out << OddsTable(odds);
    return;
  }
  // Doubles print in their shortest round-trip form: 15 to 17 significant digits.
  nlohmann::json list = nlohmann::json::array();
  for (const SpotOdds& spot : odds) {
    nlohmann::json p_hits = nlohmann::json::array();
    for (const Fraction& p : spot.p_hits) p_hits.push_back(p.ToDouble());
    // nlohmann::json sorts its keys, so p_hits prints first and spots last, whatever the order
    // here.
    list.push_back({{"spots", spot.spots},
                    {"p_hits", p_hits},
                    {"p_win", spot.p_win.ToDouble()},
                    {"return", spot.return_plain.ToDouble()},
                    {"return_with_eggs", spot.return_with_eggs.ToDouble()}});
  }
  out << list.dump(2) << '\n';
}

}  // namespace keno::sim
