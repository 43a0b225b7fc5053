#pragma once

#include <iosfwd>

namespace keno::sim {

// Prints the exact odds and return of every spot count: a table for people, or with `json` a
// list of objects with spots, p_hits, p_win, return and return_with_eggs.
void PrintOdds(std::ostream& out, bool json);

}  // namespace keno::sim
