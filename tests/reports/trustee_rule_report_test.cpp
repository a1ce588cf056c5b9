// The trustee rule in the report's words: the rule in force, and which rule
// the stored figures follow when it is another.
#include <gtest/gtest.h>

#include "calc/calculate_command.h"
#include "reports/report_figures.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::worked_example;

const TrusteeRule receipts_8 = TrusteeRule::percent_of(800, TrusteeBase::receipts);
const TrusteeRule payments_6_5 = TrusteeRule::percent_of(650, TrusteeBase::payments);

TEST(TrusteeRuleReport, TheRuleInForceAndTheRuleOfTheStoredFigures) {
  Plan plan = worked_example();
  calculate_whole_plan(plan);
  // With no rule set, the report's text is the one it always had.
  EXPECT_EQ(trustee_rule_text(plan, TrusteeRule{}), trustee_rule_text());
  EXPECT_EQ(trustee_rule_text(plan, TrusteeRule{}),
            "The trustee receives ten percent of every payment, added to it (half a cent rounded up each month).");
  // A plan calculated with the ten percent on top, reported under 8 % of receipts.
  EXPECT_EQ(trustee_rule_text(plan, receipts_8),
            "The trustee receives 8.00% of what the debtor pays in: 8.70% added to every payment (half a cent "
            "rounded up each month). The stored figures follow another rule, ten percent added to every payment: "
            "calculate the plan again (F7) to follow the rule in force.");

  calculate_whole_plan(plan, payments_6_5);
  EXPECT_EQ(trustee_rule_text(plan, payments_6_5),
            "The trustee receives 6.50% of every payment, added to it (half a cent rounded up each month).");
  EXPECT_EQ(trustee_rule_text(plan, TrusteeRule{}),
            "The trustee receives ten percent of every payment, added to it (half a cent rounded up each month). The "
            "stored figures do not follow this rule: calculate the plan again (F7).");
}

}  // namespace
}  // namespace tallowmere
