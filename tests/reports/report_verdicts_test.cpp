// What the report judges: stored figures that do not follow the plan's
// terms (and a plan never calculated) get no verdict and a notice on the
// first page, compare marks them; --recalculate judges the plan F7 "P"
// gives; every creditor the plan does not pay is listed with its reason;
// the two claim tests stand in the Tests section.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

#include "calc/claim_tests.h"
#include "calc/plan_solver.h"
#include "calc/plan_terms.h"
#include "casefiles/plan_files.h"
#include "reports/pdf_report.h"
#include "reports/plan_verdicts.h"
#include "reports/report_figures.h"
#include "reports/report_fixture.h"
#include "support/case_folder.h"

namespace tallowmere {
namespace {

using namespace testing;

// The whole text as one line of words, for sentences a page may wrap.
std::string as_one_line(const std::string& text) {
  std::string flat;
  for (const char c : text) flat += (c == '\n' || c == '\f') ? ' ' : c;
  return single_spaced(flat);
}

std::string first_page(const std::filesystem::path& pdf) { return as_one_line(pdf_text(pdf, "-f 1 -l 1")); }

// What the editor does when a month payment is typed for a creditor not
// paid pro rata: the old payment leaves the month's totals, the new one
// joins them, and the creditor's status becomes N.
void type_month_payment(Plan& plan, int row, int month, double cents) {
  double& cell = plan.row(row).payments[month];
  const TrusteeRule rule;
  const auto move = [&](double x, double sign) {
    const double share = rule.share(x);
    plan.total(mt::to_creditors, month) = std::floor(plan.total(mt::to_creditors, month) + sign * x);
    plan.total(mt::trustee_allocation, month) = std::floor(plan.total(mt::trustee_allocation, month) + sign * share);
    plan.total(mt::total_monthly_payment, month) =
        std::floor(plan.total(mt::total_monthly_payment, month) + sign * (x + share));
  };
  if (cell != start_mark) move(cell, -1);
  if (cents != start_mark) move(cents, 1);
  cell = cents;
  plan.row(row).field(rf::status) = "N";
}

void set_value(Plan& plan, int v, std::string_view text) {
  plan.value(v) = left_justify(text, static_cast<std::size_t>(plan_value_width(v)));
}

// The first creditor row paid the given way ('F' fixed, 'P' pro rata) that
// the plan pays.
int first_paid_row(const Plan& plan, char how_paid) {
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    if (plan.row(r).letter(rf::how_paid) == how_paid && paid_through_plan(plan, r) > 0) return r;
  }
  ADD_FAILURE() << "no paid creditor paid " << how_paid;
  return plan.first_creditor_row();
}

class StoredFigures : public DemoSuite {
 protected:
  void SetUp() override {
    DemoSuite::SetUp();
    put_income(4000, 2500);
  }
};

TEST_F(StoredFigures, OnlyFiguresThatFollowTheTermsAreJudged) {
  const Plan calculated = read_stored_plan(suite_.case_of(case_path), 1);
  const struct {
    const char* what;
    std::function<void(Plan&)> change;
    PlanTermsState state;
  } cases[] = {
      {"F7 \"P\" and F2", [](Plan&) {}, PlanTermsState::follows},
      {"the percent changed after F7", [](Plan& p) { set_value(p, pv::unsecured_percent, "90"); },
       PlanTermsState::does_not_follow},
      {"the duration changed after F7", [](Plan& p) { set_value(p, pv::plan_duration, "48"); },
       PlanTermsState::does_not_follow},
      {"a creditor changed so its status is N",
       [](Plan& p) {
         PlanRow& row = p.row(first_paid_row(p, 'P'));
         row.field(rf::plan_amount) = right_justify("9999", row.field(rf::plan_amount).size());
         row.field(rf::status) = "N";
       },
       PlanTermsState::does_not_follow},
      {"a fixed creditor's month payment typed after F7",
       [](Plan& p) { type_month_payment(p, first_paid_row(p, 'F'), 3, 15000); }, PlanTermsState::follows},
      {"the default plan, never calculated", [](Plan&) {}, PlanTermsState::never_calculated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Plan plan = calculated;
    if (c.state == PlanTermsState::never_calculated) {
      import_case_creditors(suite_.case_of(case_path), 1);
      plan = read_stored_plan(suite_.case_of(case_path), 1);
    }
    c.change(plan);
    write_stored_plan(suite_.case_of(case_path), 1, plan);
    const Plan stored = read_stored_plan(suite_.case_of(case_path), 1);
    const PlanTermsCheck terms = check_plan_figures(stored);
    ASSERT_EQ(terms.state, c.state) << plan_terms_reasons_text(terms);
    // check's first line and status: the notice and 1 where nothing is judged.
    const PlanCheck check = check_plan(stored, {150000, 61250, std::nullopt, std::nullopt}, {});
    if (c.state == PlanTermsState::follows) {
      EXPECT_TRUE(check.lines.front().starts_with("Feasibility: met: ")) << check.lines.front();
      EXPECT_NE(check.status, 1);
    } else {
      EXPECT_EQ(check.lines.front(), plan_terms_notice(terms));
      EXPECT_EQ(check.status, 1);
    }

    ASSERT_EQ(suite_.run({"report", "--pdf", "plan.pdf"}).status, 0);
    const std::string page = first_page("plan.pdf");
    const std::string whole = as_one_line(pdf_text("plan.pdf"));
    const std::size_t results = page.find("Results");
    ASSERT_NE(results, std::string::npos) << page;
    if (c.state == PlanTermsState::follows) {
      EXPECT_EQ(page.find("do not follow"), std::string::npos) << page;
      EXPECT_NE(page.find("Verdict: The plan needs "), std::string::npos) << page;
      EXPECT_EQ(whole.find("not judged"), std::string::npos);
    } else {
      const std::string notice = plan_terms_notice(terms);
      const std::size_t at = page.find(single_spaced(notice));
      EXPECT_NE(at, std::string::npos) << notice << "\n" << page;
      EXPECT_LT(at, results);
      const std::string why = not_judged_text(judge_plan(stored, false));
      EXPECT_NE(page.find("Verdict: N" + why.substr(1) + "."), std::string::npos) << page;
      EXPECT_EQ(page.find("plan needs"), std::string::npos) << page;
      EXPECT_EQ(page.find("to spare"), std::string::npos) << page;
      for (const std::string_view test : {feasibility_test_name, priority_claims_test_name, secured_claims_test_name}) {
        EXPECT_NE(whole.find(std::string(test) + ": " + why), std::string::npos) << test;
      }
    }
    if (c.state == PlanTermsState::never_calculated) {
      EXPECT_NE(page.find("The plan has never been calculated (its duration is 0)."), std::string::npos);
      EXPECT_EQ(whole.find("needs 0.00"), std::string::npos);
    }

    // compare marks the plan in its column, and says what the mark means.
    const CommandResult compared = suite_.run({"compare"});
    ASSERT_EQ(compared.status, 0) << compared.err;
    const std::string mark = c.state == PlanTermsState::follows           ? ""
                             : c.state == PlanTermsState::does_not_follow ? " (stale)"
                                                                          : " (no calc.)";
    std::istringstream lines(compared.out);
    std::string heading;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("PLAN 1") != std::string::npos) heading = line;
    }
    EXPECT_NE(heading.find("PLAN 1" + mark + " "), std::string::npos) << compared.out;
    if (mark.empty()) {
      EXPECT_EQ(compared.out.find("(stale)"), std::string::npos);
      EXPECT_EQ(compared.out.find("(no calc.)"), std::string::npos);
    } else {
      EXPECT_NE(compared.out.find("\n" + mark.substr(1) + " the "), std::string::npos) << compared.out;
    }
  }
}

TEST_F(StoredFigures, AnExcludedCreditorWithItsTypeAndClaim) {
  ASSERT_EQ(suite_.run({"report", "--pdf", "plan.pdf"}).status, 0);
  EXPECT_NE(as_one_line(pdf_text("plan.pdf"))
                .find("J. MARSH (FAMILY LOAN) E 2,000.00 marked excluded in the creditor file: left out of every plan"),
            std::string::npos);
  // The creditor file is read once, with the report: its type and claim
  // stay when the file is gone by the time the PDF is made.
  ReportCase report = read_report_case(suite_.case_of(case_path), 0, "2026-03-02");
  std::filesystem::remove("DATA/DEMO.MAT");
  std::ofstream("read.pdf", std::ios::binary) << plan_pdf(report, PaperSize::letter);
  EXPECT_NE(as_one_line(pdf_text("read.pdf"))
                .find("J. MARSH (FAMILY LOAN) E 2,000.00 marked excluded in the creditor file: left out of every plan"),
            std::string::npos);
  // A report that holds the names without their records: the name alone.
  report.excluded.clear();
  std::ofstream("names.pdf", std::ios::binary) << plan_pdf(report, PaperSize::letter);
  EXPECT_NE(as_one_line(pdf_text("names.pdf"))
                .find("J. MARSH (FAMILY LOAN) marked excluded in the creditor file: left out of every plan"),
            std::string::npos);
}

TEST_F(StoredFigures, CheckLinesOfAPlanNotJudgedAndOfOneRecalculated) {
  Plan plan = read_stored_plan(suite_.case_of(case_path), 1);
  set_value(plan, pv::unsecured_percent, "90");
  const TrusteeTestInputs inputs{150000, 61250, std::nullopt, std::nullopt};
  const PlanCheck stale = check_plan(plan, inputs, {});
  ASSERT_EQ(stale.lines.size(), 7u);
  EXPECT_EQ(stale.lines[0], plan_terms_notice(check_plan_figures(plan)));
  EXPECT_EQ(stale.lines[1], "Feasibility: not judged: the stored figures do not follow the plan's terms");
  EXPECT_EQ(stale.lines[6],
            "Secured claims kept are paid: not judged: the stored figures do not follow the plan's terms");
  EXPECT_EQ(stale.status, 1);

  const PlanCheck recalculated = check_plan(plan, inputs, {}, TrusteeRule{}, true);
  ASSERT_EQ(recalculated.lines.size(), 7u);
  EXPECT_TRUE(recalculated.lines[0].starts_with(
      "Judged as F7 \"P\" calculates the plan for its stored terms (36 months, 90 %), in memory: nothing is stored. "
      "The stored figures do not follow those terms ("))
      << recalculated.lines[0];
  PlanTable table(plan);
  const PlanFigures real = table.figures(36, 90);
  EXPECT_NE(recalculated.lines[1].find("at most " + dollars_text(real.highest_payment) + " a month"), std::string::npos)
      << recalculated.lines[1];

  // A plan that follows its terms: no notice, the six tests.
  const PlanCheck current = check_plan(read_stored_plan(suite_.case_of(case_path), 1), inputs, {});
  ASSERT_EQ(current.lines.size(), 6u);
  EXPECT_TRUE(current.lines[0].starts_with("Feasibility: met: ")) << current.lines[0];
  EXPECT_TRUE(current.lines[4].starts_with("Priority claims paid in full: met: ")) << current.lines[4];
  EXPECT_TRUE(current.lines[5].starts_with("Secured claims kept are paid: met: ")) << current.lines[5];
}

// A plan calculated at 60 months and 25 %, its percent changed to 90 and
// stored without F7 "P": the report with --recalculate shows and judges the
// 90 % plan.
TEST_F(StoredFigures, RecalculateJudgesThePlanAsF7PGivesIt) {
  store_calculated_plan(suite_.case_of(case_path), 1, PlanTerms{"60", "25 ", "03/02/26", "04/01/26"});
  Plan plan = read_stored_plan(suite_.case_of(case_path), 1);
  PlanTable table(plan);
  const PlanFigures at_25 = table.figures(60, 25);
  const PlanFigures at_90 = table.figures(60, 90);
  ASSERT_EQ(at_25.highest_payment, plan_figures(plan, 60).highest_payment);
  // A budget the 25 % plan fits and the 90 % plan does not.
  const double budget = std::round((at_25.highest_payment + at_90.highest_payment) / 200) * 100;
  ASSERT_LT(at_25.highest_payment, budget);
  ASSERT_GT(at_90.highest_payment, budget);
  put_income(budget / 100 + 2500, 2500);
  set_value(plan, pv::unsecured_percent, "90");
  write_stored_plan(suite_.case_of(case_path), 1, plan);

  ReportCase report = read_report_case(suite_.case_of(case_path), 0, "2026-03-02");
  ReportOptions options;
  options.recalculate = true;
  options.tests = ReportTestInputs{
      {budget, 61250, std::nullopt, std::nullopt}, {}, "disposable income, DEMO.I13", "income less expenses, DEMO.INC"};
  std::ofstream("recalculated.pdf", std::ios::binary) << plan_pdf(report, PaperSize::letter, options);
  const std::string page = first_page("recalculated.pdf");
  const std::string whole = as_one_line(pdf_text("recalculated.pdf"));

  const double base_cents = read_number(plan.value(pv::unsecured_plan_total)) * 100;
  // 90 % of the base, the pro-rata run's rounding of 60 months apart; the
  // 25 % pool stored is far from it.
  EXPECT_LE(std::abs(at_90.unsecured_pool - 0.9 * base_cents), 3 * plan_months) << at_90.unsecured_pool;
  EXPECT_GT(std::abs(plan_results(plan).unsecured_pool_cents - 0.9 * base_cents), 0.5 * base_cents);
  EXPECT_TRUE(check_plan_figures(recalculated_plan(plan)).follows());
  EXPECT_NE(page.find("Unsecured percent 90"), std::string::npos) << page;
  EXPECT_NE(page.find("Unsecured pool: " + amount_text(at_90.unsecured_pool) + " (unsecured base " +
                      stored_amount_text(plan.value(pv::unsecured_plan_total)) + ")"),
            std::string::npos)
      << page;
  const std::size_t notice = page.find("Judged as F7 \"P\" calculates the plan for its stored terms (60 months, 90 %)");
  EXPECT_NE(notice, std::string::npos) << page;
  EXPECT_LT(notice, page.find("Results"));
  const std::string lacks = cents_text(at_90.highest_payment - budget);
  EXPECT_NE(page.find("Verdict: The plan needs " + amount_text(at_90.highest_payment) +
                      " a month at most; income less expenses is " + amount_text(budget) + ": short by " +
                      amount_text(at_90.highest_payment - budget)),
            std::string::npos)
      << page;
  EXPECT_NE(whole.find(with_thousands_separators("Feasibility: not met by " + lacks + ": ")), std::string::npos)
      << whole;

  // Without --recalculate the same stored plan gets no verdict.
  options.recalculate = false;
  std::ofstream("stored.pdf", std::ios::binary) << plan_pdf(report, PaperSize::letter, options);
  const std::string stored_page = first_page("stored.pdf");
  EXPECT_NE(stored_page.find("Verdict: Not judged: the stored figures do not follow the plan's terms."),
            std::string::npos);
  EXPECT_NE(stored_page.find("Unsecured pool: " + amount_text(plan_results(plan).unsecured_pool_cents)),
            std::string::npos);
  // Nothing was written.
  EXPECT_EQ(read_stored_plan(suite_.case_of(case_path), 1).value(pv::unsecured_percent),
            plan.value(pv::unsecured_percent));
  EXPECT_EQ(plan_figures(read_stored_plan(suite_.case_of(case_path), 1), 60), plan_figures(plan, 60));
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

using namespace testing;

// The README's example creditor table, the tax's intent blank (read as D).
constexpr std::string_view readme_creditors =
    "name,claim,value,type,intent,contingency,exclude,mortgage_amount,remarks,collateral\n"
    "FIRST NATIONAL MORTGAGE,142000,165000,M,T,,,1500,,12 ELM STREET\n"
    "CITY AUTO FINANCE,18500,11000,S,T,,,,,2019 FORD FOCUS\n"
    "STATE TAX BOARD,2400,,P,,,,,,\n"
    "MEGACARD,6200,,U,N,,,,\"SINCE 2019, DISPUTED LATE FEES\",\n";

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Without --attorney the case gets a placeholder attorney with a fee of 0.
const std::string attorney_unpaid = "ATTORNEY A 0.00 its plan amount is 0";

class ReadmeExample : public ::testing::Test {
 protected:
  void SetUp() override { suite_.make_suite(); }

  // Makes case SMITH from the table with its plan calculated (36 months,
  // 50 %) in slot 1; gives the report's text as one line.
  std::string report_of(const std::string& table) {
    suite_.scratch().put("smith.csv", table);
    const CommandResult made = suite_.run({"case", "new", "SMITH", "--creditors", "../smith.csv"});
    EXPECT_EQ(made.status, 0) << made.err;
    store_calculated_plan(suite_.case_of(case_path), 1, PlanTerms{});
    const CommandResult reported = suite_.run({"report", "--case", "SMITH", "--pdf", "smith.pdf"});
    EXPECT_EQ(reported.status, 0) << reported.err;
    return as_one_line(pdf_text("smith.pdf"));
  }

  SuiteFixture suite_;
  const std::string case_path = "C:\\DATA\\SMITH";
};

TEST_F(ReadmeExample, EveryCreditorAccountedForAndTheClaimTests) {
  const struct {
    const char* what;
    std::string table;
    std::vector<std::string> not_paid;  // the lines under "does not pay", in order
    std::string priority;               // the priority test's line
    std::string secured;                // the start of the secured test's line
    int status;                         // check_plan's status
  } cases[] = {
      {"the README's table: the tax's intent blank",
       std::string(readme_creditors),
       {attorney_unpaid,
        "STATE TAX BOARD P 2,400.00 intent D (redeem): the calculation pays this creditor only for intent T, M or R"},
       "Priority claims paid in full: not met by 2400.00: STATE TAX BOARD is paid 0.00 of its plan amount 2400.00, "
       "2400.00 short",
       "Secured claims kept are paid: met: ",
       3},
      {"the tax's intent T",
       replaced(std::string(readme_creditors), "STATE TAX BOARD,2400,,P,,", "STATE TAX BOARD,2400,,P,T,"),
       {attorney_unpaid},
       "Priority claims paid in full: met: STATE TAX BOARD is paid ",
       "Secured claims kept are paid: met: ",
       0},
      {"the car surrendered",
       replaced(std::string(readme_creditors), "CITY AUTO FINANCE,18500,11000,S,T,",
                "CITY AUTO FINANCE,18500,11000,S,S,"),
       {attorney_unpaid,
        "CITY AUTO FINANCE S 18,500.00 intent S (surrender): deficiency 7,500.00 (claim 18,500.00 less value "
        "11,000.00) "
        "Warning: " +
            std::string(deficiency_warning) + ".",
        "STATE TAX BOARD P 2,400.00 intent D (redeem)"},
       "Priority claims paid in full: not met by 2400.00: ",
       "Secured claims kept are paid: met: FIRST NATIONAL MORTGAGE is paid ",
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::filesystem::exists("DATA/SMITH.MAT")) {
      for (const auto& entry : std::filesystem::directory_iterator("DATA")) {
        if (entry.path().stem() == "SMITH") std::filesystem::remove(entry.path());
      }
    }
    const std::string text = report_of(c.table);
    const std::size_t paid_at = text.find("Creditors paid through the plan");
    const std::size_t not_paid_at = text.find("Creditors the plan does not pay");
    const std::size_t tests_at = text.find(" Tests ");
    ASSERT_NE(paid_at, std::string::npos);
    ASSERT_NE(not_paid_at, std::string::npos);
    ASSERT_NE(tests_at, std::string::npos);
    const std::string paid = text.substr(paid_at, not_paid_at - paid_at);
    const std::string not_paid = text.substr(not_paid_at, text.find("Monthly payment the plan needs") - not_paid_at);
    for (const std::string& line : c.not_paid) {
      EXPECT_NE(not_paid.find(line), std::string::npos) << line << "\n" << not_paid;
      // Listed as paid nowhere.
      EXPECT_EQ(paid.find(line.substr(0, line.find(' ', 6))), std::string::npos) << paid;
    }
    EXPECT_EQ(not_paid.find("STATE TAX BOARD") != std::string::npos, c.priority.find("not met") != std::string::npos);
    EXPECT_NE(text.find(with_thousands_separators(c.priority), tests_at), std::string::npos) << text.substr(tests_at);
    EXPECT_NE(text.find(with_thousands_separators(c.secured), tests_at), std::string::npos) << text.substr(tests_at);

    // The lines check prints are the report's, its amounts as the PDF
    // shows amounts.
    const PlanCheck check = check_plan(read_stored_plan(suite_.case_of(case_path), 1), {}, {});
    EXPECT_EQ(check.status, c.status);
    for (std::size_t i = 4; i < check.lines.size(); ++i) {
      EXPECT_NE(text.find(single_spaced(with_thousands_separators(check.lines[i])), tests_at), std::string::npos)
          << check.lines[i];
    }
  }
}

// The table of the monthly payment the plan needs is the solver's: on the
// demo at 48 months and 70 %, the row for 48 is the plan's own highest
// payment, and every row is what `solve` gives for its duration and 70 %.
class NeededPayments : public DemoSuite {
 protected:
  void SetUp() override {
    DemoSuite::SetUp();
    store_calculated_plan(suite_.case_of(case_path), 1, PlanTerms{"48", "70 ", "03/02/26", "04/01/26"});
    put_income(4000, 2500);
  }
};

TEST_F(NeededPayments, EachRowIsWhatF7PCalculatesAtThePlansPercent) {
  ASSERT_EQ(suite_.run({"report", "--pdf", "demo.pdf"}).status, 0);
  const std::string text = as_one_line(pdf_text("demo.pdf"));
  const std::size_t table_at =
      text.find("Monthly payment the plan needs for 36 to 60 months at 70 % (as F7 \"P\" calculates it)");
  ASSERT_NE(table_at, std::string::npos);
  EXPECT_EQ(plan_figures(read_stored_plan(suite_.case_of(case_path), 1), 48).highest_payment, 114555);
  EXPECT_NE(text.find(" 48 1,145.55 ", table_at), std::string::npos) << text.substr(table_at, 900);

  const Plan stored = read_stored_plan(suite_.case_of(case_path), 1);
  PlanTable table(stored);
  for (int n = solve_first_duration; n <= solve_last_duration; ++n) {
    const std::string needed = cents_text(table.figures(n, 70).highest_payment);
    const std::string shown = amount_text(table.figures(n, 70).highest_payment);
    // The left column holds 36 to 48, the right one 49 to 60 beside them.
    const std::string row =
        n <= 48 ? " " + std::to_string(n) + " " + shown + " " : " " + std::to_string(n) + " " + shown;
    EXPECT_NE(text.find(row, table_at), std::string::npos) << row;
    // solve at that payment and duration: no higher percent costs the same
    // or less than 70 %, and its highest payment is the row's.
    const CommandResult solved = suite_.run({"solve", "--payment", needed, "--duration", std::to_string(n), "--csv"});
    ASSERT_EQ(solved.status, 0) << solved.err;
    std::istringstream lines(solved.out);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    ASSERT_EQ(fields.size(), 5u) << solved.out;
    EXPECT_GE(std::stoi(fields[1]), 70) << n;
    EXPECT_EQ(fields[2], needed) << n;
  }
}

TEST_F(NeededPayments, OneCalculationPerDurationAndPercentForTheWholeReport) {
  std::ofstream("tallowmere.toml") << "[case.DEMO]\ncommitment_months = 60\n";
  const ReportCase report = read_report_case(suite_.case_of(case_path), 0, "2026-03-02");
  const double budget = 150000;
  const double disposable = 61250;
  ReportOptions options;
  options.tests = ReportTestInputs{
      {budget, disposable, std::nullopt, 60}, {}, "disposable income, DEMO.I13", "income less expenses, DEMO.INC"};
  PlanTable table(report.plan());
  ASSERT_TRUE(plan_pdf(report, PaperSize::letter, options, table).starts_with("%PDF-"));

  // Every duration and percent the report's three tables ask for, asked of
  // a table of its own.
  PlanTable other(report.plan());
  std::set<std::pair<int, int>> asked;
  int separately = 0;
  for (int n = solve_first_duration; n <= solve_last_duration; ++n) asked.insert({n, 70});
  separately += solve_last_duration - solve_first_duration + 1;
  for (const double amount : {disposable, budget}) {
    std::set<std::pair<int, int>> by_amount;
    for (int n = solve_first_duration; n <= solve_last_duration; ++n) {
      search_fitting_percent(n, amount, [&](int percent) -> const PlanFigures& {
        by_amount.insert({n, percent});
        return other.figures(n, percent);
      });
    }
    asked.insert(by_amount.begin(), by_amount.end());
    separately += static_cast<int>(by_amount.size());
  }
  EXPECT_EQ(table.calculations(), static_cast<int>(asked.size()));
  EXPECT_LT(table.calculations(), separately);  // the tables share what they both need
  // A second report on the same table calculates nothing again.
  EXPECT_TRUE(plan_pdf(report, PaperSize::letter, options, table).starts_with("%PDF-"));
  EXPECT_EQ(table.calculations(), static_cast<int>(asked.size()));
}

}  // namespace
}  // namespace tallowmere
