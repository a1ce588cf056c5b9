// The creditor table: a sample table becomes a creditor file that the
// plan import turns into the expected rows; bad tables are refused with
// their line numbers; the pieces (amounts, line splitting, CP437).
#include "cli/creditor_csv.h"

#include <gtest/gtest.h>

#include <tuple>

#include "casefiles/creditor_import.h"
#include "casefiles/creditor_record.h"
#include "casefiles/record_widths.h"
#include "cases/plan_data_layout.h"
#include "cli/case_files.h"
#include "plan/plan.h"
#include "suite/number.h"
#include "suite/record_fields.h"

namespace tallowmere {
namespace {

// Row positions matter below: the creditor at index n (from 0) becomes record n + 4 of the
// creditor file, so HOME SAVINGS, index 3, is record 7. A row added in the middle shifts those
// numbers.
constexpr std::string_view sample_table =
    "Name,Claim,Value,Type,Intent,Contingency,Exclude,Mortgage Amount,Remarks,Collateral\r\n"
    "SMITH BANK,5000,,U,N,,,,,\r\n"
    "ACME LOANS,\"1,200\",,u,,,,,\"PAID MONTHLY, ON TIME\",\r\n"
    "ZEBRA AUTO,9000,6000,S,T,,,,,2015 HONDA CIVIC\r\n"
    "\r\n"
    "HOME SAVINGS,120000,150000,M,T,,,1500,,\"12 ELM STREET\nSPRINGFIELD\"\r\n"
    "OLD DEBT,700,,U,,,X,,,\r\n"
    "IRS,2500,,P,,D,,,,\r\n"
    "NEIGHBOUR,300,,,,,,,,\r\n";

// Cuts one plan row record at the plan's column widths; the pieces keep their padding and are
// indexed with the rf constants.
std::vector<std::string> row_fields(const std::string& record) { return cut_record(record, plan_row_widths()); }

TEST(CreditorTable, SampleBecomesThePlanRowsOfTheImport) {
  const CreditorTable table = read_creditor_table(sample_table);
  ASSERT_TRUE(table.errors.empty()) << table.errors.front();
  // OLD DEBT is still among the seven: its X does not drop it when the table is read, it only
  // marks the record, and the import leaves it out.
  ASSERT_EQ(table.creditors.size(), 7u);
  EXPECT_EQ(table.creditors[3].line, 6);  // the empty line is counted

  const std::string file = make_case_creditor_file("SMITH", {"JANE DOE, ATTORNEY", 1200}, table.creditors);
  // Records are 626 characters with nothing between them. Ten are the seven creditors after three
  // leading records: the name SMITH, the attorney and a record named NONE.
  ASSERT_EQ(file.size(), 626u * 10);
  const ImportedPlan plan = build_imported_plan(file, make_income_result_file(450.5));

  // Rows 5.. in the order the import sorts them: attorney, mortgage,
  // secured, priority, unsecured by name, then the creditor without a type.
  struct Row {
    // The amounts are compared with their padding, so the blanks in the strings below count. The
    // member letters joins six one-character fields, compared in one go further down.
    std::string_view name, claim, value, plan_amount, letters, interest, months;
  };
  // The plan amount depends on the type: the mortgage takes its Mortgage Amount (1500), the
  // secured ZEBRA AUTO its value (6000 of a claim of 9000), the others their claim. A blank intent
  // arrives as D, a blank contingency as N and a blank type as E.
  const Row expected[] = {
      {"JANE DOE, ATTORNEY", "     1200", "        0", "     1200", "NIFARN", "  0", "12"},
      {"HOME SAVINGS", "   120000", "   150000", "     1500", "NIPMTN", " 10", " 0"},
      {"ZEBRA AUTO", "     9000", "     6000", "     6000", "NIPSTN", " 10", " 0"},
      {"IRS", "     2500", "        0", "     2500", "NIPPDD", "  0", " 0"},
      {"ACME LOANS", "     1200", "        0", "     1200", "NIPUDN", "  0", " 0"},
      {"SMITH BANK", "     5000", "        0", "     5000", "NIPUNN", "  0", " 0"},
      {"NEIGHBOUR", "      300", "        0", "      300", "NIPEDN", "  0", " 0"},
  };
  // The seven rows fill index 4 to 10 of 15 records, with four records on either side. It is an
  // ASSERT because the loop indexes into the records.
  ASSERT_EQ(plan.row_records.size(), std::size(expected) + 8);  // OLD DEBT is excluded
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto f = row_fields(plan.row_records[4 + i]);
    const Row& row = expected[i];
    EXPECT_EQ(f[rf::name], left_justify(row.name, 35)) << i;
    EXPECT_EQ(f[rf::claim], row.claim) << row.name;
    EXPECT_EQ(f[rf::secured_value], row.value) << row.name;
    EXPECT_EQ(f[rf::plan_amount], row.plan_amount) << row.name;
    EXPECT_EQ(
        f[rf::status] + f[rf::disposition] + f[rf::how_paid] + f[rf::debt_type] + f[rf::intent] + f[rf::contingency],
        row.letters)
        << row.name;
    EXPECT_EQ(f[rf::interest_percent], row.interest) << row.name;
    EXPECT_EQ(f[rf::months], row.months) << row.name;
  }
  // Blank remarks and collateral come through as the suite keeps them:
  // "NONE" on the first line, the later lines blank.
  const auto acme = row_fields(plan.row_records[8]);
  // The comma inside the quoted field is part of the text and does not start a new column.
  EXPECT_EQ(acme[rf::remarks], left_justify("PAID MONTHLY, ON TIME", 100));
  EXPECT_EQ(acme[rf::collateral], left_justify("NONE", 240));
  const auto home = row_fields(plan.row_records[5]);
  // The plan keeps collateral as one field of 240 characters, four lines of 60. The line end
  // inside the quoted field makes SPRINGFIELD start at character 61, and the remaining 180 hold it
  // and two blank lines.
  EXPECT_EQ(home[rf::collateral], left_justify("12 ELM STREET", 60) + left_justify("SPRINGFIELD", 180));
  EXPECT_EQ(home[rf::remarks], left_justify("NONE", 100));

  const auto header = cut_record(plan.header_record, plan_header_widths());
  EXPECT_EQ(header[pv::disposable_income], "  450.5");
  // Group bounds A, M, S, P, I, U, E.
  std::string bounds;
  for (int v = pv::type_group_bounds; v < pv::type_group_bounds + 14; ++v) bounds += header[v] + "|";
  EXPECT_EQ(bounds, " 5  | 5  | 6  | 6  | 7  | 7  | 8  | 8  | 0  | 0  | 9  | 10 | 11 | 11 |");
}

TEST(CreditorTable, CreditorRecordFields) {
  const CreditorTable table = read_creditor_table(sample_table);
  ASSERT_TRUE(table.errors.empty());
  // An empty attorney entry still takes up record 2, with the name ATTORNEY and a claim of 0, so
  // the creditors start at record 4 with or without an attorney.
  const std::string file = make_case_creditor_file("SMITH", {}, table.creditors);
  const auto record = [&](std::size_t n) {
    // Records are numbered from 1 here, hence n - 1: record 7 starts at offset 3756.
    return cut_creditor_record(std::string_view(file).substr((n - 1) * 626, 626));
  };
  EXPECT_EQ(record(1).name, left_justify("SMITH", 35));
  EXPECT_EQ(record(2).name, left_justify("ATTORNEY", 35));
  EXPECT_EQ(record(2).claim, "         0");
  EXPECT_EQ(record(2).contingency, "N");
  EXPECT_EQ(record(3).name, left_justify("NONE", 35));

  // The marks stand at characters 190-205 of each record.
  const auto marks = [&](std::size_t n) { return file.substr((n - 1) * 626 + 189, 16); };
  EXPECT_EQ(marks(2), std::string(16, ' '));
  EXPECT_EQ(marks(4), "X" + std::string(14, ' ') + "X");  // intent N (17), unsecured (32)
  EXPECT_EQ(marks(7), " X         X    ");                // intent T (18), mortgage (28)
  EXPECT_EQ(marks(8), std::string(10, ' ') + "X    X");   // excluded (27) and unsecured
  EXPECT_EQ(marks(10), std::string(16, ' '));             // no type, no intent

  const CaseCreditorRecord home = record(7);
  // Amounts are ten characters wide in this file but nine in the plan rows, so expected strings
  // cannot be copied from one test to the other.
  EXPECT_EQ(home.mortgage_amount, "      1500");
  EXPECT_EQ(home.claim, "    120000");
  EXPECT_EQ(home.security_value, "    150000");
  EXPECT_EQ(home.contingency, "N");
  EXPECT_EQ(home.collateral_1, left_justify("12 ELM STREET", 60));
  EXPECT_EQ(home.collateral_2, left_justify("SPRINGFIELD", 60));
  // An unused collateral line holds NONE in the creditor file, while the plan row above has blanks
  // there: the import keeps NONE on the first line only.
  EXPECT_EQ(home.collateral_3, left_justify("NONE", 60));
  EXPECT_EQ(record(9).contingency, "D");
}

TEST(CreditorTable, BadTablesAreRefusedWithTheirLineNumbers) {
  const struct {
    std::string table;
    std::vector<std::string_view> errors;  // the beginnings of the messages
  } cases[] = {
      {"name,value\nBANK,5\n", {"line 1: the column \"claim\" is missing"}},
      {"name,claim,colour\nBANK,5,RED\n", {"line 1: unknown column \"colour\""}},
      {"name,claim,Claim\n", {"line 1: column \"claim\" is named twice"}},
      {"name,claim\nBANK,5\nSHOP,12a\n", {"line 3: claim \"12a\" is not an amount"}},
      {"name,claim,value\nBANK,5,-3\nSHOP,1.50,0\n",
       {"line 2: value \"-3\" is not an amount", "line 3: claim \"1.50\" is not an amount"}},
      {"name,claim\nBANK,1234567890\n", {"line 2: claim \"1234567890\" is not an amount"}},
      {"name,claim,type\nBANK,5,U\nSHOP,5,Q\n", {"line 3: unknown debt type \"Q\""}},
      {"name,claim,type\nLAWYER,5,A\n", {"line 2: type A is the attorney's"}},
      {"name,claim,intent,contingency,exclude\nBANK,5,Z,Q,maybe\n",
       {"line 2: unknown intent \"Z\"", "line 2: unknown contingency \"Q\"", "line 2: exclude \"maybe\""}},
      {"name,claim\n" + std::string("\"BANK\"\n"), {"line 2: 1 fields, but the header names 2 columns"}},
      {"name,claim\n\"A VERY LONG NAME OF A CREDITOR, INC.\",5\n",
       {"line 2: the name \"A VERY LONG NAME OF A CREDITOR, INC.\" is longer than 35"}},
      {"name,claim\n,5\n", {"line 2: the name is empty"}},
      {"name,claim,value\nBANK,,5\nSHOP, ,\nSTORE,7,\n", {"line 2: the claim is empty", "line 3: the claim is empty"}},
      {"name,claim\n\"OPEN,5\nSHOP,4\n", {"line 2: a quoted field is not closed"}},
      {"name,claim,remarks\n\"LINE\nTWO\",5,\n", {"line 2: name \"LINE\nTWO\" holds a character"}},
      {"name,claim,remarks\nBANK,5," + std::string(101, 'R') + "\n", {"line 2: remarks does not fit in 2 lines"}},
      {"", {"line 1: the table is empty"}},
  };
  for (const auto& c : cases) {
    const CreditorTable table = read_creditor_table(c.table);
    // One bad line empties the whole result: BANK,5 is good in several tables, yet no creditor is
    // returned.
    EXPECT_TRUE(table.creditors.empty()) << c.table;
    // Equal counts also rule out follow-on messages. The error list may be empty here, so the
    // failure text checks before it takes the first message.
    ASSERT_EQ(table.errors.size(), c.errors.size()) << c.table << (table.errors.empty() ? "" : table.errors[0]);
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
      EXPECT_TRUE(table.errors[i].starts_with(c.errors[i])) << table.errors[i];
    }
  }
}

TEST(CreditorTable, Amounts) {
  // Whole dollars of at most nine digits. Commas are optional but must part groups of three: 1,20
  // and 1234,567 fail. Blank text reads as 0, so refusing an empty claim is a separate check in
  // the table reader.
  const struct {
    std::string_view text;
    bool valid;
    long long dollars;
  } cases[] = {
      {"0", true, 0},
      {" 1200 ", true, 1200},
      {"", true, 0},
      {"1,200", true, 1200},
      {"12,345,678", true, 12345678},
      {"999999999", true, 999999999},
      {"1000000000", false, 0},
      {"1,20", false, 0},
      {",200", false, 0},
      {"1200,", false, 0},
      {"12a", false, 0},
      {"-5", false, 0},
      {"1.5", false, 0},
      {"$5", false, 0},
      {"1234,567", false, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1 shows a call that returns true without storing an amount, even where 0 is
    // expected.
    long long dollars = -1;
    EXPECT_EQ(read_whole_dollars(c.text, dollars), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(dollars, c.dollars) << c.text;
    }
  }
}

TEST(CreditorTable, LinesOfRemarksAndCollateral) {
  std::vector<std::string> lines;
  ASSERT_TRUE(split_lines("2015 HONDA CIVIC LX SEDAN", 10, 4, lines));
  // The first line is exactly ten characters, so it fits; the blank at a break is dropped. The
  // result is filled up with empty lines to the number asked for.
  EXPECT_EQ(lines, (std::vector<std::string>{"2015 HONDA", "CIVIC LX", "SEDAN", ""}));
  // A word longer than a line is cut.
  ASSERT_TRUE(split_lines("ABCDEFGHIJKL MN", 5, 4, lines));
  // The rest of a cut word shares its line with the next word: KL MN is exactly five.
  EXPECT_EQ(lines, (std::vector<std::string>{"ABCDE", "FGHIJ", "KL MN", ""}));
  // Text that fits only when cut into full lines is cut.
  ASSERT_TRUE(split_lines("AAAA BBBBBB", 6, 2, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"AAAA", "BBBBBB"}));
  ASSERT_TRUE(split_lines("AAAAA BBBBB", 6, 2, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"AAAAA", "BBBBB"}));
  ASSERT_TRUE(split_lines("AAAA BBBBBBB", 6, 2, lines));
  // Breaking at words would need three lines (AAAA, BBBBBB, B), but the 12 characters fill two
  // lines of six when cut regardless of words.
  EXPECT_EQ(lines, (std::vector<std::string>{"AAAA B", "BBBBBB"}));
  // Line ends in the text start new lines.
  ASSERT_TRUE(split_lines("ONE\nTWO", 10, 2, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"ONE", "TWO"}));
  // Line ends are not given up to make text fit: three short lines are refused where two are
  // allowed.
  EXPECT_FALSE(split_lines("ONE\nTWO\nTHREE", 10, 2, lines));
  EXPECT_FALSE(split_lines(std::string(13, 'X'), 6, 2, lines));
}

TEST(CreditorTable, TextIsTakenAsUtf8IntoCp437) {
  std::string bytes;
  ASSERT_TRUE(utf8_to_cp437("CAF\xC3\x89 M\xC3\x9CLLER\tGMBH", bytes));
  // Two UTF-8 bytes become one CP437 byte, and the tab becomes a blank. In these literals a hex
  // escape runs on over following hex digits, so a letter A to F straight after one would be
  // swallowed.
  EXPECT_EQ(bytes, "CAF\x90 M\x9ALLER GMBH");
  EXPECT_FALSE(utf8_to_cp437("\xE2\x82\xAC", bytes));  // the euro sign is not in CP437
  EXPECT_FALSE(utf8_to_cp437("CAF\xC9", bytes));       // Latin-1, not UTF-8
  EXPECT_FALSE(utf8_to_cp437("A\x01", bytes));
  // Overlong forms are not UTF-8: "A" in two bytes, U+00C9 in three.
  EXPECT_FALSE(utf8_to_cp437("\xC1\x81", bytes));
  // These three bytes would decode to U+00C9, which CP437 has, so only the check for the shortest
  // form refuses them.
  EXPECT_FALSE(utf8_to_cp437("\xE0\x83\x89", bytes));

  // The leading byte order mark must be skipped, or the first column would not be recognised as
  // name.
  const CreditorTable table = read_creditor_table("\xEF\xBB\xBFname,claim\nCAF\xC3\x89,5\n");
  ASSERT_TRUE(table.errors.empty());
  EXPECT_EQ(table.creditors.at(0).name, "CAF\x90");
}

TEST(CaseFiles, IncomeFileAndOptionValues) {
  const std::string income = make_income_result_file(1234.5);
  ASSERT_EQ(income.size(), 1560u);
  // The amount fills the last ten characters, offsets 1550 to 1559. With four blanks of padding
  // its first digit is at 1554, and what comes before is blank.
  EXPECT_EQ(income.substr(plan_data_disposable_offset), "    1234.5");
  EXPECT_EQ(income.find_first_not_of(' '), 1554u);
  EXPECT_EQ(disposable_income_text(income), " 1234.5");

  double dollars = 0;
  std::string reason;
  // The limit is seven characters of text, not a round amount: 9999.99 and 1000000 fit, 12345.67
  // and 10000000 do not. More than two decimals are refused even when short.
  for (const auto& [text, valid, value] : std::vector<std::tuple<std::string, bool, double>>{{"450", true, 450},
                                                                                             {"450.50", true, 450.5},
                                                                                             {"9999.99", true, 9999.99},
                                                                                             {"999999", true, 999999},
                                                                                             {"12345.67", false, 0},
                                                                                             {"1000000", true, 1000000},
                                                                                             {"10000000", false, 0},
                                                                                             {"4a", false, 0},
                                                                                             {"-5", false, 0},
                                                                                             {"", false, 0},
                                                                                             {".", false, 0},
                                                                                             {"1.234", false, 0}}) {
    EXPECT_EQ(parse_disposable_amount(text, dollars, reason), valid) << text;
    if (valid) {
      EXPECT_DOUBLE_EQ(dollars, value) << text;
    }
  }

  AttorneyEntry attorney;
  ASSERT_TRUE(read_attorney("SMITH, JONES & CO, 1500", attorney, reason)) << reason;
  // The last comma parts name and fee, so a name may hold commas itself.
  EXPECT_EQ(attorney.name, "SMITH, JONES & CO");
  EXPECT_EQ(attorney.fee, 1500);
  EXPECT_FALSE(read_attorney("JANE DOE", attorney, reason));
  EXPECT_FALSE(read_attorney(",1200", attorney, reason));
  EXPECT_FALSE(read_attorney("JANE,12x", attorney, reason));
  // 36 characters are one more than the name field of a creditor record holds.
  EXPECT_FALSE(read_attorney(std::string(36, 'J') + ",5", attorney, reason));
}

}  // namespace
}  // namespace tallowmere
