// The sections of the PDF report. The pages are drawn twice: once to count
// them, then again with "Page n of N" in the furniture.
#include "reports/pdf_report.h"

#include <algorithm>
#include <cmath>

#include "calc/estimate.h"
#include "platform/cp437.h"
#include "reports/comparison.h"
#include "reports/pdf_chart.h"
#include "reports/pdf_pages.h"
#include "reports/pdf_table.h"
#include "reports/report_figures.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Lays out the plan report section by section on one ReportPages, whose running position carries
// each section on from where the last one ended. plan_pdf runs draw_report twice over the same
// case: the first pass yields the page count and the second prints it. The sections fetch their
// figures from the calculation code and only turn them into text and table cells here.
// draw_creditor_table and draw_left_out divide the plan's creditor rows by the same test, so a row
// shows up in exactly one of the two.
constexpr Font body{false, 9};
constexpr Font body_bold{true, 9};
constexpr Font table_font{false, 6.5};
constexpr Font table_bold{true, 6.5};

// Trims before converting, so a field of nothing but blanks counts as empty and gets the
// placeholder instead of leaving a hole in the page.
std::string shown(std::string_view cp437) {
  const std::string text = cp437_to_utf8(trim(cp437));
  return text.empty() ? "(blank)" : text;
}

// Label and value pairs in two columns of lines.
void label_lines(ReportPages& pages, const std::vector<std::pair<std::string, std::string>>& lines, double x,
                 double label_room, double start_y) {
  // Works on a y of its own, so that two blocks can start at the same height side by side. The
  // running position does not move; the caller must step past the lines afterwards.
  double y = start_y;
  for (const auto& [label, value] : lines) {
    y += 12;
    pages.text(x, y, label, body_bold);
    // The value gets half the page less its label and a gap of 6: with 540 points between the
    // margins and a label room of 72, that is 270 - 72 - 6 = 192 points. A longer value is shrunk,
    // so it cannot run into the other column.
    pages.fitted_text(x + label_room, y, value, body, pages.width() / 2 - label_room - 6, Align::left);
  }
}

// ---- 1. title block ----------------------------------------------------------

void draw_title_block(ReportPages& pages, const ReportCase& report) {
  const Plan& plan = report.plan();
  const PlanResults results = plan_results(plan);
  // text takes a baseline, so the position goes down before the title is drawn: from the top
  // margin of 54 to 68.
  pages.move_down(14);
  pages.text(pages.left(), pages.y(), "Chapter 13 plan of case " + cp437_to_utf8(report.case_name), Font{true, 16});
  pages.move_down(6);

  // Both columns hang from this height; it is taken once, before either is drawn.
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
               {"Disposable income", trim(plan.value(pv::disposable_income))}},
              pages.left() + pages.width() / 2, 100, top);
  // Steps past the longer column, six lines of 12 points, plus a gap of 10. A seventh line on
  // either side needs a larger count here, or the Results heading moves up into the block.
  pages.move_down(6 * 12 + 10);

  pages.heading("Results");
  pages.paragraph("Total paid into the plan: $" + total_paid_text(plan) + " (the monthly payments add up to " +
                      cents_text(results.total_paid_cents) + ")",
                  body);
  pages.paragraph("Monthly payment: " + runs_text(results.monthly_payment), body);
  pages.paragraph("Unsecured pool: " + cents_text(results.unsecured_pool_cents) + " (unsecured base $" +
                      trim(plan.value(pv::unsecured_plan_total)) + ")",
                  body);
  pages.paragraph("Trustee's total: " + cents_text(results.trustee_cents), body);
  pages.paragraph("Trustee's fee: " + trustee_rule_text(plan, report.trustee), body);
}

// ---- 2. feasibility ----------------------------------------------------------

void draw_feasibility(ReportPages& pages, const ReportCase& report) {
  const Feasibility f = judge_feasibility(report.plan(), report.budget, report.disposable_dollars);
  pages.heading("Feasibility");
  // These are the right edges of the three amount columns, 250, 340 and 430 points from the left
  // margin, so the amounts line up at their last digit.
  const double x_amount = pages.left() + 250;
  const double x_need = x_amount + 90;
  const double x_margin = x_need + 90;
  pages.move_down(12);
  pages.text(x_amount, pages.y(), "a month", body_bold, Align::right);
  pages.text(x_need, pages.y(), "plan needs", body_bold, Align::right);
  pages.text(x_margin, pages.y(), "margin", body_bold, Align::right);
  // Captures the positions by reference and moves down before drawing. An empty need or margin
  // draws nothing, which is how the income and expense lines show an amount alone.
  const auto line = [&](const std::string& label, const std::string& amount, const std::string& need,
                        const std::string& margin) {
    pages.move_down(12);
    pages.text(pages.left(), pages.y(), label, body);
    pages.text(x_amount, pages.y(), amount, body, Align::right);
    if (!need.empty()) pages.text(x_need, pages.y(), need, body, Align::right);
    if (!margin.empty()) pages.text(x_margin, pages.y(), margin, body, Align::right);
  };
  // The plan's highest monthly payment is what both tests compare against, so the same text stands
  // in both lines.
  const std::string need = cents_text(f.highest_payment_cents);
  // Without a budget the three budget lines shrink to one saying "none"; the disposable income
  // line below is drawn in either case.
  if (f.has_budget) {
    line("Monthly income (MARDELI, .INC)", cents_text(f.income_cents), "", "");
    line("Monthly expenses (MARDELI, .INC)", cents_text(f.expenses_cents), "", "");
    line("Income less expenses", cents_text(f.budget_cents), need, cents_text(f.budget_margin_cents));
  } else {
    line("Income and expenses (.INC)", "none", "", "");
  }
  line("Disposable income (.I13)", cents_text(f.disposable_cents), need, cents_text(f.disposable_margin_cents));
  pages.move_down(8);
  std::string verdict = f.verdict;
  // Only the first letter is raised, for use at the start of a sentence. The cast to unsigned char
  // is needed because toupper is undefined for negative char values.
  verdict[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(verdict[0])));
  pages.paragraph("Verdict: " + verdict + ".", Font{true, 10});
  std::string disposable = f.disposable_verdict;
  disposable[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(disposable[0])));
  pages.paragraph(disposable + ".", body);
}

// ---- 4. creditors ----------------------------------------------------------------

constexpr std::array<Column, 13> creditor_columns{{
    {"Creditor", 138, Align::left},
    {"Type", 20, Align::centre},
    {"Intent", 20, Align::centre},
    {"Disp.", 18, Align::centre},
    {"Paid", 18, Align::centre},
    {"Claim", 38, Align::right},
    {"Plan amt", 38, Align::right},
    {"Int. %", 22, Align::right},
    {"Months", 36, Align::centre},
    {"Monthly payment", 62, Align::right},
    {"Pool share", 42, Align::right},
    {"% of claim", 30, Align::right},
    {"Total paid", 44, Align::right},
}};

std::string letter(const PlanRow& row, int field) { return std::string(1, row.letter(field)); }

// One creditor the plan pays, as a row of the creditor table.
TableCells<13> creditor_cells(const PlanRow& row, double share) {
  // The runs feed two cells, the months and the monthly payments, so the lines of both come from
  // the same list.
  const std::vector<PaymentRun> runs = payment_runs(row.payments);
  const double claim = unsecured_claim_dollars(row);
  // The cells must stay in the order of creditor_columns, since table_row pairs them by index.
  // run_lines may give several lines, and the row grows to the tallest cell. share is in cents,
  // claim in dollars. With no unsecured claim the pool share and its percent stay blank, which
  // also keeps a zero claim out of the percentage; the total still adds the share to the row's own
  // payments.
  return {{
      {shown(row.field(rf::name))},
      {letter(row, rf::debt_type)},
      {letter(row, rf::intent)},
      {letter(row, rf::disposition)},
      {letter(row, rf::how_paid)},
      {trim(row.field(rf::claim))},
      {trim(row.field(rf::plan_amount))},
      {trim(row.field(rf::interest_percent))},
      {months_text(runs)},
      run_lines(runs),
      {claim > 0 ? cents_text(share) : ""},
      {claim > 0 ? percent_of_claim_text(share, claim) : ""},
      {cents_text(row_paid_cents(row) + share)},
  }};
}

void draw_creditor_table(ReportPages& pages, const ReportCase& report) {
  const Plan& plan = report.plan();
  // One share for each creditor row, worked out over the whole plan before any row is skipped, so
  // that leaving a row out of the table does not change the shares of the others.
  const std::vector<double> shares = pool_shares(plan, month_total_sum(plan, mt::to_unsecureds));
  std::vector<TableCells<13>> rows;
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    if (!reason_left_out(plan.row(r)).empty()) continue;
    // shares counts from 0 while r is the plan's own row number, hence the subtraction: if the
    // first creditor row were 3, row 5 would take shares[2].
    rows.push_back(creditor_cells(plan.row(r), shares[static_cast<std::size_t>(r - plan.first_creditor_row())]));
  }
  // The page before belongs to the chart, so the table opens a fresh one even when it turns out to
  // be empty.
  pages.new_page();
  pages.heading("Creditors paid through the plan");
  if (rows.empty()) {
    pages.paragraph("None: the plan pays no creditor.", body);
    return;
  }
  table_rows(pages, creditor_columns, rows, table_font, table_bold);
}

// The widths add up to 540, so with 540 points between the margins they are used unscaled; on
// another width all four scale together.
constexpr std::array<Column, 4> left_out_columns{{
    {"Creditor", 190, Align::left},
    {"Type", 24, Align::centre},
    {"Claim", 50, Align::right},
    {"Why it receives nothing from the plan", 276, Align::left},
}};

void draw_left_out(ReportPages& pages, const ReportCase& report) {
  const Plan& plan = report.plan();
  pages.heading("Creditors the plan does not pay");
  std::vector<TableCells<4>> rows;
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    const PlanRow& row = plan.row(r);
    const std::string reason = reason_left_out(row);
    // The reverse of the test in draw_creditor_table: an empty reason means that the plan pays
    // this row.
    if (reason.empty()) continue;
    rows.push_back(
        {{{shown(row.field(rf::name))}, {letter(row, rf::debt_type)}, {trim(row.field(rf::claim))}, {reason}}});
  }
  // These names come from the creditor file and have no plan row behind them, so type and claim
  // stay blank. They follow the plan's own rows.
  for (const std::string& name : report.excluded_names) {
    rows.push_back({{{shown(name)}, {""}, {""}, {"marked excluded in the creditor file: left out of every plan"}}});
  }
  if (rows.empty()) {
    pages.paragraph("None: the plan takes in every creditor of the case.", body);
    return;
  }
  table_rows(pages, left_out_columns, rows, table_font, table_bold);
}

// ---- 5. estimate -----------------------------------------------------------------

void draw_estimate_table(ReportPages& pages, const ReportCase& report) {
  const PaymentEstimate estimate = estimate_payments(report.plan(), report.trustee);
  // Keeps the section on one page, as the rows below ask for no room themselves: 13 rows of 11
  // points are 143, and 110 more cover the heading, the paragraph and the column titles.
  pages.need(13 * 11 + 110);
  pages.heading("Estimated monthly payment for plans of 36 to 60 months");
  pages.paragraph("Every retained creditor paid pro rata over the whole plan with its own interest, " +
                      trim(number_text(estimate.unsecured_share_percent)) +
                      (report.trustee.is_ten_percent_on_top() ? "% to unsecureds, and the trustee's ten percent."
                                                              : "% to unsecureds, and the trustee's fee."),
                  body);
  // Thirteen rows in two columns hold the 25 lengths from 36 to 60: 36 to 48 on the left, 49 to 60
  // on the right. A longer range needs more rows and more room above.
  const int rows = 13;
  pages.move_down(14);
  const double x1 = pages.left() + 10;
  const double x2 = pages.left() + 250;
  for (const double x : {x1, x2}) {
    pages.text(x, pages.y(), "Months", body_bold);
    pages.text(x + 150, pages.y(), "Required payment", body_bold, Align::right);
  }
  for (int i = 0; i < rows; ++i) {
    pages.move_down(11);
    for (const int n : {estimate_first_length + i, estimate_first_length + rows + i}) {
      // The right column is one short: in the last row i is 12, and 36 + 13 + 12 = 61 lies past
      // the end.
      if (n > estimate_last_length) continue;
      const double x = n < estimate_first_length + rows ? x1 : x2;
      pages.text(x, pages.y(), std::to_string(n), body);
      // monthly_cents is indexed by the length in months itself, not by its distance from the
      // first length.
      pages.text(x + 150, pages.y(), cents_text(estimate.monthly_cents[static_cast<std::size_t>(n)]), body,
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
  // Asks for the whole table at once: 25 durations and the header are 26 lines of 10.5 points,
  // 273, and 48 more cover the sentence above them, 321 in all. table_rows would otherwise split
  // it across pages.
  pages.need(4 * 12 + 26 * (table_line + 2));
  pages.paragraph("The highest unsecured percent whose highest monthly payment is at most " +
                      cents_text(table.amount_cents) + " (" + table.source + ")",
                  body_bold);
  std::vector<TableCells<5>> rows;
  for (const SolvedDuration& row : table.rows) {
    // Asks whether a percent was found, not whether it is above zero, so a duration solved at 0
    // percent still prints its figures.
    if (row.percent) {
      rows.push_back({{{std::to_string(row.duration)},
                       {std::to_string(*row.percent)},
                       {cents_text(row.figures.highest_payment)},
                       {cents_text(row.figures.total_paid)},
                       {cents_text(row.figures.unsecured_pool)}}});
    } else {
      // The three empty cells draw nothing, and the row keeps the height of one line.
      rows.push_back({{{std::to_string(row.duration)}, {"none"}, {}, {}, {}}});
    }
  }
  table_rows(pages, solve_columns, rows, table_font, table_bold);
  pages.move_down(10);
}

void draw_trustee_tests(ReportPages& pages, const ReportCase& report) {
  // The caller fills in the tests; without them the whole section goes, heading included.
  if (!report.tests) return;
  pages.need(12 * 12);
  pages.heading("Tests");
  for (const TrusteeTestResult& result : report.tests->results) pages.paragraph(trustee_test_line(result), body);
  pages.move_down(8);
  // A missing disposable income table is explained in a sentence, while a missing budget table is
  // passed over silently further down.
  if (report.tests->disposable) {
    draw_solve_table(pages, *report.tests->disposable);
  } else {
    pages.paragraph("The case has no Chapter 13 income file (.I13): no table for its disposable income.", body);
  }
  if (report.tests->budget) draw_solve_table(pages, *report.tests->budget);
}

// ---- 6. comparison ---------------------------------------------------------------

void draw_comparison(ReportPages& pages, const ReportCase& report) {
  // One plan has nothing to stand beside it.
  if (report.stored_plan_count() < 2) return;
  // Starts the section with a good part of a page free: 14 rows of three lines at 8.5 points are
  // 357, plus 60 for the heading, the note and the column titles.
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
  pages.move_down(4);
  // The header is built by hand so that a slot without a stored plan reads "(empty)". It is drawn
  // with table_row, so it has no rule under it and is not repeated if the rows run on to another
  // page.
  TableCells<5> head{{{""}, {""}, {}, {}, {}}};
  for (std::size_t s = 1; s <= 3; ++s) {
    // Cells 0 and 1 hold the mark and the label, so slot 1 goes to cell 2 and slot 3 to cell 4.
    head[s + 1] = {"Plan " + std::to_string(s) + (report.plans[s] ? "" : " (empty)")};
  }
  table_row(pages, columns, head, Font{true, 8}, false);
  bool shade = false;
  for (const ComparisonRow& row : compare_plans(report, en_dash)) {
    TableCells<5> cells{{{row.differs ? "*" : ""}, {row.label}, row.cells[1], row.cells[2], row.cells[3]}};
    // Asks for 34 points before each row, enough for cells of three lines, which take 3 * 8.5 + 2
    // = 27.5.
    pages.need(table_line * 4);
    // A row that differs is set in bold as well as starred.
    table_row(pages, columns, cells, Font{row.differs, 8}, shade);
    shade = !shade;
  }
}

// ---- notes -------------------------------------------------------------------

void draw_notes(ReportPages& pages, const ReportCase& report) {
  pages.heading("Notes");
  const Font small{false, 8};
  pages.paragraph(
      "Amounts are dollars and cents. Every figure is read from the stored plan or worked out by the "
      "plan editor's own calculation.",
      small);
  // The wording here and in the next notes describes what creditor_cells prints. A change to the
  // pool share, the percent, the total or the letters there must be carried over by hand.
  pages.paragraph(
      "Pool share: the unsecured pool times the creditor's unsecured claim divided by the unsecured "
      "base, rounded down to the cent; the cents left over go one each to the largest remainders, so "
      "the shares add up to the pool exactly. % of claim is the share divided by that claim.",
      small);
  pages.paragraph("Total paid: the creditor's monthly payments plus its pool share.", small);
  pages.paragraph(
      "Type: A attorney, M mortgage, S secured, P priority, I special, U unsecured, E excluded. "
      "Intent: T retain, M assume, R reaffirm, N offset, S surrender, C discharge, D redeem, J reject, "
      "A avoid, V judicial avoid. Disp.: I in the plan, D paid direct. Paid: F fixed, V staggered, "
      "P pro rata.",
      small);
  pages.paragraph("Trustee's fee: " + trustee_rule_text(report.plan(), report.trustee), small);
}

// Draws every section; gives the number of pages drawn.
int draw_report(PdfDocument& document, const ReportCase& report, PaperSize paper, int total_pages) {
  // This line of furniture is UTF-8, the escaped bytes being a long dash. Without a debtor name
  // its dash goes too, leaving only the case and the plan number.
  ReportPages pages(document,
                    "Case " + cp437_to_utf8(report.case_name) + " \xE2\x80\x94 " +
                        (report.debtor_name.empty() ? std::string() : shown(report.debtor_name) + " \xE2\x80\x94 ") +
                        "plan " + std::to_string(report.slot),
                    report.made_on, total_pages);
  // The order is the report's order, and one step depends on it: the title block and feasibility
  // come first on the opening page, and draw_chart then starts the next.
  draw_title_block(pages, report);
  draw_feasibility(pages, report);
  draw_chart(pages, report, paper);
  draw_creditor_table(pages, report);
  draw_left_out(pages, report);
  draw_estimate_table(pages, report);
  draw_trustee_tests(pages, report);
  draw_comparison(pages, report);
  draw_notes(pages, report);
  // Must come after the last section, because new_page draws furniture only for the pages it
  // leaves. The page number read next is then the number of pages drawn.
  pages.finish_page();
  return pages.page();
}

}  // namespace

// The fonts are checked before either pass, since text widths decide the line breaks and so the
// page count. Both passes must lay out alike: total_pages may change the furniture but not the
// running position, or the printed total would be wrong.
std::string plan_pdf(const ReportCase& report, PaperSize paper) {
  require_report_fonts();
  int pages = 0;
  {
    PdfDocument counting(page_size(paper));
    // A total of 0 makes the furniture print "Page n" alone; this document is finished and its
    // bytes dropped.
    pages = draw_report(counting, report, paper, 0);
    (void)counting.finish();
  }
  PdfDocument document(page_size(paper));
  document.set_title("Chapter 13 plan of case " + cp437_to_utf8(report.case_name) + ", plan " +
                     std::to_string(report.slot));
  draw_report(document, report, paper, pages);
  return document.finish();
}

}  // namespace tallowmere
