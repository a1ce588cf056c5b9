// check and the PDF report judge a plan alike when the case's facts give a
// means test: each line check prints stands in the report's Tests section,
// the disposable income test as the means test decides it (the unsecured
// pool against Form 122C-2 line 45 above the median, else the total paid
// against the .I13) and the commitment period's determination; and check,
// solve --budget and the report hold the plan against one budget, Schedule
// J line 23c of the income and expenses record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "calc/calculate_command.h"
#include "calc/plan_solver.h"
#include "calc/plan_terms.h"
#include "calc/trustee_tests.h"
#include "casefiles/case_budget.h"
#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "cases/case.h"
#include "reports/report_figures.h"
#include "reports/report_fixture.h"

namespace tallowmere {
namespace {

using namespace testing;

constexpr const char* schedule_budget =
    "income less expenses (Schedule J line 23c, from the income and expenses record)";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The whole text as one line of words, for sentences a page may wrap.
std::string as_one_line(const std::string& text) {
  std::string flat;
  for (const char c : text) flat += (c == '\n' || c == '\f') ? ' ' : c;
  return single_spaced(flat);
}

// The demo case (demo/DEMO.MAT, demo/DEMO.I13) in a suite folder the test
// stands in, made the current case, its creditors imported into plan 1.
class MeansTestReport : public ::testing::Test {
 protected:
  void SetUp() override {
    suite_.make_suite();
    for (const char* name : {"DEMO.MAT", "DEMO.I13"})
      std::filesystem::copy_file(demo_source_folder / name, std::filesystem::path("DATA") / name);
    ASSERT_EQ(suite_.run({"case", "use", "DEMO"}).status, 0);
    import_case_creditors(demo_case(), 1);
  }

  Case demo_case() const { return case_at("C:\\DATA\\DEMO", DriveMap(suite_.scratch() / "suite")); }

  // Plan 1 at `duration` months and `percent`, calculated as F7 "P" does
  // and stored; first `change` as the user types it.
  Plan store_calculated(
      int duration, int percent, const std::function<void(Plan&)>& change = [](Plan&) {}) const {
    Plan plan = read_stored_plan(demo_case(), 1);
    change(plan);
    plan.value(pv::plan_duration) = std::to_string(duration);
    plan.value(pv::unsecured_percent) = left_justify(std::to_string(percent), 3);
    plan.value(pv::filing_date) = "03/02/26";
    plan.value(pv::first_payment_date) = "04/01/26";
    calculate_whole_plan(plan);
    write_stored_plan(demo_case(), 1, plan);
    return plan;
  }

  void put_facts(const std::string& facts) const { std::ofstream("DATA/DEMO.FACTS.toml", std::ios::binary) << facts; }

  // What check prints, every line after its heading found in the report's
  // Tests section (with the PDF's thousands separators); the lines, heading
  // first.
  std::vector<std::string> check_lines_in_report() const {
    const CommandResult check = suite_.run({"check"});
    const std::vector<std::string> lines = lines_of(check.out);
    const bool not_met = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find(": not met") != std::string::npos;
    });
    EXPECT_EQ(check.status, not_met ? 3 : 0) << check.out << check.err;
    const CommandResult report = suite_.run({"report", "--pdf", "r.pdf"});
    EXPECT_EQ(report.status, 0) << report.err;
    const std::string flat = as_one_line(pdf_text("r.pdf"));
    const std::size_t tests_at = flat.find(" Tests ");
    EXPECT_NE(tests_at, std::string::npos);
    for (std::size_t i = 1; i < lines.size() && tests_at != std::string::npos; ++i)
      EXPECT_NE(flat.find(single_spaced(with_thousands_separators(lines[i])), tests_at), std::string::npos) << lines[i];
    return lines;
  }

  SuiteFixture suite_;
};

const std::string above_median_with_122c =
    "current_monthly_income = 4344.84\nstate_median_income = 52138.00\ndisposable_income_122c = 1114.99\n";
const std::string pool_rule =
    "; rule: the unsecured pool against Form 122C-2 line 45 x the commitment period (annual income 52,138.08 is more "
    "than the median 52,138.00)";
const std::string five_years =
    "Commitment period determination: annual income 52,138.08 is not less than the median 52,138.00: 5 years";

// The demo plan at 60 months and 60 %, its last creditor's plan amount
// 90,751 and its fixed creditor paid over 59 months: a fixed plan amount of
// 3,200 leaves the unsecured creditors 66,899.40, one of 3,199 66,899.39.
void pool_of_a_cent_apart(Plan& plan, int fixed_amount) {
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    if (plan.row(r).letter(rf::how_paid) != 'F') continue;
    plan.row(r).field(rf::plan_amount) = right_justify(std::to_string(fixed_amount), 9);
    plan.row(r).field(rf::months) = "59";
    break;
  }
  plan.row(plan.last_creditor_row()).field(rf::plan_amount) = right_justify("90751", 9);
}

// Above the median with Form 122C-2 line 45 given, a 60-month plan: its
// pool against 1,114.99 x 60 = 66,899.40, met at that pool and not met a
// cent below it, in check and in the report alike.
TEST_F(MeansTestReport, AboveTheMedianThePoolAgainstForm122cTimesThePeriod) {
  const struct {
    int fixed_amount;
    double pool;
    std::string disposable;
  } cases[] = {
      {3200, 6689940,
       "Disposable income: met: unsecured pool 66899.40, disposable income (Form 122C-2 line 45) 1114.99 x 60 months "
       "= 66899.40, difference 0.00" +
           pool_rule},
      {3199, 6689939,
       "Disposable income: not met by 0.01: unsecured pool 66899.39, disposable income (Form 122C-2 line 45) 1114.99 "
       "x 60 months = 66899.40, difference -0.01" +
           pool_rule},
  };
  put_facts(above_median_with_122c);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixed_amount);
    const Plan plan = store_calculated(60, 60, [&](Plan& p) { pool_of_a_cent_apart(p, c.fixed_amount); });
    ASSERT_TRUE(check_plan_figures(plan).follows());
    ASSERT_EQ(plan_figures(plan, plan_months).unsecured_pool, c.pool);
    const std::vector<std::string> lines = check_lines_in_report();
    ASSERT_EQ(lines.size(), 8u);  // the heading, six tests, the determination
    EXPECT_EQ(lines[3], "Commitment period: met: the plan runs 60 months, the commitment period of 60 months");
    EXPECT_EQ(lines[4], c.disposable);
    EXPECT_EQ(lines[7], five_years);
  }
}

// Below the median, or without Form 122C-2 line 45: the total paid against
// the .I13's disposable income times the commitment period, as without the
// means test, the rule said; check and the report alike.
TEST_F(MeansTestReport, BelowTheMedianOrWithoutForm122cTodaysComparison) {
  const Plan plan = store_calculated(60, 60);
  const std::optional<double> disposable = read_plan_data_disposable(demo_case()).cents;
  ASSERT_TRUE(disposable);
  const struct {
    std::string facts;
    int months;
    std::string rule;
    std::string determination;
  } cases[] = {
      {"current_monthly_income = 4344.83\nstate_median_income = 52138.00\ndisposable_income_122c = 1114.99\n", 36,
       "rule: the total paid into the plan against the Chapter 13 income file's disposable income (annual income "
       "52,137.96 is not more than the median 52,138.00)",
       "Commitment period determination: annual income 52,137.96 is less than the median 52,138.00: 3 years"},
      {"current_monthly_income = 4344.84\nstate_median_income = 52138.00\n", 60,
       "rule: the total paid into the plan against the Chapter 13 income file's disposable income (no "
       "disposable_income_122c)",
       five_years},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facts);
    put_facts(c.facts);
    const std::vector<TrusteeTestResult> today =
        apply_trustee_tests(plan, TrusteeTestInputs{std::nullopt, disposable, std::nullopt, c.months}, {});
    ASSERT_EQ(today[3].name, disposable_test_name);
    const std::vector<std::string> lines = check_lines_in_report();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], trustee_test_line(today[3]) + "; " + c.rule);
    EXPECT_EQ(lines[7], c.determination);
  }
  // Without a fact of the means test neither says a rule or a determination.
  std::filesystem::remove("DATA/DEMO.FACTS.toml");
  const std::vector<std::string> lines = check_lines_in_report();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], "Disposable income: not known: no setting case.DEMO.commitment_months");
  EXPECT_EQ(as_one_line(pdf_text("r.pdf")).find("determination"), std::string::npos);
}

// The income and expenses record of take-home pay `income` (field 3) and
// rent `expenses` (field 20), its stored total expenses (field 96)
// `stored_expenses`.
std::string budget_record(double income, double expenses, double stored_expenses) {
  std::string record = income_record(income, expenses);
  const auto width = static_cast<std::size_t>(field_place(total_field::expenses).width);
  record.replace(income_field_offset(total_field::expenses), width, right_justify(number_text(stored_expenses), width));
  return record;
}

// check's feasibility, solve --budget and the report's budget table take
// line 23c of the items also where a stored total disagrees with them, and
// name it alike; a record whose totals agree gives its totals' figure.
TEST_F(MeansTestReport, CheckSolveAndTheReportTakeOneBudget) {
  store_calculated(36, 50);
  const struct {
    double stored_expenses;
    std::string budget;  // line 23c: 4000 - 2500
    std::string totals;  // what the stored totals say
  } cases[] = {{2500, "1500.00", "1500.00"}, {2000, "1500.00", "2000.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.totals);
    std::ofstream("DATA/DEMO.INC", std::ios::binary) << budget_record(4000, 2500, c.stored_expenses);
    const std::vector<std::string> check = check_lines_in_report();
    ASSERT_GE(check.size(), 2u);
    EXPECT_TRUE(check[1].starts_with("Feasibility: met: ")) << check[1];
    EXPECT_TRUE(check[1].find(std::string(schedule_budget) + " is " + c.budget + ": ") != std::string::npos)
        << check[1];

    const CommandResult solved = suite_.run({"solve", "--budget"});
    ASSERT_EQ(solved.status, 0) << solved.err;
    const std::vector<std::string> table = lines_of(solved.out);
    ASSERT_GE(table.size(), 4u);
    for (const std::string& line : table) EXPECT_LE(line.size(), 80u) << line;
    const std::string heading = table[1] + " " + table[2];
    EXPECT_EQ(heading, "payment is at most " + c.budget + " (" + schedule_budget + ")");
    EXPECT_EQ(table[3], "");
    const std::string csv = suite_.run({"solve", "--budget", "--csv"}).out;
    EXPECT_EQ(csv, suite_.run({"solve", "--payment", c.budget, "--csv"}).out);
    if (c.totals != c.budget) {
      EXPECT_NE(csv, suite_.run({"solve", "--payment", c.totals, "--csv"}).out);
    }
    EXPECT_NE(as_one_line(pdf_text("r.pdf"))
                  .find("The highest unsecured percent whose highest monthly payment is at most " +
                        with_thousands_separators(c.budget) + " (" + schedule_budget + ")"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace tallowmere
