// Writing the plan's CSV table.
#include "reports/csv_report.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "reports/report_figures.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::string_view line_end = "\r\n";

struct TotalsRow {
  int total_row;
  std::string_view name;
};
// The month-totals rows in the order they are written below the creditors, each with the index it
// has in the plan.
constexpr std::array<TotalsRow, 5> totals_rows{{
    {mt::available, "AVAILABLE FOR PAYMENTS"},
    {mt::to_creditors, "PAYMENT TO CREDITORS"},
    {mt::trustee_allocation, "TRUSTEE ALLOCATION"},
    {mt::total_monthly_payment, "TOTAL MONTHLY PAYMENT"},
    {mt::to_unsecureds, "PAYMENT TO UNSECUREDS"},
}};

// The creditor's text fields, in plan-file order, as the header names them.
struct TextColumn {
  int field;
  std::string_view name;
};
// This one table drives the header, the creditor rows and the blank cells of the totals rows, so a
// column added here appears in all three and they stay aligned.
constexpr std::array<TextColumn, 14> text_columns{{
    {rf::name, "name"},
    {rf::claim, "claim"},
    {rf::secured_value, "secured_value"},
    {rf::plan_amount, "plan_amount"},
    {rf::status, "status"},
    {rf::disposition, "disposition"},
    {rf::how_paid, "how_paid"},
    {rf::debt_type, "debt_type"},
    {rf::intent, "intent"},
    {rf::contingency, "contingency"},
    {rf::interest_percent, "interest_percent"},
    {rf::months, "months"},
    {rf::collateral, "collateral"},
    {rf::remarks, "remarks"},
}};

// A field shown as lines (collateral 4 x 60, remarks 2 x 50): each line
// trimmed, blank lines at the end dropped, the lines apart by LF.
std::string field_lines(std::string_view text, std::size_t line_width) {
  std::vector<std::string> lines;
  // The last piece may be shorter than `line_width`; substr stops at the end of the text.
  for (std::size_t at = 0; at < text.size(); at += line_width) lines.push_back(trim(text.substr(at, line_width)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string joined;
  // Blank lines between filled ones are kept as empty lines, so "A", "", "B" comes out as A, LF,
  // LF, B.
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i > 0 ? "\n" : "") + lines[i];
  return joined;
}

// The collateral and remarks as their lines; empty where the DOS program
// keeps the word NONE (on any one of its lines, the others blank) for a
// field left empty. The interest is the one the creditor is calculated at.
std::string field_text(const PlanRow& row, int field) {
  if (field == rf::interest_percent) return interest_shown(row);
  if (field == rf::collateral || field == rf::remarks) {
    const std::string lines = field_lines(row.field(field), field == rf::collateral ? 60 : 50);
    return trim(lines, " \n") == "NONE" ? std::string() : lines;
  }
  return trim(row.field(field));
}

// Whether a text is a plain number a spreadsheet reads as one: an optional
// sign, digits, and an optional point with digits.
bool plain_number(std::string_view text) {
  std::size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  std::size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  }
  return digits > 0 && at == text.size();
}

void add_row(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += csv_field(fields[i]);
  }
  out += line_end;
}

// A month cell: its amount, or empty for a start mark (no payment).
std::string month_cell(double cell) { return cell == start_mark ? std::string() : cents_text(cell); }

}  // namespace

std::string csv_field(std::string_view text) {
  // Text without these characters goes out unquoted. Otherwise it is wrapped in quotes and each
  // inner quote is doubled: 5" pipe becomes "5"" pipe".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string spreadsheet_safe(std::string_view text) {
  if (text.empty() || std::string_view("=+-@\t\r").find(text[0]) == std::string_view::npos || plain_number(text)) {
    return std::string(text);
  }
  return "'" + std::string(text);
}

std::string plan_csv(const Plan& plan) {
  std::string out;
  std::vector<std::string> header{"kind", "row"};
  for (const TextColumn& column : text_columns) header.emplace_back(column.name);
  header.emplace_back("payments_total");
  header.emplace_back("pool_share");
  header.emplace_back("total_paid");
  for (int k = 1; k <= plan_months; ++k) header.push_back("month_" + std::to_string(k));
  add_row(out, header);
  if (const std::optional<DueMonth> first = first_due_month(plan)) {
    std::vector<std::string> due{"due", ""};
    due.resize(header.size() - plan_months);
    for (int k = 1; k <= plan_months; ++k) due.push_back(due_month_code(due_month(*first, k)));
    add_row(out, due);
  }

  const std::vector<double> shares = pool_shares(plan, month_total_sum(plan, mt::to_unsecureds));
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    const PlanRow& row = plan.row(r);
    std::vector<std::string> fields{"creditor", std::to_string(r)};
    for (const TextColumn& column : text_columns)
      fields.push_back(spreadsheet_safe(cp437_to_utf8(field_text(row, column.field))));
    const double share = shares[static_cast<std::size_t>(r - plan.first_creditor_row())];
    fields.push_back(cents_text(row_paid_cents(row)));
    fields.push_back(cents_text(share));
    fields.push_back(cents_text(row_paid_cents(row) + share));
    for (int k = 1; k <= plan_months; ++k) fields.push_back(month_cell(row.payments[k]));
    add_row(out, fields);
  }
  for (const TotalsRow& totals : totals_rows) {
    std::vector<std::string> fields{"month_total", std::to_string(totals.total_row), std::string(totals.name)};
    fields.resize(2 + text_columns.size());
    fields.push_back(cents_text(month_total_sum(plan, totals.total_row)));
    fields.emplace_back();
    fields.emplace_back();
    for (int k = 1; k <= plan_months; ++k) fields.push_back(cents_text(plan.total(totals.total_row, k)));
    add_row(out, fields);
  }
  return out;
}

}  // namespace tallowmere
