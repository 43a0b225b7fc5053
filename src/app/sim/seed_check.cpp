#include "app/sim/seed_check.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace keno::sim {

std::string SeedProblem(const std::string& text) {
  const std::string problem = "a seed is a whole number from 0 to 18446744073709551615";
  const char* begin = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  // The option parser's reading would take "-1" for the largest seed, as it would 2^64.
  if (*begin == '-') return problem;
  char* end = nullptr;
  errno = 0;
  std::strtoull(begin, &end, 0);
  if (errno == ERANGE) return problem;
  return "";
}

}  // namespace keno::sim
