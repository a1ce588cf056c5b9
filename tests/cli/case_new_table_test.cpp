// What a creditor table from a spreadsheet brings to `case new`: amounts
// with "$", thousands commas and ".00"; a file that is not UTF-8 (named with
// its line, or read as Latin-1); the warnings for creditors the calculation
// leaves out; the debtor's name in the creditor file; the interest column,
// kept as the creditors' interest facts, and the disposition column refused.
#include <gtest/gtest.h>

#include "casefiles/creditor_record.h"
#include "cli/case_files.h"
#include "cli/creditor_csv.h"
#include "facts/case_facts.h"
#include "platform/text.h"
#include "suite_fixture.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::SuiteFixture;

// Accepted are one leading "$" with or without a blank after it, commas that group by three, and a
// fraction of zeros; an empty cell is 0. "8420." and ".00" lack digits on one side of the point,
// "1,20.00" has a group of two, and $1,000,000,000.00 has ten digits where nine are the most.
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
    // Starts at a value no row expects, so a reader that accepts "$0.00" without setting the
    // result fails.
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
  // The message after << is evaluated only when the assertion fails, so errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(good.errors.empty()) << good.errors[0];
  EXPECT_EQ(good.creditors.at(0).claim, 8420);
  EXPECT_EQ(good.creditors.at(0).value, 900);
}

TEST(CreditorTableEncoding, ATableThatIsNotUtf8IsNamedWithItsLine) {
  // The result is 0 when the whole text is valid, otherwise the number of the first bad line,
  // counted from 1 with the header included.
  EXPECT_EQ(first_line_not_utf8("name,claim\nA,5\n"), 0);
  EXPECT_EQ(first_line_not_utf8("name,claim\nCAF\xC3\x89,5\n"), 0);
  // In UTF-8 the byte C9 opens a two-byte character, and the comma after it cannot complete one.
  EXPECT_EQ(first_line_not_utf8("name,claim\nA,5\nCAF\xC9,5\n"), 3);
  EXPECT_EQ(first_line_not_utf8("\xC9"), 1);
  // E2 opens a three-byte character, and the text ends after two of its bytes.
  EXPECT_EQ(first_line_not_utf8("name\n\xE2\x82"), 2);  // cut short at the end

  const CreditorTable table = read_creditor_table("name,claim\nBANK,5\n\"CAF\xC9\",5\n");
  ASSERT_EQ(table.errors.size(), 1u);
  EXPECT_TRUE(table.errors[0].starts_with("line 3: the file is not UTF-8 text")) << table.errors[0];
  EXPECT_NE(table.errors[0].find("CSV UTF-8"), std::string::npos);
  EXPECT_NE(table.errors[0].find("--encoding latin1"), std::string::npos);
  EXPECT_TRUE(table.creditors.empty());

  // Each Latin-1 byte is its own code point, and those from 80 up take two bytes in UTF-8: C9
  // becomes C3 89, DC becomes C3 9C and F1 becomes C3 B1.
  EXPECT_EQ(latin1_to_utf8("CAF\xC9 M\xDCLLER \xF1"), "CAF\xC3\x89 M\xC3\x9CLLER \xC3\xB1");
  // The name is converted twice: C9 to the UTF-8 bytes C3 89 here, then to the single byte 90 when
  // the table is read.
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
    // One creditor at a time, so the count below shows that each gets at most one warning, even
    // when more than one reason could apply.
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
  // The table lies beside the suite folder, not in it, and the command names it from inside the
  // suite, hence "../smith.csv".
  scratch.put("smith.csv", std::string(readme_table));
  const CommandResult made =
      suite.run({"case", "new", "SMITH", "--creditors", "../smith.csv", "--debtor", "JOHN Q. SM\xC3\xAFTH"});
  ASSERT_EQ(made.status, 0) << made.err;
  // The whole error output is compared, so the other three creditors must give no warning; the
  // status of 0 above shows that a warning does not stop the case from being made.
  EXPECT_EQ(made.err,
            "tallowmere: warning: ../smith.csv: line 4: STATE TAX BOARD (type P, intent D (blank), contingency N): "
            "the calculation leaves it out (it is paid nothing); intent T, M or R takes it in\n");
  const std::optional<std::string> file = scratch.get("suite/DATA/SMITH.MAT");
  ASSERT_TRUE(file);
  // Record 1 holds the debtor, padded to 35 characters, with the two UTF-8 bytes C3 AF stored as
  // the single code page 437 byte 8B.
  EXPECT_EQ(cut_creditor_record(file->substr(0, 626)).name, left_justify("JOHN Q. SM\x8BTH", 35));
  // Records are 626 bytes and the creditors start at record 4, so the second creditor, CITY AUTO
  // FINANCE, is record 5 at offset 626 * 4. Its "$18,500.00" is stored right-justified without
  // sign, comma or cents.
  EXPECT_EQ(cut_creditor_record(file->substr(626 * 4, 626)).claim, "     18500");

  // Without --debtor record 1 holds the case name, as before.
  const CommandResult plain = suite.run({"case", "new", "JONES", "--creditors", "../smith.csv"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(cut_creditor_record(scratch.get("suite/DATA/JONES.MAT")->substr(0, 626)).name, left_justify("JONES", 35));

  // An empty name, one character too many, and the euro sign, which code page 437 does not have.
  // All three get the same message.
  for (const std::string& bad : {std::string(), std::string(36, 'D'), std::string("\xE2\x82\xAC")}) {
    const CommandResult refused = suite.run({"case", "new", "BROWN", "--creditors", "../smith.csv", "--debtor", bad});
    // A bad option value ends with status 2; a table whose contents are refused ends with 1, as in
    // the Latin-1 test below.
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_NE(refused.err.find("the debtor's name (--debtor) must be 1 to 35 characters"), std::string::npos)
        << refused.err;
  }
  // Checked after all three refusals: none of them may leave a creditor file behind.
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
  // Offset 626 * 3 is record 4, the first creditor. The Latin-1 byte C9 ends up as 90, the same
  // letter in code page 437.
  EXPECT_EQ(cut_creditor_record(scratch.get("suite/DATA/SMITH.MAT")->substr(626 * 3, 626)).name,
            left_justify("CAF\x90 DU PARC", 35));
  const CommandResult unknown =
      suite.run({"case", "new", "JONES", "--creditors", "../latin1.csv", "--encoding", "ebcdic"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--encoding wants utf-8 or latin1"), std::string::npos) << unknown.err;
}

// Percents are kept as whole hundredths, so 7.25 is 725 and 7.5 is 750. Blanks around the number
// and one "%" after it are allowed; a point needs digits on both sides, and 99.99 is the largest
// value.
TEST(CreditorTableInterest, APercentWithAtMostTwoDecimals) {
  const struct {
    std::string_view text;
    bool valid;
    int hundredths;
    std::string_view reason;  // a part of the reason when refused
  } cases[] = {
      {"7", true, 700, ""},
      {"07", true, 700, ""},
      {"7.25", true, 725, ""},
      {"7.5", true, 750, ""},
      {"0", true, 0, ""},
      {"0.00", true, 0, ""},
      {"99.99", true, 9999, ""},
      {"7.25%", true, 725, ""},
      {" 12 % ", true, 1200, ""},
      {"100", false, 0, "the most is 99.99"},
      {"100.00", false, 0, "the most is 99.99"},
      {"9.555", false, 0, "it has 3 decimals"},
      {"7.", false, 0, ""},
      {".5", false, 0, ""},
      {"-1", false, 0, ""},
      {"7,5", false, 0, ""},
      {"ten", false, 0, ""},
      {"%", false, 0, ""},
      {"1e1", false, 0, ""},
  };
  for (const auto& c : cases) {
    int hundredths = -1;
    std::string reason;
    EXPECT_EQ(read_table_percent(c.text, hundredths, reason), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(hundredths, c.hundredths) << c.text;
    } else {
      // Rows with an empty reason accept any wording, because an empty string is found in every
      // text.
      EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << ": " << reason;
    }
  }
}

TEST(CreditorTableInterest, TheColumnIsReadAndABadValueIsRefusedWithItsLine) {
  const CreditorTable table =
      read_creditor_table("name,claim,type,interest\nBANK,500,S,7\nSHOP,600,S,5.25\nCARD,700,U,\n");
  ASSERT_TRUE(table.errors.empty()) << table.errors[0];
  ASSERT_EQ(table.creditors.size(), 3u);
  EXPECT_EQ(table.creditors[0].interest_hundredths, 700);
  EXPECT_EQ(table.creditors[1].interest_hundredths, 525);
  // Blank and 0 differ: a blank cell leaves the optional empty, while a written 0 is a rate of its
  // own.
  EXPECT_FALSE(table.creditors[2].interest_hundredths);  // blank: the plan's default holds

  // Both bad lines are reported, not just the first, and the valid CARD row is dropped with them.
  const CreditorTable bad = read_creditor_table("name,claim,interest\nBANK,500,100\nSHOP,600,9.555\nCARD,700,8\n");
  ASSERT_EQ(bad.errors.size(), 2u);
  EXPECT_EQ(bad.errors[0],
            "line 2: interest \"100\" is not a yearly percent from 0 to 99.99 with at most two decimals: the most is "
            "99.99");
  EXPECT_EQ(bad.errors[1],
            "line 3: interest \"9.555\" is not a yearly percent from 0 to 99.99 with at most two decimals: it has 3 "
            "decimals");
  EXPECT_TRUE(bad.creditors.empty());
}

TEST(CreditorTableInterest, ADispositionColumnIsRefusedWithWhereToSetIt) {
  // The column is recognised whatever the case of its header, and the message spells it in lower
  // case both times.
  for (const std::string_view header : {"name,claim,disposition", "name,claim,Disposition"}) {
    const CreditorTable table = read_creditor_table(std::string(header) + "\nBANK,500,D\n");
    ASSERT_EQ(table.errors.size(), 1u) << header;
    EXPECT_TRUE(
        table.errors[0].starts_with("line 1: there is no column \"disposition\": the creditor file has no "
                                    "place for the disposition"))
        << table.errors[0];
    // The message has to tell the user where a disposition is set instead, so each of these pieces
    // must appear in it.
    for (const std::string_view words : {"disposition I", "veldor", "DIS column", "type D", "F7 P", "F2"})
      EXPECT_NE(table.errors[0].find(words), std::string::npos) << words;
    EXPECT_TRUE(table.creditors.empty());
  }
}

// CITY AUTO appears twice with different rates, one of them 0, and MEGACARD has none, so three of
// the four creditors have a rate to keep.
constexpr std::string_view interest_table =
    "name,claim,value,type,intent,interest\n"
    "CITY AUTO,18500,11000,S,T,7.25\n"
    "HOME BANK,142000,165000,M,T,4\n"
    "CITY AUTO,3000,2500,S,T,0\n"
    "MEGACARD,6200,,U,N,\n";

// The same creditors without the interest column.
constexpr std::string_view plain_table =
    "name,claim,value,type,intent\n"
    "CITY AUTO,18500,11000,S,T\n"
    "HOME BANK,142000,165000,M,T\n"
    "CITY AUTO,3000,2500,S,T\n"
    "MEGACARD,6200,,U,N\n";

TEST(CaseNewCommand, TheInterestColumnBecomesTheCreditorsInterestFacts) {
  SuiteFixture suite;
  suite.make_suite();
  const auto& scratch = suite.scratch();
  scratch.put("rates.csv", std::string(interest_table));
  scratch.put("plain.csv", std::string(plain_table));
  const CommandResult made = suite.run({"case", "new", "SMITH", "--creditors", "../rates.csv"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("\nthe interest of 3 creditors is kept in SMITH.FACTS.toml"), std::string::npos) << made.out;

  // Built from the folder itself instead of a drive map, so the facts are read from the files the
  // command has just written.
  const Case kase("SMITH", "C:\\DATA\\SMITH", scratch.path() / "suite/DATA");
  const CaseFacts facts = read_case_facts(kase);
  EXPECT_TRUE(facts.exists);
  EXPECT_TRUE(facts.errors.empty()) << facts.errors.at(0);
  EXPECT_TRUE(facts.warnings.empty()) << facts.warnings.at(0);  // every key names a creditor of the case
  // The value is in hundredths: 7.25 in the table comes back as 725. The first row of a repeated
  // name has the plain name as its key and the second adds "#2", so the two rates stay apart.
  EXPECT_EQ(facts.creditor_cents("CITY AUTO", "interest"), 725);
  EXPECT_EQ(facts.creditor_cents("HOME BANK", "interest"), 400);
  EXPECT_EQ(facts.creditor_cents("CITY AUTO#2", "interest"), 0);  // the second row of the name
  // The blank cell leaves no entry at all, which is why three creditors are counted below and not
  // four.
  EXPECT_FALSE(facts.creditor_value("MEGACARD", "interest"));
  EXPECT_EQ(facts.creditors.size(), 3u);

  // The interest column changes neither the creditor file nor the income file.
  const CommandResult plain = suite.run({"case", "new", "JONES", "--creditors", "../plain.csv"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("interest"), std::string::npos) << plain.out;
  // The two files may differ only in the case name in record 1. Putting SMITH over JONES at offset
  // 4 makes them equal, which works because both names have five letters.
  EXPECT_EQ(scratch.get("suite/DATA/SMITH.MAT"), scratch.get("suite/DATA/JONES.MAT").value().replace(4, 5, "SMITH"));
  EXPECT_EQ(scratch.get("suite/DATA/SMITH.I13"), scratch.get("suite/DATA/JONES.I13"));
}

TEST(CaseNewCommand, AFactsFileThatCannotBeWrittenLeavesNoCase) {
  SuiteFixture suite;
  suite.make_suite();
  const auto& scratch = suite.scratch();
  scratch.put("rates.csv", std::string(interest_table));
  // A folder under the name of the facts file makes writing that file fail, while the creditor and
  // income files could still be written.
  std::filesystem::create_directory(scratch.path() / "suite/DATA/SMITH.FACTS.toml");
  const std::optional<std::string> setup = scratch.get("suite/SETUP.DAT");
  const CommandResult refused = suite.run({"case", "new", "SMITH", "--creditors", "../rates.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("SMITH.FACTS.toml"), std::string::npos) << refused.err;
  // Making a case is all or nothing: when the facts cannot be kept, neither of the other files may
  // remain, and SETUP.DAT must hold the same bytes as before.
  EXPECT_FALSE(scratch.get("suite/DATA/SMITH.MAT"));
  EXPECT_FALSE(scratch.get("suite/DATA/SMITH.I13"));
  EXPECT_EQ(scratch.get("suite/SETUP.DAT"), setup);  // not made the current case
  EXPECT_TRUE(std::filesystem::is_directory(scratch.path() / "suite/DATA/SMITH.FACTS.toml"));
}

TEST(CaseNewCommand, ATableWithoutInterestMakesNoFactsFileAndTheSameFiles) {
  SuiteFixture suite;
  suite.make_suite();
  const auto& scratch = suite.scratch();
  scratch.put("plain.csv", std::string(plain_table));
  // Has the interest column but no rate in it, one cell being a single blank. It must give the
  // same result as a table without the column.
  scratch.put("blank.csv",
              "name,claim,value,type,intent,interest\n"
              "CITY AUTO,18500,11000,S,T,\n"
              "HOME BANK,142000,165000,M,T,\n"
              "CITY AUTO,3000,2500,S,T, \n"
              "MEGACARD,6200,,U,N,\n");
  // The same attorney, fee and disposable amount as on the command line below, so the expected
  // files can be built directly.
  const AttorneyEntry attorney{"JANE DOE", 3500};
  for (const std::string name : {"plain", "blank"}) {
    const std::string case_name = upper_case(name);
    const CommandResult made = suite.run({"case", "new", case_name, "--creditors", "../" + name + ".csv", "--attorney",
                                          "JANE DOE,3500", "--disposable", "850"});
    ASSERT_EQ(made.status, 0) << made.err;
    // Both cases are compared with what the plain table gives, so the empty interest column cannot
    // change a byte of either file.
    const std::vector<CreditorEntry> creditors = read_creditor_table(plain_table).creditors;
    EXPECT_EQ(scratch.get("suite/DATA/" + case_name + ".MAT"), make_case_creditor_file(case_name, attorney, creditors))
        << name;
    EXPECT_EQ(scratch.get("suite/DATA/" + case_name + ".I13"), make_income_result_file(850)) << name;
    // No rates means no facts file, and no lock file left over from trying to write one.
    for (const std::string_view made_file : {".FACTS.toml", ".FACTS.toml.lock"})
      EXPECT_FALSE(scratch.get("suite/DATA/" + case_name + std::string(made_file))) << name << made_file;
  }
}

}  // namespace
}  // namespace tallowmere
