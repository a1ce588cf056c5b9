/*
 * Holds the income record to its fixed layout of 1737 bytes: the width and place of its fields,
 * the split between text and amounts, and the ten-character form of an amount. Field numbers start
 * at 1, while the table of widths starts at 0. Cutting and joining are tested as a pair, so bytes
 * cut into a record must come back unchanged.
 */
#include "income/income_record.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace tallowmere {
namespace {

TEST(IncomeFieldLayout, WidthsAndOffsetsFollowTheRecord) {
  EXPECT_EQ(std::accumulate(income_field_widths.begin(), income_field_widths.end(), 0), 1737);
  // Offsets of fields spread over the record: each is the sum of the widths
  // before it.
  const std::map<int, int> offsets = {{1, 0},     {2, 6},     {3, 13},    {8, 63},    {19, 413},  {20, 423},
                                      {40, 623},  {46, 713},  {57, 1063}, {58, 1073}, {60, 1123}, {93, 1695},
                                      {94, 1697}, {95, 1707}, {96, 1717}, {97, 1727}};
  for (const auto& [field, offset] : offsets) {
    // The sum stops before the field itself: field 3 starts at 6 + 7 = 13, and for field 1 the
    // range is empty and gives 0.
    EXPECT_EQ(std::accumulate(income_field_widths.begin(), income_field_widths.begin() + field - 1, 0), offset)
        << "field " << field;
  }
  // Places of a few fields of each page.
  EXPECT_EQ(field_place(3).row, 6);
  EXPECT_EQ(field_place(3).column, 71);
  EXPECT_EQ(field_place(25).row, 11);
  EXPECT_EQ(field_place(25).column, 27);
  EXPECT_EQ(field_place(44).column, 15);
  EXPECT_EQ(field_place(93).row, 24);
  EXPECT_EQ(field_place(93).column, 64);
  EXPECT_EQ(field_place(96).row, 0);
}

TEST(IncomeFieldKinds, TextFieldsAreTheDescriptionsAndThePersons) {
  std::string kinds;
  for (int field = 3; field <= 93; ++field) kinds += is_text_field(field) ? 'T' : 'A';
  // The first letter stands for field 3, so the alternating runs begin with a text at 8 and at 40
  // and end with an amount at 19 and at 57.
  const std::string expected = std::string("AAAAA") + "TATATATATATA" +  // 3-19
                               std::string(17, 'A') +                   // 20-36
                               "AAA" + "TATATATATATATATATA" +           // 37-57
                               std::string(36, 'T');                    // 58-93
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(grand_total_field(19), 97);
  EXPECT_EQ(grand_total_field(20), 96);
}

TEST(IncomeRecord, CutAndJoinGiveBackEveryByte) {
  std::string bytes;
  // Neighbouring bytes differ and the pattern repeats only after 200, so a field cut one byte off
  // shows. Values run from 32 to 231, which also takes bytes above 127 through the cut.
  for (int i = 0; i < income_record_length; ++i) bytes.push_back(static_cast<char>(32 + (i * 7) % 200));
  const IncomeExpenseRecord record = cut_income_record(bytes);
  EXPECT_EQ(record[1], bytes.substr(0, 6));
  EXPECT_EQ(record[2], bytes.substr(6, 7));
  EXPECT_EQ(record[97], bytes.substr(1727, 10));
  EXPECT_EQ(join_income_record(record), bytes);
  // A record not in the file yet reads as blanks.
  EXPECT_EQ(join_income_record(cut_income_record("")), std::string(1737, ' '));
}

TEST(AmountText, RightAlignedInTenKeepingTheRightmostCharacters) {
  // Eleven digits lose their first, a negative zero shows no minus sign, and 2147483648 is one
  // more than a signed 32-bit integer holds.
  const std::vector<std::pair<double, std::string>> cases = {
      {150, "       150"},           {0, "         0"},
      {-42, "       -42"},           {9999999999.0, "9999999999"},
      {12345678901.0, "2345678901"}, {2147483648.0, "2147483648"},
      {12.5, "      12.5"},          {-0.0, "         0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(format_amount_text(value), text) << value;
}

TEST(AmountValue, ReadsTheLeadingNumberBlanksIgnored) {
  EXPECT_EQ(amount_value("       150"), 150);
  EXPECT_EQ(amount_value("          "), 0);
  EXPECT_EQ(amount_value("NONE      "), 0);
  EXPECT_EQ(amount_value("  1 2 3   "), 123);
  EXPECT_EQ(amount_value("     -12.5"), -12.5);
  EXPECT_EQ(amount_value("   45ABC  "), 45);
  // Halves go to the even neighbour: 12.5 gives 12, but 13.5 gives 14.
  EXPECT_EQ(whole_amount(12.5), 12);
  EXPECT_EQ(whole_amount(13.5), 14);
  EXPECT_EQ(whole_amount(-2.5), -2);
  EXPECT_EQ(whole_amount(9999999999.0), 9999999999LL);  // beyond 32 bits
  EXPECT_GT(whole_amount(1e300), 0);                    // clamped, not undefined
}

}  // namespace
}  // namespace tallowmere
