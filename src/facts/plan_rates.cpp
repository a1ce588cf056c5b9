// Putting the case's interest facts on a plan in memory.
#include "facts/plan_rates.h"

#include <map>

#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {

bool apply_case_rates(Plan& plan, const CaseFacts& facts) {
  const bool usable = facts.errors.empty() && !facts.creditors.empty();
  std::map<std::string, int> seen;
  bool any = false;
  for (int r = 1; r <= plan.row_count(); ++r) {
    PlanRow& row = plan.row(r);
    // Cleared before the skip below, so a rate from an earlier call goes even when the facts are
    // now empty or faulty.
    row.rate_in_force.reset();
    if (!usable || r < plan.first_creditor_row() || r > plan.last_creditor_row()) continue;
    const std::string name = cp437_to_utf8(trim(row.field(rf::name)));
    // Counts each creditor row, with or without a fact, so a second ACME row looks up "ACME#2"
    // even if the first has no rate.
    const std::string key = creditor_key(name, ++seen[name]);
    if (const auto rate = facts.creditor_cents(key, "interest")) {
      // Hundredths of a percent, 5.25 being 525; the limit of 9999 fits an int.
      row.rate_in_force = static_cast<int>(*rate);
      any = true;
    }
  }
  return any;
}

CaseFacts read_rate_facts(const Case& kase) {
  CaseFacts facts = read_case_facts(kase);
  refuse_faulty_facts(facts);
  return facts;
}

Plan with_case_rates(Plan plan, const Case& kase) {
  apply_case_rates(plan, read_rate_facts(kase));
  return plan;
}

}  // namespace tallowmere
