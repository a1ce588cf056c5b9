// The report's chart of the plan month by month: stacked bars for the
// secured and mortgage creditors, the priority creditors, the other fixed
// creditors, the unsecured pool and the trustee, a dashed line for the
// debtor's income less expenses, amounts and month numbers on the axes and
// a legend. Readable in grey print.
#pragma once

#include <array>

#include "pdf/pdf_document.h"
#include "reports/pdf_pages.h"
#include "reports/report_case.h"

namespace tallowmere {

struct Rgb {
  unsigned char red, green, blue;
};

// The chart's colours, in the order of ChartGroup (secured, priority, other
// fixed, unsecured pool, trustee): their lightness differs step by step, so
// the bars stay apart in grey print; the trustee's bars are hatched too.
inline constexpr std::array<Rgb, 5> chart_colours{{
    {31, 59, 120},
    {176, 58, 46},
    {72, 158, 140},
    {245, 194, 66},
    {222, 226, 240},
}};

// Where the chart's plot area stands: its page (1-based; the chart opens
// the report's second page) and its rectangle in points from the page's
// top left corner.
struct ChartPlace {
  int page;
  double left, top, width, height;
};
ChartPlace chart_place(PaperSize paper);

// Starts a new page and draws the chart section on it.
void draw_chart(ReportPages& pages, const ReportCase& report, PaperSize paper);

}  // namespace tallowmere
