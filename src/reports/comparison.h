// The stored plans of a case side by side: their terms, monthly payment,
// totals, unsecured percent and pool and the trustee's total, each row
// marked where the plans differ. The PDF's comparison page and the
// terminal's `tallowmere compare` both show these rows.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_case.h"

namespace tallowmere {

struct ComparisonRow {
  std::string label;
  std::array<std::vector<std::string>, 4> cells;  // [1..3]: lines of the slot's cell; empty slot: none
  bool differs = false;                           // the stored plans do not all agree
};

// One row per figure, cells for the slots in use.
std::vector<ComparisonRow> compare_plans(const ReportCase& report, std::string_view dash);

// The summary panel's form of the total paid into the plan: the stored
// whole dollars with the picture "###,###", blanks removed ("16,136").
std::string total_paid_text(const Plan& plan);

// The comparison as terminal text, at most 80 columns: a heading, one line
// per row (more for runs of payments), "*" in front of a row that differs.
std::string comparison_text(const ReportCase& report);

}  // namespace tallowmere
