// Income and expenses records built for tests: a record of blanks with
// chosen fields set, amounts right-aligned and texts left-aligned as
// MARDELI writes them. For tests whose folder uses the case layouts.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "cases/income_record_layout.h"
#include "platform/text.h"

namespace tallowmere::testing {

inline std::string record_with(const std::map<int, std::string>& fields) {
  std::string record(income_record_length, ' ');
  for (const auto& [field, text] : fields) {
    const auto width = static_cast<std::size_t>(field_place(field).width);
    const std::string cell = is_income_amount_field(field) ? right_justify(text, width) : left_justify(text, width);
    record.replace(income_field_offset(field), width, cell);
  }
  return record;
}

}  // namespace tallowmere::testing
