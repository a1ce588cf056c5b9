// The number rules both programs share: reading numbers from text, the
// print form of single and double precision values, justifying, pictures.
#include "suite/number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace tallowmere {
namespace {

TEST(ReadNumber, ReadsTheLeadingNumberIgnoringBlanks) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"  1200", 1200}, {"  12.5", 12.5}, {".5", 0.5},      {"1 2 3", 123},         {"-3", -3},
      {"+4", 4},        {"- 7", -7},      {"1.5E2", 150},   {"2D3", 2000},          {"1e-2", 0.01},
      {"1E", 1},        {"12abc", 12},    {"12.5.6", 12.5}, {"UNKNOWN", 0},         {"", 0},
      {"         ", 0}, {"-", 0},         {".", 0},         {"   1234.50", 1234.5}, {"1E999", 0},
      {" MARKET", 0},   {"0      ", 0},   {"-.5", -0.5},    {"+.5", 0.5},           {"1.E2", 100},
      {"1,000", 1},
  };
  // The comparison is exact, with no tolerance, so the reader must reach the same double as the
  // compiler does for the literal.
  for (const auto& c : cases) EXPECT_EQ(read_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumber, ReadsThePointWhateverTheLocale) {
  // The name is copied into a string because a later setlocale call may overwrite the text behind
  // the returned pointer.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE") == nullptr) {
    GTEST_SKIP() << "no German locale installed";
  }
  // All three results are taken under the German locale and checked only after the old one is
  // back, since the locale belongs to the whole process. A reader that followed the locale would
  // expect a comma and stop at the point, giving 12.
  const double value = read_number(" 12.5");
  const std::string text = number_text(12.5);
  const std::string picture = format_picture(12.5, "####.##");
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(value, 12.5);
  EXPECT_EQ(text, " 12.5");
  EXPECT_EQ(picture, "  12.50");
}

// The first character is the sign place, and a zero before the point is dropped. Sixteen
// significant digits are kept, so 0.1 + 0.2 prints as .3. A value needing more than sixteen places
// goes to the D form: 1e-16 still prints plainly, while 1e-17 and the 17 decimals of -2.34e-15 do
// not.
TEST(NumberText, ShortestFormWithLeadingBlankOrMinus) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1200, " 1200"},
      {12.5, " 12.5"},
      {0.5, " .5"},
      {-3, "-3"},
      {0, " 0"},
      {-0.0, " 0"},
      {-0.5, "-.5"},
      {1234.5, " 1234.5"},
      {0.1 + 0.2, " .3"},
      {1234567890, " 1234567890"},
      {1234567890123456.0, " 1234567890123456"},
      {1e16, " 1D+16"},
      {-2.34e-15, "-2.34D-15"},
      {1e-16, " .0000000000000001"},
      {1e-17, " 1D-17"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

// The limit here is seven digits and the exponent letter is E. 9999999 fits, 1e7 needs an eighth
// digit and turns to the exponent form, and 16777216 is rounded to 1.677722E+07.
TEST(NumberText, SinglePrecisionShowsAtMostSevenDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {13000.0f, " 13000"},
      {0.1f, " .1"},
      {1234.5f, " 1234.5"},
      {9999999.0f, " 9999999"},
      {1e7f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {16777216.0f, " 1.677722E+07"},
      {-12345678.0f, "-1.234568E+07"},
      {1e-7f, " .0000001"},
      {1e-8f, " 1E-08"},
      {2.0f / 3.0f, " .6666667"},
      {36.0f, " 36"},
      {9.0f, " 9"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

// The argument's type picks the form, so widening a float before the call changes the printed
// text: the cast exposes the float's error in digits that the single precision form rounds away.
TEST(NumberText, FloatAndDoubleOfOneValuePrintDifferently) {
  EXPECT_EQ(number_text(0.1f), " .1");
  EXPECT_EQ(number_text(static_cast<double>(0.1f)), " .1000000014901161");
  EXPECT_EQ(number_text(12345678.0f), " 1.234568E+07");
  EXPECT_EQ(number_text(12345678.0), " 12345678");
}

TEST(NumberText, StoredFieldForms) {
  // A claim of 1234567890 in a 9-character field keeps its last 9 characters.
  EXPECT_EQ(right_justify(number_text(1234567890.0), 9), "234567890");
  // Month totals right-justified in 7: 1234567 fits, 12345678 loses its first digit.
  EXPECT_EQ(right_justify(number_text(1234567.0), 7), "1234567");
  EXPECT_EQ(right_justify(number_text(12345678.0), 7), "2345678");
  // A payment of 12.75 cents: floored, without its leading blank, left-justified in 7.
  EXPECT_EQ(left_justify(number_text(floor_value(12.75)).substr(1), 7), "12     ");
  // An unsecured total of 13,000 dollars: first 9 of the number text and 9 blanks.
  EXPECT_EQ((number_text(13000.0f) + std::string(9, ' ')).substr(0, 9), " 13000   ");
  // The total paid into the plan: last 10 of 10 blanks and the number text.
  EXPECT_EQ(right_justify(number_text(16136.0), 10), "     16136");
  EXPECT_EQ(right_justify(" 1234.5", 7), " 1234.5");
}

// The two functions cut opposite ends of a text that is too long: in 4 places "123456" becomes
// "3456" when right-justified and "1234" when left-justified.
TEST(Justify, PadsOrCutsAtTheRightEnd) {
  EXPECT_EQ(right_justify("12", 5), "   12");
  EXPECT_EQ(right_justify("123456", 4), "3456");
  EXPECT_EQ(right_justify("", 3), "   ");
  EXPECT_EQ(left_justify("12", 5), "12   ");
  EXPECT_EQ(left_justify("123456", 4), "1234");
  EXPECT_EQ(trim_right("  SMITH   "), "  SMITH");
  EXPECT_EQ(trim_right("     "), "");
}

// A tie goes to the even neighbour, so 2.5 and 3.5 give 2 and 4. Flooring goes towards minus
// infinity: -0.5 gives -1, where cutting off the fraction would give 0.
TEST(Rounding, HalvesToEvenAndFloorDown) {
  EXPECT_EQ(round_half_even(2.5), 2);
  EXPECT_EQ(round_half_even(3.5), 4);
  EXPECT_EQ(round_half_even(-2.5), -2);
  EXPECT_EQ(round_half_even(2.6), 3);
  EXPECT_EQ(floor_value(-0.5), -1);
  EXPECT_EQ(floor_value(12.75), 12);
}

// Halves go away from zero here, unlike in round_half_even: 0.125 gives 0.13 and -0.125 gives
// -0.13. 2.675 gives 2.68 although its nearest double lies slightly below it. A negative value
// that rounds to zero loses its minus. A blank at the front of a picture is printed as it stands.
TEST(FormatPicture, AmountsRoundedAndRightAligned) {
  const struct {
    double value;
    const char* picture;
    const char* text;
  } cases[] = {
      {12.5, "####.##", "  12.50"},
      {0.03, "####.##", "   0.03"},
      {0, "####.##", "   0.00"},
      {9999.99, "####.##", "9999.99"},
      {-12.5, "####.##", " -12.50"},
      {-0.5, "####.##", "  -0.50"},
      {-0.001, "####.##", "   0.00"},
      {2.675, "####.##", "   2.68"},
      {0.125, "####.##", "   0.13"},
      {0.005, "####.##", "   0.01"},
      {-0.125, "####.##", "  -0.13"},
      {1999.999, "####.##", "2000.00"},
      {12.5, " ####.##", "   12.50"},
      {1234.5, " ######.##", "   1234.50"},
      {123.45, " #####.##", "   123.45"},
      {16136, "###,###", " 16,136"},
      {999999, "###,###", "999,999"},
      {1000, "###,###", "  1,000"},
      {999, "###,###", "    999"},
      {0, "###,###", "      0"},
      // Seven digits fit the seven places; the separators widen the text.
      {1234567, "###,###", "1,234,567"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_picture(c.value, c.picture), c.text) << c.value << " " << c.picture;
}

// The width is judged after rounding: 9999.995 becomes 10000.00, one digit too many for four
// places. A minus takes a place too, so -1234.5 overflows. The percent sign goes after the
// picture's leading blank, and no digit is lost.
TEST(FormatPicture, TooWideValuesGetAPercentInFront) {
  const struct {
    double value;
    const char* picture;
    const char* text;
  } cases[] = {
      {10000, "####.##", "%10000.00"},         {9999.995, "####.##", "%10000.00"},   {-1234.5, "####.##", "%-1234.50"},
      {123456.78, " #####.##", " %123456.78"}, {12345678, "###,###", "%12,345,678"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_picture(c.value, c.picture), c.text) << c.value << " " << c.picture;
}

}  // namespace
}  // namespace tallowmere
