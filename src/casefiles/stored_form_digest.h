// A digest of a plan's stored form (casefiles/unsaved_plan.h stored_form:
// the header record and every row record, as F2 stores them) computed from
// the plan itself without writing the records out: what the plan editor
// keeps to tell whether the plan on screen differs from the one loaded or
// saved, instead of a second whole copy of the plan's text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plan/plan.h"

namespace tallowmere {

// Two 64-bit lanes and the stored form's length. Equal plans' forms give
// equal digests; different forms differ unless the 128 bits collide.
struct StoredFormDigest {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::size_t length = 0;
  bool operator==(const StoredFormDigest&) const = default;
};

StoredFormDigest stored_form_digest(const Plan& plan);

}  // namespace tallowmere
