/*
 * Checks how a plan's creditors are judged after calculation: whether priority and kept secured
 * claims receive their plan amounts, which secured creditors are surrendered and with what
 * deficiency, and which creditors get nothing and why. Plans are built from short creditor tables
 * starting at row 5. Some are then run through the real calculation, while others get their
 * payment cells written by hand, so that a verdict depends on exact cents. Payment cells and their
 * sums are in cents, but claims, values and plan amounts are in dollars, so expected numbers
 * differ by a factor of 100 between the two. The last test replaces fixed tables with seeded
 * random plans and compares the list of unpaid creditors with a rule written out separately.
 */
#include "calc/claim_tests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calculate_command.h"
#include "support/plan_builder.h"
#include "support/random_plans.h"

namespace tallowmere {
namespace {

using testing::CalcCreditor;
using testing::calculation_plan;

// A calculation plan whose creditors (rows 5 on) carry these names.
Plan named_plan(std::string_view duration, std::string_view percent, const std::vector<CalcCreditor>& creditors,
                const std::vector<std::string>& names) {
  // Each creditor gives claim, value and plan amount, then six letters, and months as the last
  // entry. The letters are status, disposition, how paid, debt type, intent and contingency, in
  // that order: "NIFARN" is status N, disposition I, paid F, type A, intent R, contingency N. A
  // blank is a letter too and must keep its place.
  Plan plan = calculation_plan(duration, percent, creditors);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Creditor i sits in row i + 5, so `names` must not be longer than `creditors`. The name is
    // padded to 35 characters here, yet the tests expect it back without the trailing blanks.
    plan.row(static_cast<int>(i) + 5).field(rf::name) = left_justify(names[i], 35);
  }
  return plan;
}

// The README's example table as the case import makes it, the attorney
// first, calculated with "P": the tax's intent as given (a blank intent is
// imported as D). Rows 5 to 9.
Plan readme_plan(char tax_intent) {
  // The tax is the fourth creditor, hence row 8 in the tests below, and its intent is the fifth
  // letter of its string. The std::string around "NIPP" matters: adding a char to a bare literal
  // would move a pointer instead of appending the letter.
  Plan plan =
      named_plan("36", "50",
                 {{"3500", "0", "3500", "NIFARN", "0", "12"},
                  {"142000", "165000", "1500", "NIPMTN", "10", " 0"},
                  {"18500", "11000", "11000", "NIPSTN", "10", " 0"},
                  {"2400", "0", "2400", std::string("NIPP") + tax_intent + "N", "0", " 0"},
                  {"6200", "0", "6200", "NIPUNN", "0", " 0"}},
                 {"JANE DOE, ESQ.", "FIRST NATIONAL MORTGAGE", "CITY AUTO FINANCE", "STATE TAX BOARD", "MEGACARD"});
  calculate_whole_plan(plan);
  return plan;
}

TEST(ClaimTests, ReadmeExampleTaxLeftOut) {
  const Plan plan = readme_plan('D');
  // Intent D keeps the tax out of the calculation, so its cells add up to 0 although its plan
  // amount is 2400.00.
  EXPECT_EQ(paid_through_plan(plan, 8), 0);

  const std::vector<UnpaidCreditor> unpaid = creditors_not_paid(plan);
  // An unsecured creditor has no payments in its own cells; its money is in the month totals of
  // the pool. With 50 percent for the unsecureds the pool holds money, so the tax alone is left in
  // the list.
  ASSERT_EQ(unpaid.size(), 1u);  // MEGACARD is paid from the pool
  EXPECT_EQ(unpaid[0].row, 8);
  EXPECT_EQ(unpaid[0].name, "STATE TAX BOARD");
  EXPECT_EQ(unpaid[0].reason, UnpaidReason::intent_left_out);
  EXPECT_EQ(unpaid[0].text, "intent D (redeem): the calculation pays this creditor only for intent T, M or R");

  // Debt type P selects the creditors judged here. The attorney is of type A and therefore does
  // not appear in the text, and the shortfall is the tax's whole 2400.00.
  const TrusteeTestResult priority = priority_claims_test(plan);
  EXPECT_EQ(priority.name, priority_claims_test_name);
  EXPECT_EQ(priority.verdict, TestVerdict::not_met);
  EXPECT_EQ(trustee_test_line(priority),
            "Priority claims paid in full: not met by 2400.00: STATE TAX BOARD is paid 0.00 of its plan amount "
            "2400.00, 2400.00 short");
  // The status is derived from a list of results; a single not_met in it gives 3.
  EXPECT_EQ(trustee_tests_status({priority}), 3);
}

TEST(ClaimTests, ReadmeExampleTaxKept) {
  const Plan plan = readme_plan('T');
  EXPECT_TRUE(creditors_not_paid(plan).empty());
  const TrusteeTestResult priority = priority_claims_test(plan);
  EXPECT_EQ(priority.verdict, TestVerdict::met);
  EXPECT_EQ(priority.text,
            "met: STATE TAX BOARD is paid " + dollars_text(paid_through_plan(plan, 8)) + " of its plan amount 2400.00");
  // 240000 cents are the plan amount of 2400.00. Payments may add up to more, which still counts
  // as met, so the expected text above takes the sum from the plan instead of fixing it.
  EXPECT_GE(paid_through_plan(plan, 8), 240000);

  const TrusteeTestResult secured = secured_claims_test(plan);
  EXPECT_EQ(secured.name, secured_claims_test_name);
  EXPECT_EQ(secured.verdict, TestVerdict::met);
  // Secured claims are measured against the plan amount, not the claim. The mortgage is met on
  // 1500.00 although 142000.00 is claimed, and the text points out that difference.
  EXPECT_EQ(secured.text, "met: FIRST NATIONAL MORTGAGE is paid " + dollars_text(paid_through_plan(plan, 6)) +
                              " of its plan amount 1500.00 (below its claim 142000.00); CITY AUTO FINANCE is paid " +
                              dollars_text(paid_through_plan(plan, 7)) +
                              " of its plan amount 11000.00 (below its claim 18500.00)");
}

// One creditor of the kind a test judges, with its payment cells as given.
struct JudgedCase {
  const char* what;
  std::vector<CalcCreditor> creditors;
  // In cents. The list may be shorter than `creditors`, and a creditor without an entry keeps the
  // cells that calculation_plan gave it.
  std::vector<std::vector<double>> payments;  // months 1.. of each creditor
  TestVerdict verdict;
  std::string text;
};

// Builds the plan without calculating it, because a calculation would replace the hand-written
// cells. Every creditor is called TAX n by its position, whatever its debt type, so the names in
// the expected texts show the order of the table.
Plan judged_plan(const JudgedCase& c) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < c.creditors.size(); ++i) names.push_back("TAX " + std::to_string(i + 1));
  Plan plan = named_plan("36", "0", c.creditors, names);
  for (std::size_t i = 0; i < c.payments.size(); ++i) {
    for (std::size_t k = 0; k < c.payments[i].size(); ++k) {
      // Month 1 is cell 1, so the list index is shifted by one.
      plan.row(static_cast<int>(i) + 5).payments[k + 1] = c.payments[i][k];
    }
  }
  return plan;
}

TEST(ClaimTests, PriorityClaims) {
  // The rounding allowance is three cents a payment. For 100.00 in 3 payments that is 9 cents:
  // 3330 + 3330 + 3331 = 9991 is 9 short and met, while 9990 is 10 short and not met. Shortfalls
  // of several creditors add up, as in the last case: 300.00 + 500.00 = 800.00. Creditors paid
  // directly or contingent give not_known when nobody else can be judged, but do not hide another
  // creditor's shortfall.
  const JudgedCase cases[] = {
      {"no priority creditor",
       {{"500", "0", "500", "YIFSTN", "0", "1"}},
       {{50000}},
       TestVerdict::met,
       "met: the plan has no priority creditor"},
      {"paid in full",
       {{"1200", "0", "1200", "YIFPTN", "0", "2"}},
       {{60000, 60000}},
       TestVerdict::met,
       "met: TAX 1 is paid 1200.00 of its plan amount 1200.00"},
      {"short by a cent in each of 3 months: the rounding",
       {{"1000", "0", "1000", "YIFPTN", "0", "3"}},
       {{33333, 33333, 33333}},
       TestVerdict::met,
       "met: TAX 1 is paid 999.99 of its plan amount 1000.00, within the rounding of its 3 payments"},
      {"short by three cents a payment: the rounding",
       {{"100", "0", "100", "YIFPTN", "0", "3"}},
       {{3330, 3330, 3331}},
       TestVerdict::met,
       "met: TAX 1 is paid 99.91 of its plan amount 100.00, within the rounding of its 3 payments"},
      {"short by more than three cents a payment",
       {{"100", "0", "100", "YIFPTN", "0", "3"}},
       {{3330, 3330, 3330}},
       TestVerdict::not_met,
       "not met by 0.10: TAX 1 is paid 99.90 of its plan amount 100.00, 0.10 short"},
      {"a plan amount below the claim",
       {{"3000", "0", "2400", "YIFPTN", "0", "2"}},
       {{120000, 120000}},
       TestVerdict::met,
       "met: TAX 1 is paid 2400.00 of its plan amount 2400.00 (below its claim 3000.00)"},
      {"paid directly or contingent: named, not judged",
       {{"900", "0", "900", "NDFPTN", "0", "1"}, {"800", "0", "800", "NIPPTC", "0", ""}},
       {},
       TestVerdict::not_known,
       "not known: no priority creditor is paid through the plan; TAX 1 is not judged: paid directly; TAX 2 is not "
       "judged: contingent or disputed"},
      {"two short, one paid, one direct; start marks not counted",
       {{"600", "0", "600", "YIFPTN", "0", "2"},
        {"700", "0", "700", "YIFPTN", "0", "1"},
        {"200", "0", "200", "YIFPTN", "0", "1"},
        {"900", "0", "900", "NDFPTN", "0", "1"}},
       {{30000, start_mark}, {0, 0, 20000}, {20000}},
       TestVerdict::not_met,
       "not met by 800.00: TAX 1 is paid 300.00 of its plan amount 600.00, 300.00 short; TAX 2 is paid 200.00 of its "
       "plan amount 700.00, 500.00 short; TAX 3 is paid 200.00 of its plan amount 200.00; TAX 4 is not judged: paid "
       "directly"},
  };
  for (const JudgedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TrusteeTestResult result = priority_claims_test(judged_plan(c));
    EXPECT_EQ(result.verdict, c.verdict);
    // The whole text is compared, so a change of wording, order or separator in the result fails
    // here even if the verdict stays right.
    EXPECT_EQ(result.text, c.text);
  }
}

TEST(ClaimTests, SecuredClaimsKept) {
  // A claim counts as kept when its debt type is S or M and its intent is T, M or R. Without a
  // kept claim the verdict is met, and a surrendered one just adds a note with its deficiency,
  // 18500 - 12900 = 5600.00. Kept claims that are all paid directly, contingent or disputed give
  // not_known instead.
  const JudgedCase cases[] = {
      {"kept and paid, in every intent that keeps",
       {{"500", "0", "500", "YIFSTN", "0", "1"},
        {"300", "0", "300", "YIFMMN", "0", "1"},
        {"200", "0", "200", "YIFSRN", "0", "1"}},
       {{50000}, {30000}, {20000}},
       TestVerdict::met,
       "met: TAX 1 is paid 500.00 of its plan amount 500.00; TAX 2 is paid 300.00 of its plan amount 300.00; TAX 3 is "
       "paid 200.00 of its plan amount 200.00"},
      {"kept and short",
       {{"900", "0", "900", "YIFMRN", "0", "1"}},
       {{45000}},
       TestVerdict::not_met,
       "not met by 450.00: TAX 1 is paid 450.00 of its plan amount 900.00, 450.00 short"},
      {"surrendered: a note, not a failure",
       {{"18500", "12900", "12900", "NIPSSN", "10", ""}},
       {},
       TestVerdict::met,
       "met: the plan keeps no secured claim; TAX 1 is surrendered: deficiency 5600.00"},
      {"not kept, not surrendered, not a secured type: not of the kind",
       {{"700", "0", "700", "YIPSNN", "0", ""}, {"700", "0", "700", "YIFUTN", "0", "1"}},
       {},
       TestVerdict::met,
       "met: the plan keeps no secured claim"},
      {"kept but paid directly or contingent",
       {{"700", "0", "700", "NDFSTN", "0", "1"}, {"700", "0", "700", "NIPSTD", "0", ""}},
       {},
       TestVerdict::not_known,
       "not known: no secured claim kept is paid through the plan; TAX 1 is not judged: paid directly; TAX 2 is not "
       "judged: contingent or disputed"},
  };
  for (const JudgedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TrusteeTestResult result = secured_claims_test(judged_plan(c));
    EXPECT_EQ(result.verdict, c.verdict);
    EXPECT_EQ(result.text, c.text);
  }
}

TEST(ClaimTests, SurrenderedCreditors) {
  // The plan is left uncalculated: surrender follows from debt type and intent, and the deficiency
  // from claim and value. How the creditor is paid makes no difference, since one of the two found
  // is P and the other F.
  const Plan plan = named_plan("36", "50",
                               {{"18500", "12900", "12900", "NIPSSN", "10", ""},
                                {"4000", "6000", "4000", "NIFMSN", "0", "12"},
                                {"3000", "0", "3000", "NIPUSN", "0", ""},
                                {"5000", "0", "5000", "NIPSTN", "0", ""}},
                               {"CITY AUTO FINANCE", "VALLEY MORTGAGE", "STORE CARD", "KEPT"});
  const std::vector<SurrenderedCreditor> surrendered = surrendered_creditors(plan);
  ASSERT_EQ(surrendered.size(), 2u);  // an unsecured creditor of intent S is not a surrender of collateral
  EXPECT_EQ(surrendered[0].row, 5);
  EXPECT_EQ(surrendered[0].name, "CITY AUTO FINANCE");
  // These three amounts are in dollars, unlike the cents of paid_through_plan.
  EXPECT_EQ(surrendered[0].claim, 18500);
  EXPECT_EQ(surrendered[0].value, 12900);
  EXPECT_EQ(surrendered[0].deficiency, 5600);
  EXPECT_EQ(surrendered[1].name, "VALLEY MORTGAGE");
  // 4000 less 6000 would be negative; the deficiency stops at 0.
  EXPECT_EQ(surrendered[1].deficiency, 0);  // the value covers the claim
}

TEST(ClaimTests, CreditorsThePlanDoesNotPay) {
  // One creditor for each reason, plus a second surrender and two more with nothing to pay. The
  // percentage of 0 leaves the pool empty, which is what puts the unsecured creditor of row 13 in
  // the list. Its intent N is not given as the reason, though the same letter is the reason for
  // the secured creditor of row 10.
  Plan plan = named_plan("36", "0",
                         {{"500", "0", "500", "NDFSTN", "0", "12"},
                          {"500", "0", "500", "NIPETN", "0", ""},
                          {"500", "0", "500", "NIPSTC", "0", ""},
                          {"18500", "12900", "12900", "NIPSSN", "10", ""},
                          {"7000", "9000", "7000", "NIFSSN", "0", "12"},
                          {"4000", "0", "4000", "NIPSNN", "0", ""},
                          {"100", "0", "100", "NIVSTN", "0", ""},
                          {"0", "0", "0", "NIFSTN", "0", "12"},
                          {"9000", "0", "9000", "NIPUNN", "0", ""},
                          {"6000", "0", "6000", "NIPSTN", "0", ""},
                          {"500", "0", "500", "NI STN", "0", "12"}},
                         {"DIRECT", "EXCLUDED", "CONTINGENT", "SURRENDERED", "COVERED", "OFFSET", "STAGGERED",
                          "NOTHING OWED", "UNSECURED", "PAID", "NO WAY"});
  calculate_whole_plan(plan);
  const struct {
    int row;
    UnpaidReason reason;
    std::string text;
    double deficiency;
    bool warned;
  } expected[] = {
      {5, UnpaidReason::outside_plan, "disposition D: paid directly, outside the plan", 0, false},
      {6, UnpaidReason::excluded, "debt type E: excluded from the plan", 0, false},
      {7, UnpaidReason::contingent, "contingency C: the calculation leaves out a contingent or disputed claim", 0,
       false},
      {8, UnpaidReason::surrendered, "intent S (surrender): deficiency 5600.00 (claim 18500.00 less value 12900.00)",
       5600, true},
      {9, UnpaidReason::surrendered, "intent S (surrender): deficiency 0.00 (claim 7000.00 less value 9000.00)", 0,
       false},
      {10, UnpaidReason::intent_left_out,
       "intent N (offset): the calculation pays this creditor only for intent T, M or R", 0, false},
      {11, UnpaidReason::nothing_to_pay, "staggered payments: no month holds a payment", 0, false},
      {12, UnpaidReason::nothing_to_pay, "its plan amount is 0", 0, false},
      {13, UnpaidReason::no_unsecured_pool, "paid from the unsecured pool, and the plan's pool is 0.00", 0, false},
      {15, UnpaidReason::nothing_to_pay, "how paid blank: the calculation pays it in no way", 0, false},
  };
  const std::vector<UnpaidCreditor> unpaid = creditors_not_paid(plan);
  // Ten of the eleven creditors are expected; row 14 is paid and must be absent. The assertion
  // stops the test on a different size, so the loop cannot index past `expected`.
  ASSERT_EQ(unpaid.size(), std::size(expected));
  for (std::size_t i = 0; i < unpaid.size(); ++i) {
    SCOPED_TRACE(unpaid[i].name);
    EXPECT_EQ(unpaid[i].row, expected[i].row);
    EXPECT_EQ(unpaid[i].reason, expected[i].reason);
    EXPECT_EQ(unpaid[i].text, expected[i].text);
    EXPECT_EQ(unpaid[i].deficiency, expected[i].deficiency);
    // The warning goes with a deficiency above 0: the surrender in row 8 has it, the covered one
    // in row 9 does not.
    EXPECT_EQ(unpaid[i].warning, expected[i].warned ? std::string(deficiency_warning) : "");
  }

  // With a pool, the unsecured creditor is paid from it.
  plan.value(pv::unsecured_percent) = " 50";
  // The new percentage reaches the pool's month totals through the calculation, so it has to run
  // again before the list is asked for.
  calculate_whole_plan(plan);
  for (const UnpaidCreditor& u : creditors_not_paid(plan)) EXPECT_NE(u.row, 13);
}

TEST(ClaimTests, NotCalculatedSinceItsLastChange) {
  // A fixed creditor never calculated, and a secured pro-rata creditor
  // whose payments were cleared by "C" on another creditor.
  Plan plan = named_plan("36", "0",
                         {{"1200", "0", "1200", "NIFSTN", "0", "12"},
                          {"6000", "0", "6000", "NIPSTN", "0", ""},
                          {"600", "0", "600", "NIFARN", "0", "6"}},
                         {"FIXED", "PRO RATA", "ATTORNEY"});
  // Row 7 is the attorney, a fixed creditor. Calculating it alone clears all pro-rata payments and
  // sets their status back to N, and leaves the other fixed creditor as it was, so rows 5 and 6
  // are both listed while the attorney is not.
  ASSERT_TRUE(calculate_current_creditor(plan, 7));
  const std::vector<UnpaidCreditor> unpaid = creditors_not_paid(plan);
  ASSERT_EQ(unpaid.size(), 2u);
  for (const UnpaidCreditor& u : unpaid) {
    EXPECT_EQ(u.reason, UnpaidReason::not_calculated);
    EXPECT_EQ(u.text, "status N: not calculated since its last change");
  }
  EXPECT_EQ(unpaid[0].name, "FIXED");
  EXPECT_EQ(unpaid[1].name, "PRO RATA");
}

// On any calculated plan, a creditor is listed as not paid exactly when its
// cells add up to nothing and it is not an unsecured creditor of a pool
// that holds money.
TEST(ClaimTests, EveryCreditorAccountedFor) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The second argument runs from 3 to 17 as the seed changes, and the trace names the seed of a
    // failing plan.
    Plan plan = testing::random_plan(seed, 3 + static_cast<int>(seed % 15));
    calculate_whole_plan(plan);
    double pool = 0;
    // The pool is summed over all plan months, since money in a single month is enough to count
    // its creditors as paid.
    for (int k = 1; k <= plan_months; ++k) pool += plan.total(mt::to_unsecureds, k);
    std::vector<int> expected;
    for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
      const PlanRow& row = plan.row(c);
      const bool pool_creditor = row.letter(rf::disposition) == 'I' && row.letter(rf::how_paid) == 'P' &&
                                 row.letter(rf::debt_type) == 'U' && row.letter(rf::contingency) == 'N';
      // The expected list comes from the letters and cells alone, without the reasons
      // creditors_not_paid works with. A pool creditor has empty cells even when it is paid, so it
      // is expected here just when the pool is empty too.
      if (paid_through_plan(plan, c) <= 0 && !(pool_creditor && pool > 0)) expected.push_back(c);
    }
    std::vector<int> listed;
    for (const UnpaidCreditor& u : creditors_not_paid(plan)) {
      listed.push_back(u.row);
      EXPECT_FALSE(u.text.empty());
    }
    // Both lists are compared in order, so creditors must be reported by ascending row and not
    // twice.
    EXPECT_EQ(listed, expected);
  }
}

}  // namespace
}  // namespace tallowmere
