// The trustee's fee rule the settings build: the percent and base of a
// setting, and the rule in force for a case key by key.
#include "settings/trustee_rule_setting.h"

#include <gtest/gtest.h>

namespace tallowmere {
namespace {

const TrusteeRule ten_percent_on_top;
const TrusteeRule receipts_10 = TrusteeRule::percent_of(1000, TrusteeBase::receipts);
const TrusteeRule receipts_8 = TrusteeRule::percent_of(800, TrusteeBase::receipts);
const TrusteeRule payments_6_5 = TrusteeRule::percent_of(650, TrusteeBase::payments);

TEST(TrusteeRule, BuiltFromTheSettings) {
  EXPECT_EQ(trustee_rule_from({}), ten_percent_on_top);
  EXPECT_EQ(trustee_rule_from({.hundredths = 800, .base = std::nullopt}), receipts_8);
  EXPECT_EQ(trustee_rule_from({.hundredths = 650, .base = "payments"}), payments_6_5);
  // A base without a percent leaves the ten percent on top.
  EXPECT_EQ(trustee_rule_from({.hundredths = std::nullopt, .base = "payments"}), ten_percent_on_top);

  SuiteSettings settings;
  settings.trustee.hundredths = 800;
  settings.cases["SMITH"].trustee.hundredths = 650;
  settings.cases["SMITH"].trustee.base = "payments";
  EXPECT_EQ(trustee_rule_for_case(settings, "SMITH"), payments_6_5);
  EXPECT_EQ(trustee_rule_for_case(settings, "smith"), payments_6_5);
  EXPECT_EQ(trustee_rule_for_case(settings, "JONES"), receipts_8);
  settings.trustee_environment.hundredths = 1000;
  EXPECT_EQ(trustee_rule_for_case(settings, "JONES"), receipts_10);
  EXPECT_EQ(trustee_rule_for_case(settings, "SMITH"), TrusteeRule::percent_of(1000, TrusteeBase::payments));
}

}  // namespace
}  // namespace tallowmere
