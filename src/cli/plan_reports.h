// A stored plan's reports without the editor: the printed synopsis exactly
// as Ctrl+P sends it to the printer, and the estimate screen's table as
// lines of text, made from the estimate's figures.
#pragma once

#include <string>

#include "calc/trustee_rule.h"
#include "cases/case.h"
#include "plan/plan.h"
#include "reports/report_case.h"

namespace tallowmere {

// The plan slot to report: `slot` (1..3) when given, else the lowest slot
// in use. A SuiteError when that slot is not in use or none is.
int report_slot(const Case& kase, int slot);

// The synopsis printout of the plan stored in the slot: the bytes the
// editor's Ctrl+P sends after F3 has loaded that plan (CR LF line ends,
// form feeds).
std::string synopsis_report(const Case& kase, int slot);

// The estimate of the plan as the estimate screen shows its table: rows 1
// to 18 of the 80-column screen, trailing blanks removed, each ended by LF.
// The trustee's fee added is `rule`'s; a rule other than the ten percent on
// top is named on row 2.
std::string estimate_text(const Plan& plan, const TrusteeRule& rule = TrusteeRule{});

// estimate_text of the plan stored in the slot of `kase`, at the rates the
// facts of `facts_of` give its creditors (the case itself, whose plans may
// be read from a copy as a journal says they stand).
std::string estimate_report(const Case& kase, int slot, const TrusteeRule& rule, const Case& facts_of);

// Puts the rates the case's facts give its creditors on every stored plan
// of the report (a facts file with an error is a SuiteError), so that what
// the report calculates is calculated at them.
void use_case_rates(ReportCase& report, const Case& kase);

}  // namespace tallowmere
