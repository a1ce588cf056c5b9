// The store-and-load property of plan files that two fuzz targets check: a
// plan stored and loaded again is the same plan, and stores back to the
// same bytes, unless a value did not fit its field (a month total or a
// payment wider than its 7 characters, which only a damaged file or an
// impossible plan holds: the format keeps the last or first 7 characters,
// and those may read as another number). After such a cut a few more
// stores reach a stable form.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "casefiles/plan_files.h"
#include "plan/plan.h"

namespace tallowmere::fuzzing {

struct StoredForm {
  std::string header;
  std::vector<std::string> rows;
  bool operator==(const StoredForm&) const = default;
};

inline StoredForm stored_form(const Plan& plan) {
  StoredForm form{make_plan_header_record(plan), {}};
  for (int r = 1; r <= plan.row_count(); ++r) form.rows.push_back(make_plan_row_record(plan.row(r)));
  return form;
}

inline Plan loaded_form(const StoredForm& form) {
  Plan plan;
  cut_plan_header_record(form.header, plan);
  plan.resize_rows(static_cast<int>(form.rows.size()));
  for (int r = 1; r <= plan.row_count(); ++r)
    plan.row(r) = cut_plan_row_record(form.rows[static_cast<std::size_t>(r - 1)]);
  return plan;
}

// Whether `after` (stored and loaded) holds every value of `before`: the
// same texts and totals, and the payments rounded down as a store does.
inline bool nothing_cut(const Plan& before, const Plan& after) {
  if (before.row_count() != after.row_count()) return false;
  for (int v = 1; v <= plan_value_count; ++v)
    if (before.value(v) != after.value(v)) return false;
  for (int s = 1; s <= 5; ++s)
    for (int m = 1; m <= plan_months; ++m)
      if (!(before.total(s, m) == after.total(s, m))) return false;
  for (int r = 1; r <= before.row_count(); ++r) {
    for (int f = 1; f <= row_text_fields; ++f)
      if (before.row(r).field(f) != after.row(r).field(f)) return false;
    for (int m = 1; m <= plan_months; ++m)
      if (!(std::floor(before.row(r).payments[m]) == after.row(r).payments[m])) return false;
  }
  return true;
}

// The property: 0 when it holds, else which part failed.
inline const char* store_load_fails(const Plan& plan) {
  const StoredForm first = stored_form(plan);
  const Plan loaded = loaded_form(first);
  const StoredForm second = stored_form(loaded);
  if (nothing_cut(plan, loaded) && second != first) return "a plan that fits its fields does not store back the same";
  // A cut text may read as a number that is cut again ("333D+36" reads as
  // 3.33E+38, stored as ".33D+38", which reads as 3.3E+37...): a few more
  // rounds must reach a form that stores back to itself.
  StoredForm form = second;
  for (int round = 0; round < 4; ++round) {
    const StoredForm next = stored_form(loaded_form(form));
    if (next == form) return nullptr;
    form = next;
  }
  return "a stored plan never stores back the same after a cut";
}

}  // namespace tallowmere::fuzzing
