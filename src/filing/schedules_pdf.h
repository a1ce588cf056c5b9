// Schedules I and J as PDF pages, through the reports' page layout: each
// line with its amounts and, under it, a short note of the record's fields
// it comes from; then the totals that disagree and the lines not recorded.
#pragma once

#include <string>
#include <string_view>

#include "filing/schedules.h"
#include "pdf/pdf_document.h"

namespace tallowmere {

// The whole document. `case_name` and `file_name` ("DEMO.INC") head it,
// `made_on` ("YYYY-MM-DD") dates it.
std::string schedules_pdf(const Schedules& schedules, std::string_view case_name, std::string_view file_name,
                          std::string_view made_on, PaperSize paper);

}  // namespace tallowmere
