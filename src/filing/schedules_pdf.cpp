// The schedules' pages. Like the plan report they are drawn once and
// recorded, and written with "Page n of N" when their number is known.
#include "filing/schedules_pdf.h"

#include "reports/pdf_pages.h"

namespace tallowmere {
namespace {

// Draws both schedules from top to bottom on report pages and returns the finished PDF as a
// string. schedules_pdf opens the document and hands it to draw_schedules, which sets the order:
// title, Schedule I, Schedule J with its dependents ahead of its amounts, then the ending. The
// helpers share one ReportPages, whose y is the cursor: an amount row asks for room, moves down,
// then places its text slightly above the new y. The baseline has to be read after both steps,
// because they settle where the row stands.
constexpr Font body{false, 9};
constexpr Font body_bold{true, 9};
constexpr Font note_font{false, 7};
constexpr double row_height = 12;
constexpr double note_height = 9;
constexpr double label_room = 40;
constexpr double column_room = 80;  // each amount column

// The x positions that line up rows, notes and column heads. Amounts are right-aligned to their
// edges; Schedule J puts its single amount at debtor1 and leaves the last column empty.
struct PdfColumns {
  double label;
  double title;
  double debtor1;  // right edge
  double debtor2;  // right edge
};

// With margins at 50 and 550, titles start at 90 and the amounts end at 470 and 550.
PdfColumns columns_of(ReportPages& pages) {
  return {pages.left(), pages.left() + label_room, pages.right() - column_room, pages.right()};
}

// Each wrapped part asks for its own room, so a long note can run on to another page. Black is put
// back after each part, or the rows that follow would be drawn in grey.
void note(ReportPages& pages, double x, std::string_view text) {
  const double room = pages.right() - x;
  for (const std::string& part : pages.wrap(text, note_font, room)) {
    pages.need(note_height);
    pages.move_down(note_height);
    cairo_set_source_rgb(pages.cr(), 0.35, 0.35, 0.35);
    pages.text(x, pages.y() - 1.5, part, note_font);
    cairo_set_source_rgb(pages.cr(), 0, 0, 0);
  }
}

void amount_row(ReportPages& pages, const PdfColumns& at, std::string_view label, std::string_view title, Cents amount,
                const std::optional<Cents>& debtor2, Font font) {
  // Asks for 21, the row and the first line of the note under it, but moves down only 12, so an
  // amount is not parted from the start of its note.
  pages.need(row_height + note_height);
  pages.move_down(row_height);
  const double baseline = pages.y() - 3;
  pages.text(at.label, baseline, label, font);
  // The title stops 6 short of the first amount column: with debtor1 at 470 and titles at 90, it
  // has 470 - 80 - 90 - 6 = 294.
  pages.fitted_text(at.title, baseline, title, font, at.debtor1 - column_room - at.title - 6, Align::left);
  pages.text(at.debtor1, baseline, schedule_amount_text(amount), font, Align::right);
  if (debtor2) pages.text(at.debtor2, baseline, schedule_amount_text(*debtor2), font, Align::right);
}

void draw_line(ReportPages& pages, const PdfColumns& at, const ScheduleLine& line) {
  // The schedule is tested along with the key because both forms number their lines from 1, so
  // "12" alone would not single out the combined income.
  const bool total =
      (line.schedule == 'I' && line.key == "12") || (line.schedule == 'J' && (line.key == "22" || line.key == "23c"));
  amount_row(pages, at, line.label, line.title, line.amount, line.debtor2, total ? body_bold : body);
  note(pages, at.title, "from " + line.source);
  // Lines without items have an empty list and end here. An item has no label of its own, and its
  // description is set in by four spaces.
  for (const ScheduleItem& item : line.items) {
    amount_row(pages, at, "", "    " + (item.description.empty() ? "(no description)" : item.description), item.amount,
               std::nullopt, body);
    note(pages, at.title + 12,
         "field " + std::to_string(item.field) + ", its description field " + std::to_string(item.description_field));
  }
}

void column_heads(ReportPages& pages, const PdfColumns& at, bool two) {
  pages.move_down(row_height);
  pages.text(at.debtor1, pages.y() - 3, two ? "Debtor 1" : "Amount", body_bold, Align::right);
  if (two) pages.text(at.debtor2, pages.y() - 3, "Debtor 2", body_bold, Align::right);
}

void draw_dependents(ReportPages& pages, const PdfColumns& at, const std::vector<Dependent>& dependents) {
  pages.need(row_height * 4);
  pages.move_down(row_height);
  pages.text(at.label, pages.y() - 3, "2", body);
  pages.text(at.title, pages.y() - 3, "Dependents: relationship and age (names are not shown)", body);
  note(pages, at.title, "from fields 58 to 75 and 76 to 93 (each person's relationship and age)");
  // Goes through the whole list once per group, keeping the list's order, and says so when a group
  // has nobody.
  const auto group = [&](Dependent::Group which, std::string_view heading) {
    pages.paragraph(heading, body_bold, at.title - pages.left());
    bool any = false;
    for (const Dependent& person : dependents) {
      if (person.group != which) continue;
      pages.paragraph(dependent_text(person), body, at.title - pages.left() + 12);
      any = true;
    }
    if (!any) pages.paragraph("none recorded", body, at.title - pages.left() + 12);
  };
  group(Dependent::Group::support_paid, "Persons the debtor pays support for (fields 58 to 75)");
  group(Dependent::Group::support_received, "Persons for whom the debtor receives support (fields 76 to 93)");
}

void draw_ending(ReportPages& pages, const Schedules& schedules) {
  pages.heading("The record's totals");
  if (schedules.disagreements.empty())
    pages.paragraph("The record's totals (fields 96 and 97) agree with their items.", body);
  for (const TotalDisagreement& disagreement : schedules.disagreements)
    pages.paragraph(disagreement_text(disagreement), body);
  pages.heading("Not recorded");
  pages.paragraph("The record holds nothing for these lines: they are still to be filled in.", body);
  // This list takes nothing from the schedules, so it is the same for every record.
  for (const NotRecordedLine& line : not_recorded_lines()) {
    pages.paragraph(std::string(1, line.schedule) + " " + std::string(line.key) + "   " + std::string(line.title), body,
                    12);
  }
}

void draw_schedules(PdfDocument& document, const Schedules& schedules, std::string_view case_name,
                    std::string_view file_name, std::string_view made_on) {
  // The escaped bytes are a dash in UTF-8; the space after them also ends the last hex escape.
  ReportPages pages(document, "Case " + std::string(case_name) + " \xE2\x80\x94 Schedules I and J", "Schedules I and J",
                    std::string(made_on));
  const PdfColumns at = columns_of(pages);
  pages.move_down(14);
  pages.text(pages.left(), pages.y(), "Schedules I and J of case " + std::string(case_name), Font{true, 16});
  pages.move_down(6);
  pages.paragraph("From the case's income and expenses record " + std::string(file_name) +
                      ". Dollars a month, whole dollars as the record holds them.",
                  body);
  pages.heading("Schedule I: Your Income");
  column_heads(pages, at, true);
  for (const ScheduleLine& line : schedules.income) draw_line(pages, at, line);
  pages.move_down(4);
  pages.paragraph(debtor_column_note, note_font);
  pages.paragraph(field_7_note, note_font);
  pages.heading("Schedule J: Your Expenses");
  column_heads(pages, at, false);
  draw_dependents(pages, at, schedules.dependents);
  for (const ScheduleLine& line : schedules.expenses) draw_line(pages, at, line);
  draw_ending(pages, schedules);
  // Closes the last page, which has to happen before schedules_pdf finishes the document.
  pages.finish_page();
}

}  // namespace

std::string schedules_pdf(const Schedules& schedules, std::string_view case_name, std::string_view file_name,
                          std::string_view made_on, PaperSize paper) {
  require_report_fonts();
  PdfDocument document(page_size(paper), PageDrawing::recorded);
  document.set_title("Schedules I and J of case " + std::string(case_name));
  draw_schedules(document, schedules, case_name, file_name, made_on);
  return document.finish();
}

}  // namespace tallowmere
