// The reports of a stored plan: the synopsis by the editor's printout
// builder, the estimate laid out from the calculation's figures where the
// estimate screen puts them.
#include "cli/plan_reports.h"

#include <string_view>
#include <vector>

#include "calc/estimate.h"
#include "casefiles/plan_files.h"
#include "facts/plan_rates.h"
#include "platform/text.h"
#include "reports/report_case.h"
#include "suite/number.h"
#include "views/estimate_screen.h"
#include "views/synopsis.h"

namespace tallowmere {
namespace {

constexpr int screen_columns = 80;
constexpr int table_last_row = 18;
constexpr int table_first_row = 6;
constexpr int columns_row = 4;
constexpr int right_half_column = 40;
constexpr int amount_offset = 16;      // the payment stands 16 columns right of its length
constexpr int right_half_offset = 13;  // the right half shows n + 13
constexpr std::string_view amount_picture = " ######.##";

// Rows of an 80-column screen, written as the console writes them: text
// past column 80 goes on at column 1 of the next row; rows past the last
// are not kept.
class ScreenRows {
 public:
  explicit ScreenRows(int count) : rows_(static_cast<std::size_t>(count), std::string(screen_columns, ' ')) {}

  void put(int row, int column, std::string_view text) {
    for (const char c : text) {
      if (row > static_cast<int>(rows_.size())) return;
      rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = c;
      if (++column > screen_columns) {
        column = 1;
        ++row;
      }
    }
  }

  // Each row without its trailing blanks, ended by LF.
  std::string text() const {
    std::string lines;
    for (const std::string& row : rows_) lines += trim_right(row) + '\n';
    return lines;
  }

 private:
  std::vector<std::string> rows_;
};

// The print form of a number: its number text and one trailing blank.
std::string print_form(float value) { return number_text(value) + " "; }

void put_length(ScreenRows& screen, int row, int column, const PaymentEstimate& estimate, int n) {
  screen.put(row, column, print_form(static_cast<float>(n)));
  screen.put(row, column + amount_offset, format_picture(estimate.monthly_cents[n] / 100, amount_picture));
}

}  // namespace

int report_slot(const Case& kase, int slot) { return chosen_report_slot(kase, slot); }

std::string synopsis_report(const Case& kase, int slot) {
  return synopsis_printout(read_stored_plan(kase, report_slot(kase, slot)));
}

std::string estimate_text(const Plan& plan, const TrusteeRule& rule) {
  const PaymentEstimate estimate = estimate_payments(plan, rule);
  ScreenRows screen(table_last_row);
  screen.put(1, 1,
             std::string(estimate_heading_text) + print_form(estimate.unsecured_share_percent) +
                 std::string(estimate_heading_end_text));
  if (!rule.is_ten_percent_on_top()) screen.put(estimate_rule_row, 1, rule.describe());
  screen.put(columns_row, 1, estimate_left_columns_text);
  screen.put(columns_row, right_half_column, estimate_right_columns_text);
  for (int n = estimate_first_length; n < estimate_first_length + right_half_offset; ++n) {
    const int row = table_first_row + n - estimate_first_length;
    put_length(screen, row, 1, estimate, n);
    if (n + right_half_offset <= estimate_last_length) {
      put_length(screen, row, right_half_column, estimate, n + right_half_offset);
    }
  }
  return screen.text();
}

std::string estimate_report(const Case& kase, int slot, const TrusteeRule& rule, const Case& facts_of) {
  return estimate_text(with_case_rates(read_stored_plan(kase, report_slot(kase, slot)), facts_of), rule);
}

void use_case_rates(ReportCase& report, const Case& kase) {
  const CaseFacts facts = read_rate_facts(kase);
  for (std::optional<Plan>& plan : report.plans) {
    if (plan) apply_case_rates(*plan, facts);
  }
}

}  // namespace tallowmere
