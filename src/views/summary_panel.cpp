// The summary panel and the essential-data page.
#include "views/summary_panel.h"

#include "suite/number.h"
#include "views/month_grid.h"
#include "views/video.h"

namespace tallowmere {

namespace {

// Where the plan values stand beside their labels.
struct PanelValue {
  int row;
  int column;
  // Holds the index passed to Plan::value(), not the amount itself.
  int value;
};
// Each column is the cell right after its label: "PLAN DURATION.." fills columns 1-15, so its
// value starts at 16. The total paid is left out because draw_total_paid converts it first.
constexpr std::array<PanelValue, 5> panel_values{{
    {1, 16, pv::plan_duration},
    {1, 36, pv::filing_date},
    {2, 15, pv::unsecured_percent},
    {2, 36, pv::first_payment_date},
    {2, 71, pv::disposable_income},
}};

}  // namespace

void draw_plan_summary(Console& console, const Plan& plan) {
  set_video(console, normal_video);
  console.clear();
  for (int r : summary_bar_rows) fill_blanks(console, reverse_video, r, 1, Console::columns);
  set_video(console, label_video);
  for (const ScreenText& label : summary_labels) print_in_row(console, label.row, label.column, label.text);
  set_video(console, normal_video);
  for (const PanelValue& v : panel_values) print_in_row(console, v.row, v.column, plan.value(v.value));
  draw_total_paid(console, plan);
}

void draw_total_paid(Console& console, const Plan& plan) {
  set_video(console, normal_video);
  // The stored text is turned into a number and floored before formatting, so cents are dropped
  // rather than rounded: 7920.75 becomes 7920.
  const double dollars = floor_value(read_number(plan.value(pv::total_paid_into_plan)));
  print_in_row(console, total_paid_row, total_paid_column, format_picture(dollars, total_paid_picture));
}

void draw_essential_page(Console& console, const Plan& plan, int window_top) {
  // fill_blanks leaves reverse video set, and the header texts below depend on that.
  for (int r = 9; r <= 11; ++r) fill_blanks(console, reverse_video, r, 1, Console::columns);
  for (const ScreenText& header : essential_page_header) print_in_row(console, header.row, header.column, header.text);
  set_video(console, normal_video);
  // Clears columns 29-80 only, which keeps the month-total labels standing in columns 1-27.
  for (int r = 4; r <= 8; ++r) console.blank(r, 29, 52);
  draw_essential_rows(console, plan, window_top);
}

}  // namespace tallowmere
