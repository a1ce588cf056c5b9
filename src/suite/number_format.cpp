// The print form of numbers (BASIC's STR$: single precision with at most 7
// significant digits, double with at most 16, E / D exponent forms beyond)
// and the PRINT USING pictures of amounts on screen and paper.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "suite/number.h"

namespace tallowmere {

namespace {

// A finite non-zero magnitude as significant digits d1 d2 ... (no trailing
// zeros) and the decimal exponent of d1: value = d1.d2d3... x 10^exponent.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// Splits the scientific text "d.ddde+XX" that std::to_chars writes.
DecimalDigits split_scientific(std::string_view text) {
  DecimalDigits result;
  const auto e_at = text.find('e');
  for (char c : text.substr(0, e_at)) {
    if (c >= '0' && c <= '9') result.digits.push_back(c);
  }
  int exponent = 0;
  const std::string_view exponent_text = text.substr(e_at + 1);
  const char* first = exponent_text.data();
  if (*first == '+') ++first;
  std::from_chars(first, exponent_text.data() + exponent_text.size(), exponent);
  result.exponent = exponent;
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// The shortest digits that read back as the same value, or, when those are
// more than `precision`, the value rounded to `precision` digits (locale-free).
template <typename Number>
DecimalDigits print_digits(Number magnitude, int precision) {
  std::array<char, 64> buffer{};
  auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
  DecimalDigits shortest =
      split_scientific(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
  if (error == std::errc() && static_cast<int>(shortest.digits.size()) <= precision) return shortest;
  auto [rounded_end, rounded_error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(magnitude),
                    std::chars_format::scientific, precision - 1);
  (void)rounded_error;
  return split_scientific(std::string_view(buffer.data(), static_cast<std::size_t>(rounded_end - buffer.data())));
}

// BASIC's rule: a number is printed without exponent when it can be written
// in at most `precision` digits that way (1E-7 as .0000001 in single
// precision, 1E-8 as 1E-08; 1234567 plain, 12345678 as 1.234568E+07).
std::string print_form(const DecimalDigits& number, bool negative, int precision, char exponent_letter) {
  std::string text = negative ? "-" : " ";
  const int digit_count = static_cast<int>(number.digits.size());
  const int e = number.exponent;
  const bool plain = e >= 0 ? e < precision : (-e - 1) + digit_count <= precision;
  if (plain) {
    if (e >= 0) {
      const auto whole = static_cast<std::size_t>(e) + 1;
      if (number.digits.size() <= whole) {
        text.append(number.digits).append(whole - number.digits.size(), '0');
      } else {
        text.append(number.digits, 0, whole).append(1, '.').append(number.digits, whole);
      }
    } else {
      text.append(1, '.').append(static_cast<std::size_t>(-e - 1), '0').append(number.digits);
    }
    return text;
  }
  text += number.digits.substr(0, 1);
  if (digit_count > 1) text.append(1, '.').append(number.digits, 1);
  text += exponent_letter;
  text += e < 0 ? '-' : '+';
  const std::string magnitude = std::to_string(std::abs(e));
  if (magnitude.size() < 2) text += '0';
  text += magnitude;
  return text;
}

template <typename Number>
std::string number_text_of(Number value, int precision, char exponent_letter) {
  // Zero, and a value no BASIC number can hold, print as 0.
  if (value == 0 || !std::isfinite(value)) return " 0";
  const bool negative = value < 0;
  return print_form(print_digits(negative ? -value : value, precision), negative, precision, exponent_letter);
}

// The digits of |value| rounded half away from zero at `decimals` places
// after the point, worked on the value's shortest decimal form (so 2.675
// shows as 2.68, as a user reading 2.675 expects).
struct FixedDigits {
  std::string whole;     // no leading zeros; empty for 0
  std::string fraction;  // exactly `decimals` digits
};

FixedDigits fixed_digits(double magnitude, int decimals) {
  FixedDigits result;
  if (magnitude == 0) {
    result.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return result;
  }
  const DecimalDigits number = print_digits(magnitude, 17);
  // Place the digits on a line of positions: position p holds the digit of
  // 10^p. Keep positions down to -decimals, rounding at the first dropped one.
  const int lowest_kept = -decimals;
  const int highest = std::max(number.exponent, 0);
  std::string line;  // from 10^highest down to 10^lowest_kept
  bool round_up = false;
  for (int p = highest; p >= lowest_kept; --p) {
    const int index = number.exponent - p;
    line.push_back(index >= 0 && index < static_cast<int>(number.digits.size())
                       ? number.digits[static_cast<std::size_t>(index)]
                       : '0');
  }
  {
    const int index = number.exponent - (lowest_kept - 1);
    if (index >= 0 && index < static_cast<int>(number.digits.size()))
      round_up = number.digits[static_cast<std::size_t>(index)] >= '5';
  }
  if (round_up) {
    std::size_t i = line.size();
    while (i > 0) {
      --i;
      if (line[i] == '9') {
        line[i] = '0';
      } else {
        ++line[i];
        break;
      }
      if (i == 0) line.insert(line.begin(), '1');
    }
  }
  const std::size_t fraction_at = line.size() - static_cast<std::size_t>(decimals);
  result.whole = line.substr(0, fraction_at);
  result.fraction = line.substr(fraction_at);
  const auto first_digit = result.whole.find_first_not_of('0');
  result.whole = first_digit == std::string::npos ? std::string() : result.whole.substr(first_digit);
  return result;
}

std::string with_thousands(const std::string& digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

}  // namespace

std::string number_text(double value) { return number_text_of(value, 16, 'D'); }

std::string number_text(float value) { return number_text_of(value, 7, 'E'); }

std::string format_picture(double value, std::string_view picture) {
  const auto field_begin = picture.find_first_of("#.");
  if (field_begin == std::string_view::npos) return std::string(picture);
  auto field_end = picture.find_first_not_of("#.,", field_begin);
  if (field_end == std::string_view::npos) field_end = picture.size();
  const std::string_view field = picture.substr(field_begin, field_end - field_begin);

  const auto point = field.find('.');
  const std::string_view before = field.substr(0, point);
  const std::size_t places = before.size();  // "#" and "," are digit places
  const bool thousands = before.find(',') != std::string_view::npos;
  int decimals = 0;
  if (point != std::string_view::npos) {
    for (char c : field.substr(point + 1)) decimals += c == '#' ? 1 : 0;
  }

  if (!std::isfinite(value)) value = 0;
  const FixedDigits digits = fixed_digits(std::fabs(value), decimals);
  const bool shows_nonzero = !digits.whole.empty() || digits.fraction.find_first_not_of('0') != std::string::npos;
  const std::string sign = value < 0 && shows_nonzero ? "-" : "";
  const std::string whole = thousands ? with_thousands(digits.whole) : digits.whole;

  std::string number = sign + whole;
  // A leading zero stands before the point when there is room for it.
  if (whole.empty() && number.size() < places) number += "0";
  // The separators take no digit place of their own: "###,###" holds seven
  // digits and shows 1234567 as "1,234,567". A value with more digits than
  // places is printed in full behind a "%".
  const std::size_t digit_places_used = sign.size() + std::max<std::size_t>(digits.whole.size(), whole.empty() ? 1 : 0);
  std::string text_before_point;
  if (digit_places_used > places) {
    text_before_point = "%" + number;
  } else if (number.size() >= places) {
    text_before_point = number;
  } else {
    text_before_point = std::string(places - number.size(), ' ') + number;
  }
  std::string text = text_before_point;
  if (point != std::string_view::npos) text += "." + digits.fraction;
  return std::string(picture.substr(0, field_begin)) + text + std::string(picture.substr(field_end));
}

}  // namespace tallowmere
