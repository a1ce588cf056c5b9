// The estimate the tallowmere command prints is made from the estimate's
// figures; it must stay the estimate screen's rows 1 to 18 as the screen
// shows them when it waits for input, for every plan and trustee rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/plan_reports.h"
#include "platform/text.h"
#include "support/plan_builder.h"
#include "support/random_plans.h"
#include "terminal/scripted_console.h"
#include "views/estimate_screen.h"

namespace tallowmere {
namespace {

// The screen's rows 1 to 18 when it first waits for a key, trailing blanks
// removed, each ended by LF.
std::string screen_table(const Plan& plan, const TrusteeRule& rule) {
  ScriptedConsole console;
  EXPECT_THROW(show_payment_estimate(console, plan, rule), KeysExhausted);
  std::string text;
  for (int row = 1; row <= 18; ++row) text += trim_right(console.row_text(row)) + '\n';
  return text;
}

const std::vector<TrusteeRule> rules = {
    TrusteeRule{},
    TrusteeRule::percent_of(1000, TrusteeBase::receipts),
    TrusteeRule::percent_of(650, TrusteeBase::payments),
    TrusteeRule::percent_of(875, TrusteeBase::receipts),
    TrusteeRule::percent_of(0, TrusteeBase::payments),
};

TEST(EstimateText, IsTheScreensTableForEveryRule) {
  for (const char* percent : {"0", "50", "100", "101"}) {
    for (std::size_t r = 0; r < rules.size(); ++r) {
      SCOPED_TRACE(std::string(percent) + " % to unsecureds, rule " + std::to_string(r));
      const Plan plan = testing::worked_example(percent);
      EXPECT_EQ(estimate_text(plan, rules[r]), screen_table(plan, rules[r]));
    }
  }
}

TEST(EstimateText, IsTheScreensTableForRandomPlans) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const Plan plan = testing::random_plan(seed, static_cast<int>(seed % 9) + 1);
    const TrusteeRule& rule = rules[seed % rules.size()];
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(estimate_text(plan, rule), screen_table(plan, rule));
  }
}

}  // namespace
}  // namespace tallowmere
