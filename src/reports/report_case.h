// What a plan report is made from, read once from the case's files: the
// chosen slot's stored plan and every other stored plan, the names the
// creditor file holds (debtor, attorney, the creditors left out of every
// plan, with the debt type and claim the file gives each of those), the
// debtor's budget (".INC") and disposable income (".I13").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/plan_solver.h"
#include "calc/trustee_rule.h"
#include "calc/trustee_tests.h"
#include "casefiles/budget_totals.h"
#include "cases/case.h"
#include "plan/plan.h"

namespace tallowmere {

// One solve table: for each duration 36..60 the highest unsecured percent
// whose highest monthly payment is at most the amount.
struct ReportSolveTable {
  double amount_cents = 0;
  std::string source;  // "disposable income, DEMO.I13"
  std::vector<SolvedDuration> rows;
};

// The trustee's tests of the plan, as `tallowmere check` prints them, and
// the solve tables for the disposable income and, where the case has an
// .INC, for income less expenses.
struct ReportTests {
  std::vector<TrusteeTestResult> results;
  std::optional<ReportSolveTable> disposable;
  std::optional<ReportSolveTable> budget;
};

// A creditor the creditor file marks excluded from every plan.
struct ExcludedCreditor {
  std::string name;      // CP437, trailing blanks removed
  char debt_type = 'E';  // the first of the marks M S P I U set, else E
  std::string claim;     // the claim field, blanks trimmed
};

struct ReportCase {
  std::string case_path;                    // the DOS case path
  std::string case_name;                    // "DEMO"
  std::string debtor_name;                  // CP437, trailing blanks removed
  std::string attorney_name;                // CP437, trailing blanks removed
  std::vector<std::string> excluded_names;  // creditor-file records marked excluded
  std::vector<ExcludedCreditor> excluded;   // the same records, in the same order, whole
  int slot = 0;
  std::string stored_on;                     // the day the slot's plan file was last written, "YYYY-MM-DD"
  std::string made_on;                       // the report's date, as given
  std::array<std::optional<Plan>, 4> plans;  // [1..3]: the stored plans of the slots in use
  std::optional<BudgetTotals> budget;
  double disposable_dollars = 0;
  TrusteeRule trustee;  // the rule in force for the case (from the settings)
  // Worked out by the caller, which knows the case's settings; no Tests
  // section without them.
  std::optional<ReportTests> tests;

  const Plan& plan() const { return *plans[static_cast<std::size_t>(slot)]; }
  int stored_plan_count() const;
};

// The slot to report: `slot` (1..3) when given, else the lowest slot in use.
// A SuiteError when that slot is empty or no slot is in use.
int chosen_report_slot(const Case& kase, int slot);

// Reads the case. A slot marked in use whose creditor file is missing or
// cannot be read is a SuiteError naming the file; so is a chosen slot that
// is empty.
ReportCase read_report_case(const Case& kase, int slot, const std::string& made_on);

}  // namespace tallowmere
