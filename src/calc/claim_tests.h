// What the plan pays each claim: the priority claims and the secured claims
// the debtor keeps, each judged paid in full or not, the creditors it
// surrenders to, and every creditor the plan pays nothing with the reason.
// Pure: judges the plan's stored payments as they are (whether they follow
// the plan's terms is check_plan_figures').
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/trustee_tests.h"
#include "plan/plan.h"

namespace tallowmere {

inline constexpr std::string_view priority_claims_test_name = "Priority claims paid in full";
inline constexpr std::string_view secured_claims_test_name = "Secured claims kept are paid";

// What creditor `row` is paid through the plan, in cents: its payment cells
// of all 60 months (a fixed creditor may be paid after the duration), start
// marks not counted.
double paid_through_plan(const Plan& plan, int row);
// How many of its months hold a payment.
int months_paid(const Plan& plan, int row);

// Both tests judge a creditor paid through the plan -- disposition I and
// contingency N -- whatever its other letters: met when it is paid at least
// its plan amount (what the plan treats as its claim) less three cents for
// each month it is paid in (what the calculation's rounding of a payment can
// leave: its level to the cent, its 32-bit weight, its share down to the
// cent); not met by the
// shortfalls added up, naming each creditor short and by how much. A plan
// amount below the claim is named as such. A creditor paid directly
// (disposition D, or any letter but I) or contingent or disputed (any
// contingency but N) is named, not judged. With no creditor of the kind the
// test is met; with creditors of the kind but none judged, not known.
//
// Priority claims paid in full: every creditor of debt type P.
TrusteeTestResult priority_claims_test(const Plan& plan);
// Secured claims kept are paid: every creditor of debt type S or M whose
// intent keeps the collateral (T, M or R: the intents the calculation pays a
// secured creditor for). Those surrendered (intent S) are named after the
// verdict, with their deficiencies, and never fail it.
TrusteeTestResult secured_claims_test(const Plan& plan);

// A secured creditor (debt type S or M) the debtor surrenders to (intent
// S), amounts in whole dollars as the fields hold them: the deficiency is
// the claim less the value of the security, 0 when the value covers it.
struct SurrenderedCreditor {
  int row = 0;
  std::string name;  // blanks trimmed
  double claim = 0;
  double value = 0;
  double deficiency = 0;
};
std::vector<SurrenderedCreditor> surrendered_creditors(const Plan& plan);

// Why the plan pays a creditor nothing, in the order they are tested.
enum class UnpaidReason {
  outside_plan,       // disposition D (paid directly) or another letter but I
  excluded,           // debt type E
  contingent,         // contingency not N
  no_unsecured_pool,  // paid from the unsecured pool, and the pool is 0
  surrendered,        // debt type S or M, intent S
  intent_left_out,    // an intent the calculation does not pay it for
  not_calculated,     // status N: the calculation would pay it
  nothing_to_pay,     // none of these: a plan amount of 0, no month typed
};

inline constexpr std::string_view deficiency_warning =
    "the deficiency, once allowed, is an unsecured claim the plan's unsecured base leaves out, so the pool shares "
    "shown overstate each unsecured creditor's share";

struct UnpaidCreditor {
  int row = 0;
  std::string name;  // blanks trimmed
  UnpaidReason reason = UnpaidReason::nothing_to_pay;
  // The reason with its letter: "intent D (redeem): the calculation pays
  // this creditor only for intent T, M or R".
  std::string text;
  double deficiency = 0;  // surrendered: whole dollars
  std::string warning;    // surrendered with a deficiency: deficiency_warning
};

// Every creditor whose payments through the plan add up to 0 (or less),
// in row order, except an unsecured creditor paid from a pool that holds
// money (its share is the pool's, not its cells').
std::vector<UnpaidCreditor> creditors_not_paid(const Plan& plan);

}  // namespace tallowmere
