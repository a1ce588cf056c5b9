// The creditor classes of the payment calculations, by letter codes.
#include "calc/creditor_classes.h"

#include <cmath>
#include <string_view>

#include "suite/number.h"

namespace tallowmere {
namespace {

// Sorts a creditor row into classes by testing its code letters, and reads the numbers the payment
// calculations take from rows and plan terms. The class tests are independent, so one row can pass
// several: the estimate puts each row to both the retained secured and the estimated test. Row
// numbers too large for their field read as 0 and the plan duration is capped before a caller
// calculates with them.
bool one_of(char letter, std::string_view letters) { return letters.find(letter) != std::string_view::npos; }

// Retention intents and offset (N): the intents the pro-rata run handles.
constexpr std::string_view retained_or_offset_intents = "TMRN";

}  // namespace

bool is_calculable(const PlanRow& row) {
  return row.letter(rf::disposition) == 'I' && row.letter(rf::debt_type) != 'E' &&
         one_of(row.letter(rf::intent), retention_intents) && row.letter(rf::contingency) == 'N';
}

bool is_prorata_creditor(const PlanRow& row) {
  return row.letter(rf::disposition) == 'I' && row.letter(rf::how_paid) == 'P' && row.letter(rf::debt_type) != 'E' &&
         one_of(row.letter(rf::intent), retained_or_offset_intents) && row.letter(rf::contingency) == 'N';
}

bool is_retained_secured_creditor(const PlanRow& row) {
  return row.letter(rf::disposition) == 'I' && !one_of(row.letter(rf::debt_type), "EAUM") &&
         one_of(row.letter(rf::intent), retained_or_offset_intents) && row.letter(rf::contingency) == 'N';
}

bool is_secured_prorata_creditor(const PlanRow& row) {
  return row.letter(rf::disposition) == 'I' && row.letter(rf::how_paid) == 'P' &&
         !one_of(row.letter(rf::debt_type), "UE") && one_of(row.letter(rf::intent), retention_intents) &&
         row.letter(rf::contingency) == 'N';
}

// The intent is not read, so a row can pass here that is_prorata_creditor turns away.
bool is_unsecured_prorata_creditor(const PlanRow& row) {
  return row.letter(rf::disposition) == 'I' && row.letter(rf::how_paid) == 'P' && row.letter(rf::debt_type) == 'U' &&
         row.letter(rf::contingency) == 'N';
}

bool is_estimated_creditor(const PlanRow& row) {
  if (row.letter(rf::disposition) != 'I' || row.letter(rf::debt_type) == 'E' || row.letter(rf::contingency) != 'N') {
    return false;
  }
  const char intent = row.letter(rf::intent);
  return one_of(intent, retention_intents) || (intent == 'N' && row.letter(rf::debt_type) == 'U');
}

double field_number(const PlanRow& row, int field) {
  const double value = read_number(row.field(field));
  const double limit = std::pow(10.0, row_field_width(field));
  // The limit itself is out: a field 6 wide takes 999999, while 1000000 reads as 0. The comparison
  // is false for a NaN too, so that also becomes 0.
  return std::fabs(value) < limit ? value : 0;
}

double yearly_interest_percent(const PlanRow& row) {
  // Presence decides, not size: a rate in force of 0 still wins over the interest field. 525 gives
  // 5.25.
  if (row.rate_in_force) return *row.rate_in_force / 100.0;
  return field_number(row, rf::interest_percent);
}

UnsecuredPortion unsecured_portion(const PlanRow& row) {
  const double claim = field_number(row, rf::claim);
  const double value = field_number(row, rf::secured_value);
  const double amount = field_number(row, rf::plan_amount);
  // With claim 10000, value 7000 and plan amount 7000 the amount is below the claim, so 3000 is
  // unsecured. An amount that reaches both figures leaves no portion.
  if (!(amount < claim || amount < value)) return {};
  if (claim > value) return {true, claim - value};
  if (value > claim) return {true, value - claim};
  return {true, 0};
}

float unsecured_share_percent(const Plan& plan) {
  const auto percent = static_cast<float>(read_number(plan.value(pv::unsecured_percent)));
  if (percent == 101 || percent < 0) return 0;
  return percent;
}

double plan_duration_months(const Plan& plan) {
  const double duration = read_number(plan.value(pv::plan_duration));
  if (duration < 0) return 0;
  if (duration > plan_months) return plan_months;
  return duration;
}

}  // namespace tallowmere
