// Whether a stored plan's figures are what its terms give, so that nothing
// judges figures left over from other terms; and the plan the whole-plan
// calculate command ("P") gives for the stored terms, worked out in memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calc/trustee_rule.h"
#include "plan/plan.h"

namespace tallowmere {

// What a plan's figures follow:
//   never_calculated  its duration reads as 0: the calculation has never
//                     spread anything (the plan a case starts with); nothing
//                     else is judged
//   follows           every figure the calculation writes is what its terms
//                     give (below)
//   does_not_follow   one or more of them is not; `reasons` says which
//
// The figures of a plan follow its terms when all of these hold:
//
// 1. Every creditor the calculation works out has been calculated since its
//    last change. A pro-rata-paid creditor (paid P) has status N only when
//    "P" leaves it N too and it holds no payment. A fixed creditor (paid F)
//    with status N holds payments exactly when "P" pays it (gives it status
//    Y): typing a month payment sets a fixed creditor's status to N, and the
//    months the user typed are the user's, so such a creditor stands as long
//    as "P" pays it at all; one that "P" leaves out (its letters changed, or
//    payments typed for a creditor the calculation does not pay) does not.
//    Staggered creditors' months (paid V) are the user's, whatever their
//    status.
// 2. A fixed creditor with status Y holds exactly the payments its plan
//    amount, interest and months give from the first month it is paid in
//    (where its start mark was: the calculation uses the mark up).
// 3. What the pro-rata run writes -- every pro-rata-paid creditor's 60
//    payment cells, status and months, the unsecured pool of each of the 60
//    months and the unsecured total (the base of the pool) -- is exactly
//    what the run gives for the plan's duration, unsecured percent, creditor
//    letters and amounts over the other creditors' payments, taken either
//      a. as they are stored (what "C" on a pro-rata creditor runs over), or
//      b. as "P" works them out, each fixed creditor starting in the first
//         month it is paid in (a fixed payment typed after "P" changes
//         nothing the run wrote),
//    with the run starting in month 1 or in a later month up to both the
//    first month the stored plan pays anything from the run and the
//    duration (a start mark the run used is gone from the stored plan; a
//    mark still stored counts as the calculation counts it). When the
//    stored plan pays nothing from the run, a later start is tried only if
//    it has secured pro-rata creditors and their months (which the run
//    writes: the last month it paid) all read 0. The run is the
//    calculation's own, so its rounding is the calculation's: a pool not
//    what the stored percent of the unsecured base gives, a pro-rata
//    creditor paid in a month after the duration or not paid in the
//    duration's last month when the terms pay it there, all fail this.
//
// So a plan "P" calculated, stored and read back follows its terms, and so
// does one in which fixed creditors' months were typed afterwards, except:
// a payment typed into a month before a fixed creditor's first paid month
// (or its first paid month cleared) moves where rule 3b reads its start; and
// a plan whose pro-rata start mark lay after its duration, so that "P" paid
// no one pro rata, does not follow its terms when a run from within the
// duration would pay anyone. Where "P" paid no one from the run, a start
// mark it used up cannot be told from none: a plan whose secured pro-rata
// creditors were paid nothing, and whose terms changed afterwards, may
// still be found to follow them if a late start pays no one either.
//
// Not judged: the month-total rows to creditors, trustee allocation and
// total monthly payment, and the total paid into the plan (they carry the
// payments typed by hand; whether the trustee allocation follows a rule is
// trustee_row_follows'), the available row and the text values the
// calculation does not write.
enum class PlanTermsState { follows, does_not_follow, never_calculated };

struct PlanTermsCheck {
  PlanTermsState state = PlanTermsState::follows;
  // Short plain sentences, each naming the figure or the creditor (its
  // number in the table and its name): "creditor 2, CITY AUTO FINANCE, has
  // status N: not calculated since its last change". Empty when the
  // figures follow the terms.
  std::vector<std::string> reasons;

  bool follows() const { return state == PlanTermsState::follows; }
  bool never_calculated() const { return state == PlanTermsState::never_calculated; }
};

// The check above. `rule` is the trustee rule the recalculations take (the
// figures judged do not depend on it; a rule is needed to calculate at all).
PlanTermsCheck check_plan_figures(const Plan& plan, const TrusteeRule& rule = TrusteeRule{});

// A copy of the plan calculated as "P" calculates it for its stored terms
// under `rule`, nothing written anywhere. Start marks the stored plan no
// longer holds are not put back: "P" on the stored plan does not see them.
Plan recalculated_plan(const Plan& plan, const TrusteeRule& rule = TrusteeRule{});

// The reasons of a check joined with "; ", at most `shown` of them, then
// "and N more".
std::string plan_terms_reasons_text(const PlanTermsCheck& check, std::size_t shown = 3);

// The sentence a report or check puts in place of its verdicts:
//   does_not_follow   The stored figures do not follow the plan's terms
//                     (REASONS). Calculate the plan again with F7 "P" and
//                     save it.
//   never_calculated  The plan has never been calculated (its duration is
//                     0). Calculate the plan with F7 "P" and save it.
//   follows           "" (nothing to say)
std::string plan_terms_notice(const PlanTermsCheck& check);

}  // namespace tallowmere
