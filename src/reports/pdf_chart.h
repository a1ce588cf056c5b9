// The report's chart of the plan month by month: stacked bars for the
// secured and mortgage creditors, the priority creditors, the attorney, the
// other fixed creditors, the unsecured pool and the trustee, a dashed line
// for the debtor's income less expenses and a dotted one for the disposable
// income, amounts, month numbers and calendar months on the axes and a
// legend. Readable in grey print.
#pragma once

#include <array>

#include "pdf/pdf_document.h"
#include "reports/pdf_pages.h"
#include "reports/report_case.h"

namespace tallowmere {

struct Rgb {
  unsigned char red, green, blue;
};

// The lines drawn over a bar's colour, for a black-and-white printer.
enum class Hatch { none, diagonal, cross, horizontal };

// The chart's fills, in the order of ChartGroup (secured, priority,
// attorney, other fixed, unsecured pool, trustee): the fills drawn alike
// (the same hatch) differ in lightness by a fifth of the grey scale or
// more, so the bars stay apart in grey print.
struct ChartFill {
  Rgb colour;
  Hatch hatch;
};
inline constexpr std::array<ChartFill, 6> chart_fills{{
    {{31, 59, 120}, Hatch::none},
    {{214, 96, 77}, Hatch::none},
    {{150, 100, 40}, Hatch::cross},
    {{72, 158, 140}, Hatch::horizontal},
    {{245, 194, 66}, Hatch::none},
    {{222, 226, 240}, Hatch::diagonal},
}};
// A colour's lightness in grey print, 0 to 255 (ITU-R BT.601 weights).
constexpr double grey_level(const Rgb& c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue; }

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
