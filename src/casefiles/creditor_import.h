// Creating a plan from the case's creditor file (".MAT"): the creditors that
// are not excluded become plan rows, sorted by debt type and name between
// four blank spacer rows at each end, with the initial plan values and the
// disposable income from the case's Chapter 13 income file (".I13").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/budget_record_check.h"
#include "cases/case.h"

namespace tallowmere {

// What the import writes into a slot.
struct ImportedPlan {
  std::vector<std::string> row_records;  // the slot's creditor file, records 1..n + 8 (833 each)
  std::string header_record;             // the slot's header record (2319)
};

// The plan made from a creditor file's content (size / 626 records, rounded
// to nearest; a partial record that count includes is blank-padded) and the
// income file's content (nullopt: no income file, disposable income 0).
// Needs records 1 to 3 (record 2 is the attorney): with fewer it throws a
// SuiteError saying the creditor file is incomplete.
ImportedPlan build_imported_plan(std::string_view creditor_file, std::optional<std::string_view> income_file);

// The disposable income, plan value 6 (7 characters): the number in
// characters 1551-1560 of record 1 (1560 characters) of the income file
// content, as number text right-justified in 7; "      0" without record 1.
std::string disposable_income_text(std::optional<std::string_view> income_file);
// The disposable income of the case's ".I13" file (not created when
// missing), and what the file held. The file is checked first
// (check_plan_data_record): only a sound record gives a figure; a damaged
// one gives "      0" as a missing or empty one does, and its check says
// why.
struct CaseDisposableIncome {
  std::string text;  // plan value 6, 7 characters
  RecordCheck check;
};
CaseDisposableIncome read_checked_disposable_income(const Case& kase);
// Its text alone.
std::string read_disposable_income(const Case& kase);
// What is said of a damaged ".I13" whose disposable income was not read:
// "C:\CASES\DEMO.I13 is damaged (...): the disposable income was not
// read"; "" for any other check.
std::string unread_disposable_income_text(const Case& kase, const RecordCheck& check);

// Makes a new plan in `slot` (1..3) from the case's creditor file: writes the
// slot's creditor file ".PL<slot>" and header record `slot` of ".PLO", and
// marks the slot in use in the plan directory as the last step (the caller
// does NOT mark it beforehand). The creditor file is checked before anything
// is written: missing, or fewer than three records, is a SuiteError saying
// so, and every plan file stays as it was (the creditor file is not created).
// A failure while writing puts back what was written (the slot's files and
// its flag stay as they were). Works in memory: no working file is made.
// Shows nothing and does not touch any plan in memory. The disposable income
// is read as read_checked_disposable_income reads it; returns the ".I13"'s
// check, so the caller can say when a damaged file gave no figure.
RecordCheck import_case_creditors(const Case& kase, int slot);

}  // namespace tallowmere
