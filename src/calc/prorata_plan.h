// The whole-plan pro-rata run: one level monthly amount for the plan, shared
// among the secured pro-rata creditors by weight, plus the pool for the
// unsecured creditors, the trustee allocation and the plan totals.
#pragma once

#include "calc/trustee_rule.h"
#include "plan/plan.h"

namespace tallowmere {

// Runs the pro-rata calculation on a plan whose month totals hold exactly
// the fixed and staggered payments (to_unsecureds cleared) and whose
// pro-rata creditors hold no payments but start marks. Writes status and
// months of the pro-rata creditors, their payments, month totals rows 2 to
// 5, unsecured_plan_total and total_paid_into_plan. The trustee allocation
// takes `rule`'s share of each month's pro-rata sum and pool.
void calculate_prorata_plan(Plan& plan, const TrusteeRule& rule = TrusteeRule{});

}  // namespace tallowmere
