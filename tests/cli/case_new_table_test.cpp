// What a creditor table from a spreadsheet brings to `case new`: amounts
// with "$", thousands commas and ".00"; a file that is not UTF-8 (named with
// its line, or read as Latin-1); the warnings for creditors the calculation
// leaves out; the debtor's name in the creditor file.
#include <gtest/gtest.h>

#include "casefiles/creditor_record.h"
#include "cli/case_files.h"
#include "cli/creditor_csv.h"
#include "platform/text.h"
#include "suite_fixture.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::SuiteFixture;

TEST(CreditorTableAmounts, SpreadsheetAmountsAreWholeDollars) {
  const struct {
    std::string_view text;
    bool valid;
    long long dollars;
    std::string_view reason;  // a part of the reason when refused
  } cases[] = {
      {"$8,420.00", true, 8420, ""},
      {"8420.00", true, 8420, ""},
      {"$ 8420", true, 8420, ""},
      {"8,420.0", true, 8420, ""},
      {"$0.00", true, 0, ""},
      {"1,200", true, 1200, ""},
      {"", true, 0, ""},
      {"12.50", false, 0, "it has cents (.50), and claims are whole dollars in the case files"},
      {"$8,420.01", false, 0, "it has cents (.01)"},
      {"8420.", false, 0, "at most 9 digits"},
      {".00", false, 0, "at most 9 digits"},
      {"$", false, 0, "at most 9 digits"},
      {"$$5", false, 0, "at most 9 digits"},
      {"5$", false, 0, "at most 9 digits"},
      {"-$5", false, 0, "at most 9 digits"},
      {"8.4e3", false, 0, "at most 9 digits"},
      {"1,20.00", false, 0, "at most 9 digits"},
      {"$1,000,000,000.00", false, 0, "at most 9 digits"},
  };
  for (const auto& c : cases) {
    long long dollars = -1;
    std::string reason;
    EXPECT_EQ(read_table_amount(c.text, dollars, reason), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(dollars, c.dollars) << c.text;
    } else {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << ": " << reason;
    }
  }
  // In a table, the line and the column go with the reason.
  const CreditorTable table = read_creditor_table("name,claim,value\nBANK,\"$8,420.00\",$900\nSHOP,12.50,\n");
  ASSERT_EQ(table.errors.size(), 1u);
  EXPECT_EQ(table.errors[0],
            "line 3: claim \"12.50\" is not an amount in whole dollars: it has cents (.50), and claims are whole "
            "dollars in the case files");
  const CreditorTable good = read_creditor_table("name,claim,value\nBANK,\"$8,420.00\",$900.00\n");
  ASSERT_TRUE(good.errors.empty()) << good.errors[0];
  EXPECT_EQ(good.creditors.at(0).claim, 8420);
  EXPECT_EQ(good.creditors.at(0).value, 900);
}

TEST(CreditorTableEncoding, ATableThatIsNotUtf8IsNamedWithItsLine) {
  EXPECT_EQ(first_line_not_utf8("name,claim\nA,5\n"), 0);
  EXPECT_EQ(first_line_not_utf8("name,claim\nCAF\xC3\x89,5\n"), 0);
  EXPECT_EQ(first_line_not_utf8("name,claim\nA,5\nCAF\xC9,5\n"), 3);
  EXPECT_EQ(first_line_not_utf8("\xC9"), 1);
  EXPECT_EQ(first_line_not_utf8("name\n\xE2\x82"), 2);  // cut short at the end

  const CreditorTable table = read_creditor_table("name,claim\nBANK,5\n\"CAF\xC9\",5\n");
  ASSERT_EQ(table.errors.size(), 1u);
  EXPECT_TRUE(table.errors[0].starts_with("line 3: the file is not UTF-8 text")) << table.errors[0];
  EXPECT_NE(table.errors[0].find("CSV UTF-8"), std::string::npos);
  EXPECT_NE(table.errors[0].find("--encoding latin1"), std::string::npos);
  EXPECT_TRUE(table.creditors.empty());

  EXPECT_EQ(latin1_to_utf8("CAF\xC9 M\xDCLLER \xF1"), "CAF\xC3\x89 M\xC3\x9CLLER \xC3\xB1");
  const CreditorTable latin1 = read_creditor_table(latin1_to_utf8("name,claim\nCAF\xC9,5\n"));
  ASSERT_TRUE(latin1.errors.empty()) << latin1.errors[0];
  EXPECT_EQ(latin1.creditors.at(0).name, "CAF\x90");  // É in code page 437
}

CreditorEntry entry(char type, char intent, char contingency = 'N', bool excluded = false) {
  CreditorEntry e;
  e.line = 2;
  e.name = "BANK";
  e.debt_type = type;
  e.intent = intent;
  e.contingency = contingency;
  e.excluded = excluded;
  return e;
}

TEST(CaseNewWarnings, EveryCreditorTheCalculationLeavesOutIsNamed) {
  const struct {
    CreditorEntry creditor;
    std::string_view warning;  // "" when none
  } cases[] = {
      {entry('P', ' '),
       "line 2: BANK (type P, intent D (blank), contingency N): the calculation leaves it out (it is paid nothing); "
       "intent T, M or R takes it in"},
      {entry('P', 'T'), ""},
      {entry('P', 'N'), "BANK (type P, intent N, contingency N): the calculation leaves it out"},
      {entry('S', 'S'), "intent T, M or R takes it in"},
      {entry('M', 'R'), ""},
      {entry('I', 'M'), ""},
      {entry('I', 'D'), "intent T, M or R takes it in"},
      {entry('U', 'N'), ""},
      {entry('U', 'T'), ""},
      {entry('U', ' '),
       "the calculation pays it from the unsecured pool, but the estimate (Ctrl+E) leaves it out; "
       "intent T, M, R or N counts it there too"},
      {entry('U', 'C'), "the estimate (Ctrl+E) leaves it out"},
      {entry('E', 'T'), "BANK (type E, intent T, contingency N): a creditor without a type (E) is left out"},
      {entry('S', 'T', 'D'), "a contingent or disputed claim is left out of the calculation whatever its intent"},
      {entry('U', 'N', 'B'), "contingency N (or blank) takes it in"},
      {entry('E', ' ', 'N', true), ""},  // excluded from every plan on purpose
      {entry('P', ' ', 'Y', true), ""},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> warnings = calculation_warnings({c.creditor});
    const std::string shown = std::string(1, c.creditor.debt_type) + c.creditor.intent + c.creditor.contingency;
    if (c.warning.empty()) {
      EXPECT_TRUE(warnings.empty()) << shown << ": " << warnings.at(0);
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << shown;
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << shown << ": " << warnings[0];
  }
}

constexpr std::string_view readme_table =
    "name,claim,value,type,intent,contingency,exclude,mortgage_amount,remarks,collateral\n"
    "FIRST NATIONAL MORTGAGE,142000,165000,M,T,,,1500,,12 ELM STREET\n"
    "CITY AUTO FINANCE,\"$18,500.00\",11000,S,T,,,,,2019 FORD FOCUS\n"
    "STATE TAX BOARD,2400,,P,,,,,,\n"
    "MEGACARD,6200,,U,N,,,,\"SINCE 2019, DISPUTED LATE FEES\",\n";

TEST(CaseNewCommand, WarnsForTheLeftOutTaxAndWritesTheDebtor) {
  SuiteFixture suite;
  suite.make_suite();
  const auto& scratch = suite.scratch();
  scratch.put("smith.csv", std::string(readme_table));
  const CommandResult made =
      suite.run({"case", "new", "SMITH", "--creditors", "../smith.csv", "--debtor", "JOHN Q. SM\xC3\xAFTH"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err,
            "tallowmere: warning: ../smith.csv: line 4: STATE TAX BOARD (type P, intent D (blank), contingency N): "
            "the calculation leaves it out (it is paid nothing); intent T, M or R takes it in\n");
  const std::optional<std::string> file = scratch.get("suite/DATA/SMITH.MAT");
  ASSERT_TRUE(file);
  EXPECT_EQ(cut_creditor_record(file->substr(0, 626)).name, left_justify("JOHN Q. SM\x8BTH", 35));
  EXPECT_EQ(cut_creditor_record(file->substr(626 * 4, 626)).claim, "     18500");

  // Without --debtor record 1 holds the case name, as before.
  const CommandResult plain = suite.run({"case", "new", "JONES", "--creditors", "../smith.csv"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(cut_creditor_record(scratch.get("suite/DATA/JONES.MAT")->substr(0, 626)).name, left_justify("JONES", 35));

  for (const std::string& bad : {std::string(), std::string(36, 'D'), std::string("\xE2\x82\xAC")}) {
    const CommandResult refused = suite.run({"case", "new", "BROWN", "--creditors", "../smith.csv", "--debtor", bad});
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_NE(refused.err.find("the debtor's name (--debtor) must be 1 to 35 characters"), std::string::npos)
        << refused.err;
  }
  EXPECT_FALSE(scratch.get("suite/DATA/BROWN.MAT"));
}

TEST(CaseNewCommand, Latin1TableIsNamedOrReadWithItsEncoding) {
  SuiteFixture suite;
  suite.make_suite();
  const auto& scratch = suite.scratch();
  scratch.put("latin1.csv", "name,claim,type,intent\nCAF\xC9 DU PARC,500,U,N\n");
  const CommandResult refused = suite.run({"case", "new", "SMITH", "--creditors", "../latin1.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.starts_with("tallowmere: ../latin1.csv: line 2: the file is not UTF-8 text")) << refused.err;
  EXPECT_FALSE(scratch.get("suite/DATA/SMITH.MAT"));

  const CommandResult read =
      suite.run({"case", "new", "SMITH", "--creditors", "../latin1.csv", "--encoding", "latin1"});
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(cut_creditor_record(scratch.get("suite/DATA/SMITH.MAT")->substr(626 * 3, 626)).name,
            left_justify("CAF\x90 DU PARC", 35));
  const CommandResult unknown =
      suite.run({"case", "new", "JONES", "--creditors", "../latin1.csv", "--encoding", "ebcdic"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--encoding wants utf-8 or latin1"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace tallowmere
