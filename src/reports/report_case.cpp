// Reading a case for its reports.
#include "reports/report_case.h"

#include <sys/stat.h>

#include <ctime>

#include "casefiles/creditor_import.h"
#include "casefiles/creditor_record.h"
#include "casefiles/plan_files.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Gathers from a case's files what its reports print: names, excluded creditors, the plans in use,
// budget totals and disposable income. read_report_case settles the slot first, and the helpers
// then fill one ReportCase. A missing creditor or income file leaves its part empty, while a slot
// marked in use without plan rows stops the whole read with a SuiteError. Record numbers and plan
// slots both count from 1.
constexpr std::size_t creditor_record_length = 626;
constexpr std::size_t debtor_record = 1;
constexpr std::size_t attorney_record = 2;
constexpr std::size_t first_creditor_record = 4;

// The first mark holding "X" wins: with "X" in marks 28 and 30, the letter at index 1 is returned.
// The loop starts at 1 because index 0 would be the exclusion mark, and a record with none of the
// marks set gets 'E'.
char debt_type_of(const CaseCreditorRecord& record) {
  // Marks 28..32 name the creditor's own type; 27 is the exclusion.
  for (std::size_t k = 1; k < debt_type_mark_letters.size(); ++k) {
    if (record.field(ccf::first_debt_type_mark + static_cast<int>(k)) == "X") return debt_type_mark_letters[k];
  }
  return 'E';
}

void read_creditor_names(const Case& kase, ReportCase& report) {
  const std::optional<std::string> content = read_whole_file(kase.file(CaseFile::creditors));
  if (!content) return;
  const std::size_t count = record_count(content->size(), creditor_record_length);
  // Each record is read only once the count shows it is there: a file of one record gives the
  // debtor's name and leaves the attorney's empty.
  if (count >= debtor_record) {
    report.debtor_name = trim_right(cut_creditor_record(record_at(*content, creditor_record_length, 1)).name);
  }
  if (count >= attorney_record) {
    report.attorney_name = trim_right(cut_creditor_record(record_at(*content, creditor_record_length, 2)).name);
  }
  // Record 3 is passed over, and a file of three records or fewer never enters this loop.
  for (std::size_t n = first_creditor_record; n <= count; ++n) {
    const CaseCreditorRecord record = cut_creditor_record(record_at(*content, creditor_record_length, n));
    if (record.mark_exclude != "X") continue;
    report.excluded_names.push_back(trim_right(record.name));
    // The name must already be in excluded_names, as back() reads the entry just added.
    report.excluded.push_back({report.excluded_names.back(), debt_type_of(record), trim(record.claim)});
  }
}

Plan read_slot_plan(const Case& kase, int slot) {
  // The directory's mark alone is not enough: the rows are checked first, so that the error can
  // name the slot and its file.
  if (read_plan_rows(kase, slot).empty()) {
    throw SuiteError("plan " + std::to_string(slot) + " of " + kase.shown() + " is marked in use but its file " +
                     kase.dos_name(plan_slot_file(slot)) + " is missing or empty");
  }
  return read_stored_plan(kase, slot);
}

// The ".INC" totals; nothing when the case has no such file.
std::optional<BudgetTotals> read_case_budget(const Case& kase) {
  const std::optional<std::string> content = read_whole_file(kase.file(CaseFile::income));
  if (!content) return std::nullopt;
  return budget_totals_of(*content);
}

// The local date a file was last written ("" when it cannot be told).
std::string file_date(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "";
  std::tm local{};
  if (::localtime_r(&status.st_mtime, &local) == nullptr) return "";
  // The date takes ten characters and a terminator, such as 2024-05-01, so 16 bytes are enough for
  // four-digit years.
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
  return buffer;
}

}  // namespace

int ReportCase::stored_plan_count() const {
  int count = 0;
  // Slot s is kept at index s, so index 0 is left out of the count.
  for (int s = 1; s <= plan_slot_count; ++s) count += plans[static_cast<std::size_t>(s)].has_value() ? 1 : 0;
  return count;
}

// Slot 0 asks for the lowest slot in use: with 2 and 5 in use it gives 2. A slot asked for by
// number is never swapped for another; if empty, it throws.
int chosen_report_slot(const Case& kase, int slot) {
  const PlanDirectory directory = read_plan_directory(kase);
  if (slot != 0) {
    if (!directory.in_use(slot)) {
      throw SuiteError("plan " + std::to_string(slot) + " of " + kase.shown() + " is empty");
    }
    return slot;
  }
  for (int s = 1; s <= plan_slot_count; ++s) {
    if (directory.in_use(s)) return s;
  }
  throw SuiteError(kase.shown_in_folder() + " has no stored plan: make one in the plan editor first");
}

ReportCase read_report_case(const Case& kase, int slot, const std::string& made_on) {
  ReportCase report;
  report.case_path = kase.dos_path();
  report.case_name = kase.name();
  report.made_on = made_on;
  report.slot = chosen_report_slot(kase, slot);
  const PlanDirectory directory = read_plan_directory(kase);
  // Every slot in use is loaded, not just the chosen one, so one missing plan file fails the
  // report even when another slot was asked for.
  for (int s = 1; s <= plan_slot_count; ++s) {
    if (directory.in_use(s)) report.plans[static_cast<std::size_t>(s)] = read_slot_plan(kase, s);
  }
  // Needs report.slot already settled, since the date is that of the chosen slot's file.
  report.stored_on = file_date(plan_slot_path(kase, report.slot));
  read_creditor_names(kase, report);
  report.budget = read_case_budget(kase);
  report.disposable_dollars = read_number(read_disposable_income(kase));
  return report;
}

}  // namespace tallowmere
