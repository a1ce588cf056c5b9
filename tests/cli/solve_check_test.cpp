// tallowmere solve and tallowmere check on the demo case and on generated
// plans: every solved row is what typing each percent, calculating with F7
// "P" and storing gives; the amounts come from the case's files; the store
// writes the slot as the editor's F2 does; each trustee test met, not met
// and not known with its exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iomanip>
#include <sstream>

#include "calc/calculate_command.h"
#include "calc/plan_solver.h"
#include "calc/plan_terms.h"
#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "cases/income_record_layout.h"
#include "cases/plan_data_layout.h"
#include "cli/plan_solve.h"
#include "files/case_lock.h"
#include "platform/fault_injection.h"
#include "reports/csv_report.h"
#include "suite/number.h"
#include "suite_fixture.h"
#include "support/case_folder.h"
#include "support/random_plans.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::SuiteFixture;

// Three steps up lead from this source file through tests/cli and tests to the top folder. SetUp
// changes the current folder, so the path the compiler is given for this file has to be absolute
// for later tests to find the demo.
const std::filesystem::path demo_folder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "demo";
// The case's files are DEMO with an extension in the current folder, which SetUp makes the scratch
// demo folder. Messages of the program show the path in this DOS form.
const std::string case_path = "C:\\DEMO";

// Empty lines in the middle are kept, but the line end that closes the text adds no empty last
// entry. The line counts expected below rest on this.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The income and expenses record with its two totals (whole dollars).
std::string income_record(const std::string& expenses, const std::string& income) {
  return std::string(income_field_offset(total_field::expenses), ' ') +
         right_justify(expenses, static_cast<std::size_t>(field_place(total_field::expenses).width)) +
         right_justify(income, static_cast<std::size_t>(field_place(total_field::income).width));
}

// A record whose only income is take-home pay (field 3) of `income`
// dollars, its total income (field 97) the same, no expenses: Schedule J
// line 23c is `income`.
std::string take_home_record(const std::string& income) {
  std::string record = income_record("0", income);
  record.resize(income_record_length, ' ');
  record.replace(income_field_offset(3), amount_text_width, right_justify(income, amount_text_width));
  return record;
}

// The demo case in a suite folder of its own, its creditors imported into
// plan 1 as VELDOR does on its first start.
class DemoCase : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(suite_.scratch() / "demo");
    for (const char* name : {"SETUP.DAT", "DEMO.MAT", "DEMO.I13"})
      std::filesystem::copy_file(demo_folder / name, suite_.scratch() / "demo" / name);
    std::filesystem::current_path(suite_.scratch() / "demo");
    import_case_creditors(kase(), 1);
  }

  CommandResult run(const std::vector<std::string>& arguments) const { return suite_.run(arguments); }
  std::string file(const std::string& name) const { return suite_.scratch().get("demo/" + name).value_or("<none>"); }
  void put(const std::string& name, const std::string& bytes) const { suite_.scratch().put("demo/" + name, bytes); }

  // The demo case, its folder resolved now.
  Case kase() const { return suite_.case_of(case_path, "demo"); }

  // GoogleTest builds a new fixture object for each test, so slots, settings and journals written
  // by one test are not there for the next.
  SuiteFixture suite_;
};

// What the editor gives for duration d and percent p: the stored plan with
// the two fields typed, F7 "P", and the header record F2 writes read back.
PlanFigures typed_calculated_stored(const Plan& stored, int duration, int percent, std::string* total_paid_field,
                                    const TrusteeRule& rule = TrusteeRule{}) {
  // Working on a copy lets the callers try one percent after another on the same stored plan.
  Plan plan = stored;
  plan.value(pv::plan_duration) = left_justify(std::to_string(duration), 2);
  plan.value(pv::unsecured_percent) = left_justify(std::to_string(percent), 3);
  calculate_whole_plan(plan, rule);
  Plan read_back;
  // The figures are taken from the record after it is written and cut again, so whatever the
  // fixed-width fields do to a number is part of the expected value.
  cut_plan_header_record(make_plan_header_record(plan), read_back);
  if (total_paid_field) *total_paid_field = read_back.value(pv::total_paid_into_plan);
  PlanFigures figures;
  // Both sums run over all months of the table, but the highest payment counts only those within
  // the duration. The amounts are in cents.
  for (int k = 1; k <= plan_months; ++k) {
    if (k <= duration)
      figures.highest_payment = std::max(figures.highest_payment, read_back.total(mt::total_monthly_payment, k));
    figures.total_paid += read_back.total(mt::total_monthly_payment, k);
    figures.unsecured_pool += read_back.total(mt::to_unsecureds, k);
  }
  return figures;
}

// Checks every row of `solve --csv` against trying every percent; returns
// how many rows had a percent and how many "none".
std::pair<int, int> expect_rows_are_every_percent_tried(const CommandResult& csv, const Plan& stored, double amount,
                                                        const TrusteeRule& rule = TrusteeRule{}) {
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out);
  // A heading and one row for each duration from 36 to 60 months.
  EXPECT_EQ(lines.size(), 26u);
  // ASSERT_EQ can't be used in a function that returns a value, so this return guards the indexing
  // below.
  if (lines.size() != 26u) return {0, 0};
  EXPECT_EQ(lines[0], "duration,percent,highest_payment,total_paid,unsecured_pool");
  int fitting = 0;
  int none = 0;
  for (int duration = 36; duration <= 60; ++duration) {
    // The row for a duration at which not even 0 % fits: the duration and four empty fields. It
    // stays as it is when the loop below finds nothing.
    std::string expected = std::to_string(duration) + ",,,,";
    // Going down from 100, the first percent that fits is the highest. Trying each one also avoids
    // the assumption that the payment rises steadily with the percent.
    for (int percent = 100; percent >= 0; --percent) {
      std::string total_paid_field;
      const PlanFigures figures = typed_calculated_stored(stored, duration, percent, &total_paid_field, rule);
      if (figures.highest_payment > amount) continue;
      // The header field holds whole dollars, rounded down from the cents: 1234567 cents must read
      // back as 12345.
      EXPECT_EQ(read_number(total_paid_field), std::floor(figures.total_paid / 100));
      expected = std::to_string(duration) + "," + std::to_string(percent) + "," +
                 dollars_text(figures.highest_payment) + "," + dollars_text(figures.total_paid) + "," +
                 dollars_text(figures.unsecured_pool);
      break;
    }
    EXPECT_EQ(lines[static_cast<std::size_t>(duration - 35)], expected);
    (expected.ends_with(",,,,") ? none : fitting) += 1;
  }
  return {fitting, none};
}

TEST_F(DemoCase, SolveRowsAreEveryPercentTypedCalculatedAndStored) {
  Plan stored = read_stored_plan(kase(), 1);
  // An amount that the plan affords at 0 % from 44 months on, not before.
  const double amount = typed_calculated_stored(stored, 44, 0, nullptr).highest_payment;
  ASSERT_GT(typed_calculated_stored(stored, 43, 0, nullptr).highest_payment, amount);
  const auto [fitting, none] =
      expect_rows_are_every_percent_tried(run({"solve", "--payment", dollars_text(amount), "--csv"}), stored, amount);
  EXPECT_EQ(none, 8);
  EXPECT_EQ(fitting, 17);
}

TEST_F(DemoCase, SolveRowsOfGeneratedPlans) {
  for (unsigned seed = 101; seed <= 108; ++seed) {
    const Plan plan = testing::random_plan(seed, 3 + static_cast<int>(seed % 20));
    write_stored_plan(kase(), 2, plan);
    const double amount =
        typed_calculated_stored(plan, 48, 0, nullptr).highest_payment + static_cast<double>(seed % 3) * 1250;
    SCOPED_TRACE("seed " + std::to_string(seed));
    expect_rows_are_every_percent_tried(run({"solve", "--slot", "2", "--payment", dollars_text(amount), "--csv"}),
                                        read_stored_plan(kase(), 2), amount);
  }
}

TEST_F(DemoCase, SolveUnderTheCasesTrusteeRule) {
  const Plan stored = read_stored_plan(kase(), 1);
  const double amount = typed_calculated_stored(stored, 48, 0, nullptr).highest_payment;
  const CommandResult ten_on_top = run({"solve", "--payment", dollars_text(amount), "--csv"});
  put("tallowmere.toml", "[case.DEMO.trustee]\npercent = 8.0\nbase = \"receipts\"\n");
  const TrusteeRule eight = TrusteeRule::percent_of(800, TrusteeBase::receipts);
  const CommandResult csv = run({"solve", "--payment", dollars_text(amount), "--csv"});
  expect_rows_are_every_percent_tried(csv, stored, amount, eight);
  EXPECT_NE(csv.out, ten_on_top.out);
  // The rule of another case leaves this one's figures alone.
  put("tallowmere.toml", "[case.OTHER.trustee]\npercent = 8.0\n");
  EXPECT_EQ(run({"solve", "--payment", dollars_text(amount), "--csv"}).out, ten_on_top.out);
}

TEST_F(DemoCase, BudgetAndDisposableComeFromTheFiles) {
  // No .INC yet: a clear message and status 1.
  const CommandResult no_budget = run({"solve", "--budget"});
  EXPECT_EQ(no_budget.status, 1);
  EXPECT_EQ(no_budget.err,
            "tallowmere: case DEMO has no income and expenses file C:\\DEMO.INC: enter the budget in mardeli first\n");
  EXPECT_TRUE(no_budget.out.empty());

  // The budget is Schedule J line 23c of the record's items (here they agree
  // with its totals), named as check's feasibility names it.
  put("DEMO.INC", take_home_record("612"));
  EXPECT_EQ(run({"solve", "--budget", "--csv"}).out, run({"solve", "--payment", "612", "--csv"}).out);
  const CommandResult table = run({"solve", "--budget"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(lines_of(table.out)[1], "payment is at most 612.00 (income less expenses (Schedule J line 23c, from the");
  EXPECT_EQ(lines_of(table.out)[2], "income and expenses record))");

  // The demo's .I13 holds its disposable income in characters 1551-1560.
  const std::string i13 = file("DEMO.I13");
  const std::string disposable =
      dollars_text(std::round(read_number(i13.substr(plan_data_disposable_offset, plan_data_disposable_width)) * 100));
  EXPECT_EQ(run({"solve", "--disposable", "--csv"}).out, run({"solve", "--payment", disposable, "--csv"}).out);
  EXPECT_EQ(lines_of(run({"solve", "--disposable"}).out)[1],
            "payment is at most " + disposable + " (disposable income, DEMO.I13)");
  std::filesystem::remove("DEMO.I13");
  const CommandResult no_i13 = run({"solve", "--disposable"});
  EXPECT_EQ(no_i13.status, 1);
  EXPECT_EQ(no_i13.err, "tallowmere: case DEMO has no Chapter 13 income file C:\\DEMO.I13\n");
}

// A budget record that is damaged (an amount field holding text, a record
// of the wrong size) or not written yet gives no figure: the commands go on
// as without the file, never on figures read from it.
TEST_F(DemoCase, ADamagedBudgetRecordGivesNoFigure) {
  const CommandResult no_budget = run({"solve", "--budget"});
  const std::string check_without = run({"check"}).out;
  std::string text_in_total = income_record("2388", "3000");
  text_in_total.replace(income_field_offset(total_field::income), 10, "   3000abc");
  const struct {
    std::string bytes;
    std::string said;
  } damaged_files[] = {
      {text_in_total, "not known: DEMO.INC is damaged (field 97 holds '3000abc')"},
      {income_record("2388", "3000").substr(0, 1000),
       "not known: DEMO.INC is damaged (1000 bytes, not one record of 1737)"},
      {std::string(), "not known: DEMO.INC holds no record yet"},
  };
  for (const auto& damaged : damaged_files) {
    put("DEMO.INC", damaged.bytes);
    const CommandResult solved = run({"solve", "--budget"});
    EXPECT_EQ(solved.status, 1);
    EXPECT_EQ(solved.err, "tallowmere: income less expenses of case DEMO: " + damaged.said + "\n");
    EXPECT_TRUE(solved.out.empty());
    EXPECT_EQ(run({"check"}).out, check_without);
  }
  put("DEMO.I13", std::string(plan_data_record_length, '\xff'));
  const CommandResult no_i13 = run({"solve", "--disposable"});
  EXPECT_EQ(no_i13.status, 1);
  EXPECT_TRUE(no_i13.err.starts_with("tallowmere: disposable income of case DEMO: not known: DEMO.I13 is damaged ("))
      << no_i13.err;
  (void)no_budget;
}

TEST_F(DemoCase, TableOfEightyColumns) {
  Plan stored = read_stored_plan(kase(), 1);
  const double amount = typed_calculated_stored(stored, 40, 0, nullptr).highest_payment;
  const CommandResult table = run({"solve", "--payment", dollars_text(amount)});
  ASSERT_EQ(table.status, 0) << table.err;
  const std::vector<std::string> lines = lines_of(table.out);
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "Case DEMO, plan 1: the highest unsecured percent whose highest monthly");
  EXPECT_EQ(lines[1], "payment is at most " + dollars_text(amount) + " (--payment)");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "MONTHS  UNSECURED %  HIGHEST PAYMENT      TOTAL PAID  UNSECURED POOL");
  EXPECT_EQ(lines[4], "    36         none");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  // The CSV's figures in the columns.
  const std::vector<std::string> csv = lines_of(run({"solve", "--payment", dollars_text(amount), "--csv"}).out);
  std::istringstream row(csv[5]);  // 40 months
  std::string duration, percent, highest, total, pool;
  std::getline(row, duration, ',');
  std::getline(row, percent, ',');
  std::getline(row, highest, ',');
  std::getline(row, total, ',');
  std::getline(row, pool, ',');
  std::ostringstream expected;
  expected << std::setw(6) << duration << std::setw(13) << percent << std::setw(17) << highest << std::setw(16) << total
           << std::setw(16) << pool;
  EXPECT_EQ(lines[8], expected.str());
  EXPECT_EQ(run({"solve", "--payment", "1", "--duration", "48"}).out.ends_with("    48         none\n"), true);
}

TEST_F(DemoCase, StoreWritesTheSlotAsTheEditorDoes) {
  const Plan stored = read_stored_plan(kase(), 1);
  const double amount = typed_calculated_stored(stored, 48, 30, nullptr).highest_payment;
  const std::vector<std::string> csv =
      lines_of(run({"solve", "--payment", dollars_text(amount), "--duration", "48", "--csv"}).out);
  ASSERT_EQ(csv.size(), 2u);
  const int percent = std::stoi(csv[1].substr(3));
  EXPECT_GE(percent, 30);

  const CommandResult store = run({"solve", "--payment", dollars_text(amount), "--duration", "48", "--store", "2"});
  ASSERT_EQ(store.status, 0) << store.err;
  EXPECT_EQ(store.out.substr(0, 42), "plan 2 of case DEMO stored: 48 months, " + std::to_string(percent) + " ");
  // The editor: the plan loaded, 48 and the percent typed, F7 "P", F2.
  Plan typed = stored;
  typed.value(pv::plan_duration) = "48";
  typed.value(pv::unsecured_percent) = left_justify(std::to_string(percent), 3);
  calculate_whole_plan(typed);
  std::string expected_rows;
  for (int r = 1; r <= typed.row_count(); ++r) expected_rows += make_plan_row_record(typed.row(r));
  EXPECT_EQ(file("DEMO.PL2"), expected_rows);
  EXPECT_EQ(file("DEMO.PLO").substr(2319, 2319), make_plan_header_record(typed));
  EXPECT_EQ(file("DEMO.PLD"), "11 ");

  // Nothing fits: refused, nothing written.
  const std::string before = file("DEMO.PLO") + file("DEMO.PL2") + file("DEMO.PLD");
  const CommandResult none = run({"solve", "--payment", "1.00", "--duration", "48", "--store", "3"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "tallowmere: no unsecured percent fits 1.00 at 48 months, not even 0 %: nothing stored\n");
  EXPECT_EQ(file("DEMO.PL3"), "<none>");
  // VELDOR working on the case: refused, nothing written.
  {
    const CaseLock veldor(kase().file(CaseFile::lock), case_path, CaseEditor::veldor);
    const CommandResult locked = run({"solve", "--payment", dollars_text(amount), "--duration", "48", "--store", "3"});
    EXPECT_EQ(locked.status, 1);
    EXPECT_NE(locked.err.find("is already being edited by VELDOR"), std::string::npos) << locked.err;
  }
  EXPECT_EQ(file("DEMO.PL3"), "<none>");
  EXPECT_EQ(file("DEMO.PLO") + file("DEMO.PL2") + file("DEMO.PLD"), before);
}

// A plan save cut short (killed after its journal and first replacement):
// solve and check read the slot only after it is undone, and say so.
TEST_F(DemoCase, AnInterruptedSaveIsUndoneBeforeSolving) {
  const Plan stored = read_stored_plan(kase(), 1);
  const double amount = typed_calculated_stored(stored, 48, 0, nullptr).highest_payment + 5000;
  const std::vector<std::string> solve{"solve", "--payment", dollars_text(amount), "--csv"};
  const CommandResult before = run(solve);
  Plan changed = stored;
  set_plan_terms(changed, 60, 0);
  changed.row(5).field(rf::plan_amount) = right_justify("99999", 9);
  const pid_t child = ::fork();
  if (child == 0) {
    set_file_fault({FileOp::rename, 2, 0, false, SIGKILL});
    write_stored_plan(kase(), 1, changed);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_NE(file("DEMO.JNL"), "<none>");
  const CommandResult after = run(solve);
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.out, before.out);
  EXPECT_NE(after.err.find("has been undone"), std::string::npos) << after.err;
  EXPECT_EQ(file("DEMO.JNL"), "<none>");
}

TEST_F(DemoCase, SolveUsageErrors) {
  // The mistakes cover no limit at all, two at once, malformed amounts, durations and slots out of
  // range, --store without --duration, a value for a plain switch and an option of the other
  // command.
  const std::vector<std::vector<std::string>> wrong{
      {"solve"},
      {"solve", "--budget", "--disposable"},
      {"solve", "--payment", "12.345"},
      {"solve", "--payment", "-5"},
      {"solve", "--payment", "abc"},
      {"solve", "--budget", "--duration", "61"},
      {"solve", "--budget", "--duration", "0"},
      {"solve", "--budget", "--store", "2"},
      {"solve", "--budget", "--duration", "48", "--store", "4"},
      {"solve", "--csv=yes", "--budget"},
      {"check", "--payment", "5"},
  };
  for (const auto& arguments : wrong) {
    const CommandResult result = run(arguments);
    // There is no DEMO.INC here, and a well-formed --budget would end with status 1 for that.
    // Status 2 shows that the arguments are judged before the files are looked at.
    EXPECT_EQ(result.status, 2) << arguments.back() << ": " << result.err;
    EXPECT_TRUE(result.out.empty());
  }
  EXPECT_EQ(file("DEMO.PL2"), "<none>");
  for (const char* command : {"solve", "check"}) {
    const CommandResult help = run({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(std::string("Usage: tallowmere ") + command), std::string::npos);
  }
}

TEST_F(DemoCase, CheckPrintsEachTestAndEndsWithItsStatus) {
  // Plan 2: the demo at 48 months and 30 %, calculated and stored.
  Plan plan = read_stored_plan(kase(), 1);
  set_plan_terms(plan, 48, 30);
  calculate_whole_plan(plan);
  write_stored_plan(kase(), 2, plan);
  const PlanFigures figures = plan_figures(plan, 48);

  // Without the .INC and the settings: the four tests of the files and
  // settings not known; the demo's priority tax is paid 0.60 short of its
  // plan amount, within the rounding of its 48 payments: met.
  const CommandResult unknown = run({"check", "--slot", "2"});
  EXPECT_EQ(unknown.status, 0) << unknown.err;
  const std::vector<std::string> unknown_lines = lines_of(unknown.out);
  ASSERT_EQ(unknown_lines.size(), 7u) << unknown.out;
  EXPECT_EQ(
      std::vector<std::string>(unknown_lines.begin(), unknown_lines.begin() + 5),
      (std::vector<std::string>{"Case DEMO, plan 2:", "Feasibility: not known: no income and expenses file DEMO.INC",
                                "Best interest of creditors: not known: no setting case.DEMO.liquidation_value",
                                "Commitment period: not known: no setting case.DEMO.commitment_months",
                                "Disposable income: not known: no setting case.DEMO.commitment_months"}));
  EXPECT_NE(unknown_lines[5].find("INTERNAL REVENUE SERVICE is paid 4874.40 of its plan amount 4875.00, within the "
                                  "rounding of its 48 payments"),
            std::string::npos)
      << unknown_lines[5];
  EXPECT_TRUE(unknown_lines[5].starts_with("Priority claims paid in full: met: ")) << unknown_lines[5];
  EXPECT_TRUE(unknown_lines[6].starts_with("Secured claims kept are paid: met: ")) << unknown_lines[6];

  // A budget (Schedule J line 23c) that covers the plan: met; one a cent
  // short: not met.
  const auto budget_of = [](double cents) { return take_home_record(dollars_text(cents)); };
  put("DEMO.INC", budget_of(figures.highest_payment));
  const CommandResult met = run({"check", "--slot", "2"});
  EXPECT_EQ(met.status, 0);
  EXPECT_EQ(lines_of(met.out)[1], "Feasibility: met: the plan needs at most " + dollars_text(figures.highest_payment) +
                                      " a month; income less expenses (Schedule J line 23c, from the income and "
                                      "expenses record) is " +
                                      dollars_text(figures.highest_payment) + ": 0.00 to spare");
  put("DEMO.INC", budget_of(figures.highest_payment - 1));
  const CommandResult short_one = run({"check", "--slot", "2"});
  EXPECT_EQ(short_one.status, 3);
  EXPECT_TRUE(lines_of(short_one.out)[1].starts_with("Feasibility: not met by 0.01: ")) << short_one.out;

  // No stored plan in the slot: an error, status 1.
  const CommandResult empty = run({"check", "--slot", "3"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "tallowmere: plan 3 of case DEMO is empty\n");
}

TEST_F(DemoCase, CheckWithTheCasesSettings) {
  // Plan 2: the demo at 36 months and 20 %, calculated and stored.
  Plan plan = read_stored_plan(kase(), 1);
  set_plan_terms(plan, 36, 20);
  calculate_whole_plan(plan);
  write_stored_plan(kase(), 2, plan);
  const PlanFigures figures = plan_figures(plan, 60);
  put("DEMO.INC", take_home_record("9999"));
  const double disposable =
      std::round(read_number(file("DEMO.I13").substr(plan_data_disposable_offset, plan_data_disposable_width)) * 100);

  // A pool that meets the liquidation value, a 36-month period.
  put("tallowmere.toml",
      "[case.DEMO]\nliquidation_value = " + dollars_text(figures.unsecured_pool) + "\ncommitment_months = 36\n");
  const CommandResult met = run({"check", "--slot", "2"});
  const std::vector<std::string> met_lines = lines_of(met.out);
  ASSERT_EQ(met_lines.size(), 7u) << met.out << met.err;
  EXPECT_EQ(met_lines[2], "Best interest of creditors: met: the unsecured pool is " +
                              dollars_text(figures.unsecured_pool) + ", 0.00 more than the liquidation value " +
                              dollars_text(figures.unsecured_pool));
  EXPECT_EQ(met_lines[3], "Commitment period: met: the plan runs 36 months, the commitment period of 36 months");
  const double required = disposable * 36;
  EXPECT_EQ(met_lines[4],
            std::string("Disposable income: ") +
                (figures.total_paid >= required ? "met: "
                                                : "not met by " + dollars_text(required - figures.total_paid) + ": ") +
                "total paid into the plan " + dollars_text(figures.total_paid) + ", disposable income " +
                dollars_text(disposable) + " x 36 months = " + dollars_text(required) + ", difference " +
                dollars_text(figures.total_paid - required));
  const bool claims_met = met_lines[5].starts_with("Priority claims paid in full: met") &&
                          met_lines[6].starts_with("Secured claims kept are paid: met");
  EXPECT_EQ(met.status, figures.total_paid >= required && claims_met ? 0 : 3) << met.out;

  // A cent more liquidation value and a 60-month period: not met, status 3,
  // with the lowest percent that meets the value.
  put("tallowmere.toml",
      "[case.DEMO]\nliquidation_value = " + dollars_text(figures.unsecured_pool + 1) + "\ncommitment_months = 60\n");
  const CommandResult not_met = run({"check", "--slot", "2"});
  EXPECT_EQ(not_met.status, 3);
  const std::vector<std::string> lines = lines_of(not_met.out);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_TRUE(lines[2].starts_with("Best interest of creditors: not met by 0.01: ")) << lines[2];
  EXPECT_TRUE(lines[2].ends_with("21 % at 36 months meets it")) << lines[2];
  EXPECT_EQ(lines[3],
            "Commitment period: not met by 24 months: the plan runs 36 months, shorter than the commitment period of "
            "60, and pays the unsecured creditors 20 %");
  EXPECT_NE(lines[4].find(" x 60 months = "), std::string::npos) << lines[4];

  // A value the tests cannot use: the file's line and key, status 1.
  put("tallowmere.toml", "[case.DEMO]\nliquidation_value = 4800.00\ncommitment_months = 48\n");
  const CommandResult bad = run({"check", "--slot", "2"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "tallowmere: tallowmere.toml:3: case.DEMO.commitment_months: must be 36 or 60 (months)\n");
  put("tallowmere.toml", "[case.DEMO]\nliquidation_value = -5\n");
  EXPECT_EQ(run({"check"}).err,
            "tallowmere: tallowmere.toml:2: case.DEMO.liquidation_value: out of range: must be an amount of dollars "
            "from 0 with at most two decimals\n");
  put("tallowmere.toml", "[case.DEMO]\nliquidation_value = 12.345\n");
  EXPECT_EQ(run({"check"}).status, 1);
  // The settings of another case are not this one's.
  put("tallowmere.toml", "[case.OTHER]\ncommitment_months = 60\n");
  EXPECT_EQ(lines_of(run({"check", "--slot", "2"}).out)[3],
            "Commitment period: not known: no setting case.DEMO.commitment_months");
}

TEST_F(DemoCase, CheckSaysWhenTheStoredFiguresFollowAnotherRule) {
  Plan plan = read_stored_plan(kase(), 1);
  set_plan_terms(plan, 48, 30);
  calculate_whole_plan(plan);  // the ten percent on top
  write_stored_plan(kase(), 1, plan);
  EXPECT_EQ(run({"check"}).err, "");
  put("tallowmere.toml", "[case.DEMO.trustee]\npercent = 8.0\n");
  const CommandResult check = run({"check"});
  EXPECT_EQ(check.status, 0);
  EXPECT_TRUE(check.err.starts_with("tallowmere: note: ")) << check.err;
}

TEST_F(DemoCase, ConfigSetsTheTestSettings) {
  ASSERT_EQ(run({"config", "case.DEMO.liquidation_value", "4800.5"}).status, 0);
  ASSERT_EQ(run({"config", "case.DEMO.commitment_months", "60"}).status, 0);
  EXPECT_EQ(run({"config", "case.DEMO.liquidation_value"}).out, "4800.50\n");
  EXPECT_EQ(run({"config", "case.DEMO.commitment_months", "48"}).status, 1);
  // Plan 1 is the import, never calculated: nothing is judged, status 1.
  const CommandResult never = run({"check"});
  EXPECT_EQ(never.status, 1);
  const std::vector<std::string> never_lines = lines_of(never.out);
  ASSERT_EQ(never_lines.size(), 8u) << never.out;
  EXPECT_EQ(never_lines[1],
            "The plan has never been calculated (its duration is 0). Calculate the plan with F7 \"P\" and save it.");
  EXPECT_EQ(never_lines[3], "Best interest of creditors: not judged: the plan has never been calculated");
  // Calculated at 36 months and 0 %: its pool is 0.
  Plan plan = read_stored_plan(kase(), 1);
  set_plan_terms(plan, 36, 0);
  calculate_whole_plan(plan);
  write_stored_plan(kase(), 1, plan);
  const std::vector<std::string> lines = lines_of(run({"check"}).out);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_TRUE(lines[2].starts_with("Best interest of creditors: not met by 4800.50: the unsecured pool is 0.00"))
      << lines[2];
  EXPECT_EQ(lines[3].substr(0, 32), "Commitment period: not met by 24");
  ASSERT_EQ(run({"config", "--unset", "case.DEMO.commitment_months"}).status, 0);
  EXPECT_EQ(lines_of(run({"check"}).out)[3], "Commitment period: not known: no setting case.DEMO.commitment_months");
}

TEST(ReadPaymentCents, DollarsAndCents) {
  EXPECT_EQ(read_payment_cents("612.50"), 61250);
  EXPECT_EQ(read_payment_cents("612"), 61200);
  // A single decimal counts tenths, so "0.5" is 50 cents and not 5.
  EXPECT_EQ(read_payment_cents("0.5"), 50);
  EXPECT_EQ(read_payment_cents(".05"), 5);
  // Seven digits of dollars are the most that is accepted. "10000000" below has eight.
  EXPECT_EQ(read_payment_cents("9999999.99"), 999999999);
  // A point needs a digit after it but none before it: "12." fails while ".05" passes. Blanks and
  // thousands commas are refused here, although the creditor table accepts both.
  for (const char* bad : {"", ".", "12.", "1.234", "-1", "1e3", "10000000", "1,000", " 5"})
    EXPECT_EQ(read_payment_cents(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

// The demo's plan 1 calculated at 48 months and 30 % and stored.
void store_calculated_demo(const Case& kase, int duration = 48, int percent = 30) {
  Plan plan = read_stored_plan(kase, 1);
  set_plan_terms(plan, duration, percent);
  calculate_whole_plan(plan);
  write_stored_plan(kase, 1, plan);
}

// Outputs aimed at the case's and the suite's own files are refused before
// anything is written: exit 1, a message, the file as it was; also while
// the editor's lock is held, which stays held and keeps refusing a store.
TEST_F(DemoCase, OutputsAimedAtProtectedFilesAreRefused) {
  store_calculated_demo(kase());
  std::filesystem::create_symlink("DEMO.MAT", "link.csv");
  const CaseLock veldor(kase().file(CaseFile::lock), case_path, CaseEditor::veldor);
  const std::vector<std::pair<std::string, std::string>> targets{
      {"DEMO.PL1", "DEMO.PL1"},   {"demo.pl1", "DEMO.PL1"}, {"DEMO.LCK", "DEMO.LCK"}, {"SETUP.DAT", "SETUP.DAT"},
      {"setup.dat", "SETUP.DAT"}, {"link.csv", "DEMO.MAT"}, {"DEMO.I13", "DEMO.I13"}};
  for (const auto& [target, protected_file] : targets) {
    const std::string before = file(protected_file);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"report", "--csv", target}, std::vector<std::string>{"report", "--pdf", target},
          std::vector<std::string>{"synopsis", "--pdf", target}}) {
      const CommandResult refused = run(arguments);
      EXPECT_EQ(refused.status, 1) << arguments[0] << " " << target;
      EXPECT_NE(refused.err.find("refused: "), std::string::npos) << refused.err;
      EXPECT_TRUE(refused.out.empty()) << refused.out;
      EXPECT_EQ(file(protected_file), before) << target;
    }
  }
  // The lock is still the editor's: a store is refused.
  EXPECT_EQ(run({"solve", "--payment", "2000", "--duration", "48", "--store", "2"}).status, 1);
  EXPECT_EQ(file("DEMO.PL2"), "<none>");
  // One file named for both outputs: refused, nothing written.
  const CommandResult twice = run({"report", "--pdf", "same.out", "--csv", "same.out"});
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(file("same.out"), "<none>");
}

// An output is written exactly where it is named: table.csv beside
// Table.CSV leaves Table.CSV as it was.
TEST_F(DemoCase, AnOutputIsWrittenUnderItsExactName) {
  store_calculated_demo(kase());
  put("Table.CSV", "kept\n");
  const CommandResult written = run({"report", "--csv", "table.csv"});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(file("Table.CSV"), "kept\n");
  EXPECT_NE(file("table.csv"), "<none>");
}

// Stale figures are not judged (status 1); --recalculate judges the plan as
// F7 "P" gives it for the stored terms and says so first.
TEST_F(DemoCase, CheckOfStaleFiguresAndRecalculated) {
  store_calculated_demo(kase());
  Plan plan = read_stored_plan(kase(), 1);
  plan.value(pv::unsecured_percent) = left_justify("90", 3);
  write_stored_plan(kase(), 1, plan);
  const CommandResult stale = run({"check"});
  EXPECT_EQ(stale.status, 1);
  const std::vector<std::string> lines = lines_of(stale.out);
  ASSERT_EQ(lines.size(), 8u) << stale.out;
  EXPECT_TRUE(lines[1].starts_with("The stored figures do not follow the plan's terms (")) << lines[1];
  EXPECT_EQ(lines[2], "Feasibility: not judged: the stored figures do not follow the plan's terms");
  const CommandResult recalculated = run({"check", "--recalculate"});
  EXPECT_NE(recalculated.status, 1) << recalculated.out;
  ASSERT_GE(lines_of(recalculated.out).size(), 8u);
  EXPECT_TRUE(lines_of(recalculated.out)[1].starts_with("Judged as F7 \"P\" calculates the plan for its stored terms"))
      << recalculated.out;
  // The report's table under --recalculate is of the recalculated plan.
  const CommandResult report = run({"report", "--csv", "stale.csv", "--recalculate"});
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("as F7 \"P\" calculates it (nothing stored)"), std::string::npos) << report.out;
  EXPECT_EQ(file("stale.csv"), [this] {
    Plan stored = read_stored_plan(kase(), 1);
    return plan_csv(recalculated_plan(stored));
  }());
}

// A damaged or unwritten .INC and .I13 give check no verdict from them:
// each is named for what it is.
TEST_F(DemoCase, CheckNamesADamagedBudgetFile) {
  store_calculated_demo(kase());
  const std::string sound = take_home_record("3000");
  std::string text_amount = sound;
  text_amount.replace(income_field_offset(3), amount_text_width, "   30x0.00");
  const struct {
    std::string bytes;
    std::string said;
  } incs[] = {
      {sound.substr(0, 900), "not known: DEMO.INC is damaged (900 bytes, not one record of 1737)"},
      {sound + "x", "not known: DEMO.INC is damaged ("},
      {std::string(income_record_length, '\0'), "not known: DEMO.INC is damaged ("},
      {std::string(income_record_length, '\xff'), "not known: DEMO.INC is damaged ("},
      {text_amount, "not known: DEMO.INC is damaged (field 3 holds"},
      {std::string(), "not known: DEMO.INC holds no record yet"},
  };
  for (const auto& inc : incs) {
    put("DEMO.INC", inc.bytes);
    const std::vector<std::string> lines = lines_of(run({"check"}).out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with("Feasibility: " + inc.said)) << lines[1];
  }
  // Totals that disagree with their items are no damage: the items count.
  std::string disagreeing = sound;
  disagreeing.replace(income_field_offset(total_field::income), amount_text_width, right_justify("1", 10));
  put("DEMO.INC", disagreeing);
  EXPECT_TRUE(lines_of(run({"check"}).out)[1].find("is 3000.00") != std::string::npos) << run({"check"}).out;
  for (const std::string& i13 : {std::string(plan_data_record_length, '\0'), std::string(10, 'x')}) {
    put("DEMO.I13", i13);
    put("tallowmere.toml", "[case.DEMO]\ncommitment_months = 60\n");
    const std::vector<std::string> lines = lines_of(run({"check"}).out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_TRUE(lines[4].starts_with("Disposable income: not known: DEMO.I13 is damaged (")) << lines[4];
  }
}

// A slot that holds a plan is not replaced by solve --store without
// --replace; with it, the old plan is kept aside.
TEST_F(DemoCase, SolveStoreReplacesOnlyWhenAsked) {
  store_calculated_demo(kase());
  const std::string before = file("DEMO.PL1");
  const CommandResult refused = run({"solve", "--payment", "2000", "--duration", "48", "--store", "1"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("holds a stored plan: nothing stored"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("2 and 3"), std::string::npos) << refused.err;
  EXPECT_EQ(file("DEMO.PL1"), before);
  const CommandResult replaced = run({"solve", "--payment", "2000", "--duration", "48", "--store", "1", "--replace"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_NE(replaced.out.find("kept aside as kept plan 1"), std::string::npos) << replaced.out;
  EXPECT_EQ(run({"solve", "--payment", "2000", "--replace"}).status, 2);
}

// A duration below the commitment period is taken and said to need the
// unsecured claims paid in full.
TEST_F(DemoCase, ShortDurationsAreSaidToPayInFull) {
  store_calculated_demo(kase());
  const CommandResult short_one = run({"solve", "--payment", "5000", "--duration", "24"});
  ASSERT_EQ(short_one.status, 0) << short_one.err;
  EXPECT_NE(short_one.out.find("a plan of 24 months is shorter than the commitment period of 36 months (not known: "
                               "taken as 36): it must pay the unsecured claims in full"),
            std::string::npos)
      << short_one.out;
  EXPECT_EQ(run({"solve", "--payment", "5000", "--duration", "36"}).out.find("shorter"), std::string::npos);
  EXPECT_EQ(run({"solve", "--payment", "5000", "--duration", "0"}).status, 2);
  EXPECT_EQ(run({"solve", "--payment", "5000", "--duration", "61"}).status, 2);
}

// The commitment period from the means test's facts, and a typed
// commitment_months of the facts file winning over the settings, said.
TEST_F(DemoCase, CheckTakesTheCommitmentPeriodFromTheMeansTest) {
  store_calculated_demo(kase());
  put("DEMO.FACTS.toml", "current_monthly_income = 4344.84\nstate_median_income = 52138.00\n");
  std::vector<std::string> lines = lines_of(run({"check"}).out);
  ASSERT_EQ(lines.size(), 8u) << run({"check"}).out;
  EXPECT_EQ(lines[3],
            "Commitment period: not met by 12 months: the plan runs 48 months, shorter than the commitment period of "
            "60, and pays the unsecured creditors 30 %");
  EXPECT_EQ(lines[7],
            "Commitment period determination: annual income 52,138.08 is not less than the median 52,138.00: 5 years");
  put("DEMO.FACTS.toml", "current_monthly_income = 4344.83\nstate_median_income = 52138.00\n");
  EXPECT_NE(run({"check"}).out.find("commitment period of 36 months"), std::string::npos) << run({"check"}).out;
  put("tallowmere.toml", "[case.DEMO]\nliquidation_value = 100.00\ncommitment_months = 36\n");
  put("DEMO.FACTS.toml", "liquidation_value = 200.00\ncommitment_months = 60\n");
  const std::string out = run({"check"}).out;
  EXPECT_NE(out.find("liquidation value 200.00"), std::string::npos) << out;
  EXPECT_NE(out.find("liquidation_value: 200.00 from the case's facts file DEMO.FACTS.toml (it wins over "
                     "tallowmere.toml)"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("commitment_months: 60 from the case's facts file"), std::string::npos) << out;
}

}  // namespace
}  // namespace tallowmere
