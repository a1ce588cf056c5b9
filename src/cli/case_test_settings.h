// The per-case settings of the trustee's tests: what a liquidation would
// give the unsecured creditors and the applicable commitment period.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

struct CaseTestSettings {
  std::optional<double> liquidation_value;  // whole cents
  std::optional<int> commitment_months;     // 36 or 60
};

// The settings of case `case_name`; a setting that is not given is nullopt.
CaseTestSettings read_case_test_settings(const std::string& case_name);

}  // namespace tallowmere
