// Reading numbers from text and the plain text helpers (justify, trim,
// rounding); the print form and pictures are in number_format.cpp.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "suite/number.h"

namespace tallowmere {

namespace {

// Text with an exponent, or too many digits for the plain reading below:
// the number's characters gathered (blanks dropped) and read by from_chars.
double read_number_in_full(std::string_view text) {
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

constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int plain_digits_at_most = 15;  // 10^15 < 2^53: every such whole number is a double

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A plan cell is a few digits, maybe a point and a sign: read in one pass
// as a whole number of at most 15 digits over a power of ten, both exact
// doubles, so the one division rounds as from_chars does. Anything else
// (an exponent letter after the digits, more digits) is read in full.
double read_number(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  const auto skip_blanks = [&] {
    while (i < n && text[i] == ' ') ++i;
  };
  skip_blanks();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint64_t whole = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (;; ++i) {
    skip_blanks();
    if (i >= n) break;
    const char c = text[i];
    if (is_digit(c)) {
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
      decimals += point ? 1 : 0;
      if (digits > plain_digits_at_most) return read_number_in_full(text);
    } else if (c == '.' && !point) {
      point = true;
    } else {
      if (digits > 0 && (c == 'E' || c == 'e' || c == 'D' || c == 'd')) return read_number_in_full(text);
      break;
    }
  }
  if (digits == 0) return 0;
  const double magnitude = static_cast<double>(whole) / powers_of_ten[decimals];
  return negative ? -magnitude : magnitude;
}

double round_half_even(double value) { return std::nearbyint(value); }

double floor_value(double value) { return std::floor(value); }

}  // namespace tallowmere
