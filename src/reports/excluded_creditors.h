// The creditors the creditor file marks excluded from every plan, with the
// debt type their marks give and their claim, for the report's list of
// creditors the plan does not pay.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tallowmere {

struct ExcludedCreditor {
  std::string name;      // CP437, trailing blanks removed
  char debt_type = 'E';  // the first of the marks M S P I U set, else E
  std::string claim;     // the claim field, blanks trimmed
};

// The records from record 4 on marked excluded, in file order; nullopt when
// the creditor file of the case cannot be read.
std::optional<std::vector<ExcludedCreditor>> read_excluded_creditors(const std::string& case_path);

}  // namespace tallowmere
