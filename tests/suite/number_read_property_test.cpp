// read_number reads a plan cell in one pass; its answers are those of the
// reading it replaced (the number's characters gathered, then from_chars),
// kept here word for word, on every number form the suite's files and tests
// hold and on many made-up texts: the same value, to the bit (the sign of a
// zero included).
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/text.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Skips nothing but spaces, then takes the longest run from the front that forms a number and
// ignores whatever follows: "12abc" gives 12, "12.5.6" gives 12.5 and "1,000" gives 1. A text with
// no number in front gives 0, so a caller cannot tell it from a written zero.
double reference_read_number(std::string_view text) {
  std::string clean;
  for (char c : text) {
    // Spaces go wherever they stand, so "1 2 3" reads as 123 and "12 E 2" as 1200. A tab stays:
    // "\t7" starts with no digit and gives 0, while "7\t" gives 7.
    if (c != ' ') clean.push_back(c);
  }
  std::size_t i = 0;
  std::string number;
  // One sign at most is taken. In "+-5" the minus then stands where a digit or point must be, no
  // digit is counted and the answer is 0.
  if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) number.push_back(clean[i++]);
  std::size_t digits = 0;
  // The cast matters because isdigit is undefined for negative values other than EOF, and bytes
  // above 127, such as those of the Arabic digit in the forms below, are negative where char is
  // signed.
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
  // The count covers both sides of the point, so ".5" and "5." pass while "", "-" and "." stop
  // here with a positive zero. Past this line number holds at least one character, which the look
  // at *first below relies on.
  if (digits == 0) return 0;
  // D marks an exponent just as E does. Each is rewritten as "e", since from_chars does not know
  // D: "2D3" becomes "2e3", which is 2000.
  if (i < clean.size() && (clean[i] == 'E' || clean[i] == 'e' || clean[i] == 'D' || clean[i] == 'd')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) exponent.push_back(clean[j++]);
    std::size_t exponent_digits = 0;
    while (j < clean.size() && std::isdigit(static_cast<unsigned char>(clean[j]))) {
      exponent.push_back(clean[j++]);
      ++exponent_digits;
    }
    // The exponent is gathered apart and joined only once it has a digit, so "1E" and "1e+" still
    // read as 1.
    if (exponent_digits > 0) number += exponent;
  }
  const char* first = number.data();
  // from_chars takes a leading minus but not a leading plus.
  if (*first == '+') ++first;
  double value = 0;
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  (void)end;
  // "1E999" is out of range and gives 0 instead of infinity. That 0 is positive, whereas "-0"
  // parses without error and keeps its minus sign.
  return error == std::errc() && std::isfinite(value) ? value : 0;
}

void expect_same_reading(const std::string& text) {
  const double expected = reference_read_number(text);
  const double read = read_number(text);
  // As doubles, 0.0 and -0.0 compare equal; as bit patterns they differ. The check is not fatal,
  // so one run reports each text that differs.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected))
      << '"' << text << "\" reads " << read << ", was " << expected;
}

TEST(ReadNumberProperty, EveryNumberFormOfTheFilesAndTestsReadsAsBefore) {
  // Besides plain cells the list holds broken signs and exponents, fractions with no exact double
  // such as 0.1 and 2.675, long digit runs around and beyond fifteen digits, and values near both
  // ends of the range of a double.
  const std::vector<std::string> forms = {"  1200",
                                          "  12.5",
                                          ".5",
                                          "1 2 3",
                                          "-3",
                                          "+4",
                                          "- 7",
                                          "1.5E2",
                                          "2D3",
                                          "1e-2",
                                          "1E",
                                          "12abc",
                                          "12.5.6",
                                          "UNKNOWN",
                                          "",
                                          "         ",
                                          "-",
                                          ".",
                                          "   1234.50",
                                          "1E999",
                                          " MARKET",
                                          "0      ",
                                          "      0",
                                          "-.5",
                                          "+.5",
                                          "1.E2",
                                          "1,000",
                                          "-0",
                                          "-0.00",
                                          "0.",
                                          "5.",
                                          "61250  ",
                                          "612.5",
                                          " 612.5",
                                          "999999 ",
                                          "9999999",
                                          "-999999",
                                          "1234567",
                                          "0.1",
                                          "0.3",
                                          "2.675",
                                          "1.005",
                                          "123456789012345",
                                          "1234567890123456",
                                          "12345678901234567890",
                                          "0.000000000000001",
                                          "0.0000000000000001",
                                          "999999999999999.9",
                                          "1D",
                                          "1d+5",
                                          "1e+",
                                          "3.14159265358979",
                                          "-1e-400",
                                          "4.9e-324",
                                          "1.7976931348623157E308",
                                          "00000000000000001",
                                          "1 .5",
                                          ". 5",
                                          "- .5",
                                          "+-5",
                                          "-+5",
                                          "--5",
                                          "1e5x",
                                          "12 E 2",
                                          "7\t",
                                          "\t7",
                                          "1-2",
                                          "0x1A",
                                          "١"};
  for (const std::string& text : forms) expect_same_reading(text);
}

TEST(ReadNumberProperty, MadeUpTextsReadAsBefore) {
  // The fixed seed makes a failing run repeat with the same standard library.
  std::mt19937_64 random(20260224);
  // Repeated characters weigh the draw: 25 of the 37 are digits, 7 of them zeros, so many texts
  // get as far as a number while signs, points and exponent letters still land in odd places.
  const std::string alphabet = "  0123456789012345678900000..+-eEdDx,";
  std::uniform_int_distribution<std::size_t> length(0, 20);
  // Both ends of the distribution can be drawn, hence the size less one.
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  for (int n = 0; n < 200000; ++n) {
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[letter(random)];
    expect_same_reading(text);
  }
  // The cells a plan file holds: whole cents and dollars and cents, left
  // or right in seven characters.
  std::uniform_int_distribution<long long> cents(-9999999, 99999999);
  for (int n = 0; n < 100000; ++n) {
    const long long value = cents(random);
    std::string whole = std::to_string(value);
    // Adding 100 and dropping the first digit keeps a leading zero in the cents: 1205 gives "12"
    // and "105", so "12.05". llabs keeps the minus of the remainder out of the cents: -1205 gives
    // "-12.05".
    std::string dollars = std::to_string(value / 100) + "." + std::to_string(100 + std::llabs(value % 100)).substr(1);
    expect_same_reading(left_justify(whole, 7));
    expect_same_reading(right_justify(whole, 7));
    expect_same_reading(dollars);
  }
}

}  // namespace
}  // namespace tallowmere
