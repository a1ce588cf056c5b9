// The command keys of the plan editor through the scripted console: the copy
// of amounts, the calculate command, the status reset, remarks and
// collateral, the slot operations, help, estimate, printing, and a failing
// save shown in the prompt area. The month-count question on its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>

#include "casefiles/creditor_import.h"
#include "casefiles/creditor_record.h"
#include "editor/ask_choice.h"
#include "editor/plan_editor.h"
#include "editor_fixture.h"
#include "files/record_file.h"
#include "platform/fault_injection.h"
#include "screen_colours.h"
#include "support/expect_screen.h"

namespace tallowmere {
namespace {

using namespace testing;

// Runs the plan editor on queued keys and keeps it afterwards, so that a test can look at its
// state, its plan, the screen and the case files. A test stores plans in slots, queues keys on the
// screen with push and type, and calls run(), whose own keys come last. Between two runs of one
// test, next_run() drops the editor and its console but leaves the files, so the second run starts
// from what the first one saved. A run can also be stopped in the middle by letting its keys run
// out, which throws KeysExhausted.
class EditorCommandsTest : public EditorCase {
 protected:
  // Puts the given keys behind those already queued, builds a fresh editor and lets it work until
  // it ends by itself. An editor that wants one key more than there is throws KeysExhausted out of
  // this method; the check at the end catches the opposite, an editor that stopped early and left
  // keys unread.
  void run(std::initializer_list<DosKey> keys) {
    screen->push(keys);
    // emplace destroys an editor left from an earlier run before it builds the new one. The
    // settings are handed over here, so a test that changes editor_settings has to do so before it
    // calls run().
    editor_.emplace(*screen, kase, editor_settings);
    editor_->run();
    EXPECT_EQ(screen->keys_left(), 0U) << "the editor ended before all keys were used";
  }
  // Makes ready for a second run in the same test. Beeps, leftover keys and screen contents go
  // with the old console, while the case folder stays as the first run left it.
  void next_run() {
    // The editor was built on the console that the next statement destroys, so it has to go first.
    editor_.reset();
    screen = std::make_unique<ScriptedConsole>();
  }
  // The three accessors below read the editor that the last run left behind. They need a run()
  // before them, and after next_run() they must wait for the next one, because editor_ is empty
  // until then. What they return are references into that editor, so they do not outlive it.
  const EditorState& state() const { return editor_->state(); }
  const Plan& plan() const { return editor_->plan(); }
  // Counts creditors from 1. Four rows stand before the first creditor, so creditor(1) is row 5
  // and creditor(3) is row 7, the same rows the tests fill directly with plan.row(5) and
  // stored.row(7).
  const PlanRow& creditor(int n) const { return editor_->plan().row(n + 4); }

  // Optional because an editor is built for each run and has to stay alive after it, for the
  // checks. It also survives a KeysExhausted that leaves run(), so the plan can still be read
  // then.
  std::optional<PlanEditor> editor_;
};

// ---- F5 --------------------------------------------------------------------------

TEST_F(EditorCommandsTest, CopyOnAProRataMonthAsksNothing) {
  // The six letters given to creditor_row fill the one-letter columns of the essential page from
  // left to right, as in "Y I F S T N". The third, under HOW, is P here, where the creditors that
  // can be copied have F.
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[0] = creditor_row("CREDITOR A", "NIPUCN");
  store(1, new_plan_of(creditors));
  run({enter, ctrl_right, f5, esc});  // Esc would be refused by the question
  // Row 22 still holds the prompt for a payment and the month columns are still 0.00, so F5
  // neither asked nor copied. Had it asked for a number of months, that question would have
  // swallowed the Esc and the run would have thrown KeysExhausted.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO CREDITORS.......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TRUSTEE ALLOCTATION........    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TOTAL MONTHLY PAYMENT......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO UNSECUREDS......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "VIEW / PAGE 02 OF 11                                                            ",
                    "MONTHS 01 THROUGH 06           01      02      03      04      05      06       ",
                    "                            FEB--90 MAR--90 APR--90 MAY--90 JUN--90 JUL--90     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR B                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "           ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR           ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                with_rows(month_page_second_month_colours,
                          {{16, "RRRRRRRRRRRRRRRRRRRRRRRRRRRR.......RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR....."}}));
}

// Enter loads the plan and leaves the cursor on the claim, which is field 2; other tests type a
// new claim right after it. F5 must neither move the cursor from there nor open its question,
// which would not let the Esc through to the editor.
TEST_F(EditorCommandsTest, CopyOnTheEssentialPageDoesNothing) {
  store(1, new_plan_of(sample_creditors()));
  run({enter, f5, esc});
  EXPECT_EQ(state().current_field, 2);
}

// Two creditors, the first with a payment of 25.00 in month 10 alone. The months argument becomes
// that creditor's own number of months, which is where a copy has to stop.
Plan plan_with_month_ten(const std::string& months) {
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[0] = creditor_row("CREDITOR A", "NIFSTN", months);
  Plan plan = new_plan_of(creditors);
  // Payments are held in cents and indexed by the month itself, so [10] is month 10 and 2500 is
  // drawn as 25.00.
  plan.row(5).payments[10] = 2500;
  // The month's totals are set by hand to agree with the payment: 2500 to creditors and 250 for
  // the trustee make 2750. A copy that carries the totals along can then be told by its sums.
  plan.total(mt::to_creditors, 10) = 2500;
  plan.total(mt::trustee_allocation, 10) = 250;
  plan.total(mt::total_monthly_payment, 10) = 2750;
  return plan;
}

// Page 1 (months 7-12), the cursor on month 10.
const std::initializer_list<DosKey> to_month_10{enter, ctrl_right, ctrl_right, right, right, right};

// The number typed counts the month the cursor is on: 5 from month 10 means months 10 to 14. The
// creditor has 12 months, so months 11 and 12 are filled and the copy stops before 13.
TEST_F(EditorCommandsTest, CopyStopsAtTheCreditorsMonthsWithABeep) {
  store(1, plan_with_month_ten("12"));
  // These keys go into the same queue that run() adds to, so the editor sees the way to month 10,
  // then F5, the 5, the Enter that sends the answer, and the Esc that ends the run.
  screen->push(to_month_10);
  screen->push(f5);
  screen->type("5");
  run({enter, esc});
  EXPECT_EQ(creditor(1).payments[11], 2500);
  EXPECT_EQ(creditor(1).payments[12], 2500);
  EXPECT_EQ(creditor(1).payments[13], 0);
  // The copy brings the totals along with the payment: month 12 has 2500 for the creditor and 250
  // for the trustee, hence 2750.
  EXPECT_EQ(plan().total(mt::total_monthly_payment, 12), 2750);
  EXPECT_EQ(creditor(1).field(rf::status), "N");  // as before: a copy does not change it
  // One beep for the stop, not one for each of the two months, 13 and 14, that were cut off.
  EXPECT_EQ(screen->beeps(), 1);
  // Months 10 to 12 show the payment and its three totals, while the row of available amounts
  // stays at 0.00, as copying a payment does not touch it. The marked cell in row 16 is still
  // month 10, so the cursor has not followed the copy.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO CREDITORS.......    0.00    0.00    0.00   25.00   25.00   25.00     ",
                    "TRUSTEE ALLOCTATION........    0.00    0.00    0.00    2.50    2.50    2.50     ",
                    "TOTAL MONTHLY PAYMENT......    0.00    0.00    0.00   27.50   27.50   27.50     ",
                    "PAYMENT TO UNSECUREDS......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "VIEW / PAGE 03 OF 11                                                            ",
                    "MONTHS 07 THROUGH 12           07      08      09      10      11      12       ",
                    "                            AUG--90 SEP--90 OCT--90 NOV--90 DEC--90 JAN--91     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                     0.00    0.00    0.00   25.00   25.00   25.00     ",
                    "CREDITOR B                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "           ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR           ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                with_rows(month_page_second_month_colours,
                          {{16, "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR.......RRRRRRRRRRRRRRRR....."}}));
}

// As the current month is counted in, 1 means month 10 by itself. There is nothing left to fill
// and no limit was met, so the editor stays silent too.
TEST_F(EditorCommandsTest, CopyForOneMonthCopiesNothing) {
  store(1, plan_with_month_ten("12"));
  screen->push(to_month_10);
  screen->push(f5);
  screen->type("1");
  run({enter, esc});
  EXPECT_EQ(creditor(1).payments[11], 0);
  EXPECT_EQ(screen->beeps(), 0);
}

// An available amount belongs to the month and not to a creditor, so neither a creditor's 12
// months nor the plan's duration of 36 holds the copy back; it runs to month 60, the last one
// there is.
TEST_F(EditorCommandsTest, CopyOfTheAvailableAmountStopsAtMonthSixty) {
  Plan stored = new_plan_of(sample_creditors());
  stored.total(mt::available, 58) = 45000;
  store(1, stored);
  // Ctrl+Left from the essential page goes round to the last page, months 55 to 60. Two steps left
  // then stand on month 58, and Tab moves up from the creditors to the available amount of that
  // month.
  screen->push({enter, ctrl_left, left, left, tab, f5});
  // Ten months from 58 would reach 67, so 59 and 60 are filled and the rest is dropped with a
  // single beep.
  screen->type("10");
  run({enter, esc});
  EXPECT_EQ(plan().total(mt::available, 59), 45000);
  EXPECT_EQ(plan().total(mt::available, 60), 45000);
  // The copy runs forward only; the month before the starting one keeps its zero.
  EXPECT_EQ(plan().total(mt::available, 57), 0);
  EXPECT_EQ(screen->beeps(), 1);
  // With the cursor among the month totals the bottom row offers nothing but Esc, and the prompt
  // in row 22 speaks of the available amount. The creditors' payments are still 0.00, so the copy
  // stayed in its own row.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....    0.00    0.00    0.00  450.00  450.00  450.00     ",
                    "PAYMENT TO CREDITORS.......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TRUSTEE ALLOCTATION........    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TOTAL MONTHLY PAYMENT......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO UNSECUREDS......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "VIEW / PAGE 11 OF 11                                                            ",
                    "MONTHS 55 THROUGH 60           55      56      57      58      59      60       ",
                    "                            AUG--94 SEP--94 OCT--94 NOV--94 DEC--94 JAN--95     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR B                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR C                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR D                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR E                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "                                                                                ",
                    "    ENTER  THE AMOUNT YOU WISH TO BE AVAILABLE FOR PAYMENT DURING THIS MONTH    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                ESC=QUIT                                        ",
                },
                with_rows(month_totals_second_month_colours,
                          {{4, "LLLLLLLLLLLLLLLLLLLLLLLLLLL.........................RRRRRRR....................."}}));
}

// Feeds the question a series of answers it must turn down, then one it takes. Since it returns at
// the first answer it accepts, the result "Q" together with an empty key queue shows that none of
// the earlier ones got through.
TEST(MonthCountQuestion, OnlyOneToSixtyOrQEndsIt) {
  ScriptedConsole screen;
  // Esc is no way out of this question, and Enter on an empty field gives no answer either.
  screen.push({esc, enter});  // Esc, then an empty answer
  // The typed numbers lie just outside the range at both ends: 0 is below the first month and 61
  // is above the last.
  screen.type("0");
  screen.push(enter);
  screen.type("61");
  screen.push(enter);
  screen.type("ab");
  screen.push(enter);
  // A small q counts, and the blank typed after it does not spoil the answer: the caller gets "Q",
  // in upper case and without the blank.
  screen.type("q ");
  screen.push(enter);
  EXPECT_EQ(ask_choice(screen, Question::month_count), "Q");
  EXPECT_EQ(screen.keys_left(), 0U);
  // The question leaves its two rows of text standing when it returns, so clearing them is up to
  // the caller. In row 24 the two cells of the entry field keep their colour but show no text.
  expect_screen(screen,
                {
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "            FOR HOW MANY MONTHS DO YOU WISH THIS AMOUNT TO APPEAR               ",
                    "       TYPE THE NUMBER OF MONTHS OR THE LETTER  Q (QUIT) THEN PRESS <ENTER>     ",
                    "                                                                                ",
                    "                                                                                ",
                },
                {screen_colours,
                 {
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "ggggggRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRgggggg",
                     "gggggggRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRggggg",
                     "gggggggggggggggggggggggggggggggggggggggRRggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                 }});

  // A second console, so that the accepted number starts from an empty field. Two digits fill that
  // field, yet this must not end the entry: otherwise the Tab and the Enter would remain in the
  // queue and the last check would count 2.
  ScriptedConsole months;
  months.type("12");
  months.push({tab, enter});  // only Enter (or Down) ends it
  EXPECT_EQ(ask_choice(months, Question::month_count), "12");
  EXPECT_EQ(months.keys_left(), 0U);
}

// The questions answered by a letter take a single key with no Enter after it. Letters that are
// not offered, a digit, Esc and F1 are read and dropped without a beep, until p is taken and given
// back as "P".
TEST(LetterQuestions, OtherKeysAreIgnoredSilently) {
  ScriptedConsole screen;
  screen.type("xy1");
  screen.push({esc, f1});
  screen.type("p");
  EXPECT_EQ(ask_choice(screen, Question::calculate), "P");
  EXPECT_EQ(screen.beeps(), 0);
  // Only the two rows of text are coloured. Row 24 stays untouched, unlike in the month question,
  // because one key is the whole answer and no entry field is needed.
  expect_screen(screen,
                {
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "    DO YOU WISH TO CALCULATE PAYMENTS FOR THIS CREDITOR OR FOR ALL CREDITORS    ",
                    "       PRESS 'C' FOR THIS CREDITOR, 'P' FOR ALL CREDITORS OR 'Q' TO QUIT.       ",
                    "                                                                                ",
                    "                                                                                ",
                },
                {screen_colours,
                 {
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "ggggRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRgggg",
                     "gggggggRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                 }});
}

// ---- F7, F10 ---------------------------------------------------------------------

TEST_F(EditorCommandsTest, CalculateACreditorAlreadyCalculatedChangesNothing) {
  // Creditor A starts with status Y, which marks it as calculated. F7 for one creditor passes over
  // such a creditor, so its stored payments have to come through unchanged.
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[0] = creditor_row("CREDITOR A", "YIFSTN");
  Plan stored = new_plan_of(creditors);
  // A lone 40.00 in month 3 is something a calculation would not give: 1200 dollars over 12 months
  // make 100.00 in each month. If F7 did recalculate, month 3 would become 10000 and month 1 would
  // no longer be 0.
  stored.row(5).payments[3] = 4000;
  // A total that does not fit the payments either, so that a recalculated header would show as
  // well. The screen below still has it, as 16,136.
  stored.value(pv::total_paid_into_plan) = "     16136";
  store(1, stored);
  screen->push({enter, f7});
  // The c answers the question that F7 asks and means the creditor under the cursor, here the
  // first one.
  screen->type("c");
  run({esc});
  EXPECT_EQ(creditor(1).payments[3], 4000);
  EXPECT_EQ(creditor(1).payments[1], 0);
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$ 16,136   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "VIEW / PAGE 01 OF 11                                      S D H T I C     D     ",
                    "ESENTIAL DATA                                             T I O Y N /  %  U     ",
                    "NAME                          CLAIM $  SECURED$ PLAN AMT$ S S W P T D  I  R     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                       1200         0      1200 Y I F S T N   0 12    ",
                    "CREDITOR B                       1200         0      1200 N I F U T N   0 12    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "         ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN.         ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                essential_page_claim_colours);
}

// F7 for the whole plan treats three kinds of creditor differently, and each of the rows below
// stands for one of them: staggered, fixed without a number of months, and paid direct.
TEST_F(EditorCommandsTest, CalculateThePlanSetsStaggeredToYAndDefaultsFixedMonths) {
  std::vector<PlanRow> creditors = sample_creditors(3);
  // The V in the third place makes this creditor staggered. The calculation for the plan turns its
  // status from N to Y.
  creditors[0] = creditor_row("CREDITOR A", "NIVSTN");
  // Fixed, with two blanks for its months. The status is already Y, but the calculation for the
  // plan still fills in the months and the payments.
  creditors[1] = creditor_row("CREDITOR B", "YIFSTN", "  ");
  creditors[2] = creditor_row("CREDITOR C", "YDFSTN", "12");  // paid direct: loses its payments
  Plan stored = new_plan_of(creditors);
  // Row 7 is creditor C. The payment is put there to see it taken away again, along with the
  // status Y.
  stored.row(7).payments[1] = 5000;
  store(1, stored);
  screen->push({enter, f7});
  screen->type("p");
  run({esc});
  EXPECT_EQ(creditor(1).field(rf::status), "Y");
  // The blank months take the duration of the plan, which is 36.
  EXPECT_EQ(creditor(2).field(rf::months), "36");
  EXPECT_EQ(creditor(2).field(rf::status), "Y");
  // 120000 cents over 36 months are 3333.33, and the plan keeps the whole cents, 3333.
  EXPECT_EQ(creditor(2).payments[1], 3333);  // 1200 dollars over 36 months
  EXPECT_EQ(creditor(3).payments[1], 0);
  EXPECT_EQ(creditor(3).field(rf::status), "N");
}

// F10 sets the status of a fixed creditor back to N, and that is what lets F7 calculate it again;
// without the F10 creditor A would be passed over as already calculated. A staggered creditor
// keeps its Y.
TEST_F(EditorCommandsTest, ResetThenCalculateRecalculatesAFixedCreditor) {
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[0] = creditor_row("CREDITOR A", "YIFSTN", "12");
  creditors[1] = creditor_row("CREDITOR B", "YIVSTN", "12");
  store(1, new_plan_of(creditors));
  screen->push({enter, f10, f7});
  screen->type("c");
  run({esc});
  EXPECT_EQ(creditor(1).field(rf::status), "Y");
  // 1200 dollars over 12 months give 100.00, so months 1 to 12 get 10000 cents each and month 13
  // gets nothing.
  EXPECT_EQ(creditor(1).payments[1], 10000);
  EXPECT_EQ(creditor(1).payments[12], 10000);
  EXPECT_EQ(creditor(1).payments[13], 0);
  // The month's total equals the payment of creditor A, so creditor B, which was left alone, adds
  // nothing to it.
  EXPECT_EQ(plan().total(mt::to_creditors, 1), 10000);
  EXPECT_EQ(creditor(2).field(rf::status), "Y");  // staggered: kept through F10
  // Both creditors show Y again, one because it was calculated and the other because it was kept.
  // The total paid into the plan in the first row still reads 0, as calculating a single creditor
  // does not fill it.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "VIEW / PAGE 01 OF 11                                      S D H T I C     D     ",
                    "ESENTIAL DATA                                             T I O Y N /  %  U     ",
                    "NAME                          CLAIM $  SECURED$ PLAN AMT$ S S W P T D  I  R     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                       1200         0      1200 Y I F S T N   0 12    ",
                    "CREDITOR B                       1200         0      1200 Y I V S T N   0 12    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "         ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN.         ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                essential_page_claim_colours);
}

// A status of Y keeps F7 away from a creditor, and F10 does not lift it from a staggered one.
// Typing n into the status field does, so F7 can take the creditor and leave it at Y once more.
TEST_F(EditorCommandsTest, StaggeredCreditorIsCalculatedOnlyAfterItsStatusIsSetToN) {
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[1] = creditor_row("CREDITOR B", "YIVSTN", "12");
  store(1, new_plan_of(creditors));
  screen->push({enter, down, right, right, right});  // creditor B, status field
  screen->type("n");
  screen->push(f7);
  screen->type("c");
  run({esc});
  EXPECT_EQ(creditor(2).field(rf::status), "Y");
}

// ---- F8, F9 -----------------------------------------------------------------------

TEST_F(EditorCommandsTest, PlanRemarksLeftWithEscStayAsTheyWere) {
  // The first Esc leaves the remarks entry and the second one the editor. What was typed in
  // between is given up, and the remarks remain "NONE", padded to their full 100 characters.
  store(1, new_plan_of(sample_creditors()));
  screen->push({enter, f8});
  // The p is the answer to the question whether the remarks are for the creditor or the plan;
  // HELLO goes into the entry field that opens next.
  screen->type("pHELLO");
  run({esc, esc});
  EXPECT_EQ(plan().value(pv::plan_remarks), left_justify("NONE", 100));
  // The window is back.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "VIEW / PAGE 01 OF 11                                      S D H T I C     D     ",
                    "ESENTIAL DATA                                             T I O Y N /  %  U     ",
                    "NAME                          CLAIM $  SECURED$ PLAN AMT$ S S W P T D  I  R     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR B                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR C                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR D                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR E                       1200         0      1200 N I F U T N   0 12    ",
                    "                                                                                ",
                    "         ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN.         ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                essential_page_claim_colours);
}

// Enter keeps the typed remarks where Esc would drop them. They are read from the plan in memory,
// since this run ends without a save, and they fill the field to 100 characters.
TEST_F(EditorCommandsTest, CreditorRemarksAreStored) {
  store(1, new_plan_of(sample_creditors()));
  screen->push({enter, f8});
  // The first letter, c, answers the question and picks the creditor under the cursor; the text
  // proper starts with PAYS.
  screen->type("cPAYS ON TIME");
  run({enter, esc});
  EXPECT_EQ(creditor(1).field(rf::remarks), left_justify("PAYS ON TIME", 100));
}

// Needs the screen in the middle of a command, so the keys end with the answer to the question.
// The entry then waits for a key that is not there, and the exception leaves the console just as
// the user would see it.
TEST_F(EditorCommandsTest, RemarksScreenShowsWhoseRemarksTheyAre) {
  store(1, new_plan_of(sample_creditors()));
  screen->push({enter, f8});
  screen->type("p");
  EXPECT_THROW(run({}), KeysExhausted);  // stop inside the remarks entry
  // The heading names the plan, because p was the answer, and the entry field starts out with the
  // stored "NONE". It covers two rows of 50 cells, which makes up the 100 characters of a remark.
  // The question stays visible in rows 22 and 23 while the text is typed.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "VIEW / PAGE 01 OF 11                                      S D H T I C     D     ",
                    "ESENTIAL DATA                                             T I O Y N /  %  U     ",
                    "NAME                          CLAIM $  SECURED$ PLAN AMT$ S S W P T D  I  R     ",
                    "                                                                                ",
                    "                        ENTER  REMARKS ABOUT THIS PLAN                          ",
                    "                         PRESS <ENTER> WHEN COMPLETED                           ",
                    "                             PRESS  <ESC> TO ABORT                              ",
                    "                                                                                ",
                    "               NONE                                                             ",
                    "                                                                                ",
                    "                                                                                ",
                    "CURRENT PLAN =  1                                                               ",
                    "                                                                                ",
                    " DO YOU WISH TO ENTER REMARKS ABOUT THIS CREDITOR OR ABOUT THE PLAN IN GENERAL  ",
                    "         PRESS 'C' FOR THIS CREDITOR, 'P' FOR THE PLAN  OR 'Q' TO QUIT.         ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                {screen_colours,
                 {
                     "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
                     "LLLLLLLLLLLLLL.......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "............................RRRRRRRRRRRRRRRRRRRRRR..............................",
                     "................................................................................",
                     "...............RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR...............",
                     "...............RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR...............",
                     "................................................................................",
                     "RRRRRRRRRRRRRRR.................................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                 }});
}

// Two runs, one ending the entry with Enter and one with Esc. F9 opens the collateral entry at
// once, with no question before it, so the typed text begins with its first character.
TEST_F(EditorCommandsTest, CollateralIsStoredAndEscThrowsTheTypingAway) {
  store(1, new_plan_of(sample_creditors()));
  screen->push({enter, f9});
  screen->type("2019 FORD F-150");
  run({enter, esc});
  // The collateral field is 240 characters wide and is filled up with blanks on the right.
  EXPECT_EQ(creditor(1).field(rf::collateral), left_justify("2019 FORD F-150", 240));

  next_run();
  screen->push({enter, f9});
  screen->type("XXXX");
  run({esc, esc});
  // The field holds "NONE" and not the car of the first run: that run left without F2, so its
  // change never reached the file and this one loaded the stored plan again.
  EXPECT_EQ(creditor(1).field(rf::collateral), left_justify("NONE", 240));
}

// ---- slots -------------------------------------------------------------------------

TEST_F(EditorCommandsTest, SaveIntoAnotherSlotMakesItCurrent) {
  // Changes a claim and saves the plan into a different slot. The change has to be in slot 2
  // alone, and the editor goes on with slot 2 as its current plan.
  store(1, new_plan_of(sample_creditors()));
  screen->push(enter);
  // Typed over the claim of creditor A and not followed by Enter: pressing F2 is enough to take
  // the value into the plan.
  screen->type("777");
  // The slot list opens on the current slot, so one step right is slot 2 and Enter saves there.
  // The last Esc ends the editor.
  run({f2, right, enter, esc});
  EXPECT_EQ(state().current_plan, 2);
  // Read back from the disk, where the claim is right-justified in nine characters.
  EXPECT_EQ(read_stored_plan(kase, 2).row(5).field(rf::claim), "      777");
  // Slot 1 is compared with a newly built copy of the plan, since the one in memory already
  // carries the new claim.
  EXPECT_EQ(read_stored_plan(kase, 1).row(5).field(rf::claim), new_plan_of(sample_creditors()).row(5).field(rf::claim));
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "VIEW / PAGE 01 OF 11                                      S D H T I C     D     ",
                    "ESENTIAL DATA                                             T I O Y N /  %  U     ",
                    "NAME                          CLAIM $  SECURED$ PLAN AMT$ S S W P T D  I  R     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                        777         0      1200 N I F U T N   0 12    ",
                    "CREDITOR B                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR C                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR D                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR E                       1200         0      1200 N I F U T N   0 12    ",
                    "                                                                                ",
                    "         ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN.         ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                essential_page_claim_colours);
}

// A save that fails must cost nothing: the old file keeps its bytes, the change stays in memory,
// and the editor goes on taking keys. The second run repeats the same keys without the fault.
TEST_F(EditorCommandsTest, FailedSaveIsShownAndThePlanInMemoryStays) {
  store(1, new_plan_of(sample_creditors()));
  // Taken before the run, to compare the slot's file byte for byte after the failed save.
  const auto stored_rows = read_whole_file(file("SMITH.PL1"));
  screen->push(enter);
  screen->type("777");
  // Set only after store() has written the plan, so that the save started by F2 is what meets the
  // full disk. It is cleared again before the files are checked and before the second run writes.
  set_file_fault({FileOp::write, 1, ENOSPC, true});
  // The editor deals with the error itself: no exception leaves run(), and the Esc after the
  // failed save is still read as a normal command.
  run({f2, enter, esc});
  clear_file_fault();
  EXPECT_EQ(read_whole_file(file("SMITH.PL1")), stored_rows);
  EXPECT_EQ(creditor(1).field(rf::claim), "      777");
  // The message names the file in the case folder, whose path differs from
  // run to run: the rows are checked in parts.
  EXPECT_EQ(screen->text(21, 1, 38), " THE COMMAND COULD NOT BE CARRIED OUT:");
  // The rest of the name is left open, because a plan is kept in more than one file and they share
  // this beginning.
  EXPECT_NE(screen->row_text(22).find("SMITH.PL"), std::string::npos) << screen->row_text(22);
  EXPECT_EQ(screen->text(25, 1, 8), "ESC=QUIT");

  // Tried again with room on the disk, the save goes through.
  next_run();
  // The first run ended without a successful save, so the new editor loads the old claim and the
  // number has to be typed again.
  screen->push(enter);
  screen->type("777");
  run({f2, enter, esc});
  EXPECT_EQ(read_stored_plan(kase, 1).row(5).field(rf::claim), "      777");
}

// Opens the load list twice from the same place, on the second creditor and the first month page.
// Leaving the list with Esc keeps plan, row and page; choosing a slot loads it and starts over at
// the first creditor on the essential page.
TEST_F(EditorCommandsTest, LoadGoesBackToTheStartStateAndEscKeepsThePlace) {
  Plan first = new_plan_of(sample_creditors());
  Plan second = new_plan_of(sample_creditors(3));
  // The second plan differs from the first in its duration and its number of creditors, so that
  // the checks can tell which of them is loaded.
  second.value(pv::plan_duration) = "48";
  store(1, first);
  store(2, second);
  // Down goes from row 5 to row 6 and Ctrl+Right to the first month page. The first Esc closes the
  // list and the second ends the editor.
  run({enter, down, ctrl_right, f3, esc, esc});
  EXPECT_EQ(state().current_plan, 1);
  EXPECT_EQ(state().current_row, 6);
  // Pages of months count from 0, and months 1 to 6 are page 0, though the screen calls them page
  // 02. The essential page has a value of its own.
  EXPECT_EQ(state().current_page, 0);

  next_run();
  run({enter, down, ctrl_right, f3, right, enter, esc});
  EXPECT_EQ(state().current_plan, 2);
  EXPECT_EQ(plan().value(pv::plan_duration), "48");
  EXPECT_EQ(plan().creditor_count(), 3);
  EXPECT_EQ(state().current_row, 5);
  EXPECT_EQ(state().current_page, essential_page);
  expect_screen(*screen,
                {
                    "PLAN DURATION..48    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "VIEW / PAGE 01 OF 11                                      S D H T I C     D     ",
                    "ESENTIAL DATA                                             T I O Y N /  %  U     ",
                    "NAME                          CLAIM $  SECURED$ PLAN AMT$ S S W P T D  I  R     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR B                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR C                       1200         0      1200 N I F U T N   0 12    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "         ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN.         ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                essential_page_claim_colours);
}

// Writes a creditor file of five records for the import behind F4. An import takes the attorney
// from record 2 and the creditors from record 4 on, so the plan made from this file has three
// creditors.
void write_creditor_file(const std::filesystem::path& path) {
  std::string content;
  for (int k = 1; k <= 5; ++k) {
    CaseCreditorRecord record{};
    record.name = k == 2 ? "ATTORNEY AT LAW" : "CREDITOR " + std::to_string(k);
    record.claim = "       900";
    record.contingency = "N";
    // Records 4 and 5 are the ordinary creditors of the file, and each needs a mark for its kind
    // of debt; here both are unsecured.
    if (k >= 4) record.mark_unsecured = "X";
    content += make_creditor_record(record);
  }
  // Binary mode keeps the record bytes as they were built. The stream is a temporary and closes at
  // the end of this statement, so the file is complete when the function returns.
  std::ofstream(path, std::ios::binary) << content;
}

// F4 builds a fresh plan from the creditor file, but not over the plan being worked on. Choosing
// the current slot leaves its files byte for byte as they were and creates no other slot.
TEST_F(EditorCommandsTest, DefaultPlanOnTheCurrentSlotDoesNothing) {
  // The file has to be there: without it there would be nothing to import, and unchanged files
  // would prove nothing about the choice of slot.
  write_creditor_file(file("SMITH.MAT"));
  store(1, new_plan_of(sample_creditors()));
  const auto rows = read_whole_file(file("SMITH.PL1"));
  const auto header = read_whole_file(file("SMITH.PLO"));
  run({enter, f4, enter, esc});
  EXPECT_EQ(read_whole_file(file("SMITH.PL1")), rows);
  EXPECT_EQ(read_whole_file(file("SMITH.PLO")), header);
  EXPECT_FALSE(std::filesystem::exists(file("SMITH.PL2")));
}

// One step right chooses slot 2, whose five creditors give way to the three imported ones. The
// editor does not switch to the new plan, which is why slot 2 is read from the disk and the plan
// in memory still counts 12.
TEST_F(EditorCommandsTest, DefaultPlanReplacesAnotherSlot) {
  write_creditor_file(file("SMITH.MAT"));
  store(1, new_plan_of(sample_creditors()));
  store(2, new_plan_of(sample_creditors(5)));
  run({enter, f4, right, enter, esc});
  EXPECT_EQ(state().current_plan, 1);
  EXPECT_EQ(plan().creditor_count(), 12);
  const Plan fresh = read_stored_plan(kase, 2);
  EXPECT_EQ(fresh.creditor_count(), 3);
  // The attorney leads the imported creditors and so stands in row 5, ahead of those from record 4
  // on.
  EXPECT_EQ(trim_right(fresh.row(5).field(rf::name)), "ATTORNEY AT LAW");
}

// After F6 a plain Enter hits slot 2 and not the current slot 1, so the list for deleting does not
// open on the current plan as the one for saving does.
TEST_F(EditorCommandsTest, DeleteEmptiesAnotherSlot) {
  store(1, new_plan_of(sample_creditors()));
  store(2, new_plan_of(sample_creditors()));
  run({enter, f6, enter, esc});
  // One flag for each slot: 1 for the plan that is there, 0 for the deleted one, and a blank for
  // slot 3, which was never used.
  EXPECT_EQ(read_plan_directory(kase).record, "10 ");
  EXPECT_FALSE(std::filesystem::exists(file("SMITH.PL2")));
}

// ---- screens ------------------------------------------------------------------------

TEST_F(EditorCommandsTest, HelpAndEstimateComeBackToTheWholeScreen) {
  // F1 opens the help, F9 comes back from it and Esc ends the editor. If the help still had the
  // screen at that point, the Esc would go to it and the run would be out of keys.
  store(1, new_plan_of(sample_creditors()));
  run({enter, ctrl_right, f1, f9, esc});
  // The whole screen is compared, since the month page has to be drawn again in full after the
  // help, with the cursor back on the first month.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO CREDITORS.......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TRUSTEE ALLOCTATION........    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TOTAL MONTHLY PAYMENT......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO UNSECUREDS......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "VIEW / PAGE 02 OF 11                                                            ",
                    "MONTHS 01 THROUGH 06           01      02      03      04      05      06       ",
                    "                            FEB--90 MAR--90 APR--90 MAY--90 JUN--90 JUL--90     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR B                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR C                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR D                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "CREDITOR E                     0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "                                                                                ",
                    "           ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR           ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                month_page_first_month_colours);
  EXPECT_TRUE(screen->cursor_visible());

  next_run();
  // The same for the estimate, this time from the essential page: Ctrl+E opens it and Enter leaves
  // it.
  run({enter, ctrl_e, enter, esc});
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "VIEW / PAGE 01 OF 11                                      S D H T I C     D     ",
                    "ESENTIAL DATA                                             T I O Y N /  %  U     ",
                    "NAME                          CLAIM $  SECURED$ PLAN AMT$ S S W P T D  I  R     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR B                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR C                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR D                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR E                       1200         0      1200 N I F U T N   0 12    ",
                    "                                                                                ",
                    "         ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN.         ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                essential_page_claim_colours);
}

// Ctrl+P prints after an Enter. The output goes to a file in the case folder, where the test looks
// for the heading of the synopsis, and the editor tells on row 24 where it went.
TEST_F(EditorCommandsTest, PrintSendsTheSynopsisAndSaysWhere) {
  store(1, new_plan_of(sample_creditors()));
  run({enter, ctrl_p, enter, esc});
  const auto printed = read_whole_file(file("printed.prn"));
  // An ASSERT, because the next check reaches into the optional and must not run when no file was
  // written.
  ASSERT_TRUE(printed.has_value());
  EXPECT_NE(printed->find("S Y N O P S I S"), std::string::npos);
  // The notice names the printer's file, whose path differs from run to
  // run: the rows are checked in parts.
  EXPECT_NE(screen->row_text(24).find("printed.prn"), std::string::npos) << screen->row_text(24);
  EXPECT_EQ(screen->text(25, 1, 8), "ESC=QUIT");
}

// A printer file that is one of the case's own files is refused: the failure
// rows say why, the file stays as it was, and the plan is kept.
TEST_F(EditorCommandsTest, PrintToOneOfTheCasesOwnFilesIsRefused) {
  // Points the printer at one of the case's files in turn and expects the refusal on the screen.
  // The run is built by hand instead of through run(), because it needs settings of its own.
  store(1, new_plan_of(sample_creditors()));
  // A slot's plan file, the directory file in small letters and the lock file. The second one
  // shows that a different spelling of the name does not get round the refusal.
  for (const std::string name : {"SMITH.PL1", "smith.pld", "SMITH.LCK"}) {
    SCOPED_TRACE(name);
    // Empty when there is no file under that name. The comparison after the run then also shows
    // that printing has not created one.
    const std::optional<std::string> before = read_whole_file(file(name));
    EditorSettings settings;  // this run's own printer
    settings.printer = PrintDestination{false, file(name).string()};
    // The list of files that may not be printed to covers the case folder, its drives and this
    // case. It has to be set here because these settings start out fresh.
    settings.protected_outputs = protected_files(file(""), folder_.drives(), kase);
    screen->push({enter, ctrl_p, enter});
    editor_.emplace(*screen, kase, settings);
    // No Esc is queued, so the run stops while the refusal is still on the screen, with the editor
    // waiting for its next key.
    EXPECT_THROW(editor_->run(), KeysExhausted);
    std::string rows;
    // The message may start in any of these rows, so they are joined before the search. The line
    // break between them keeps a match from running over from one row into the next.
    for (int r = 21; r <= 24; ++r) rows += screen->row_text(r) + "\n";
    EXPECT_NE(rows.find("NOT PRINTED: refused: "), std::string::npos) << rows;
    EXPECT_EQ(read_whole_file(file(name)), before);
    EXPECT_EQ(plan().creditor_count(), static_cast<int>(sample_creditors().size()));
    // Gives the next name an empty screen and no leftover refusal. It also drops the editor before
    // the settings it was given go out of scope at the end of this pass.
    next_run();
  }
}

// ---- the plan in memory is the plan a save and a load give -------------------------

// 64-bit FNV-1a, to pin file contents without keeping copies of them.
std::uint64_t fnv1a(std::string_view bytes) {
  // The starting value that FNV-1a prescribes, which is also the result for empty input. The hash
  // only serves to notice a change in the bytes; it cannot say where the change is.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    // Without the cast a byte of 0x80 or more could be a negative char and would set the upper
    // bits of the 64-bit value as well, giving a different hash on platforms where char is signed.
    hash ^= static_cast<unsigned char>(c);
    // The product is meant to overflow: unsigned arithmetic keeps the low 64 bits, as the
    // algorithm wants. Mixing the byte in before multiplying is what makes this the 1a variant.
    hash *= 0x100000001b3u;
  }
  return hash;
}

// The shipped demo case imported, with a 36-month plan paying 50 percent to
// the unsecured creditors.
Plan demo_plan() {
  // Three steps up from this source file, past tests/editor and tests, is the folder that holds
  // demo. Moving the file to another depth means changing the number of steps.
  const std::filesystem::path demo = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "demo";
  // value() throws when one of the two demo files cannot be read, so a missing file ends the test
  // here and does not give an empty plan.
  const ImportedPlan imported =
      build_imported_plan(read_whole_file(demo / "DEMO.MAT").value(), read_whole_file(demo / "DEMO.I13").value());
  Plan plan;
  // The rows must exist before the loop assigns to them. There are 21: thirteen creditors and
  // eight spacer rows around them.
  plan.resize_rows(static_cast<int>(imported.row_records.size()));
  cut_plan_header_record(imported.header_record, plan);
  for (std::size_t r = 0; r < imported.row_records.size(); ++r) {
    // The records count from 0 and the rows of a plan from 1, so record 4, the attorney, becomes
    // row 5.
    plan.row(static_cast<int>(r) + 1) = cut_plan_row_record(imported.row_records[r]);
  }
  // Set after the header record has been cut into the plan, so nothing from the record can replace
  // them. The saved header begins with these two values side by side, as "3650 ".
  plan.value(pv::plan_duration) = "36";
  plan.value(pv::unsecured_percent) = "50 ";
  return plan;
}

// Straight after F7 "P" the plan holds the cents a save keeps: whole cents
// whose columns add up to the month totals; the synopsis printed then equals
// the one printed after F2 into slot 2 and F3 back; and the files of that
// save hold the bytes they always held.
TEST_F(EditorCommandsTest, CalculatedPlanPrintsWhatItsSaveKeeps) {
  // The first run loads the demo plan from slot 1, calculates it, prints it and saves it into slot
  // 2. The second one loads slot 2 and prints again, so a value that the calculation left
  // different from its saved form would show as a difference between the two printouts.
  store(1, demo_plan());
  // Both printouts land in one file, one after the other.
  editor_settings.printer = printer_destination("|cat >> '" + file("printed.prn").string() + "'", std::nullopt);
  screen->push({enter, f7});
  screen->type("p");
  // The order matters: Ctrl+P comes before F2, so the first printout shows the plan straight from
  // the calculation, before a save has touched it.
  run({ctrl_p, enter, f2, right, enter, esc});
  ASSERT_EQ(state().current_plan, 2);
  for (int k = 1; k <= plan_months; ++k) {
    // The month's total to creditors includes the sum for the unsecured ones, which is kept as a
    // total of its own, so the adding up starts with it.
    double paid = plan().total(mt::to_unsecureds, k);
    for (int r = plan().first_creditor_row(); r <= plan().last_creditor_row(); ++r) {
      EXPECT_EQ(plan().row(r).payments[k], std::floor(plan().row(r).payments[k])) << "row " << r << " month " << k;
      // start_mark is a marker stored in place of an amount, and adding it would spoil the sum.
      if (plan().row(r).payments[k] != start_mark) paid += plan().row(r).payments[k];
    }
    // An exact comparison of doubles is right here: the amounts are whole cents, and whole numbers
    // of this size add up without rounding.
    EXPECT_EQ(paid, plan().total(mt::to_creditors, k)) << "month " << k;
  }

  // The saved plan loaded again (slot 1 first, as at every start, then F3
  // into slot 2) prints the same synopsis.
  next_run();
  run({enter, f3, right, enter, ctrl_p, enter, esc});
  ASSERT_EQ(state().current_plan, 2);
  const std::string printed = read_whole_file(file("printed.prn")).value_or("");
  // Without this an empty file would pass, since its two halves are equal.
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(printed.size() % 2, 0U);
  // The command behind the printer appends, so the file holds both printouts back to back. If they
  // are the same, they have the same length and the middle of the file is the border between them;
  // that is why an odd size is ruled out first.
  const std::string after_calculation = printed.substr(0, printed.size() / 2);
  EXPECT_EQ(after_calculation, printed.substr(printed.size() / 2));
  // Two lines taken as samples, so that two equal but wrong printouts do not pass. The names are
  // cut to 20 characters, and 15.24 is the 1524 found again in the saved row below.
  EXPECT_NE(after_calculation.find("FIRST HARBOR MORTGAG  10   244.95   244.95"), std::string::npos);
  EXPECT_NE(after_calculation.find("RIVERSIDE FURNITURE   10    15.24    15.24"), std::string::npos);

  // The bytes the save wrote, as they were while the calculation kept
  // fractions of a cent: the plan creditor file and the slot's header record.
  const std::string rows = read_whole_file(file("SMITH.PL2")).value_or("");
  // One record of 833 bytes for each of the 21 rows. The offsets used next rely on that length, so
  // a wrong size stops the test here.
  ASSERT_EQ(rows.size(), 21U * 833U);
  // Six records come before row 7, the furniture store. At offset 413 of its record the payments
  // begin, seven characters to a month, with the cents written from the left.
  EXPECT_EQ(rows.substr(6 * 833 + 413, 14), "1524   1524   ");  // RIVERSIDE FURNITURE, months 1 and 2
  // Pins the other bytes of the file too. The value has to be worked out anew whenever the demo
  // case, the calculation or the record layout is changed on purpose.
  EXPECT_EQ(fnv1a(rows), 0x6ad19fa11d7c0761u);
  const std::string headers = read_whole_file(file("SMITH.PLO")).value_or("");
  // One header record of 2319 bytes for each slot up to the last one used. Slot 2 therefore starts
  // at offset 2319.
  ASSERT_EQ(headers.size(), 2U * 2319U);
  EXPECT_EQ(headers.substr(2319, 5), "3650 ");
  // Covers the header of slot 2 alone, from its first byte to the end of the file, so the record
  // of slot 1 has no part in the hash.
  EXPECT_EQ(fnv1a(std::string_view(headers).substr(2319)), 0x9bc4260826497092u);
}

}  // namespace
}  // namespace tallowmere
