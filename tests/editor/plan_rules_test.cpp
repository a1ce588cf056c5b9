// The pure rules behind the plan editor's entries: the filing date and the
// first payment date, the letter status rules, the month payments with their
// totals, the plan-field limits, the copy of amounts and the status reset.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/entry_rules.h"
#include "editor/plan_dates.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

// Worked cases for the 45-day count, picked around month ends, leap years and the turn of the
// year. From 02/01/90 the count needs 27 days to reach 02/28 and 18 more to reach 03/18, while in
// leap year 1992 the extra day in February pulls the result back to 03/17. From 12/31/99 it goes
// 31 days to 01/31 and 14 more to 02/14/00, so the two-digit year must roll from 99 to 00.
TEST(FirstPaymentDate, FortyFiveDaysAfterTheFilingDate) {
  struct Case {
    const char* filing;
    const char* first_payment;
  };
  for (const Case& c : {Case{"01/01/90", "02/15/90"}, Case{"02/01/90", "03/18/90"}, Case{"02/01/92", "03/17/92"},
                        Case{"12/31/99", "02/14/00"}, Case{"01/15/26", "03/01/26"}, Case{"06/15/50", "07/30/50"},
                        Case{"01/01/00", "02/15/00"}, Case{"12/20/87", "02/03/88"}, Case{"01/20/88", "03/05/88"},
                        Case{"02/29/24", "04/14/24"}, Case{"02/29/00", "04/14/00"}, Case{"01/31/23", "03/17/23"},
                        Case{"01/31/24", "03/16/24"}}) {
    EXPECT_TRUE(is_valid_filing_date(c.filing)) << c.filing;
    EXPECT_EQ(first_payment_date_after(c.filing), c.first_payment) << c.filing;
  }
  // The count itself runs on past a month's end (the 30th of February is
  // refused at entry, but the count does not depend on that).
  EXPECT_EQ(first_payment_date_after("02/30/91"), "04/16/91");
}

TEST(FirstPaymentDate, CenturyRuleKeepsEightyEightToNinetyNineInTheNineteenHundreds) {
  // The split lies between 87 and 88: 0 to 87 read as 2000 to 2087, and 88 to 99 as 1988 to 1999.
  // Leap years are judged on this full year, so moving the split can change which February 29
  // entries are accepted.
  EXPECT_EQ(full_year(0), 2000);
  EXPECT_EQ(full_year(26), 2026);
  EXPECT_EQ(full_year(87), 2087);
  EXPECT_EQ(full_year(88), 1988);
  EXPECT_EQ(full_year(99), 1999);
}

TEST(FilingDate, MalformedDatesAreRefused) {
  for (const char* date : {"13/01/95", "12/32/95", "12-31-95", "00/10/95", "01/00/95", "1/1/95  ", "01/01/-1",
                           "NONE    ", "        ", "01/01/9"}) {
    // The form is strict: two digits, slash, two digits, slash, two digits. Single-digit parts are
    // refused even when blanks pad the text to eight characters, and so are dashes, a minus sign
    // in the year and a one-digit year.
    EXPECT_FALSE(is_valid_filing_date(date)) << date;
  }
  // A day past the end of its month; February 29 only in leap years (the
  // full year's Gregorian rule: 2000 is one, 1900 would not be).
  for (const char* date :
       {"02/30/24", "04/31/24", "02/29/23", "06/31/95", "09/31/95", "11/31/95", "02/29/99", "02/29/87", "02/30/00"}) {
    EXPECT_FALSE(is_valid_filing_date(date)) << date;
  }
  for (const char* date : {"02/29/24", "02/29/00", "02/29/88", "02/28/23", "04/30/24", "01/31/95", "12/31/99"}) {
    EXPECT_TRUE(is_valid_filing_date(date)) << date;
  }
  // Every two-digit year is a filing year now, the years after 2010 included.
  for (const char* date : {"06/15/50", "01/15/26", "12/31/11", "03/03/89", "07/04/00"}) {
    EXPECT_TRUE(is_valid_filing_date(date)) << date;
  }
}

TEST(PlanFieldLimits, DurationSixtyAndPercentOneHundredOneAtMost) {
  // The first argument picks the plan field: 1 is the duration, 2 the percent and 3 the filing
  // date. Both numeric limits are inclusive, and field 3 is held to the date form instead of a
  // number.
  EXPECT_TRUE(plan_field_within_limits(1, "60"));
  EXPECT_FALSE(plan_field_within_limits(1, "61"));
  EXPECT_TRUE(plan_field_within_limits(1, "  "));  // blank reads as 0
  EXPECT_TRUE(plan_field_within_limits(2, "101"));
  EXPECT_FALSE(plan_field_within_limits(2, "102"));
  EXPECT_TRUE(plan_field_within_limits(3, "01/15/26"));
  EXPECT_FALSE(plan_field_within_limits(3, "13/01/95"));
}

// The six letters stand in the order status, disposition, how paid, debt type, intent,
// contingency. In "YIFSTC" the status is Y and the contingency C.
PlanRow creditor(const char* letters) { return testing::creditor_row({.letters = letters, .name = "ACME LOANS"}); }

TEST(LetterFields, StatusRulesOfEachField) {
  struct Case {
    int field;
    char from;
    char to;
    bool resets;
  };
  for (const Case& c :
       {Case{rf::disposition, 'I', 'D', true}, Case{rf::disposition, 'I', 'I', false},
        Case{rf::how_paid, 'F', 'V', true}, Case{rf::debt_type, 'S', 'U', false}, Case{rf::debt_type, 'S', 'E', true},
        Case{rf::debt_type, 'E', 'A', true}, Case{rf::intent, 'T', 'M', false}, Case{rf::intent, 'S', 'J', false},
        Case{rf::intent, 'T', 'S', true}, Case{rf::intent, 'C', 'R', true}, Case{rf::contingency, 'C', 'D', false},
        Case{rf::contingency, 'C', 'N', true}, Case{rf::contingency, 'N', 'Y', true},
        Case{rf::status, 'Y', 'N', false}}) {
    // Whether the status resets depends on the field and on the pair of letters, not just on there
    // being a change. Debt type S to U keeps the status but S to E resets it, and a change of the
    // status field itself does not count as a reset.
    EXPECT_EQ(letter_change_resets_status(c.field, c.from, c.to), c.resets)
        << "field " << c.field << " " << c.from << " -> " << c.to;
  }
}

TEST(LetterFields, LowerCaseIsTakenAndOutsiderPutBack) {
  PlanRow row = creditor("YIFSTC");
  // The third argument is the letter held before the edit and the fourth is what was typed. An
  // accepted letter is stored in the row in upper case.
  LetterEntry entry = enter_letter(row, rf::contingency, "C", "b");
  EXPECT_TRUE(entry.accepted);
  EXPECT_EQ(row.field(rf::contingency), "B");
  EXPECT_EQ(row.field(rf::status), "Y");  // C to B stays contingent

  entry = enter_letter(row, rf::contingency, "B", "y");
  EXPECT_TRUE(entry.accepted);
  EXPECT_EQ(row.field(rf::contingency), "Y");

  // These steps share one row, so their order matters: the status must still be Y here for the
  // reset to show as a redraw.
  entry = enter_letter(row, rf::contingency, "Y", "n");
  EXPECT_TRUE(entry.accepted && entry.status_reset && entry.redraw);
  EXPECT_EQ(row.field(rf::status), "N");

  for (const char* typed : {"x", " ", "1"}) {
    entry = enter_letter(row, rf::intent, "T", typed);
    EXPECT_FALSE(entry.accepted) << typed;
    // A refused entry leaves the earlier letter in the row.
    EXPECT_EQ(row.field(rf::intent), "T");
  }
}

TEST(LetterFields, AStatusAlreadyNIsNotRedrawn) {
  PlanRow row = creditor("NIFSTN");
  // S to E is a change that resets the status, but N is already there, so nothing on screen needs
  // to change.
  const LetterEntry entry = enter_letter(row, rf::debt_type, "S", "E");
  EXPECT_TRUE(entry.accepted);
  EXPECT_FALSE(entry.redraw);
  EXPECT_EQ(row.field(rf::status), "N");

  PlanRow calculated = creditor("NIFSTN");
  EXPECT_TRUE(enter_letter(calculated, rf::status, "N", "y").redraw);
  EXPECT_EQ(calculated.field(rf::status), "Y");
}

// A plan of one fixed creditor (row 5) whose month 3 holds 100.00, the
// totals in step.
Plan plan_with_payment(char how_paid, double cents) {
  Plan plan;
  plan.resize_rows(9);
  plan.row(5) = creditor("YIFSTN");
  plan.row(5).field(rf::how_paid) = std::string(1, how_paid);
  plan.row(5).payments[3] = cents;
  // The payment above is written straight into the cell, which leaves the totals alone, so the
  // amount is added here. Without this, a later entry would take an old amount out of totals that
  // never held it. The start mark is no amount and is left out.
  if (cents != start_mark) add_to_month_totals(plan, 3, cents);
  return plan;
}

TEST(MonthPayments, ChangedPaymentMovesTheTotalsAndResetsTheStatus) {
  Plan plan = plan_with_payment('F', 10000);
  ASSERT_EQ(plan.total(mt::trustee_allocation, 3), 1000);

  // The old 10000 goes out of the month's totals and 15000 comes in. The trustee's tenth becomes
  // 1500, and the monthly payment is the sum of both, 16500.
  PaymentEntry entry = enter_month_payment(plan, 5, 3, 15000);
  EXPECT_TRUE(entry.changed && entry.redraw);
  EXPECT_EQ(plan.total(mt::to_creditors, 3), 15000);
  EXPECT_EQ(plan.total(mt::trustee_allocation, 3), 1500);
  EXPECT_EQ(plan.total(mt::total_monthly_payment, 3), 16500);
  EXPECT_EQ(plan.row(5).field(rf::status), "N");

  // A fresh plan is needed because the entry above changed the totals and turned the status to N.
  plan = plan_with_payment('F', 10000);
  enter_month_payment(plan, 5, 3, start_mark);
  EXPECT_EQ(plan.row(5).payments[3], start_mark);
  EXPECT_EQ(plan.total(mt::to_creditors, 3), 0);
  EXPECT_EQ(plan.total(mt::trustee_allocation, 3), 0);
  EXPECT_EQ(plan.total(mt::total_monthly_payment, 3), 0);

  // From the start mark back to an amount: nothing to take out.
  enter_month_payment(plan, 5, 3, 5);
  EXPECT_EQ(plan.total(mt::to_creditors, 3), 5);
  EXPECT_EQ(plan.total(mt::trustee_allocation, 3), 1);  // half a cent goes up
  EXPECT_EQ(plan.total(mt::total_monthly_payment, 3), 6);
}

TEST(MonthPayments, SamePaymentChangesNothing) {
  Plan plan = plan_with_payment('F', 10000);
  const PaymentEntry entry = enter_month_payment(plan, 5, 3, 10000);
  EXPECT_FALSE(entry.changed || entry.redraw);
  EXPECT_EQ(plan.row(5).field(rf::status), "Y");
}

TEST(MonthPayments, ProRataCellTakesOnlyTheStartMark) {
  Plan plan = plan_with_payment('P', 0);
  // A typed amount is refused for a pro rata creditor, yet a redraw is asked for although the
  // stored 0 stays as it was.
  PaymentEntry entry = enter_month_payment(plan, 5, 3, 1234);
  EXPECT_FALSE(entry.changed);
  EXPECT_TRUE(entry.redraw);
  EXPECT_EQ(plan.row(5).payments[3], 0);

  // The start mark is taken, and unlike a change to a fixed creditor's payment it leaves the
  // status at Y.
  entry = enter_month_payment(plan, 5, 3, start_mark);
  EXPECT_TRUE(entry.changed);
  EXPECT_FALSE(entry.redraw);
  EXPECT_EQ(plan.row(5).payments[3], start_mark);
  EXPECT_EQ(plan.row(5).field(rf::status), "Y");
  EXPECT_EQ(plan.total(mt::to_creditors, 3), 0);
}

TEST(CopyForward, CutAtTheCreditorsMonthsAndAtMonthSixty) {
  Plan plan = plan_with_payment('F', 0);
  plan.row(5).field(rf::months) = "12";
  plan.row(5).payments[10] = 2500;
  plan.row(5).payments[11] = 700;  // replaced: taken out of the totals first
  add_to_month_totals(plan, 11, 700);

  // The third argument is the month plus 14, so month 10 is passed as 24. A count of 5 from month
  // 10 would run to month 14, but the creditor's 12 months cut it after month 12. In month 11 the
  // 700 goes out and 2500 comes in, giving 2500 and a tenth of 250.
  EXPECT_EQ(copy_payment_forward(plan, 5, 10 + 14, 5), 1);
  EXPECT_EQ(plan.row(5).payments[11], 2500);
  EXPECT_EQ(plan.row(5).payments[12], 2500);
  EXPECT_EQ(plan.row(5).payments[13], 0);
  EXPECT_EQ(plan.total(mt::to_creditors, 11), 2500);
  EXPECT_EQ(plan.total(mt::trustee_allocation, 11), 250);
  EXPECT_EQ(plan.total(mt::total_monthly_payment, 12), 2750);

  Plan unchanged = plan_with_payment('F', 0);
  unchanged.row(5).field(rf::months) = "12";
  unchanged.row(5).payments[10] = 2500;
  EXPECT_EQ(copy_payment_forward(unchanged, 5, 24, 1), 0);  // the answer counts the month itself
  EXPECT_EQ(unchanged.row(5).payments[11], 0);

  Plan no_months = plan_with_payment('F', 0);
  no_months.row(5).field(rf::months) = " 0";
  no_months.row(5).payments[1] = 100;
  // The answer is 1 although no month was filled: zero months cut the copy at once. A return of 1
  // therefore does not prove that a payment was written.
  EXPECT_EQ(copy_payment_forward(no_months, 5, 15, 6), 1);
  EXPECT_EQ(no_months.row(5).payments[2], 0);

  Plan long_plan = plan_with_payment('F', 0);
  long_plan.row(5).field(rf::months) = "60";
  long_plan.row(5).payments[58] = start_mark;
  // Ten months from month 58 would reach 67, but the copy ends at 60. The start mark is copied
  // like an amount, without touching the totals.
  EXPECT_EQ(copy_payment_forward(long_plan, 5, 58 + 14, 10), 1);
  EXPECT_EQ(long_plan.row(5).payments[60], start_mark);
  EXPECT_EQ(long_plan.total(mt::to_creditors, 60), 0);  // the start mark never counts
}

TEST(CopyForward, AvailableAmountStopsAtMonthSixty) {
  Plan plan;
  plan.total(mt::available, 58) = 45000;
  // This copy takes the plain month, 58, where the payment copy takes the month plus 14.
  EXPECT_EQ(copy_available_forward(plan, 58, 10), 1);
  EXPECT_EQ(plan.total(mt::available, 59), 45000);
  EXPECT_EQ(plan.total(mt::available, 60), 45000);
  EXPECT_EQ(copy_available_forward(plan, 58, 2), 0);
}

TEST(StatusReset, FixedAndProRataBecomeNotCalculated) {
  Plan plan;
  plan.resize_rows(11);
  plan.row(5) = creditor("YIFSTN");
  plan.row(6) = creditor("YIPUCN");
  plan.row(7) = creditor("YIVSTN");
  // Paid by V, the third letter, this row keeps its Y; only the F and P rows above are reset.
  reset_status_indicators(plan);
  EXPECT_EQ(plan.row(5).field(rf::status), "N");
  EXPECT_EQ(plan.row(6).field(rf::status), "N");
  EXPECT_EQ(plan.row(7).field(rf::status), "Y");
}

TEST(Movement, PageEdgesAndWraps) {
  // Moves stop at a page edge instead of going on to the next page. With months at field month
  // plus 14, fields 15 to 20 are months 1 to 6, field 21 is month 7 and field 74 is month 60.
  EXPECT_EQ(field_to_left(2), 2);
  EXPECT_EQ(field_to_right(12), 12);
  EXPECT_EQ(field_to_left(15), 15);
  EXPECT_EQ(field_to_right(20), 20);
  EXPECT_EQ(field_to_left(21), 21);
  EXPECT_EQ(field_to_right(74), 74);
  EXPECT_EQ(field_to_left(74), 73);
  EXPECT_EQ(field_to_right(69), 70);
  EXPECT_EQ(month_to_left(55), 55);
  EXPECT_EQ(month_to_right(60), 60);
  EXPECT_EQ(month_to_right(59), 60);
  EXPECT_EQ(next_creditor_page(9), essential_page);
  EXPECT_EQ(previous_creditor_page(essential_page), 9);
  // Month pages run from 0 to 9 and wrap at both ends, unlike the moves within a page. Ten pages
  // of six months make up the 60.
  EXPECT_EQ(next_month_page(9), 0);
  EXPECT_EQ(previous_month_page(0), 9);
  EXPECT_EQ(plan_field_above(1), 3);
  EXPECT_EQ(plan_field_below(3), 1);
}

}  // namespace
}  // namespace tallowmere
