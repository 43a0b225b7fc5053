#include "runtime/decimal.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace keno::rt {

// libstdc++ and newer libc++ announce the floating-point conversions with this macro.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::optional<double> ReadDouble(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string ShortestDouble(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

#else

std::optional<double> ReadDouble(std::string_view text) {
  return portable::ReadDouble(text);
}

std::string ShortestDouble(double value) {
  return portable::ShortestDouble(value);
}

#endif

namespace portable {

std::optional<double> ReadDouble(std::string_view text) {
  const std::string_view body = text.starts_with('-') ? text.substr(1) : text;
  if (body.empty()) return std::nullopt;
  // strtod also reads what from_chars refuses: leading spaces, a '+' sign and hexadecimal.
  const unsigned char first = static_cast<unsigned char>(body.front());
  if (!(std::isdigit(first) != 0 || first == '.' || std::isalpha(first) != 0)) return std::nullopt;
  if (body.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size()) return std::nullopt;
  // strtod reports a range error for a subnormal result too (1e-320, 5e-324), which
  // std::from_chars reads; only an overflow and an underflow to zero are out of range for both.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
  return value;
}

std::string ShortestDouble(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back as `value`; printf rounds them correctly.
  char scientific[40];
  int digits = 1;
  for (;; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    if (digits == 17 || std::strtod(scientific, nullptr) == value) break;
  }
  const std::string text(scientific);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  const bool negative = text.front() == '-';
  std::string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') mantissa += text[i];
  }
  // The same digits in fixed form, the point moved by the exponent; a whole number is written
  // out exactly, as std::to_chars does (1.2345678901234568e20 is "123456789012345683968").
  std::string fixed = negative ? "-" : "";
  const int count = static_cast<int>(mantissa.size());
  if (exponent >= count - 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", value);
    fixed = whole;
  } else if (exponent < 0) {
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  } else {
    const auto point = static_cast<std::size_t>(exponent + 1);
    fixed += mantissa.substr(0, point) + "." + mantissa.substr(point);
  }
  return fixed.size() <= text.size() ? fixed : text;
}

}  // namespace portable
}  // namespace keno::rt
