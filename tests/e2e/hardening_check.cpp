// Checks the files a random session left, for tests/e2e/hardening_sessions.sh.
//   hardening_check plans CASE_PATH
//     every slot marked in use loads and stores back to the same bytes: the
//     same texts, and the same numbers (an imported plan writes its zeros
//     as "0      " in the header and "      0" in the rows, a stored one
//     the other way round); what it stores loads and stores to itself;
//     in a plan without a pro-rata creditor the payments to creditors of
//     each month are the sum of the month's cells.
//   hardening_check income FILE CARRIED
//     the .INC is one 1737-byte record, fields 1 and 2 are CARRIED, and
//     each total is the sum of its items (the session started empty).
//   hardening_check make-fixed CASE_PATH
//     prepares a case for a session whose totals can be checked: slot 1
//     holds the case's creditors imported, every one paid fixed over its
//     months, and the plan calculated.
//   hardening_check lock CASE_PATH veldor|mardeli
//     whether that program's lock on the case is free now.
// Prints what it checked; exit 0 when all holds, 1 with the reason.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/calculate_command.h"
#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "cases/case.h"
#include "files/case_lock.h"
#include "files/paths.h"
#include "income/income_record.h"
#include "plan/plan.h"
#include "platform/error.h"
#include "settings/startup.h"
#include "suite/number.h"
#include "suite/record_fields.h"

using namespace tallowmere;

namespace {

int fail(const std::string& reason) {
  std::fprintf(stderr, "hardening_check: %s\n", reason.c_str());
  return 1;
}

// Whether a stored record and the one store_plan makes of it hold the same
// texts in fields 1..text_fields and the same numbers in the others.
bool same_record(const std::string& stored, const std::string& made, std::span<const int> widths, int text_fields) {
  const std::vector<std::string> a = cut_record(stored, widths);
  const std::vector<std::string> b = cut_record(made, widths);
  for (std::size_t f = 1; f < a.size(); ++f) {
    if (static_cast<int>(f) <= text_fields ? a[f] != b[f] : read_number(a[f]) != read_number(b[f])) return false;
  }
  return true;
}

// The case at a DOS case path, its folder resolved through the drives the
// suite's programs start with here (the settings and the environment).
Case case_of(const std::string& case_path) { return case_at(case_path, program_start().drives); }

int check_plans(const std::string& case_path) {
  const Case kase = case_of(case_path);
  const PlanDirectory directory = read_plan_directory(kase);
  for (int slot = 1; slot <= plan_slot_count; ++slot) {
    if (!directory.in_use(slot)) continue;
    const std::string header = read_plan_header(kase, slot);
    const std::vector<std::string> rows = read_plan_rows(kase, slot);
    const Plan plan = read_stored_plan(kase, slot);
    const std::string where = "slot " + std::to_string(slot);
    const std::string made_header = make_plan_header_record(plan);
    if (!same_record(header, made_header, plan_header_widths(), plan_value_count))
      return fail(where + ": the header does not store back the same");
    if (static_cast<int>(rows.size()) != plan.row_count())
      return fail(where + ": " + std::to_string(rows.size()) + " rows in the file, " +
                  std::to_string(plan.row_count()) + " loaded");
    Plan again = plan;
    cut_plan_header_record(made_header, again);
    if (make_plan_header_record(again) != made_header) return fail(where + ": the stored header does not load back");
    for (int r = 1; r <= plan.row_count(); ++r) {
      const std::string made = make_plan_row_record(plan.row(r));
      if (!same_record(rows[static_cast<std::size_t>(r - 1)], made, plan_row_widths(), row_text_fields))
        return fail(where + ": row " + std::to_string(r) + " does not store back the same");
      if (make_plan_row_record(cut_plan_row_record(made)) != made)
        return fail(where + ": stored row " + std::to_string(r) + " does not load back");
    }
    bool prorata = false;
    for (int r = 5; r <= plan.last_creditor_row(); ++r) prorata = prorata || plan.row(r).letter(rf::how_paid) == 'P';
    bool totals_checked = false;
    if (!prorata) {
      totals_checked = true;
      for (int m = 1; m <= plan_months; ++m) {
        double sum = 0;
        for (int r = 5; r <= plan.last_creditor_row(); ++r) {
          const double cell = plan.row(r).payments[m];
          if (cell != start_mark) sum += cell;
        }
        const double total = plan.total(mt::to_creditors, m);
        // A stored total keeps its last 7 characters: compare what fits.
        if (sum >= 1e6 || total >= 1e6 || total < 0) continue;
        if (std::fabs(sum - total) > 0.5)
          return fail(where + ": month " + std::to_string(m) + " pays creditors " + std::to_string(total) +
                      " but its cells sum to " + std::to_string(sum));
      }
    }
    std::printf("%s: %d rows, loads and stores back the same bytes%s\n", where.c_str(), plan.row_count(),
                totals_checked ? ", month totals match the cells" : " (pro-rata plan: totals not compared)");
  }
  return 0;
}

int make_fixed(const std::string& case_path) {
  const Case kase = case_of(case_path);
  import_case_creditors(kase, 1);
  Plan plan = read_stored_plan(kase, 1);
  plan.value(pv::plan_duration) = "36";
  for (int r = 5; r <= plan.last_creditor_row(); ++r) {
    plan.row(r).field(rf::how_paid) = "F";
    plan.row(r).field(rf::months) = "24";
  }
  calculate_whole_plan(plan);
  write_stored_plan(kase, 1, plan);
  std::printf("slot 1: %d creditors, all paid fixed\n", plan.creditor_count());
  return 0;
}

double sum_of(const IncomeExpenseRecord& record, int first, int last, bool (*counts)(int)) {
  double sum = 0;
  for (int f = first; f <= last; ++f)
    if (counts(f)) sum += static_cast<double>(whole_amount(amount_value(record[f])));
  return sum;
}

int check_income(const std::string& file, const std::string& carried) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(file + " does not exist");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != static_cast<std::size_t>(income_record_length))
    return fail(file + " is " + std::to_string(bytes.size()) + " bytes");
  if (bytes.substr(0, 13) != carried) return fail("fields 1 and 2 are '" + bytes.substr(0, 13) + "'");
  const IncomeExpenseRecord record = cut_income_record(bytes);
  struct Total {
    int field;
    double sum;
  };
  const Total totals[] = {
      {total_field::income, sum_of(record, 3, 19, [](int f) { return !is_text_field(f); })},
      {total_field::expenses, sum_of(record, 20, 57, [](int f) { return !is_text_field(f); })},
      {total_field::utilities, sum_of(record, 21, 25, [](int) { return true; })},
      {total_field::insurance, sum_of(record, 37, 45, is_insurance_amount_field)},
  };
  int compared = 0;
  for (const Total& total : totals) {
    // A total wider than its 10 characters keeps only its last ones.
    if (std::fabs(total.sum) >= 1e9) continue;
    ++compared;
    if (amount_value(record[total.field]) != total.sum)
      return fail("field " + std::to_string(total.field) + " holds '" + record[total.field] + "', its items sum to " +
                  std::to_string(total.sum));
  }
  std::printf("%s: one record, fields 1-2 kept, %d totals match their items\n", file.c_str(), compared);
  return 0;
}

}  // namespace

int check_lock(const std::string& case_path, const std::string& program) {
  try {
    const Case kase = case_of(case_path);
    const CaseLock lock(kase.file(CaseFile::lock), kase.dos_path(),
                        program == "mardeli" ? CaseEditor::mardeli : CaseEditor::veldor);
    std::printf("%s\n", lock.held() ? "free" : "no lock file can be made");
    return lock.held() ? 0 : 1;
  } catch (const SuiteError& error) {
    std::printf("%s\n", error.what());
    return 1;
  }
}

int main(int argc, char** argv) {
  try {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "plans" && argc == 3) return check_plans(argv[2]);
    if (what == "lock" && argc == 4) return check_lock(argv[2], argv[3]);
    if (what == "make-fixed" && argc == 3) return make_fixed(argv[2]);
    if (what == "income" && argc == 4) return check_income(argv[2], argv[3]);
  } catch (const std::exception& error) {
    return fail(error.what());
  }
  std::fprintf(stderr,
               "usage: hardening_check plans CASE_PATH | income FILE CARRIED | make-fixed CASE_PATH |"
               " lock CASE_PATH PROGRAM\n");
  return 2;
}
