// The trustee's fee rule a case's settings give: the settings name a percent
// and its base, the calculation takes the rule made of them.
#pragma once

#include <string_view>

#include "calc/trustee_rule.h"
#include "settings/settings.h"

namespace tallowmere {

// The rule of a setting: its percent on its base (receipts when none is
// named); with no percent, the ten percent on top.
TrusteeRule trustee_rule_from(const TrusteeSetting& setting);

// The rule in force for a case: the environment, the case's own keys, the
// folder's, key by key.
TrusteeRule trustee_rule_for_case(const SuiteSettings& settings, std::string_view case_name);

}  // namespace tallowmere
