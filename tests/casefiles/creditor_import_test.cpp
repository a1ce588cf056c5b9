// The creditor import: rows made from the case's creditor file, their
// order, the group bounds and the initial plan values, and the files written.
#include "casefiles/creditor_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "cases/plan_data_layout.h"
#include "creditor_files.h"
#include "platform/error.h"
#include "suite/number.h"
#include "suite/record_fields.h"
#include "support/case_folder.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::CaseFolder;
using testing::creditor;
using testing::creditor_file;

// A spacer row: 833 blanks, the full length of a row record, so comparing with it checks the
// length too.
const std::string blank_row(833, ' ');

// Row fields 1..74 of a plan row record.
std::vector<std::string> row_fields(const std::string& record) { return cut_record(record, plan_row_widths()); }
// The fields count from 0; the tests below find the 14 group bounds in fields 11 to 24.
std::vector<std::string> header_fields(const std::string& record) { return cut_record(record, plan_header_widths()); }

// Leaving out the income stands for a case without the ".I13" file.
ImportedPlan import_of(const CaseCreditorRecord& attorney, const std::vector<CaseCreditorRecord>& creditors,
                       std::optional<std::string_view> income = std::nullopt) {
  return build_imported_plan(creditor_file(attorney, creditors), income);
}

// The creditor rows of an imported plan (without the spacer rows).
std::vector<std::vector<std::string>> creditor_rows(const ImportedPlan& plan) {
  std::vector<std::vector<std::string>> rows;
  // Four spacer rows stand before the creditors and four after them. The 4 is added to r, not
  // taken from the size, because the size is unsigned and would wrap round for a plan of fewer
  // than four rows. With 9 rows just index 4 is taken.
  for (std::size_t r = 4; r + 4 < plan.row_records.size(); ++r) rows.push_back(row_fields(plan.row_records[r]));
  return rows;
}

// The import gives this record debt type A, which sorts before the other types, so its row is the
// first creditor row in these tests.
CaseCreditorRecord attorney() {
  CaseCreditorRecord record = creditor("JONES & JONES, ATTORNEYS", "1500");
  record.contingency = "N";
  return record;
}

TEST(CreditorImport, AttorneyRowAndInitialPlanValues) {
  CaseCreditorRecord lawyer = attorney();
  lawyer.mark_exclude = "X";  // records 1-3 are copied whatever field 27 holds
  // A value below the claim lowers the plan amount of a creditor but not the attorney's: the row
  // must still show the full 1500 below.
  lawyer.security_value = "200";
  const ImportedPlan plan = import_of(lawyer, {});
  // Four spacer rows, the attorney and four spacer rows.
  ASSERT_EQ(plan.row_records.size(), 9u);
  const auto f = row_fields(plan.row_records[4]);
  EXPECT_EQ(f[rf::name], left_justify("JONES & JONES, ATTORNEYS", 35));
  EXPECT_EQ(f[rf::claim], "     1500");
  EXPECT_EQ(f[rf::secured_value], "      200");
  EXPECT_EQ(f[rf::plan_amount], "     1500");
  // Six fields of one letter joined in the order written: status N, disposition I, how paid F,
  // debt type A, intent R, contingency N. A wrong letter shows by its place in the text.
  EXPECT_EQ(
      f[rf::status] + f[rf::disposition] + f[rf::how_paid] + f[rf::debt_type] + f[rf::intent] + f[rf::contingency],
      "NIFARN");
  EXPECT_EQ(f[rf::interest_percent], "  0");
  EXPECT_EQ(f[rf::months], "12");
  // The 60 monthly amounts follow one another from first_month, so month m lies m - 1 fields
  // further on; each starts as a 0 right-justified in seven characters.
  for (int m = 1; m <= 60; ++m) EXPECT_EQ(f[rf::first_month + m - 1], "      0");
  for (std::size_t r : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u}) EXPECT_EQ(plan.row_records[r], blank_row);

  // The header is checked in three parts that cover it without a gap: 163 characters of plan
  // values, 14 bounds of 4 characters (56) and 300 totals of 7 characters (2100), together 2319.
  ASSERT_EQ(plan.header_record.size(), 2319u);
  EXPECT_EQ(plan.header_record.substr(0, 163),
            "0 0  01/01/9002/14/90         0      0      0        0        0" + left_justify("NONE", 100));
  // The first pair is the attorney's group, which begins and ends at row 5, counted from 1 with
  // the four spacer rows. The other twelve bounds are 0 because those groups are empty.
  std::string bounds = " 5   5  ";
  for (int b = 3; b <= 14; ++b) bounds += " 0  ";
  EXPECT_EQ(plan.header_record.substr(163, 56), bounds);
  std::string totals;
  for (int cell = 0; cell < 300; ++cell) totals += "0      ";
  EXPECT_EQ(plan.header_record.substr(219), totals);
}

// Where two marks of one kind are set, the later one decides: unsecured over mortgage, surrender
// over redeem. The interest follows the type that wins, so the creditor with both marks gets 0 and
// not the 10 of a mortgage. Without a mark the type is E and the intent D.
TEST(CreditorImport, ExclusionAndDebtTypeMarks) {
  CaseCreditorRecord excluded = creditor("LEFT OUT");
  excluded.mark_exclude = "X";
  CaseCreditorRecord unmarked = creditor("NO MARKS");
  CaseCreditorRecord both = creditor("BOTH MARKS");
  both.mark_mortgage = "X";
  both.mark_unsecured = "X";
  both.mark_redeem = "X";
  both.mark_surrender = "X";  // the later intent mark wins too
  CaseCreditorRecord lower = creditor("LOWER CASE MARK");
  lower.mark_secured = "x";  // only an upper-case X is a mark
  lower.mark_priority = "X";
  const auto rows = creditor_rows(import_of(attorney(), {excluded, unmarked, both, lower}));
  ASSERT_EQ(rows.size(), 4u);  // attorney + three
  // Rows are looked up by name because the import sorts them. The lambda must return a row even
  // when none matches, so it records a failure and gives back the first row, which the size check
  // above has shown to exist.
  auto find = [&](const std::string& name) {
    for (const auto& f : rows)
      if (f[rf::name] == left_justify(name, 35)) return f;
    ADD_FAILURE() << name << " not imported";
    return rows[0];
  };
  for (const auto& f : rows) EXPECT_NE(f[rf::name], left_justify("LEFT OUT", 35));
  EXPECT_EQ(find("NO MARKS")[rf::debt_type], "E");
  EXPECT_EQ(find("NO MARKS")[rf::intent], "D");
  EXPECT_EQ(find("NO MARKS")[rf::interest_percent], "  0");
  EXPECT_EQ(find("NO MARKS")[rf::months], " 0");
  EXPECT_EQ(find("NO MARKS")[rf::how_paid], "P");
  EXPECT_EQ(find("BOTH MARKS")[rf::debt_type], "U");
  EXPECT_EQ(find("BOTH MARKS")[rf::intent], "S");
  EXPECT_EQ(find("BOTH MARKS")[rf::interest_percent], "  0");
  EXPECT_EQ(find("LOWER CASE MARK")[rf::debt_type], "P");
}

// The plan amount is the value when that is above 0 and below the claim, else the claim: 5000 and
// 3000 give 3000, 5000 and 6000 give 5000. For a mortgage, an amount in field 34 goes first, but a
// blank or a 0 there falls back to the same rule. Interest starts at 10 for the mortgages and 0
// for the unsecured creditors.
TEST(CreditorImport, PlanAmountRules) {
  struct Case {
    std::string claim, value, mortgage_amount;
    bool mortgage;
    std::string plan_amount, interest;
  };
  const std::vector<Case> cases{
      {"5000", "3000", "", false, "     3000", "  0"},
      {"5000", "0", "", false, "     5000", "  0"},
      {"5000", "6000", "", false, "     5000", "  0"},
      {"5000", "5000", "", false, "     5000", "  0"},
      {"5000", "NOMINAL", "", false, "     5000", "  0"},  // no number: value 0
      {"5000", "3000", "1500", true, "     1500", " 10"},
      {"5000", "3000", "", true, "     3000", " 10"},  // field 34 blank: the claim/value rule
      {"5000", "6000", "   0", true, "     5000", " 10"},
      {"5000", "3000", "1500", false, "     3000", "  0"},  // field 34 only counts for a mortgage
  };
  std::vector<CaseCreditorRecord> records;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    CaseCreditorRecord record =
        creditor("CREDITOR " + std::string(1, static_cast<char>('A' + i)), cases[i].claim, cases[i].value);
    record.mortgage_amount = cases[i].mortgage_amount;
    // Each record gets one of the two marks, so the mortgage cases differ from the others in type,
    // and none is left as type E.
    if (cases[i].mortgage) {
      record.mark_mortgage = "X";
    } else {
      record.mark_unsecured = "X";
    }
    records.push_back(record);
  }
  const auto rows = creditor_rows(import_of(attorney(), records));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = left_justify("CREDITOR " + std::string(1, static_cast<char>('A' + i)), 35);
    // The mortgages sort before the unsecured creditors, so the place of a row says nothing about
    // its case.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& f) { return f[rf::name] == name; });
    // Stops the test before the iterator is dereferenced when the row is missing.
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)[rf::plan_amount], cases[i].plan_amount) << "case " << i;
    EXPECT_EQ((*row)[rf::interest_percent], cases[i].interest) << "case " << i;
  }
}

TEST(CreditorImport, AmountsAsNumberTextInNineCharacters) {
  // The claim has ten digits and its field nine places, so the first digit is lost and 234567890
  // remains. The value 12.50 is written as a number, without its closing zero, and as it is below
  // the claim it becomes the plan amount.
  CaseCreditorRecord big = creditor("BIG CLAIM", "1234567890", "  12.50");
  big.mark_secured = "X";
  const auto rows = creditor_rows(import_of(attorney(), {big}));
  EXPECT_EQ(rows[1][rf::claim], "234567890");
  EXPECT_EQ(rows[1][rf::secured_value], "     12.5");
  EXPECT_EQ(rows[1][rf::plan_amount], "     12.5");
  EXPECT_EQ(rows[1][rf::interest_percent], " 10");
}

TEST(CreditorImport, NoneLinesOfRemarksAndCollateralBecomeBlank) {
  auto with_lines = [](CaseCreditorRecord record) {
    record.collateral_1 = "NONE OF LINE ONE";
    record.collateral_2 = "NONE";
    record.collateral_3 = "NONETHELESS A CAR";  // begins with NONE too
    record.collateral_4 = "1998 FORD";
    record.remarks_1 = "NONE HERE";
    record.remarks_2 = "NONE";
    record.contingency = "D";
    return record;
  };
  // The same lines go through the attorney's record and an ordinary creditor's, since both must
  // follow the rule.
  const auto rows = creditor_rows(import_of(with_lines(attorney()), {with_lines(creditor("BANK"))}));
  for (const auto& f : rows) {
    EXPECT_EQ(f[rf::collateral],
              left_justify("NONE OF LINE ONE", 60) + std::string(120, ' ') + left_justify("1998 FORD", 60));
    EXPECT_EQ(f[rf::remarks], left_justify("NONE HERE", 50) + std::string(50, ' '));
    EXPECT_EQ(f[rf::contingency], "D");
  }
}

// The creditors are given out of order: the secured one last, and the two unsecured ones with S
// before A. Twelve rows are four creditors between two sets of four spacer rows.
TEST(CreditorImport, SortsByTypeThenNameBetweenSpacerRows) {
  CaseCreditorRecord smith = creditor("SMITH BANK");
  smith.mark_unsecured = "X";
  CaseCreditorRecord acme = creditor("ACME LOANS");
  acme.mark_unsecured = "X";
  CaseCreditorRecord zebra = creditor("ZEBRA AUTO");
  zebra.mark_secured = "X";
  const ImportedPlan plan = import_of(attorney(), {smith, acme, zebra});
  ASSERT_EQ(plan.row_records.size(), 12u);
  for (std::size_t r : {0u, 1u, 2u, 3u, 8u, 9u, 10u, 11u}) EXPECT_EQ(plan.row_records[r], blank_row) << r + 1;
  EXPECT_EQ(plan.row_records[4].substr(0, 35), left_justify("JONES & JONES, ATTORNEYS", 35));
  EXPECT_EQ(plan.row_records[5].substr(0, 35), left_justify("ZEBRA AUTO", 35));
  EXPECT_EQ(plan.row_records[6].substr(0, 35), left_justify("ACME LOANS", 35));
  EXPECT_EQ(plan.row_records[7].substr(0, 35), left_justify("SMITH BANK", 35));
  const auto h = header_fields(plan.header_record);
  // First and last row of each group, in the order A, M, S, P, I, U, E and counted from 1 with the
  // spacer rows: the attorney in row 5, the secured creditor in row 6, the unsecured ones in rows
  // 7 to 8. Empty groups hold 0 twice.
  const std::vector<std::string> bounds{" 5  ", " 5  ", " 0  ", " 0  ", " 6  ", " 6  ", " 0  ",
                                        " 0  ", " 0  ", " 0  ", " 7  ", " 8  ", " 0  ", " 0  "};
  for (int b = 0; b < 14; ++b) EXPECT_EQ(h[11 + b], bounds[b]) << "plan value " << 11 + b;
}

// The ordering exactly as the plan files have always been sorted, written
// out loop for loop: an exchange pass by debt type, the group bounds, then
// an exchange pass by name inside each group. Returns the unsorted row
// numbers in the final order and the 14 bounds.
std::pair<std::vector<int>, std::vector<int>> reference_order(const std::vector<std::pair<std::string, char>>& rows) {
  // The place of a letter in this text is its rank, and the loops below compare types by that
  // place, not by the alphabet.
  const std::string order = "AMSPIUE";
  const int n = static_cast<int>(rows.size());
  // The arrays count from 1 like the row numbers they return, so slot 0 stays unused.
  std::vector<std::string> name(n + 1);
  std::vector<char> type(n + 1);
  std::vector<int> number(n + 1);
  for (int r = 1; r <= n; ++r) {
    // Names are padded to 35 characters, the width of the row field, so the comparison sees what
    // the plan row holds.
    name[r] = left_justify(rows[r - 1].first, 35);
    type[r] = rows[r - 1].second;
    number[r] = r;
  }
  // The three arrays describe the same rows and must move together, or a number would end up
  // beside another row's name.
  auto swap_entries = [&](int i, int j) {
    std::swap(name[i], name[j]);
    std::swap(type[i], type[j]);
    std::swap(number[i], number[j]);
  };
  // Each entry is compared with those after it and exchanged at once, which can reverse equal
  // types. With U, U, S in rows 1, 2, 3 the first pass exchanges 1 and 3, leaving 3, 2, 1: the two
  // U rows have changed order. Replacing this with a library sort would lose that effect.
  for (int i = 1; i <= n - 1; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (order.find(type[j]) < order.find(type[i])) swap_entries(i, j);
  // The bounds count from 1 and include both ends; 0 in both marks an empty group. With one A and
  // three U, A runs from 1 to 1 and U from 2 to 4.
  std::vector<int> start(7), end(7);
  int before = 0;
  for (int t = 0; t < 7; ++t) {
    int count = 0;
    for (int r = 1; r <= n; ++r) count += type[r] == order[static_cast<std::size_t>(t)];
    start[t] = count > 0 ? before + 1 : 0;
    end[t] = count > 0 ? before + count : 0;
    before += count;
  }
  // Exchanges stay between the bounds of one group, so the bounds found above remain right. Groups
  // with fewer than two rows are passed over.
  for (int t = 0; t < 7; ++t) {
    if (end[t] - start[t] + 1 > 1 && start[t] > 0)
      for (int i = start[t]; i <= end[t] - 1; ++i)
        for (int j = i + 1; j <= end[t]; ++j)
          if (name[i] > name[j]) swap_entries(i, j);
  }
  std::vector<int> bounds;
  for (int t = 0; t < 7; ++t) {
    // The 4 is for the spacer rows before the first creditor. The 0 of an empty group must stay 0,
    // or it would look like row 4.
    bounds.push_back(start[t] > 0 ? start[t] + 4 : 0);
    bounds.push_back(end[t] > 0 ? end[t] + 4 : 0);
  }
  // Leaves out the unused slot 0, so the result holds one number for each row given.
  return {std::vector<int>(number.begin() + 1, number.end()), bounds};
}

TEST(CreditorImport, EqualNamesAndLargeGroupsComeOutAsTheExchangeLoopsLeaveThem) {
  // Many unsecured creditors under a few names, the other types mixed in;
  // every creditor has its own claim so the rows can be told apart.
  const std::string types = "UUUUUSMUPUIUEUUSU";
  // Two names are listed twice and so come up more often, which gives many equal names within the
  // unsecured group.
  const std::vector<std::string> names{"FIRST BANK", "CITY CARD", "FIRST BANK", "ACME", "CITY CARD"};
  // A fixed seed and plain 32-bit arithmetic, which wraps round by definition for unsigned
  // numbers, give the same creditors in each run and on each platform.
  std::uint32_t seed = 12345;
  // The comma first moves the seed on, then yields 15 of its upper bits, a number from 0 to 32767.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  std::vector<CaseCreditorRecord> records;
  // The attorney goes in as row 1, ahead of the creditors, because the import also starts from
  // that order and the order of equal names depends on it.
  std::vector<std::pair<std::string, char>> unsorted{{"JONES & JONES, ATTORNEYS", 'A'}};
  for (int i = 0; i < 60; ++i) {
    const char type = types[next() % types.size()];
    const std::string name = names[next() % names.size()];
    CaseCreditorRecord record = creditor(name, std::to_string(1000 + i));
    // The place of a letter here is its distance from the first debt type mark, so U sets the
    // field five further on. Type E sets no mark, since an unmarked creditor comes out as E.
    const std::string marks = "EMSPIU";
    if (type != 'E') record.field(ccf::first_debt_type_mark + static_cast<int>(marks.find(type))) = "X";
    records.push_back(record);
    unsorted.emplace_back(name, type);
  }
  const ImportedPlan plan = import_of(attorney(), records);
  const auto [expected, expected_bounds] = reference_order(unsorted);

  // Turns each row back into its unsorted number. Creditor i has claim 1000 + i and is row i + 2,
  // after the attorney: claim 1003 gives 1003 - 1000 + 2 = 5. The attorney is known by type A, as
  // the claim of 1500 lies outside this numbering.
  std::vector<int> actual;
  for (const auto& f : creditor_rows(plan))
    actual.push_back(f[rf::debt_type] == "A" ? 1 : static_cast<int>(read_number(f[rf::claim])) - 1000 + 2);
  EXPECT_EQ(actual, expected);

  const auto h = header_fields(plan.header_record);
  for (int b = 0; b < 14; ++b)
    EXPECT_EQ(h[11 + b], left_justify(number_text(static_cast<double>(expected_bounds[b])), 4));

  // The fixture tells the loops from a stable sort: equal names do not keep
  // their file order.
  std::vector<int> stable(expected.size());
  for (std::size_t i = 0; i < stable.size(); ++i) stable[i] = static_cast<int>(i) + 1;
  const std::string order = "AMSPIUE";
  std::stable_sort(stable.begin(), stable.end(), [&](int a, int b) {
    const auto& x = unsorted[static_cast<std::size_t>(a - 1)];
    const auto& y = unsorted[static_cast<std::size_t>(b - 1)];
    if (x.second != y.second) return order.find(x.second) < order.find(y.second);
    return left_justify(x.first, 35) < left_justify(y.first, 35);
  });
  // This tests the data, not the import. If a new seed or new lists make it fail, the creditors no
  // longer show the difference between the two sorts and need changing.
  EXPECT_NE(stable, expected);
}

TEST(CreditorImport, DisposableIncomeFromTheIncomeFile) {
  // The characters before the figure are x, so reading from too early a place would not give a
  // number.
  const std::string record = std::string(plan_data_disposable_offset, 'x') + "   1234.50";
  EXPECT_EQ(disposable_income_text(std::string_view(record)), " 1234.5");
  // Text after the ten characters of the figure has no effect here. The length of the file is
  // judged in read_checked_disposable_income, as the last test shows.
  EXPECT_EQ(disposable_income_text(std::string_view(record + std::string(plan_data_record_length, ' '))), " 1234.5");
  EXPECT_EQ(disposable_income_text(std::nullopt), "      0");
  EXPECT_EQ(disposable_income_text(std::string_view("")), "      0");
  EXPECT_EQ(disposable_income_text(std::string_view(std::string(plan_data_disposable_offset, ' ') + "  UNKNOWN ")),
            "      0");
  // Too wide for the field with its cents: whole dollars, never the last
  // seven characters of the number.
  const auto income_of = [](const char* amount) { return std::string(plan_data_disposable_offset, ' ') + amount; };
  // 12345.67 needs eight characters and the field has seven, so it is rounded to 12346. The next
  // two need exactly seven and stay as they are.
  EXPECT_EQ(disposable_income_text(std::string_view(income_of("  12345.67"))), "  12346");
  EXPECT_EQ(disposable_income_text(std::string_view(income_of("  9999.99 "))), "9999.99");
  EXPECT_EQ(disposable_income_text(std::string_view(income_of("   1234567"))), "1234567");
  // The figure lands in characters 32-38 of the header, seven places wide.
  const ImportedPlan plan = import_of(attorney(), {}, std::string_view(record));
  EXPECT_EQ(plan.header_record.substr(31, 7), " 1234.5");
}

TEST(CreditorImport, CreditorFileSizeNotAMultipleOfTheRecordLength) {
  const std::string three = creditor_file(attorney(), {});
  // A DOS end-of-file byte after the records is no record.
  EXPECT_EQ(build_imported_plan(three + "\x1a", std::nullopt).row_records.size(), 9u);
  // More than half a record is one, read padded with blanks.
  const std::string partial = make_creditor_record(creditor("HALF RECORD", "77")).substr(0, 400);
  // The record length is 626, so 400 characters pass the half of 313 and count as a fourth record,
  // which adds one row to the nine.
  const ImportedPlan plan = build_imported_plan(three + partial, std::nullopt);
  ASSERT_EQ(plan.row_records.size(), 10u);
  const auto f = row_fields(plan.row_records[5]);
  EXPECT_EQ(f[rf::name], left_justify("HALF RECORD", 35));
  EXPECT_EQ(f[rf::claim], "       77");  // field 36 lies inside the 400 characters
  EXPECT_EQ(f[rf::secured_value], "        0");
  EXPECT_EQ(f[rf::collateral], std::string(240, ' '));
  // Less than three records: no attorney, no plan.
  EXPECT_THROW(build_imported_plan(three.substr(0, 2 * 626), std::nullopt), SuiteError);
}

// ---- the files ------------------------------------------------------------------

TEST(CreditorImportFiles, WritesTheSlotAndMarksItLeavingOtherSlotsAndNoWorkingFiles) {
  CaseFolder folder;
  CaseCreditorRecord bank = creditor("BANK");
  bank.mark_secured = "X";
  folder.put("SMITH.MAT", creditor_file(attorney(), {bank}));
  folder.put("SMITH.I13", std::string(plan_data_disposable_offset, ' ') + "    300.00");
  // Slots lie one after another in the ".PLO" file, 2319 characters each. The outer two are filled
  // with 1 and the middle one with o, so a write at the wrong place, or one too long, shows in the
  // comparison.
  const std::string other_header(2319, '1');
  folder.put("SMITH.PLO", other_header + std::string(2319, 'o') + other_header);
  folder.put("SMITH.PLD", "100");
  folder.put("SMITH.PL2", "old rows");
  // Taken before the import, so the comparison at the end finds a file left behind as well as one
  // that has gone.
  const std::string listing = folder.listing();

  // The case folder is also made the current folder, so a working file written to the current
  // folder would appear in the listing too.
  testing::CurrentFolderGuard here(folder.path());
  import_case_creditors(folder.smith(), 2);

  // The expected records come from build_imported_plan on the same two files. This test is
  // therefore about where the records are written; what they hold is tested above.
  const ImportedPlan expected =
      build_imported_plan(*folder.get("SMITH.MAT"), std::string_view(*folder.get("SMITH.I13")));
  std::string rows;
  for (const auto& record : expected.row_records) rows += record;
  EXPECT_EQ(folder.get("SMITH.PL2"), rows);
  EXPECT_EQ(folder.get("SMITH.PLO"), other_header + expected.header_record + other_header);
  EXPECT_EQ(expected.header_record.substr(31, 7), "    300");
  // One character for each slot: the import sets the second to 1 and leaves the first and third.
  EXPECT_EQ(folder.get("SMITH.PLD"), "110");
  EXPECT_EQ(folder.listing(), listing);  // no MATTMP, no TEMP.PLN, nothing else
}

// The files on disk have lower-case or mixed names. The import must find them and write into them,
// not add upper-case ones beside them, so the listing shows the same four names afterwards.
TEST(CreditorImportFiles, FindsFilesWhateverTheCaseOfTheirNames) {
  CaseFolder folder;
  folder.put("smith.mat", creditor_file(attorney(), {creditor("BANK")}));
  folder.put("Smith.Pld", "   ");
  folder.put("smith.plo", std::string(2 * 2319, 'o'));
  folder.put("smith.pl2", "old");
  import_case_creditors(folder.smith(), 2);
  EXPECT_EQ(folder.listing(), "Smith.Pld smith.mat smith.pl2 smith.plo");  // no .I13 made either
  // Blank marks for the other slots stay blank; they are not turned into 0.
  EXPECT_EQ(folder.get("Smith.Pld"), " 1 ");
  // Two creditor rows and eight spacer rows, with nothing left of the old text.
  EXPECT_EQ(folder.get("smith.pl2")->size(), 10u * 833);
  EXPECT_EQ(folder.get("smith.plo")->substr(0, 2319), std::string(2319, 'o'));
  // The second slot starts at 2319 and now begins like a new header, while the first still holds
  // its o characters.
  EXPECT_EQ(folder.get("smith.plo")->substr(2319, 8), "0 0  01/");
}

TEST(CreditorImportFiles, MissingOrIncompleteCreditorFileWritesNothing) {
  struct Case {
    std::optional<std::string> creditors;
    std::string message;
  };
  const std::string full = creditor_file(attorney(), {});
  const std::vector<Case> cases{{std::nullopt, "no creditor file"},
                                {std::string(), "incomplete"},
                                {full.substr(0, 2 * 626), "incomplete"},
                                {full.substr(0, 2 * 626 + 300), "incomplete"}};
  for (const auto& c : cases) {
    CaseFolder folder;
    if (c.creditors) folder.put("SMITH.MAT", *c.creditors);
    // Slot 2 is already in use, with its mark, header and rows, so a write made before the
    // creditor file is checked would destroy something and be seen.
    folder.put("SMITH.PLD", "010");
    folder.put("SMITH.PLO", std::string(2319 * 2, 'h'));
    folder.put("SMITH.PL2", std::string(9 * 833, 'r'));
    const std::string listing = folder.listing();
    try {
      import_case_creditors(folder.smith(), 2);
      // Reached when nothing is thrown. ADD_FAILURE records the failure and throws nothing itself
      // here, so the handler below does not take it for the expected error.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const SuiteError& error) {
      // Just a part of the message is compared, along with the name of the file, so the rest of
      // the wording may change.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("SMITH.MAT"), std::string::npos) << error.what();
    }
    EXPECT_EQ(folder.listing(), listing);  // the creditor file is not created either
    EXPECT_EQ(folder.get("SMITH.PLD"), "010");
    EXPECT_EQ(folder.get("SMITH.PLO"), std::string(2319 * 2, 'h'));
    EXPECT_EQ(folder.get("SMITH.PL2"), std::string(9 * 833, 'r'));
  }
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

// A damaged ".I13" gives no figure: the disposable income is 0, as without
// the file, and the check says why; a sound one (with what DOS may leave
// after it) gives its figure.
TEST(CreditorImportFiles, ADamagedPlanDataRecordGivesNoDisposableIncome) {
  const std::string blanks(plan_data_disposable_offset, ' ');
  // The lengths in the notes follow from the texts: 700 + 6 = 706 and 1550 + 10 + 2000 = 3560. CR
  // LF and ^Z after the record are accepted, but 2000 blanks are not.
  const struct {
    const char* what;
    std::optional<std::string> file;
    std::string text;
    RecordState state;
    std::string note;  // after "C:\SMITH.I13 is damaged ("
  } cases[] = {
      {"missing", std::nullopt, "      0", RecordState::missing, ""},
      {"empty", std::string(), "      0", RecordState::no_record, ""},
      {"sound", blanks + "    612.50", "  612.5", RecordState::sound, ""},
      {"sound with CR LF and ^Z", blanks + "    612.50\r\n\x1a", "  612.5", RecordState::sound, ""},
      {"NUL bytes", std::string(1560, '\0'), "      0", RecordState::damaged,
       "characters 1551-1560 hold '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00')"},
      {"text for the figure", blanks + "  612.5x  ", "      0", RecordState::damaged,
       "characters 1551-1560 hold '612.5x  ')"},
      {"short", blanks.substr(0, 700) + "612.50", "      0", RecordState::damaged,
       "706 bytes, not one record of 1560)"},
      {"long", blanks + "    612.50" + std::string(2000, ' '), "      0", RecordState::damaged,
       "3560 bytes, not one record of 1560)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so a ".I13" or ".PLO" file from the case before cannot affect
    // this one.
    CaseFolder folder;
    folder.put("SMITH.MAT", creditor_file(attorney(), {creditor("BANK")}));
    if (c.file) folder.put("SMITH.I13", *c.file);
    const Case kase = folder.smith();
    const CaseDisposableIncome income = read_checked_disposable_income(kase);
    EXPECT_EQ(income.text, c.text);
    EXPECT_EQ(income.check.state, c.state);
    EXPECT_EQ(read_disposable_income(kase), c.text);
    const std::string note = unread_disposable_income_text(kase, income.check);
    // Missing, empty and sound files give no note; the note is for a damaged record, where the 0
    // does not come from the file.
    if (c.note.empty()) {
      EXPECT_EQ(note, "");
    } else {
      // The closing bracket is already part of the note in the table.
      EXPECT_EQ(note, "C:\\SMITH.I13 is damaged (" + c.note + ": the disposable income was not read");
    }
    // The import into a slot reads it the same way, and says so.
    const RecordCheck imported = import_case_creditors(kase, 1);
    EXPECT_EQ(imported.state, c.state);
    EXPECT_EQ(imported.reason, income.check.reason);
    // Slot 1 is the first header of the file, so the figure stands at offset 31 of the file
    // itself.
    EXPECT_EQ(folder.get("SMITH.PLO")->substr(31, 7), c.text);
    // For the missing case both sides are empty, which also shows that the import does not create
    // the file.
    EXPECT_EQ(folder.get("SMITH.I13"), c.file);  // never written
  }
}

}  // namespace
}  // namespace tallowmere
