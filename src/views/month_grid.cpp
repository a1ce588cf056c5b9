// The month pages, the window rows in both page forms and the key line.
#include "views/month_grid.h"

#include <cstdlib>

#include "suite/number.h"
#include "views/video.h"

namespace tallowmere {

namespace {

// Two digits with a leading zero (page and month numbers, years).
std::string two_digits(int number) {
  // Keeps the last two digits, so 1991 gives "91" and 5 gives "05". abs is there because a
  // negative remainder would produce characters below '0'.
  const int n = std::abs(number) % 100;
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// The 8-character label of plan month k: "JAN--91 ". An unknown month name
// shows as three blanks so the labels keep their columns.
std::string month_label_text(const PlanCalendar& calendar, int k) {
  // 3 + 2 + 2 + 1 = 8 characters, the same step as an amount in month_cell_picture, which keeps
  // each label over its column.
  return left_justify(calendar.month_label[k], 3) + "--" + two_digits(calendar.month_year[k]) + " ";
}

// Padding to 27 makes whatever follows start at column 28, which is month_grid_column.
std::string name_columns(const PlanRow& row) { return left_justify(row.field(rf::name), 27); }

// The colours of screen row y of the window.
VideoColours window_colours(int screen_row) {
  return screen_row == window_current_screen_row ? reverse_video : grey_video;
}

// The essential-data page, -1, fails this test as well. The text builders rely on it to keep their
// month indexes within 1 to 60.
bool valid_page(int page) { return page >= 0 && page <= 9; }

// Plan row `index` of the window; a window reaching past the table (a plan
// with fewer than nine rows) shows spacer rows there.
const PlanRow& window_row(const Plan& plan, int index) {
  // Static because a reference to it is returned. The index can also fall below 1: with window_top
  // at -3, screen rows 12 to 15 show the spacer and row 16 shows plan row 1.
  static const PlanRow spacer;
  return index >= 1 && index <= plan.row_count() ? plan.row(index) : spacer;
}

}  // namespace

// Two leading blanks are required, so a name shorter than two characters does not count as a
// spacer.
bool is_blank_row(const PlanRow& row) { return row.field(rf::name).starts_with("  "); }

// The name and its blank fill 28 columns, which puts the claim at column 29, where field_column
// also places it. Every field is padded to its width, or the later ones would drift away from the
// columns used for entry.
std::string essential_row_text(const PlanRow& row) {
  std::string text = name_columns(row) + " ";
  for (int f = rf::claim; f <= rf::months; ++f) {
    text += left_justify(row.field(f), static_cast<std::size_t>(row_field_width(f)));
    text += ' ';
  }
  return text;
}

std::string month_heading_text(int page) {
  if (!valid_page(page)) return {};
  std::string text;
  for (int j = 1; j <= 6; ++j) {
    // Page 2 gives 13 to 18. Three blanks on either side of the two digits make a step of 8, as
    // wide as an amount; the last number goes without its trailing blanks.
    text += "   " + two_digits(6 * page + j);
    if (j < 6) text += "   ";
  }
  return text;
}

std::string month_amounts_text(const std::array<double, plan_months + 1>& cents, int page) {
  std::string text;
  if (!valid_page(page)) return text;
  // Months count from 1, so page 0 reads cents[1] to cents[6] and page 9 ends at cents[60]. Entry
  // 0 is not read.
  for (int k = 6 * page + 1; k <= 6 * page + 6; ++k) text += format_picture(cents[k] / 100, month_cell_picture);
  return text;
}

void draw_month_page(Console& console, const Plan& plan, const PlanCalendar& calendar, int page, int window_top) {
  for (int r = 9; r <= 11; ++r) fill_blanks(console, reverse_video, r, 1, Console::columns);
  // Page 0 is shown as 02 and page 9 as 11, since the essential-data page, -1, counts as 01.
  print_in_row(console, 9, 1, std::string(view_page_text) + two_digits(page + 2) + std::string(of_pages_text));
  print_in_row(
      console, 10, 1,
      std::string(months_text) + two_digits(6 * page + 1) + std::string(through_text) + two_digits(6 * page + 6));
  print_in_row(console, 10, 29, month_heading_text(page));
  // month_label_text indexes the calendar without a check of its own, so a page outside 0 to 9
  // must not get that far.
  if (valid_page(page)) {
    std::string labels;
    for (int k = 6 * page + 1; k <= 6 * page + 6; ++k) labels += month_label_text(calendar, k);
    print_in_row(console, 11, 29, labels);
  }

  set_video(console, normal_video);
  // Clears columns 29 to 80. Six amounts of normal width reach only from column 28 to 75, so they
  // would not cover an overlong amount from an earlier page.
  for (int r = 4; r <= 8; ++r) console.blank(r, 29, 52);
  for (int r = window_first_screen_row; r <= window_last_screen_row; ++r) console.blank(r, 29, 52);
  for (int t = mt::available; t <= mt::to_unsecureds; ++t) {
    print_in_row(console, t + 3, month_grid_column, month_amounts_text(plan.month_totals[t], page));
  }

  for (int y = window_first_screen_row; y <= window_last_screen_row; ++y) {
    const PlanRow& row = window_row(plan, window_top + y - window_first_screen_row);
    set_video(console, window_colours(y));
    // A spacer row is left empty instead of showing six zero amounts. The current row is drawn
    // even when it is a spacer, so the reverse-video bar stays visible.
    if (y != window_current_screen_row && is_blank_row(row)) {
      console.blank(y, month_grid_column, 52);
    } else {
      print_in_row(console, y, month_grid_column, month_amounts_text(row.payments, page));
    }
  }
  set_video(console, normal_video);
}

// Rewrites the names along with the amounts. draw_month_page leaves columns 1-27 alone, so after a
// change of window_top the names would no longer match their payments without this call.
void draw_month_rows(Console& console, const Plan& plan, int page, int window_top) {
  for (int y = window_first_screen_row; y <= window_last_screen_row; ++y) {
    const PlanRow& row = window_row(plan, window_top + y - window_first_screen_row);
    set_video(console, window_colours(y));
    if (y != window_current_screen_row && is_blank_row(row)) {
      console.blank(y, 1, Console::columns);
    } else {
      print_in_row(console, y, 1, name_columns(row) + month_amounts_text(row.payments, page));
    }
  }
  set_video(console, normal_video);
}

void draw_essential_rows(Console& console, const Plan& plan, int window_top) {
  for (int y = window_first_screen_row; y <= window_last_screen_row; ++y) {
    set_video(console, window_colours(y));
    // Spacer rows need no special case here: their fields are padded like any others, so the text
    // overwrites what the row showed before.
    print_in_row(console, y, 1, essential_row_text(window_row(plan, window_top + y - window_first_screen_row)));
  }
  set_video(console, normal_video);
}

void draw_key_line(Console& console, int section) {
  // The whole row is blanked first because the short line fills only 10 columns from column 32 and
  // would leave the rest of the 80-character command line around it.
  fill_blanks(console, normal_video, 25, 1, Console::columns);
  set_video(console, reverse_video);
  if (section == 1) {
    print_in_row(console, 25, 1, section_1_key_line);
  } else {
    print_in_row(console, 25, other_section_key_column, other_section_key_line);
  }
}

}  // namespace tallowmere
