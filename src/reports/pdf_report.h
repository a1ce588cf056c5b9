// The plan report as PDF pages: the title block, the feasibility test, the
// chart, every creditor, the monthly payment the plan needs for 36 to 60
// months, the Tests section, the stored plans side by side and the notes,
// each section drawn by a function of its own, with the case name and the
// page number on every page.
#pragma once

#include <string>

#include "calc/plan_solver.h"
#include "pdf/pdf_document.h"
#include "reports/report_case.h"
#include "reports/report_judgement.h"

namespace tallowmere {

// The whole report. Where the stored figures do not follow the plan's
// terms (or were never calculated) the first page says so and no verdict is
// given, unless `options.recalculate` has the report judge (and show) the
// plan as F7 "P" calculates it for its stored terms.
std::string plan_pdf(const ReportCase& report, PaperSize paper, const ReportOptions& options = {});
// The same, every calculation of a duration and percent made by `table` (a
// PlanTable of report.plan() under report.trustee).
std::string plan_pdf(const ReportCase& report, PaperSize paper, const ReportOptions& options, PlanTable& table);

}  // namespace tallowmere
