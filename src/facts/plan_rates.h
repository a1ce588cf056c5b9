// The rates with decimals the case's filing facts give its creditors, put
// on a plan in memory so that every calculation of that creditor uses the
// rate in place of the three-character interest field. Nothing of it is
// stored: the plan's files, its stored form and its digest stay the same.
#pragma once

#include <string>

#include "cases/case.h"
#include "facts/case_facts.h"
#include "plan/plan.h"

namespace tallowmere {

// Sets each creditor row's rate in force from its `interest` fact (keyed
// by the row's name trimmed, "#2" for the second row of that name) and
// clears it on every other row. Facts with an error give no rate at all.
// True when any row has a rate in force afterwards.
bool apply_case_rates(Plan& plan, const CaseFacts& facts);

// The case's facts for the calculations: a file with an error is a
// SuiteError listing every error (no figure is worked out at a rate the
// file may not mean); warnings are for `case show` and are not repeated.
CaseFacts read_rate_facts(const Case& kase);

// The plan with the case's rates in force (read_rate_facts, then
// apply_case_rates).
Plan with_case_rates(Plan plan, const Case& kase);

}  // namespace tallowmere
