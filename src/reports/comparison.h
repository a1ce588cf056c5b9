// The stored plans of a case side by side: their terms, monthly payment,
// totals, unsecured percent and pool and the trustee's total, each row
// marked where the plans differ, each plan whose figures are stale or never
// calculated marked in its column's heading. The PDF's comparison page and
// the terminal's `tallowmere compare` both show these rows.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/trustee_rule.h"
#include "reports/report_case.h"

namespace tallowmere {

struct ComparisonRow {
  std::string label;
  std::array<std::vector<std::string>, 4> cells;  // [1..3]: lines of the slot's cell; empty slot: none
  bool differs = false;                           // the stored plans do not all agree
};

// One row per figure, cells for the slots in use.
std::vector<ComparisonRow> compare_plans(const ReportCase& report, std::string_view dash);

// The mark after a plan's column heading: stale_mark when its stored figures
// do not follow its terms, never_calculated_mark when it was never
// calculated, "" when its figures follow its terms.
inline constexpr std::string_view stale_mark = "(stale)";
inline constexpr std::string_view never_calculated_mark = "(no calc.)";
std::string_view figures_mark(const Plan& plan, const TrusteeRule& rule = TrusteeRule{});
// The marks of slots 1..3 ([0] and empty slots: "").
std::array<std::string_view, 4> figures_marks(const ReportCase& report);
// One legend line (at most 80 characters) for each kind of mark among
// `marks`, in the order stale, never calculated; none when nothing is
// marked.
std::vector<std::string> figures_legend(const std::array<std::string_view, 4>& marks);

// The summary panel's form of the total paid into the plan: the stored
// whole dollars with the picture "###,###", blanks removed ("16,136").
std::string total_paid_text(const Plan& plan);

// The comparison as terminal text, at most 80 columns: a heading, one line
// per row (more for runs of payments), "*" in front of a row that differs.
std::string comparison_text(const ReportCase& report);

}  // namespace tallowmere
