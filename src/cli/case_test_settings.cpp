/*
 * Gives both settings as nullopt, whatever the case name.
 */
#include "cli/case_test_settings.h"

namespace tallowmere {

CaseTestSettings read_case_test_settings(const std::string& /*case_name*/) { return {}; }

}  // namespace tallowmere
