// The synopsis of payments to creditors: the lines of the sets, the paged
// printout, and the screens of the Ctrl+P dialogue.
//
// The sets are built as the lines of a work list (83-character lines, each
// set closed by "NEW SET") and then paged into the printout as the printer
// receives it; both stay in memory, so no work file is left in the current
// directory and two prints in one folder cannot meet.
#include "views/synopsis.h"

#include <array>
#include <cstddef>

#include "suite/number.h"
#include "views/field_prompt.h"
#include "views/video.h"

namespace tallowmere {

namespace {

inline constexpr int synopsis_sets = 9;
inline constexpr std::size_t synopsis_prefix_width = 4;  // the set's first month, not printed
inline constexpr std::string_view form_feed = "\f";
inline constexpr char unsecured_type = 'U';

struct TotalLine {
  std::string_view label;
  int total_row;
};
constexpr std::array<TotalLine, 4> total_lines{{
    {synopsis_unsecureds_label, mt::to_unsecureds},
    {synopsis_to_creditors_label, mt::to_creditors},
    {synopsis_trustee_label, mt::trustee_allocation},
    {synopsis_total_label, mt::total_monthly_payment},
}};

std::string synopsis_line(int first_month, std::string_view label, const std::array<double, plan_months + 1>& cents) {
  std::string line = left_justify(number_text(static_cast<double>(first_month)), synopsis_prefix_width);
  line += label;
  for (int k = first_month; k < first_month + 6; ++k) line += format_picture(cents[k] / 100, synopsis_amount_picture);
  line += ' ';
  return line;
}

std::string creditor_label(const PlanRow& row) {
  return left_justify(row.field(rf::name), 20) + " " +
         left_justify(row.field(rf::interest_percent), static_cast<std::size_t>(row_field_width(rf::interest_percent)));
}

// The set's first month as the printing reads it back from a line.
int first_month_of(std::string_view line) {
  return static_cast<int>(read_number(line.substr(0, synopsis_prefix_width)));
}

void add_line(std::string& out, std::string_view line) {
  out += line;
  out += synopsis_line_end;
}

// What is printed of a body line: everything after the month prefix.
std::string_view body_of(std::string_view line) {
  return line.size() > synopsis_prefix_width ? line.substr(synopsis_prefix_width) : std::string_view();
}

// A notice longer than the row loses the middle, not the end: the reason of
// a failure stands last and must stay readable.
std::string fit_in_row(const std::string& text) {
  constexpr std::size_t width = Console::columns;
  if (text.size() <= width) return text;
  constexpr std::string_view gap = "...";
  const std::size_t head = (width - gap.size()) / 2;
  const std::size_t tail = width - gap.size() - head;
  return text.substr(0, head) + std::string(gap) + text.substr(text.size() - tail);
}

}  // namespace

std::vector<std::string> synopsis_set_lines(const Plan& plan) {
  std::vector<std::string> lines;
  int first_month = 1;
  for (int set = 1; set <= synopsis_sets; ++set) {
    for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
      const PlanRow& row = plan.row(r);
      if (row.letter(rf::debt_type) == unsecured_type) continue;
      lines.push_back(synopsis_line(first_month, creditor_label(row), row.payments));
    }
    for (const TotalLine& total : total_lines) {
      lines.push_back(synopsis_line(first_month, total.label, plan.month_totals[total.total_row]));
    }
    lines.emplace_back(synopsis_new_set_text);

    double set_sum = 0;
    for (int k = first_month; k < first_month + 6; ++k) set_sum += plan.total(mt::total_monthly_payment, k) / 100;
    if (set_sum == 0) break;
    first_month += 6;
  }
  return lines;
}

std::string synopsis_title() {
  std::string out;
  add_line(out, std::string(7, ' ') + std::string(synopsis_title_text));
  for (int i = 0; i < 3; ++i) add_line(out, " ");
  return out;
}

std::string synopsis_heading(int first_month) {
  std::string heading = "NAME" + std::string(17, ' ') + " IT";
  for (int m = first_month; m < first_month + 6; ++m) {
    heading += ("    " + number_text(static_cast<double>(m)) + std::string(9, ' ')).substr(0, 9);
  }
  std::string out;
  add_line(out, heading);
  add_line(out, std::string(78, '='));
  return out;
}

std::string synopsis_printout(const Plan& plan) {
  const std::vector<std::string> lines = synopsis_set_lines(plan);
  std::size_t next = 0;
  const auto at_end = [&] { return next == lines.size(); };

  std::string out = synopsis_title() + synopsis_heading(1);
  int lines_on_page = 5;
  while (!at_end()) {
    std::string_view line = lines[next++];
    // The last line, always "NEW SET", is never printed.
    if (at_end()) break;
    int first_month = first_month_of(line);
    lines_on_page += 1;
    if (line.starts_with(synopsis_new_set_text)) {
      if (lines_on_page + 5 > synopsis_page_lines) {
        add_line(out, form_feed);
        if (at_end()) break;
        line = lines[next++];
        first_month = first_month_of(line);
        out += synopsis_title() + synopsis_heading(first_month);
        lines_on_page = 6;
      } else {
        line = lines[next++];
        first_month = first_month_of(line);
        for (int i = 0; i < 3; ++i) add_line(out, " ");
        out += synopsis_heading(first_month);
        lines_on_page += 5;
      }
    }
    if (lines_on_page > synopsis_page_lines) {
      add_line(out, form_feed);
      out += synopsis_title() + synopsis_heading(first_month);
      lines_on_page = 6;
    }
    add_line(out, body_of(line));
  }
  add_line(out, form_feed);
  return out;
}

void show_synopsis_processing(Console& console) {
  clear_prompt_area(console);
  print_in_row(console, 21, 23, synopsis_processing_text);
}

void wait_until_printer_ready(Console& console) {
  clear_prompt_area(console);
  print_in_row(console, 22, 23, synopsis_ready_text);
  console.locate(24, 40);
  (void)console.wait_key();

  console.blank(22, 1, Console::columns);
  print_in_row(console, 22, 27, synopsis_sending_text);
  console.locate(24, 40);
  console.refresh();  // shown while the printer takes the data
}

void show_print_notice(Console& console, const PrintOutcome& outcome) {
  fill_blanks(console, reverse_video, prompt_last_row, 1, Console::columns);
  const std::string text = fit_in_row(outcome.message);
  print_in_row(console, prompt_last_row, 1 + static_cast<int>(Console::columns - text.size()) / 2, text);
}

}  // namespace tallowmere
