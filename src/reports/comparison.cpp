// Building the side-by-side rows and their terminal form.
#include "reports/comparison.h"

#include <algorithm>
#include <cmath>

#include "calc/plan_terms.h"
#include "casefiles/plan_files.h"
#include "platform/cp437.h"
#include "reports/report_figures.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// The two marker columns, this label column and three cells of 18 add up to 2 + 24 + 54 = 80
// columns. The longest label has 23 characters, so one blank still parts it from the first cell; a
// longer label or a wider cell breaks the 80-column limit.
constexpr std::size_t label_width = 24;
constexpr std::size_t cell_width = 18;

using CellOf = std::vector<std::string> (*)(const Plan&, std::string_view dash);

// `cell` is a plain function pointer, so the lambdas in the table cannot capture; what they need,
// such as the dash, has to come in as a parameter.
struct Figure {
  std::string_view label;
  CellOf cell;
};

std::vector<std::string> one(std::string text) { return {std::move(text)}; }

// The order here is the order of the rows. The array size must match the entries: a size left too
// large adds a null `cell`, which compare_plans would call.
const std::array<Figure, 11> figures{{
    {"Plan duration (months)", [](const Plan& p, std::string_view) { return one(trim(p.value(pv::plan_duration))); }},
    {"Unsecured percent", [](const Plan& p, std::string_view) { return one(trim(p.value(pv::unsecured_percent))); }},
    {"Filing date", [](const Plan& p, std::string_view) { return one(trim(p.value(pv::filing_date))); }},
    {"First payment date", [](const Plan& p, std::string_view) { return one(trim(p.value(pv::first_payment_date))); }},
    {"Disposable income", [](const Plan& p, std::string_view) { return one(trim(p.value(pv::disposable_income))); }},
    {"Monthly payment",
     [](const Plan& p, std::string_view dash) {
       std::vector<std::string> lines = run_lines(payment_runs(p.month_totals[mt::total_monthly_payment]), dash);
       // A stored plan without payment runs still gets a line, because a cell with no lines stands
       // for an empty slot.
       if (lines.empty()) lines.emplace_back("none");
       return lines;
     }},
    {"Highest monthly payment",
     [](const Plan& p, std::string_view) { return one(cents_text(highest_monthly_payment(p))); }},
    {"Total paid into plan", [](const Plan& p, std::string_view) { return one(total_paid_text(p)); }},
    {"Unsecured base", [](const Plan& p, std::string_view) { return one(trim(p.value(pv::unsecured_plan_total))); }},
    {"Unsecured pool",
     [](const Plan& p, std::string_view) { return one(cents_text(month_total_sum(p, mt::to_unsecureds))); }},
    {"Trustee total",
     [](const Plan& p, std::string_view) { return one(cents_text(month_total_sum(p, mt::trustee_allocation))); }},
}};

// Only widens: a text already at `width` or beyond stays whole and pushes the later columns right.
// The width is counted in bytes, so a multi-byte character takes up more of it than the one column
// it shows.
std::string pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::string_view figures_mark(const Plan& plan, const TrusteeRule& rule) {
  switch (check_plan_figures(plan, rule).state) {
    case PlanTermsState::does_not_follow: return stale_mark;
    case PlanTermsState::never_calculated: return never_calculated_mark;
    case PlanTermsState::follows: break;
  }
  return "";
}

// Each stored plan is checked against the case's own trustee rule, not the default one that
// figures_mark falls back on.
std::array<std::string_view, 4> figures_marks(const ReportCase& report) {
  std::array<std::string_view, 4> marks{};
  for (int s = 1; s <= plan_slot_count; ++s) {
    const auto& plan = report.plans[static_cast<std::size_t>(s)];
    if (plan) marks[static_cast<std::size_t>(s)] = figures_mark(*plan, report.trustee);
  }
  return marks;
}

// Marks are matched by their text, so several stale plans still share one legend line.
std::vector<std::string> figures_legend(const std::array<std::string_view, 4>& marks) {
  const auto marked = [&](std::string_view mark) { return std::find(marks.begin(), marks.end(), mark) != marks.end(); };
  std::vector<std::string> legend;
  if (marked(stale_mark)) {
    legend.push_back(std::string(stale_mark) +
                     " the stored figures do not follow the plan's terms (F7 \"P\", then save)");
  }
  if (marked(never_calculated_mark)) {
    legend.push_back(std::string(never_calculated_mark) + " the plan has never been calculated (its duration is 0)");
  }
  return legend;
}

// Rounds down before formatting, so cents never raise the dollars: 16136.90 becomes 16136 and
// shows as "16,136".
std::string total_paid_text(const Plan& plan) {
  return trim(format_picture(std::floor(read_number(plan.value(pv::total_paid_into_plan))), "###,###"));
}

// Cells are compared as finished text, so amounts that print alike count as equal. Each later plan
// is held against the first stored one, which is enough to find a difference: with 36 in slot 1,
// slot 2 empty and 60 in slot 3, slot 2 is skipped and slot 3 sets `differs`. A single stored plan
// never differs.
std::vector<ComparisonRow> compare_plans(const ReportCase& report, std::string_view dash) {
  std::vector<ComparisonRow> rows;
  for (const Figure& figure : figures) {
    ComparisonRow row;
    row.label = figure.label;
    const std::vector<std::string>* first = nullptr;
    for (int s = 1; s <= plan_slot_count; ++s) {
      const auto& plan = report.plans[static_cast<std::size_t>(s)];
      if (!plan) continue;
      auto& cell = row.cells[static_cast<std::size_t>(s)];
      cell = figure.cell(*plan, dash);
      if (first == nullptr) {
        // Points into `row.cells`, a fixed array, so it stays valid until the row is moved away
        // after the loop.
        first = &cell;
      } else if (cell != *first) {
        row.differs = true;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string comparison_text(const ReportCase& report) {
  std::string out = "Plans of case " + cp437_to_utf8(report.case_name) + " side by side";
  out +=
      report.stored_plan_count() > 1 ? " (* marks a figure in which they differ)\n\n" : ": only one plan is stored\n\n";
  const std::array<std::string_view, 4> marks = figures_marks(report);
  std::string heading = "  " + pad("", label_width);
  for (int s = 1; s <= plan_slot_count; ++s) {
    const auto i = static_cast<std::size_t>(s);
    // The longest mark gives "PLAN 1 (no calc.)", 17 of the cell's 18 columns.
    const std::string mark = !report.plans[i] ? " (empty)" : marks[i].empty() ? "" : " " + std::string(marks[i]);
    heading += pad("PLAN " + std::to_string(s) + mark, cell_width);
  }
  out += trim_right(heading) + "\n";
  for (const ComparisonRow& row : compare_plans(report, "-")) {
    // The tallest cell sets the height of the row: cells of 3, 1 and 0 lines print 3 lines, the
    // shorter ones filled with blanks. Starting at 1 keeps the label even when no cell has a line.
    std::size_t lines = 1;
    for (const auto& cell : row.cells) lines = std::max(lines, cell.size());
    for (std::size_t n = 0; n < lines; ++n) {
      std::string line = (n == 0 && row.differs) ? "* " : "  ";
      line += pad(n == 0 ? row.label : "", label_width);
      for (int s = 1; s <= plan_slot_count; ++s) {
        const auto& cell = row.cells[static_cast<std::size_t>(s)];
        line += pad(n < cell.size() ? cell[n] : "", cell_width);
      }
      out += trim_right(line) + "\n";
    }
  }
  const std::vector<std::string> legend = figures_legend(marks);
  if (!legend.empty()) out += "\n";
  for (const std::string& line : legend) out += line + "\n";
  return out;
}

}  // namespace tallowmere
