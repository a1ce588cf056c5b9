// The sections of the PDF report. The pages are drawn once, recorded, and
// written with "Page n of N" in the furniture when their number is known.
#include "reports/pdf_report.h"

#include <algorithm>
#include <cmath>

#include "calc/claim_tests.h"
#include "platform/cp437.h"
#include "reports/comparison.h"
#include "reports/pdf_chart.h"
#include "reports/pdf_pages.h"
#include "reports/pdf_table.h"
#include "reports/report_figures.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Builds the whole report and returns it as the PDF's bytes. plan_pdf judges the case, puts a
// recalculated plan in place of the stored one where there is one, and passes case, judgement and
// excluded creditors on as a Drawn. draw_report then runs the sections in reading order over one
// ReportPages; each starts at the running position the last one left, so their order is the order
// on paper. The case as stored travels beside the Drawn only for the marks of the comparison.
constexpr Font body{false, 9};
constexpr Font body_bold{true, 9};
// Table text at 8 points and headers at 7.5: what a printed page of a
// creditor table can still be read at.
constexpr TableStyle table_style{{false, 8}, {true, 7.5}};
constexpr TableStyle creditor_style{{false, 8}, {true, 7.5}, true};

// Trims before converting, so a field of blanks counts as empty and shows a word instead of a gap.
std::string shown(std::string_view cp437) {
  const std::string text = cp437_to_utf8(trim(cp437));
  return text.empty() ? "(blank)" : text;
}

// Label and value pairs in two columns of lines.
void label_lines(ReportPages& pages, const std::vector<std::pair<std::string, std::string>>& lines, double x,
                 double label_room, double start_y) {
  // Works on a y of its own and leaves the running position alone, so that two blocks can start
  // side by side at the same height; the caller moves down past both.
  double y = start_y;
  for (const auto& [label, value] : lines) {
    y += 12;
    pages.text(x, y, label, body_bold);
    // A value may fill its half of the page less the label's room and 6 points: on a width of 540
    // with labels of 72 that is 192 points, and longer values shrink.
    pages.fitted_text(x + label_room, y, value, body, pages.width() / 2 - label_room - 6, Align::left);
  }
}

// What every section draws from: the case as shown (under a recalculation
// its slot holds the recalculated plan), what the report judged of it, and
// the excluded creditors' types and claims where the creditor file gives
// them.
struct Drawn {
  // These are references only, so the objects behind them must outlive the drawing; plan_pdf keeps
  // them as locals until the document is finished.
  const ReportCase& report;
  const ReportJudgement& judgement;
  const std::optional<std::vector<ExcludedCreditor>>& excluded;
};

std::string capitalised(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast. Only
  // the first byte changes.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// ---- 1. title block ----------------------------------------------------------

void draw_title_block(ReportPages& pages, const Drawn& drawn) {
  const ReportCase& report = drawn.report;
  const Plan& plan = report.plan();
  const PlanResults results = plan_results(plan);
  pages.move_down(14);
  pages.text(pages.left(), pages.y(), "Chapter 13 plan of case " + cp437_to_utf8(report.case_name), Font{true, 16});
  pages.move_down(6);

  // Kept before either block is drawn, as the common start of both columns.
  const double top = pages.y();
  label_lines(pages,
              {{"Case", cp437_to_utf8(report.case_name)},
               {"Debtor", report.debtor_name.empty() ? "(not in the creditor file)" : shown(report.debtor_name)},
               {"Attorney", report.attorney_name.empty() ? "(not in the creditor file)" : shown(report.attorney_name)},
               {"Plan", "plan " + std::to_string(report.slot) + " of " + std::to_string(report.stored_plan_count()) +
                            " stored"},
               {"Plan stored", report.stored_on.empty() ? "(unknown)" : report.stored_on},
               {"Report made", report.made_on}},
              pages.left(), 72, top);
  label_lines(pages,
              {{"Duration", trim(plan.value(pv::plan_duration)) + " months"},
               {"Unsecured percent", trim(plan.value(pv::unsecured_percent))},
               {"Filing date", trim(plan.value(pv::filing_date))},
               {"First payment", trim(plan.value(pv::first_payment_date))},
               {"Disposable income", stored_amount_text(plan.value(pv::disposable_income))}},
              pages.left() + pages.width() / 2, 100, top);
  // The left block is the longer with its six lines of 12 points; a line added there needs the 6
  // raised, or the text below would run into it.
  pages.move_down(6 * 12 + 10);

  // What the figures below are, before them.
  if (const std::string notice = judged_plan_notice(drawn.judgement.judged); !notice.empty()) {
    pages.paragraph(notice, body_bold);
    pages.move_down(4);
  }
  pages.heading("Results");
  // Shows the total stored with the plan beside the sum of its monthly payments, so that a
  // difference between them can be seen.
  pages.paragraph("Total paid into the plan: " + stored_amount_text(plan.value(pv::total_paid_into_plan)) +
                      " (the monthly payments add up to " + amount_text(results.total_paid_cents) + ")",
                  body);
  pages.paragraph("Monthly payment: " + dated_runs_text(results.monthly_payment, first_due_month(plan)), body);
  pages.paragraph("Unsecured pool: " + amount_text(results.unsecured_pool_cents) + " (unsecured base " +
                      stored_amount_text(plan.value(pv::unsecured_plan_total)) + ")",
                  body);
  pages.paragraph("Trustee's total: " + amount_text(results.trustee_cents), body);
  pages.paragraph("Trustee's fee: " + trustee_rule_text(plan, report.trustee), body);
}

// ---- 2. feasibility ----------------------------------------------------------

void draw_feasibility(ReportPages& pages, const Drawn& drawn) {
  const ReportCase& report = drawn.report;
  const JudgedPlan& judged = drawn.judgement.judged;
  // The chart judges the same plan with the same budget and disposable income, so its lines and
  // legend agree with the figures here.
  const Feasibility f = judge_feasibility(report.plan(), report.budget, report.disposable_dollars);
  pages.heading("Feasibility");
  // These are the right edges of the figure columns, since the amounts are set flush right.
  const double x_amount = pages.left() + 300;
  const double x_need = x_amount + 80;
  const double x_margin = x_need + 80;
  pages.move_down(12);
  pages.text(x_amount, pages.y(), "a month", body_bold, Align::right);
  if (judged.judged()) {
    pages.text(x_need, pages.y(), "plan needs", body_bold, Align::right);
    pages.text(x_margin, pages.y(), "margin", body_bold, Align::right);
  }
  // Writes one row and moves down first, so the position always rests on the baseline of the last
  // row. An empty need or margin leaves its cell blank.
  const auto line = [&](const std::string& label, const std::string& amount, const std::string& need,
                        const std::string& margin) {
    pages.move_down(12);
    pages.text(pages.left(), pages.y(), label, body);
    pages.text(x_amount, pages.y(), amount, body, Align::right);
    if (!judged.judged()) return;  // the stored payments are no plan's need
    if (!need.empty()) pages.text(x_need, pages.y(), need, body, Align::right);
    if (!margin.empty()) pages.text(x_margin, pages.y(), margin, body, Align::right);
  };
  // Both margins are measured against the same figure, the highest monthly payment.
  const std::string need = amount_text(f.highest_payment_cents);
  if (f.has_budget) {
    line("Monthly income (income and expenses record)", amount_text(f.income_cents), "", "");
    line("Monthly expenses (income and expenses record)", amount_text(f.expenses_cents), "", "");
    line("Income less expenses", amount_text(f.budget_cents), need, amount_text(f.budget_margin_cents));
  } else {
    line("Income and expenses record", "none", "", "");
  }
  line("Disposable income (Chapter 13 plan data)", amount_text(f.disposable_cents), need,
       amount_text(f.disposable_margin_cents));
  pages.move_down(8);
  if (!judged.judged()) {
    // Without a judged plan the verdict gives the reason for that, and the section ends before any
    // word on feasibility.
    pages.paragraph("Verdict: " + capitalised(not_judged_text(judged)) + ".", Font{true, 10});
    return;
  }
  pages.paragraph("Verdict: " + capitalised(f.verdict) + ".", Font{true, 10});
  pages.paragraph(capitalised(f.disposable_verdict) + ".", body);
}

// ---- 4. creditors ----------------------------------------------------------------

// The creditor's name on a line of its own, its figures on the lines below
// (the first column their indent).
constexpr std::array<Column, 13> creditor_columns{{
    {"Creditor", 8, Align::left},
    {"Type", 24, Align::centre},
    {"Intent", 28, Align::centre},
    {"Disp.", 24, Align::centre},
    {"Paid", 24, Align::centre},
    {"Claim", 54, Align::right},
    {"Plan\namount", 54, Align::right},
    {"Interest\n%", 40, Align::right},
    {"Months", 36, Align::centre},
    {"Monthly payment", 80, Align::right},
    {"Pool share", 56, Align::right},
    {"% of\nclaim", 34, Align::right},
    {"Total paid", 60, Align::right},
}};

std::string letter(const PlanRow& row, int field) { return std::string(1, row.letter(field)); }

// One creditor the plan pays, as a row of the creditor table.
TableCells<13> creditor_cells(const PlanRow& row, double share) {
  // The runs are worked out once and serve both the months cell and the payments cell.
  const std::vector<PaymentRun> runs = payment_runs(row.payments);
  // Decides the two pool cells: a creditor without an unsecured claim has no share to show, and a
  // percentage of it would divide by zero.
  const double claim = unsecured_claim_dollars(row);
  return {{
      {shown(row.field(rf::name))},
      {letter(row, rf::debt_type)},
      {letter(row, rf::intent)},
      {letter(row, rf::disposition)},
      {letter(row, rf::how_paid)},
      {stored_amount_text(row.field(rf::claim))},
      {stored_amount_text(row.field(rf::plan_amount))},
      {interest_shown(row)},
      {months_text(runs)},
      amount_run_lines(runs),
      {claim > 0 ? amount_text(share) : ""},
      {claim > 0 ? percent_of_claim_text(share, claim) : ""},
      {amount_text(row_paid_cents(row) + share)},
  }};
}

// The rows of the creditors the plan pays nothing (creditors_not_paid), by
// row number.
std::vector<bool> unpaid_rows(const Plan& plan, const std::vector<UnpaidCreditor>& unpaid) {
  // Indexed by the row number itself, hence one entry more than the last row; a plan without
  // creditors still gets one entry, never a negative size.
  std::vector<bool> rows(static_cast<std::size_t>(std::max(plan.last_creditor_row(), 0) + 1), false);
  for (const UnpaidCreditor& u : unpaid) rows[static_cast<std::size_t>(u.row)] = true;
  return rows;
}

void draw_creditor_table(ReportPages& pages, const Drawn& drawn) {
  const Plan& plan = drawn.report.plan();
  // What the plan pays the unsecured creditors over all months is the pool split here; the shares
  // come back in the order of the creditor rows.
  const std::vector<double> shares = pool_shares(plan, month_total_sum(plan, mt::to_unsecureds));
  const std::vector<bool> unpaid = unpaid_rows(plan, creditors_not_paid(plan));
  std::vector<TableCells<13>> rows;
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    // This is the exact opposite of the test in draw_left_out, so each creditor row lands in one
    // of the two tables and never in both. Change them together.
    if (!reason_left_out(plan.row(r)).empty() || unpaid[static_cast<std::size_t>(r)]) continue;
    // The shares count from the first creditor row, while the unpaid flags go by the row number
    // itself.
    rows.push_back(creditor_cells(plan.row(r), shares[static_cast<std::size_t>(r - plan.first_creditor_row())]));
  }
  pages.new_page();
  pages.heading("Creditors paid through the plan");
  if (rows.empty()) {
    pages.paragraph("None: the plan pays no creditor.", body);
    return;
  }
  table_rows(pages, creditor_columns, rows, creditor_style);
}

constexpr std::array<Column, 4> left_out_columns{{
    {"Creditor", 170, Align::left},
    {"Type", 24, Align::centre},
    {"Claim", 56, Align::right},
    {"Why it receives nothing from the plan", 290, Align::left},
}};

// The text wrapped to the width of column `c` of the left-out table.
std::vector<std::string> wrapped_cell(ReportPages& pages, const std::string& text, std::size_t c) {
  double total = 0;
  for (const Column& column : left_out_columns) total += column.width;
  // The column widths are proportions, scaled to the page: they add up to 540, so on a page 540
  // points wide the reason column has its 290, less 3 to keep the text off the edge.
  return pages.wrap(text, table_style.font, left_out_columns[c].width * pages.width() / total - 3);
}

// Why the plan pays a creditor nothing: the reason its letters leave it
// out of the plan, else the reason the calculation pays it nothing (with a
// surrendered creditor's deficiency and its warning).
std::vector<std::string> left_out_reason(ReportPages& pages, const PlanRow& row, const UnpaidCreditor* unpaid) {
  // A reason from the letters comes first and needs no unpaid entry. When there is none, unpaid
  // must not be null; draw_left_out sees to that by skipping rows that have neither.
  if (const std::string reason = reason_left_out(row); !reason.empty()) return {reason};
  std::vector<std::string> lines = wrapped_cell(pages, with_thousands_separators(unpaid->text), 3);
  if (!unpaid->warning.empty()) {
    // The warning is wrapped apart from the reason, so it starts on a line of its own.
    for (std::string& line : wrapped_cell(pages, "Warning: " + with_thousands_separators(unpaid->warning) + ".", 3)) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

void draw_left_out(ReportPages& pages, const Drawn& drawn) {
  const ReportCase& report = drawn.report;
  const Plan& plan = report.plan();
  pages.heading("Creditors the plan does not pay");
  const std::vector<UnpaidCreditor> unpaid = creditors_not_paid(plan);
  std::vector<const UnpaidCreditor*> unpaid_of(static_cast<std::size_t>(std::max(plan.last_creditor_row(), 0) + 1));
  // The pointers lead into the vector above, which must not change or go away while the rows are
  // built. Rows without an entry keep null.
  for (const UnpaidCreditor& u : unpaid) unpaid_of[static_cast<std::size_t>(u.row)] = &u;
  std::vector<TableCells<4>> rows;
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    const PlanRow& row = plan.row(r);
    const UnpaidCreditor* u = unpaid_of[static_cast<std::size_t>(r)];
    if (reason_left_out(row).empty() && u == nullptr) continue;
    rows.push_back({{{shown(row.field(rf::name))},
                     {letter(row, rf::debt_type)},
                     {stored_amount_text(row.field(rf::claim))},
                     left_out_reason(pages, row, u)}});
  }
  // The creditor file's own type and claim of each excluded creditor, when
  // it still lists the same creditors the report was read with.
  const auto& excluded = drawn.excluded;
  // Only the counts are compared; the entries are then paired by position, so both lists have to
  // be in file order. When the counts differ, every excluded creditor shows its name alone.
  const bool detailed = excluded && excluded->size() == report.excluded_names.size();
  for (std::size_t i = 0; i < report.excluded_names.size(); ++i) {
    const ExcludedCreditor* e = detailed ? &(*excluded)[i] : nullptr;
    rows.push_back({{{shown(report.excluded_names[i])},
                     {e ? std::string(1, e->debt_type) : ""},
                     {e ? stored_amount_text(e->claim) : ""},
                     {"marked excluded in the creditor file: left out of every plan"}}});
  }
  if (rows.empty()) {
    pages.paragraph("None: the plan takes in every creditor of the case.", body);
    return;
  }
  table_rows(pages, left_out_columns, rows, table_style);
}

// ---- 5. the monthly payment needed for 36 to 60 months ------------------------

void draw_required_payments(ReportPages& pages, const Drawn& drawn) {
  const RequiredPayments& required = drawn.judgement.required;
  const std::string percent = trim(drawn.report.plan().value(pv::unsecured_percent));
  // Asks for 253 points, 13 rows of 11 and 110 for what stands above them, because the row loop
  // below moves down without checking for the page end.
  pages.need(13 * 11 + 110);
  pages.heading("Monthly payment the plan needs for 36 to 60 months at " + percent + " % (as F7 \"P\" calculates it)");
  // When no payments could be worked out, the reason stands in place of the table.
  if (!required.not_made.empty()) {
    pages.paragraph("No table: " + required.not_made + ".", body);
    return;
  }
  pages.paragraph("For each duration, the highest total monthly payment of the plan calculated with F7 \"P\" at " +
                      percent + " % to unsecureds, the trustee's fee included; nothing is stored.",
                  body);
  // The 25 durations stand in two halves: 36 to 48 on the left, 49 to 60 on the right.
  const int rows = 13;
  pages.move_down(14);
  const double x1 = pages.left() + 10;
  const double x2 = pages.left() + 250;
  for (const double x : {x1, x2}) {
    pages.text(x, pages.y(), "Months", body_bold);
    pages.text(x + 150, pages.y(), "Highest payment", body_bold, Align::right);
  }
  for (int i = 0; i < rows; ++i) {
    pages.move_down(11);
    // Turn i = 0 writes 36 and 49. Turn i = 12 writes 48 and would write 61, which the test below
    // drops.
    for (const int n : {solve_first_duration + i, solve_first_duration + rows + i}) {
      if (n > solve_last_duration) continue;
      const double x = n < solve_first_duration + rows ? x1 : x2;
      pages.text(x, pages.y(), std::to_string(n), body);
      // The payments are indexed by the duration in months itself, not by its place in the table.
      pages.text(x + 150, pages.y(), amount_text(required.highest_payment[static_cast<std::size_t>(n)]), body,
                 Align::right);
    }
  }
}

// ---- trustee's tests ---------------------------------------------------------------

constexpr std::array<Column, 5> solve_columns{{
    {"Months", 40, Align::right},
    {"Unsecured %", 60, Align::right},
    {"Highest payment", 90, Align::right},
    {"Total paid", 90, Align::right},
    {"Unsecured pool", 90, Align::right},
}};

void draw_solve_table(ReportPages& pages, const ReportSolveTable& table) {
  // Taken before the caption, so that caption and table start on the same page.
  pages.need(4 * 12 + 26 * (table_line + 1.5));
  pages.paragraph("The highest unsecured percent whose highest monthly payment is at most " +
                      amount_text(table.amount_cents) + " (" + table.source + ")",
                  body_bold);
  std::vector<TableCells<5>> rows;
  for (const SolvedDuration& row : table.rows) {
    // Tests whether a percent was found, not its value: 0 percent is a result and shows its
    // figures. Where nothing fits the amount, the row says none and leaves the other cells empty.
    if (row.percent) {
      rows.push_back({{{std::to_string(row.duration)},
                       {std::to_string(*row.percent)},
                       {amount_text(row.figures.highest_payment)},
                       {amount_text(row.figures.total_paid)},
                       {amount_text(row.figures.unsecured_pool)}}});
    } else {
      rows.push_back({{{std::to_string(row.duration)}, {"none"}, {}, {}, {}}});
    }
  }
  table_rows(pages, solve_columns, rows, table_style);
  pages.move_down(10);
}

void draw_trustee_tests(ReportPages& pages, const Drawn& drawn) {
  const ReportJudgement& judgement = drawn.judgement;
  // Without tests the section goes entirely, its heading included.
  if (!judgement.has_tests) return;
  pages.need(12 * 12);
  pages.heading("Tests");
  for (const TrusteeTestResult& result : judgement.results)
    pages.paragraph(with_thousands_separators(trustee_test_line(result)), body);
  for (const std::string& line : judgement.means_lines) pages.paragraph(with_thousands_separators(line), body);
  pages.move_down(8);
  // A missing table for the disposable income is explained in words, while a missing budget table
  // further down is simply left out.
  if (judgement.disposable) {
    draw_solve_table(pages, *judgement.disposable);
  } else {
    pages.paragraph("The case has no Chapter 13 plan data: no table for its disposable income.", body);
  }
  if (judgement.budget) draw_solve_table(pages, *judgement.budget);
}

// ---- 6. comparison ---------------------------------------------------------------

// The comparison's rows of amounts, as the rest of the report shows money.
constexpr std::array<std::string_view, 7> amount_rows{
    "Disposable income", "Monthly payment", "Highest monthly payment", "Total paid into plan", "Unsecured base",
    "Unsecured pool",    "Trustee total"};

// A comparison cell line as money: "48,882" -> "48,882.00", "1-12: 1357.84"
// -> "1-12: 1,357.84"; a line that holds no amount stays.
std::string amount_line(const std::string& line) {
  // Splitting at the last colon leaves a rest without another one, so the call goes one level
  // deep. The month range before the colon is kept as it is.
  if (const std::size_t colon = line.rfind(": "); colon != std::string::npos)
    return line.substr(0, colon + 2) + amount_line(line.substr(colon + 2));
  // The thousands separators come out first, so \"48,882\" reaches stored_amount_text as 48882.
  std::string plain;
  for (const char c : line) {
    if (c != ',') plain += c;
  }
  return stored_amount_text(plain);
}

std::vector<std::string> comparison_cell(const ComparisonRow& row, std::size_t slot) {
  std::vector<std::string> lines = row.cells[slot];
  // Rows are found by their label, so amount_rows has to spell the labels exactly as compare_plans
  // does; a label that is not found keeps its cells unformatted.
  if (std::find(amount_rows.begin(), amount_rows.end(), row.label) == amount_rows.end()) return lines;
  for (std::string& line : lines) line = amount_line(line);
  return lines;
}

void draw_comparison(ReportPages& pages, const Drawn& drawn, const ReportCase& stored) {
  const ReportCase& report = drawn.report;
  // With fewer than two stored plans there is nothing to compare.
  if (report.stored_plan_count() < 2) return;
  pages.need(14 * 3 * table_line + 60);
  pages.heading("The stored plans side by side");
  pages.paragraph(
      "A row marked * differs between the plans. This report is of plan " + std::to_string(report.slot) + ".", body);
  constexpr std::array<Column, 5> columns{{
      {"", 10, Align::left},
      {"", 130, Align::left},
      {"Plan 1", 130, Align::right},
      {"Plan 2", 130, Align::right},
      {"Plan 3", 130, Align::right},
  }};
  // The marks are of the plans as stored; the reported plan, when
  // recalculated, is shown as it was recalculated.
  const std::array<std::string_view, 4> marks = figures_marks(stored);
  const bool recalculated = drawn.judgement.judged.recalculated;
  pages.move_down(4);
  TableCells<5> head{{{""}, {""}, {}, {}, {}}};
  for (std::size_t s = 1; s <= 3; ++s) {
    // An empty slot is named as such before its marks are looked at, and a plan without a mark has
    // its number alone.
    std::string mark = !report.plans[s] ? " (empty)" : marks[s].empty() ? "" : " " + std::string(marks[s]);
    // Replaces the stored mark, which would not be true of the recalculated figures. When plan 2
    // is reported and recalculated, its column reads \"Plan 2 (recalculated)\".
    if (recalculated && static_cast<int>(s) == report.slot) mark = " (recalculated)";
    // The star and label columns come first, so plan s stands at index s + 1.
    head[s + 1] = {"Plan " + std::to_string(s) + mark};
  }
  table_row(pages, columns, head, Font{true, 8}, false);
  bool shade = false;
  // Compares the plans of the drawn case, so a recalculated plan enters with its new figures and
  // the stars follow those.
  for (const ComparisonRow& row : compare_plans(report, en_dash)) {
    TableCells<5> cells{{{row.differs ? "*" : ""},
                         {row.label},
                         comparison_cell(row, 1),
                         comparison_cell(row, 2),
                         comparison_cell(row, 3)}};
    // Asks for four lines before each row, so that a row with several payment runs is not started
    // at the very foot of a page.
    pages.need(table_line * 4);
    table_row(pages, columns, cells, Font{row.differs, 8}, shade);
    shade = !shade;
  }
  // Explains the marks of the stored plans; the word for a recalculated plan is not among them and
  // gets its own line below.
  std::vector<std::string> legend = figures_legend(marks);
  if (recalculated) {
    legend.push_back("(recalculated) plan " + std::to_string(report.slot) +
                     " as F7 \"P\" calculates it for its stored terms, in memory: nothing is stored");
  }
  if (!legend.empty()) pages.move_down(6);
  for (const std::string& line : legend) pages.paragraph(line, Font{false, 8});
}

// ---- notes -------------------------------------------------------------------

void draw_notes(ReportPages& pages, const ReportCase& report) {
  pages.heading("Notes");
  const Font small{false, 8};
  pages.paragraph(
      "Amounts are dollars and cents. Every figure is read from the stored plan or worked out by the "
      "plan editor's own calculation.",
      small);
  pages.paragraph(
      "Pool share: the unsecured pool times the creditor's unsecured claim divided by the unsecured "
      "base, rounded down to the cent; the cents left over go one each to the largest remainders, so "
      "the shares add up to the pool exactly. % of claim is the share divided by that claim.",
      small);
  pages.paragraph(
      "Total paid: the creditor's payments total (its monthly payments added up) plus its pool share; the CSV "
      "table names the three payments_total, pool_share and total_paid.",
      small);
  const std::string name = cp437_to_utf8(report.case_name);
  pages.paragraph("The income and expenses record is the case's file " + name +
                      ".INC, kept by MARDELI; the Chapter 13 plan data (the disposable income) is its file " + name +
                      ".I13.",
                  small);
  // Without a usable first payment date the report shows no calendar months, so the note about
  // them is left out as well.
  if (first_due_month(report.plan())) {
    pages.paragraph("Calendar months: month 1 of the plan is the month of its first payment date, " +
                        trim(report.plan().value(pv::first_payment_date)) +
                        "; each later month of the plan the month after.",
                    small);
  }
  pages.paragraph(
      "Type: A attorney, M mortgage, S secured, P priority, I special, U unsecured, E excluded. "
      "Intent: T retain, M assume, R reaffirm, N offset, S surrender, C discharge, D redeem, J reject, "
      "A avoid, V judicial avoid. Disp.: I in the plan, D paid direct. Paid: F fixed, V staggered, "
      "P pro rata.",
      small);
  // The same rule text as in the results on the first page, made from the same plan and trustee.
  pages.paragraph("Trustee's fee: " + trustee_rule_text(report.plan(), report.trustee), small);
}

// Draws every section.
void draw_report(PdfDocument& document, const Drawn& drawn, const ReportCase& stored, PaperSize paper) {
  const ReportCase& report = drawn.report;
  // The debtor's name is tested before shown is called, since shown would turn an empty one into
  // \"(blank)\" at the head of every page.
  ReportPages pages(document,
                    "Case " + cp437_to_utf8(report.case_name) + " \xE2\x80\x94 " +
                        (report.debtor_name.empty() ? std::string() : shown(report.debtor_name) + " \xE2\x80\x94 ") +
                        "plan " + std::to_string(report.slot),
                    "Chapter 13 plan report", report.made_on);
  draw_title_block(pages, drawn);
  draw_feasibility(pages, drawn);
  draw_chart(pages, report, paper);
  draw_creditor_table(pages, drawn);
  draw_left_out(pages, drawn);
  draw_required_payments(pages, drawn);
  draw_trustee_tests(pages, drawn);
  draw_comparison(pages, drawn, stored);
  draw_notes(pages, report);
  // Has to come after the last section: only now is the number of pages known, and every recorded
  // page gets its header and page number here.
  pages.finish_page();
}

}  // namespace

std::string plan_pdf(const ReportCase& report, PaperSize paper, const ReportOptions& options) {
  // Makes a table from the case's own plan and trustee for callers that have none at hand.
  PlanTable table(report.plan(), report.trustee);
  return plan_pdf(report, paper, options, table);
}

std::string plan_pdf(const ReportCase& report, PaperSize paper, const ReportOptions& options, PlanTable& table) {
  // Comes before any other work, so a problem with the fonts shows before the plan is judged.
  require_report_fonts();
  const ReportJudgement judgement = judge_report(report, options, table);
  // Under a recalculation every section shows the plan judged.
  std::optional<ReportCase> recalculated;
  // Only the reported slot of a copy is replaced. The caller's case stays as it was and is still
  // passed to draw_report as the stored one.
  if (judgement.judged.recalculated) {
    recalculated = report;
    recalculated->plans[static_cast<std::size_t>(report.slot)] = *judgement.judged.plan;
  }
  // A case without excluded names gets no details either. It is a named local because Drawn only
  // refers to it.
  const std::optional<std::vector<ExcludedCreditor>> excluded =
      report.excluded_names.empty() ? std::optional<std::vector<ExcludedCreditor>>() : report.excluded;
  const Drawn drawn{recalculated ? *recalculated : report, judgement, excluded};
  // The pages are recorded, since the furniture needs their total and the sections are drawn only
  // once.
  PdfDocument document(page_size(paper), PageDrawing::recorded);
  document.set_title("Chapter 13 plan of case " + cp437_to_utf8(report.case_name) + ", plan " +
                     std::to_string(report.slot));
  draw_report(document, drawn, report, paper);
  // Runs after draw_report has put the furniture on the pages, as nothing can be drawn on them
  // afterwards.
  return document.finish();
}

}  // namespace tallowmere
