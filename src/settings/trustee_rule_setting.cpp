/*
 * Turns a trustee setting into the rule for calculation: no percent gives the default rule, and a
 * base other than "payments" counts as receipts.
 */
#include "settings/trustee_rule_setting.h"

namespace tallowmere {

TrusteeRule trustee_rule_from(const TrusteeSetting& setting) {
  if (!setting.hundredths) return {};
  const TrusteeBase base = setting.base == "payments" ? TrusteeBase::payments : TrusteeBase::receipts;
  return TrusteeRule::percent_of(*setting.hundredths, base);
}

TrusteeRule trustee_rule_for_case(const SuiteSettings& settings, std::string_view case_name) {
  return trustee_rule_from(settings.trustee_for(case_name));
}

}  // namespace tallowmere
