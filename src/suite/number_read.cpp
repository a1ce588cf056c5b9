// Reading numbers from text and the plain text helpers (justify, trim,
// rounding); the print form and pictures are in number_format.cpp.
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "suite/number.h"

namespace tallowmere {

double read_number(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c != ' ') clean.push_back(c);
  }
  std::size_t i = 0;
  std::string number;
  if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) number.push_back(clean[i++]);
  std::size_t digits = 0;
  while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) {
    number.push_back(clean[i++]);
    ++digits;
  }
  if (i < clean.size() && clean[i] == '.') {
    number.push_back(clean[i++]);
    while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) {
      number.push_back(clean[i++]);
      ++digits;
    }
  }
  if (digits == 0) return 0;
  if (i < clean.size() && (clean[i] == 'E' || clean[i] == 'e' || clean[i] == 'D' || clean[i] == 'd')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) exponent.push_back(clean[j++]);
    std::size_t exponent_digits = 0;
    while (j < clean.size() && std::isdigit(static_cast<unsigned char>(clean[j]))) {
      exponent.push_back(clean[j++]);
      ++exponent_digits;
    }
    if (exponent_digits > 0) number += exponent;
  }
  // from_chars reads the same way whatever locale the terminal set (strtod
  // would stop at the "." under a locale with a decimal comma).
  const char* first = number.data();
  if (*first == '+') ++first;
  double value = 0;
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  (void)end;
  return error == std::errc() && std::isfinite(value) ? value : 0;
}

double round_half_even(double value) { return std::nearbyint(value); }

double floor_value(double value) { return std::floor(value); }

}  // namespace tallowmere
