#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keno::rt {

// Decimal text of doubles, the same in every standard library the game is built with: the
// browser build's has no floating-point std::from_chars or std::to_chars, and there the
// portable versions below take their place.

// The whole of `text` as one double in plain decimal form ("12", "-0.5", ".5", "1e-300"; also
// "inf" and "nan"); nothing for spaces, a '+', hexadecimal, trailing characters or a value out
// of range.
std::optional<double> ReadDouble(std::string_view text);
// The shortest text that reads back as the same double, in fixed or scientific form, whichever
// is shorter ("500", "0.1", "1e-300", "-0").
std::string ShortestDouble(double value);

namespace portable {
// Built on strtod and snprintf, giving what std::from_chars and std::to_chars give.
std::optional<double> ReadDouble(std::string_view text);
std::string ShortestDouble(double value);
}  // namespace portable

}  // namespace keno::rt
