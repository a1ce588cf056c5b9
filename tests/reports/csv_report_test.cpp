// The plan's CSV table: RFC 4180 quoting, one row per creditor row with its
// 60 months, the month-totals rows, and sums that meet the stored month
// totals to the cent.
#include "reports/csv_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "casefiles/plan_files.h"
#include "reports/report_figures.h"
#include "reports/report_fixture.h"
#include "support/plan_builder.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using namespace testing;

// A comma, a quote or a line end forces the quotes, and inner quotes are doubled. Blanks and the
// ampersand alone do not.
TEST(CsvField, QuotedOnlyWhenItMustBe) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""},
      {"CAPITAL SUMMIT VISA", "CAPITAL SUMMIT VISA"},
      {"HALVERSEN & PIKE, ATTORNEYS", "\"HALVERSEN & PIKE, ATTORNEYS\""},
      {"THE \"BEST\" BANK", "\"THE \"\"BEST\"\" BANK\""},
      {"TWO\r\nLINES", "\"TWO\r\nLINES\""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(csv_field(text), field);
}

TEST(SpreadsheetSafe, FormulaStartsGetAnApostropheNumbersStay) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+SUM(A1)", "'+SUM(A1)"},
      {"-2+3+cmd|'/C calc'!A0", "'-2+3+cmd|'/C calc'!A0"},
      {"@SUM(1)", "'@SUM(1)"},
      {"\tTAB", "'\tTAB"},
      {"\rCR", "'\rCR"},
      {"-", "'-"},
      {"-120", "-120"},
      {"+5.50", "+5.50"},
      {"3200", "3200"},
      {"A=B", "A=B"},
      {"", ""},
  };
  for (const auto& [text, safe] : cases) EXPECT_EQ(spreadsheet_safe(text), safe) << text;
}

// RFC 4180 records: fields apart by commas, records by CR LF, a quoted field
// may hold commas, doubled quotes and line ends.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // The pair must be tested before the single quote, or the first half of a doubled quote
      // would close the field. In "THE ""BEST"" BANK" each pair adds one quote and reading stays
      // inside the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas, CR and LF inside quotes are content here and separate nothing.
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The line end closes the last field as well as the record, since no comma follows that
      // field.
      record.push_back(field);
      field.clear();
      records.push_back(record);
      record.clear();
      // Steps over the LF of the pair, which would otherwise be reported as a bare one.
      ++i;
    } else {
      EXPECT_NE(c, '\n') << "a bare LF ends no record";
      field += c;
    }
  }
  // Text after the last CR LF would still be waiting in field or record, so both must be empty.
  EXPECT_TRUE(field.empty() && record.empty()) << "the last record has no CR LF";
  return records;
}

// Whole cents of a "dollars.cents" field ("" is nothing).
long long cents_of(const std::string& field) {
  if (field.empty()) return 0;
  const std::size_t point = field.find('.');
  EXPECT_NE(point, std::string::npos) << field;
  // The point and exactly two digits make three characters, which lets the digits be read as cents
  // without scaling.
  EXPECT_EQ(field.size() - point, 3u) << field;
  // The sign is taken from the text because the dollars alone can lose it: "-0.45" has 0 dollars.
  // "-745.34" becomes 745 * 100 + 34 = 74534 and then -74534.
  const bool negative = field[0] == '-';
  const long long dollars = std::stoll(field.substr(negative ? 1 : 0, point - (negative ? 1 : 0)));
  const long long cents = dollars * 100 + std::stoll(field.substr(point + 1));
  return negative ? -cents : cents;
}

// Checks the table of the plan stored in slot 1: shape, the due row, every
// creditor row in order, and the sums column by column against the stored
// month totals.
void check_table_against_stored_plan(const std::string& csv, const Plan& plan) {
  const auto records = parse_csv(csv);
  const std::optional<DueMonth> first = first_due_month(plan);
  const std::size_t due_rows = first ? 1 : 0;
  ASSERT_EQ(records.size(), 1u + due_rows + static_cast<std::size_t>(plan.creditor_count()) + 5u);
  const std::vector<std::string>& header = records[0];
  ASSERT_EQ(header.size(), 2u + 14u + 3u + 60u);
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
  for (const char* name : {"name", "payments_total", "pool_share", "total_paid", "month_1", "month_60"})
    ASSERT_TRUE(column.contains(name)) << name;
  if (first) {
    // The calendar month each month's column falls due, and nothing else.
    const std::vector<std::string>& due = records[1];
    ASSERT_EQ(due.size(), header.size());
    EXPECT_EQ(due[0], "due");
    for (std::size_t i = 1; i < column["month_1"]; ++i) EXPECT_EQ(due[i], "") << header[i];
    for (int k = 1; k <= plan_months; ++k)
      EXPECT_EQ(due[column["month_" + std::to_string(k)]], due_month_code(due_month(*first, k)));
  }

  std::array<long long, plan_months + 1> creditor_sum{};
  long long shares = 0;
  long long creditor_total = 0;
  long long paid_to_creditors = 0;  // the creditors' total_paid added up
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    const auto& record = records[static_cast<std::size_t>(r - plan.first_creditor_row()) + 1 + due_rows];
    ASSERT_EQ(record.size(), header.size());
    EXPECT_EQ(record[0], "creditor");
    EXPECT_EQ(record[1], std::to_string(r));
    EXPECT_EQ(record[column["name"]], trim_right(plan.row(r).field(rf::name)));
    long long row_sum = 0;
    for (int k = 1; k <= plan_months; ++k) {
      const long long cents = cents_of(record[column["month_" + std::to_string(k)]]);
      EXPECT_EQ(cents, static_cast<long long>(plan.row(r).payments[k])) << "row " << r << " month " << k;
      creditor_sum[k] += cents;
      row_sum += cents;
    }
    EXPECT_EQ(cents_of(record[column["payments_total"]]), row_sum);
    const long long share = cents_of(record[column["pool_share"]]);
    EXPECT_EQ(cents_of(record[column["total_paid"]]), row_sum + share);
    creditor_total += row_sum;
    shares += share;
    paid_to_creditors += row_sum + share;
  }
  // The month-totals rows hold the stored totals; the creditors and the pool
  // make the payments to creditors, and with the trustee the total payment.
  std::map<int, std::vector<std::string>> totals;
  for (std::size_t i = records.size() - 5; i < records.size(); ++i) {
    EXPECT_EQ(records[i][0], "month_total");
    totals[std::stoi(records[i][1])] = records[i];
  }
  ASSERT_EQ(totals.size(), 5u);
  long long pool = 0;
  long long paid = 0;
  for (int k = 1; k <= plan_months; ++k) {
    const std::string month = "month_" + std::to_string(k);
    for (int t = mt::available; t <= mt::to_unsecureds; ++t) {
      EXPECT_EQ(cents_of(totals[t][column[month]]), static_cast<long long>(plan.total(t, k)));
    }
    const long long to_unsecureds = cents_of(totals[mt::to_unsecureds][column[month]]);
    const long long to_creditors = cents_of(totals[mt::to_creditors][column[month]]);
    const long long trustee = cents_of(totals[mt::trustee_allocation][column[month]]);
    EXPECT_EQ(creditor_sum[k] + to_unsecureds, to_creditors) << month;
    EXPECT_EQ(to_creditors + trustee, cents_of(totals[mt::total_monthly_payment][column[month]])) << month;
    pool += to_unsecureds;
    paid += cents_of(totals[mt::total_monthly_payment][column[month]]);
  }
  EXPECT_EQ(shares, pool);
  EXPECT_EQ(cents_of(totals[mt::to_unsecureds][column["payments_total"]]), pool);
  EXPECT_EQ(cents_of(totals[mt::to_creditors][column["payments_total"]]), creditor_total + pool);
  EXPECT_EQ(cents_of(totals[mt::to_creditors][column["payments_total"]]), paid_to_creditors);
  EXPECT_EQ(cents_of(totals[mt::total_monthly_payment][column["payments_total"]]), paid);
  for (const auto& [row, record] : totals) {
    EXPECT_EQ(record[column["pool_share"]], "") << row;
    EXPECT_EQ(record[column["total_paid"]], "") << row;
  }
  // The plan's stored total, whole dollars.
  EXPECT_EQ(paid / 100, static_cast<long long>(read_number(plan.value(pv::total_paid_into_plan))));
}

// Creditors whose names start with each character a spreadsheet takes for a
// formula (a tab or CR in a name comes out as its code page 437 glyph): Python's csv module reads every such cell with
// its apostrophe, and every amount still as a number.
TEST(CsvReportCells, DangerousNamesReadBackAsTextAmountsAsNumbers) {
  std::vector<PlanRow> rows;
  for (const char* name : {"=HYPERLINK(\"http://x\";\"y\")", "+CMD", "-2+3+cmd|'/C calc'!A0", "@SUM(A1)"}) {
    rows.push_back(creditor_row({.claim = "-120", .value = "0", .amount = "100", .letters = "YIPUTN", .name = name}));
  }
  Plan plan = plan_of(rows);
  plan.row(5).payments[1] = 1234;
  ScratchFolder folder;
  const std::filesystem::path csv = folder / "plan.csv";
  {
    std::ofstream out(csv, std::ios::binary);
    out << plan_csv(plan);
  }
  const std::string script =
      "import csv,sys\n"
      "rows=list(csv.DictReader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
      "bad=[r['name'] for r in rows if r['kind']=='creditor' and not r['name'].startswith(\"'\")]\n"
      "nums=[float(r[c]) for r in rows if r['kind']=='creditor'\n"
      "      for c in ('claim','plan_amount','month_1','payments_total','pool_share','total_paid')]\n"
      "print(len(rows), len(bad), len(nums))\n";
  const std::filesystem::path program = folder / "read.py";
  {
    std::ofstream out(program);
    out << script;
  }
  EXPECT_EQ(command_output("python3 " + quoted(program) + " " + quoted(csv) + " 2>&1"), "9 0 24\n");
}

class CsvReport : public DemoSuite {};

TEST_F(CsvReport, TheDemoPlanSumsToItsStoredTotals) {
  const CommandResult result = suite_.run({"report", "--csv", "demo.csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "plan 1 of case DEMO: table written to demo.csv\n");
  const std::optional<std::string> csv = read_whole_file("demo.csv");
  ASSERT_TRUE(csv);
  EXPECT_TRUE(csv->starts_with("kind,row,name,claim,secured_value,plan_amount,status,"));
  // The attorney's collateral, NONE in the DOS field, is an empty cell.
  EXPECT_NE(csv->find("creditor,5,\"HALVERSEN & PIKE, ATTORNEYS\",3200,0,3200,Y,I,F,A,R,N,0,12,,"
                      "BALANCE OF THE AGREED FEE,3200.04,0.00,3200.04,266.67,"),
            std::string::npos);
  EXPECT_EQ(csv->find(",NONE,"), std::string::npos);
  EXPECT_NE(csv->find("\r\ndue,,"), std::string::npos);
  EXPECT_NE(csv->find(",2026-04,2026-05,"), std::string::npos);
  EXPECT_NE(csv->find(",\"RESIDENCE: 412 BIRCHWOOD LANE, MILLBROOK\",PREPETITION ARREARS CURED THROUGH THE PLAN,"),
            std::string::npos);
  check_table_against_stored_plan(*csv, read_stored_plan(suite_.case_of(case_path), 1));
}

TEST_F(CsvReport, AThousandCreditorPlanSumsToItsStoredTotals) {
  const std::string big = make_big_case(suite_, "BIG", 1000);
  const CommandResult result = suite_.run({"report", "--case", "BIG", "--csv", "big.csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  const Plan plan = read_stored_plan(suite_.case_of(big), 1);
  ASSERT_EQ(plan.creditor_count(), 1001);
  ASSERT_GT(plan.total(mt::to_unsecureds, 1), 0);
  check_table_against_stored_plan(*read_whole_file("big.csv"), plan);
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

// The collateral and remarks the DOS program fills with NONE when left
// empty come out as empty cells; a NONE among other words stays.
TEST(CsvReportCells, NoneOfAnEmptyDosFieldIsAnEmptyCell) {
  std::vector<PlanRow> rows;
  const std::string blank_line(50, ' ');
  for (const auto& [collateral, remarks] : std::vector<std::pair<std::string, std::string>>{
           {"NONE", "NONE"},
           {"", blank_line + "NONE"},
           {"NONE LEFT", "PAID NONE"},
       }) {
    rows.push_back(creditor_row({.claim = "100",
                                 .value = "0",
                                 .amount = "100",
                                 .letters = "YIPUTN",
                                 .name = "X",
                                 .collateral = collateral,
                                 .remarks = remarks}));
  }
  const auto records = parse_csv(plan_csv(plan_of(rows)));
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < records[0].size(); ++i) column[records[0][i]] = i;
  std::vector<std::pair<std::string, std::string>> cells;
  for (const auto& record : records) {
    if (record[0] == "creditor") cells.emplace_back(record[column["collateral"]], record[column["remarks"]]);
  }
  EXPECT_EQ(cells, (std::vector<std::pair<std::string, std::string>>{{"", ""}, {"", ""}, {"NONE LEFT", "PAID NONE"}}));
}

}  // namespace
}  // namespace tallowmere
