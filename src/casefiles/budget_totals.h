// The debtor's monthly budget as the case's income and expenses file
// (".INC", one record written by MARDELI, cases/income_record_layout.h) holds
// it: only its two stored totals, total expenses and total income, whole
// dollars. The plan reports test a plan against them. A record that is not
// sound (cases/budget_record_check.h) gives no totals, only the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cases/budget_record_check.h"
#include "cases/case.h"

namespace tallowmere {

struct BudgetTotals {
  double income = 0;    // dollars a month
  double expenses = 0;  // dollars a month
};

// The totals of a record's content (blank-padded first), read the BASIC way.
// It does not check the record: see read_case_budget_totals.
BudgetTotals budget_totals_of(std::string_view record);

// The case's ".INC" totals, or why they are not known.
struct BudgetTotalsReading {
  std::optional<BudgetTotals> totals;        // exactly when the record is sound
  RecordState state = RecordState::missing;  // sound, missing, no_record or damaged
  // Not known, the words after "not known: ": "no income and expenses file
  // DEMO.INC", "DEMO.INC holds no record yet", "DEMO.INC is damaged (field
  // 27 holds 'x1')". Empty when the totals are known.
  std::string unknown_reason;
};

// Reads at most the record; the file is not created when missing. A name
// that is no regular file, or that cannot be read, is a SuiteError.
BudgetTotalsReading read_case_budget_totals(const Case& kase);
// Why a checked record of the case gives no figure, the words after "not
// known: ": for a missing file `missing_words` and its name ("no income and
// expenses file DEMO.INC"), else unknown_record_text's ("DEMO.INC holds no
// record yet"). Empty for a sound record.
std::string unknown_reason_of(const RecordCheck& check, std::string_view missing_words, std::string_view shown);
// The words before a missing ".INC"'s name.
inline constexpr std::string_view missing_income_words = "no income and expenses file ";

// The name a message shows for a file of the case: the case's name and the
// extension ("C:\DATA\DEMO", ".INC" -> "DEMO.INC").
std::string case_file_shown_name(const std::string& case_path, std::string_view extension);

}  // namespace tallowmere
