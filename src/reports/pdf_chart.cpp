// Drawing the chart: the amount axis with its grid, the stacked bars, the
// budget and disposable income lines and the legend.
#include "reports/pdf_chart.h"

#include <algorithm>
#include <cmath>

#include "reports/report_figures.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Draws the chart on a page of its own, back to front: the grid and amounts, the stacked bars, the
// budget and disposable income lines over them, then the legend. draw_chart first settles the
// number of months and a rounded axis top, and puts the top with the plot rectangle into an
// AmountScale. Grid, bars and lines all take their heights from that one scale, which keeps them
// in line with each other. The labels here and the fills are both indexed by chart group, so their
// order must agree.
constexpr std::array<const char*, chart_group_count> chart_labels{
    "Secured and mortgage creditors", "Priority creditors", "Attorney",
    "Other fixed creditors",          "Unsecured pool",     "Trustee"};
constexpr Font axis_font{false, 7};
constexpr Font legend_font{false, 8};
constexpr double bar_share = 0.72;  // of a month's width
constexpr std::array<double, 2> budget_dashes{4, 2};
constexpr std::array<double, 2> disposable_dots{1, 1.6};

void set_rgb(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

// A round step for about six grid lines up to `range` cents.
double nice_step(double range) {
  // The range must be above zero, since its logarithm is taken. For 157500 cents rough is 26250
  // and power 10000; 10000, 20000 and 25000 fall short, so the step is 50000.
  const double rough = range / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (f * power >= rough) return f * power;
  }
  // Reached only if rounding leaves ten times the power just below rough.
  return 10 * power;
}

// Diagonal lines 3 points apart over the rectangle, rising to the right,
// or falling too for a cross; horizontal lines 2.5 points apart.
void hatch(cairo_t* cr, Hatch kind, double x, double y, double w, double h) {
  if (kind == Hatch::none) return;
  // The slanted lines run past the rectangle's sides, so the clip cuts them to it. Save and
  // restore bring back the earlier clip, colour and line width.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  if (kind == Hatch::horizontal) {
    // The first line stands 1.25 points above the bottom. A height of 8 gives 3 lines, at 1.25,
    // 3.75 and 6.25; a bar of 1.25 points or less gets none.
    const int lines = static_cast<int>(std::ceil((h - 1.25) / 2.5));
    for (int n = 0; n < lines; ++n) {
      const double line = y + h - 1.25 - 2.5 * n;
      cairo_move_to(cr, x, line);
      cairo_line_to(cr, x + w, line);
    }
  } else {
    // Each line leans 45 degrees, so it moves h to the right over the height. Starting h left of
    // the rectangle covers its top left corner: for w 10 and h 8 there are 6 lines, with d from -8
    // to 7.
    const int lines = static_cast<int>(std::ceil((w + h) / 3));
    for (int n = 0; n < lines; ++n) {
      const double d = -h + 3.0 * n;
      cairo_move_to(cr, x + d, y + h);
      cairo_line_to(cr, x + d + h, y);
      if (kind != Hatch::cross) continue;
      cairo_move_to(cr, x + d, y);
      cairo_line_to(cr, x + d + h, y + h);
    }
  }
  // Dark lines on the light fills, white ones on the darker.
  const double line_grey = kind == Hatch::diagonal ? 0.35 : 1.0;
  cairo_set_source_rgb(cr, line_grey, line_grey, line_grey);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Bars and legend both draw through here, so a legend box shows the same colour and hatch as its
// group's bars.
void swatch(cairo_t* cr, int group, double x, double y, double w, double h) {
  const ChartFill& fill = chart_fills[static_cast<std::size_t>(group)];
  set_rgb(cr, fill.colour);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  hatch(cr, fill.hatch, x, y, w, h);
}

void dashed_line(cairo_t* cr, double x0, double x1, double y, const std::array<double, 2>& dashes = budget_dashes) {
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
  // The dash pattern stays in the cairo state; without this reset later axis lines and outlines
  // would come out dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Cents to the page's y within the plot area.
struct AmountScale {
  ChartPlace place;
  double top_cents;
  // The page's y grows downwards, so zero lies on the bottom edge and top_cents on the top one.
  // With top 110, height 360 and top_cents 200000, an amount of 150000 lands at 470 - 270 = 200.
  // top_cents must not be zero.
  double y(double cents) const { return place.top + place.height - cents / top_cents * place.height; }
};

void draw_amount_axis(ReportPages& pages, const AmountScale& scale, double step) {
  cairo_t* cr = pages.cr();
  const ChartPlace& place = scale.place;
  cairo_set_line_width(cr, 0.3);
  // The top is a whole number of steps, but the division can come out a hair below it; rounding
  // keeps the top grid line.
  const int steps = static_cast<int>(std::lround(scale.top_cents / step));
  for (int n = 0; n <= steps; ++n) {
    const double v = n * step;
    // Set again on every turn, because the amount's text below switches the colour to black.
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_move_to(cr, place.left, scale.y(v));
    cairo_line_to(cr, place.left + place.width, scale.y(v));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    pages.text(place.left - 4, scale.y(v) + 2.5, amount_text(v), axis_font, Align::right);
  }
  cairo_save(cr);
  // Moving the origin to the caption's place first makes the quarter turn happen around that
  // point, so the text, centred at 0, reads upwards beside the middle of the axis.
  cairo_translate(cr, place.left - 42, place.top + place.height / 2);
  cairo_rotate(cr, -M_PI / 2);
  pages.text(0, 0, "dollars a month", legend_font, Align::centre);
  cairo_restore(cr);
}

// Month k's number under its bar, and every sixth month's calendar month
// under that.
void month_label(ReportPages& pages, double x, double y, int k, int months, const std::optional<DueMonth>& first) {
  // A plan of 60 months numbers only months 1, 6, 12 and so on to 60, as the slots are too narrow
  // for every number; up to 24 months each bar has its number.
  const bool sixth = k == 1 || k % 6 == 0;
  if (months <= 24 || sixth) pages.text(x, y, std::to_string(k), axis_font, Align::centre);
  if (first && sixth) pages.text(x, y + 9, calendar_month_text(due_month(*first, k)), axis_font, Align::centre);
}

void draw_bars(ReportPages& pages, const AmountScale& scale, const ChartMonths& chart, int months,
               const std::optional<DueMonth>& first) {
  cairo_t* cr = pages.cr();
  const ChartPlace& place = scale.place;
  const double slot_width = place.width / months;
  const double bar_width = slot_width * bar_share;
  // A month beyond plan_months gets no bar or label, though the slot width still allows for it.
  for (int k = 1; k <= months && k <= plan_months; ++k) {
    // Half of the unused slot width goes on each side of the bar. With 480 points for 60 months a
    // slot is 8 wide, the bar 5.76 and the gap before it 1.12.
    const double x = place.left + (k - 1) * slot_width + (slot_width - bar_width) / 2;
    double base = 0;
    for (int g = 0; g < chart_group_count; ++g) {
      const double cents = chart.cents[static_cast<std::size_t>(g)][k];
      if (cents <= 0) continue;
      // The group stands on base, the sum of the groups below it. Its upper edge has the smaller
      // y, hence the height is the lower y less the upper one.
      swatch(cr, g, x, scale.y(base + cents), bar_width, scale.y(base) - scale.y(base + cents));
      base += cents;
    }
    // One outline goes around the whole stack; a month that pays nothing has none.
    if (base > 0) {
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      cairo_set_line_width(cr, 0.3);
      cairo_rectangle(cr, x, scale.y(base), bar_width, scale.y(0) - scale.y(base));
      cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    month_label(pages, x + bar_width / 2, place.top + place.height + 10, k, months, first);
  }
  // The axes come after the bars, so that no fill covers them.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, place.left, place.top);
  cairo_line_to(cr, place.left, place.top + place.height);
  cairo_line_to(cr, place.left + place.width, place.top + place.height);
  cairo_stroke(cr);
  pages.text(place.left + place.width / 2, place.top + place.height + 31,
             "month of the plan: months 1" + std::string(en_dash) + std::to_string(months) +
                 calendar_span_text(first, 1, months),
             legend_font, Align::centre);
}

void draw_legend(ReportPages& pages, const ChartPlace& place, const Feasibility& f) {
  cairo_t* cr = pages.cr();
  const double column = place.width / 3;
  double y = place.top + place.height + 50;
  for (int g = 0; g < chart_group_count; ++g) {
    // Three groups fill a row, so the fourth starts a second one 14 points lower.
    if (g > 0 && g % 3 == 0) y += 14;
    const double x = place.left + (g % 3) * column;
    swatch(cr, g, x, y - 7, 10, 8);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 0.3);
    cairo_rectangle(cr, x, y - 7, 10, 8);
    cairo_stroke(cr);
    pages.text(x + 14, y, chart_labels[static_cast<std::size_t>(g)], legend_font);
  }
  y += 14;
  if (f.has_budget) {
    dashed_line(cr, place.left, place.left + 10, y - 3);
    pages.text(place.left + 14, y, "Income less expenses (" + amount_text(f.budget_cents) + ")", legend_font);
  }
  // The disposable income keeps the second column even when there is no budget entry to its left.
  const double x = place.left + column;
  dashed_line(cr, x, x + 10, y - 3, disposable_dots);
  pages.text(x + 14, y, "Disposable income (" + amount_text(f.disposable_cents) + ")", legend_font);
}

}  // namespace

ChartPlace chart_place(PaperSize paper) {
  const PageSize size = page_size(paper);
  // The 54 points beyond the margin hold the amounts and the upright caption, which
  // draw_amount_axis sets 42 points left of the axis.
  const double left = ReportPages::margin + 54;
  return {2, left, 110, size.width - left - ReportPages::margin - 6, 360};
}

void draw_chart(ReportPages& pages, const ReportCase& report, PaperSize paper) {
  pages.new_page();
  pages.heading("The plan month by month");
  const Plan& plan = report.plan();
  const ChartMonths chart = chart_months(plan);
  const Feasibility f = judge_feasibility(plan, report.budget, report.disposable_dollars);
  const ChartPlace place = chart_place(paper);

  // Every month of the plan's duration, and any later month that pays.
  const int months = std::max({chart.last_month, static_cast<int>(read_number(plan.value(pv::plan_duration))), 1});
  // Both lines count towards the highest amount, so that neither runs above the plot when it
  // exceeds every payment.
  double highest = std::max({highest_monthly_payment(plan), f.has_budget ? f.budget_cents : 0.0, f.disposable_cents});
  // nice_step needs a range above zero, so an empty plan gets an axis for one dollar.
  if (highest <= 0) highest = 100;
  const double step = nice_step(highest * 1.05);
  // Five percent of air, then up to a whole step: 150000 cents become 157500, the step is 50000
  // and the top 200000.
  const AmountScale scale{place, std::ceil(highest * 1.05 / step) * step};

  draw_amount_axis(pages, scale, step);
  draw_bars(pages, scale, chart, months, first_due_month(plan));
  // A budget of zero or less would fall on or below the axis, so it appears only in the legend.
  if (f.has_budget && f.budget_cents > 0)
    dashed_line(pages.cr(), place.left, place.left + place.width, scale.y(f.budget_cents));
  if (f.disposable_cents > 0)
    dashed_line(pages.cr(), place.left, place.left + place.width, scale.y(f.disposable_cents), disposable_dots);
  draw_legend(pages, place, f);
}

}  // namespace tallowmere
