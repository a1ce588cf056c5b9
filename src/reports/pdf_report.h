// The plan report as PDF pages: the title block, the feasibility test, the
// chart, every creditor, the estimate table, the stored plans side by side
// and the notes, each section drawn by a function of its own, with the case
// name and the page number on every page.
#pragma once

#include <string>

#include "print/pdf_document.h"
#include "reports/report_case.h"

namespace tallowmere {

// The whole report.
std::string plan_pdf(const ReportCase& report, PaperSize paper);

}  // namespace tallowmere
