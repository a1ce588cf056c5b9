// The plan report as PDF pages: the title block, the feasibility test, the
// chart, every creditor, the estimate table, the stored plans side by side
// and the notes, each section drawn by a function of its own, with the case
// name and the page number on every page.
#pragma once

#include <array>
#include <string>

#include "platform/pdf_document.h"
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

// Where the chart's plot area stands: its page (1-based) and its rectangle
// in points from the page's top left corner.
struct ChartPlace {
  int page;
  double left, top, width, height;
};
ChartPlace chart_place(PaperSize paper);

// The whole report.
std::string plan_pdf(const ReportCase& report, PaperSize paper);

}  // namespace tallowmere
