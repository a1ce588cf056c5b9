// The plan editor's start, its three sections and their movement keys, and
// the entries typed on the main screen, driven through the scripted screen->
#include "editor/plan_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "casefiles/creditor_record.h"
#include "editor_fixture.h"
#include "platform/error.h"
#include "platform/record_file.h"

namespace tallowmere {
namespace {

using namespace testing_editor;

class PlanEditorTest : public CaseFolder {
 protected:
  // Runs the editor once on the queued keys; the test's keys must end it.
  void run(std::initializer_list<DosKey> keys) {
    screen->push(keys);
    editor_.emplace(*screen, case_path);
    editor_->run();
    EXPECT_EQ(screen->keys_left(), 0U) << "the editor ended before all keys were used";
  }
  const EditorState& state() const { return editor_->state(); }
  const Plan& plan() const { return editor_->plan(); }
  const PlanRow& creditor(int n) const { return editor_->plan().row(n + 4); }
  Cell cell(int row, int column) const { return screen->cell(row, column); }
  // A fresh screen and keyboard for a second run on the same case files.
  void next_run() {
    editor_.reset();
    screen = std::make_unique<ScriptedConsole>();
  }
  bool reverse_at(int row, int column) const { return cell(row, column).fg == 0 && cell(row, column).bg == 15; }

  std::optional<PlanEditor> editor_;
};

// ---- start ----------------------------------------------------------------------

TEST_F(PlanEditorTest, EscInTheFirstListEndsBeforeTheMainScreen) {
  store(1, plan_of(sample_creditors()));
  const auto directory_before = read_whole_file(file("SMITH.PLD"));
  run({esc});
  EXPECT_EQ(state().current_plan, 0);
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(screen->row_text(r), std::string(80, ' ')) << "row " << r;
  EXPECT_EQ(read_whole_file(file("SMITH.PLD")), directory_before);
}

TEST_F(PlanEditorTest, MainScreenAfterTheChoice) {
  store(1, plan_of(sample_creditors()));
  run({enter, esc});
  EXPECT_EQ(state().current_plan, 1);
  EXPECT_EQ(state().active_section, creditor_section);
  EXPECT_EQ(state().current_page, essential_page);
  EXPECT_EQ(state().current_field, 2);
  EXPECT_EQ(screen->text(1, 1, 15), "PLAN DURATION..");
  EXPECT_EQ(screen->text(9, 1, 20), "VIEW / PAGE 01 OF 11");
  EXPECT_EQ(screen->text(16, 1, 10), "CREDITOR A");
  EXPECT_EQ(screen->text(22, 10, 21), "ENTER AMOUNT OF CLAIM");
  EXPECT_EQ(screen->text(25, 1, 8), "ESC=QUIT");
}

void write_creditor_file(const std::filesystem::path& path, int creditors) {
  std::string content;
  for (int k = 1; k <= 3 + creditors; ++k) {
    CaseCreditorRecord record{};
    record.name = k == 2 ? "ATTORNEY AT LAW" : "CREDITOR " + std::to_string(k);
    record.claim = "      1000";
    record.contingency = "N";
    if (k >= 4) record.mark_unsecured = "X";
    content += make_creditor_record(record);
  }
  std::ofstream(path, std::ios::binary) << content;
}

TEST_F(PlanEditorTest, NewCaseGetsAPlanInSlotOne) {
  write_creditor_file(file("SMITH.MAT"), 2);
  run({enter, esc});
  EXPECT_EQ(read_plan_directory(case_path).record, "1  ");
  EXPECT_EQ(plan().creditor_count(), 3);  // the attorney and two creditors
  EXPECT_EQ(screen->text(12, 25, 32), std::string(32, ' '));
}

TEST_F(PlanEditorTest, NewCaseWithoutItsCreditorFileEndsAndMarksNothing) {
  screen->push({enter, esc});
  PlanEditor editor(*screen, case_path);
  EXPECT_THROW(editor.run(), SuiteError);
  EXPECT_FALSE(read_plan_directory(case_path).any_in_use());
  EXPECT_FALSE(std::filesystem::exists(file("SMITH.PL1")));
}

TEST_F(PlanEditorTest, UnreadableSlotAtTheStartIsSaidSoAndTheListOfferedAgain) {
  store(1, plan_of(sample_creditors()));
  store(2, plan_of(sample_creditors()));
  std::filesystem::remove(file("SMITH.PL2"));
  std::filesystem::create_directory(file("SMITH.PL2"));
  run({right, enter, enter, esc});
  EXPECT_EQ(state().current_plan, 1);
  EXPECT_EQ(screen->beeps(), 1);
  EXPECT_EQ(screen->text(9, 1, 20), "VIEW / PAGE 01 OF 11");
}

// ---- section 1: window and fields ---------------------------------------------------

TEST_F(PlanEditorTest, UpOnTheFirstCreditorDoesNothing) {
  store(1, plan_of(sample_creditors(3)));
  run({enter, up, up, esc});
  EXPECT_EQ(state().window_top, 1);
  EXPECT_EQ(state().current_row, 5);
  EXPECT_EQ(screen->text(16, 1, 10), "CREDITOR A");
  EXPECT_EQ(screen->row_text(15).substr(0, 77), std::string(77, ' '));
}

TEST_F(PlanEditorTest, DownStopsOnTheLastCreditorInTheMiddleRow) {
  store(1, plan_of(sample_creditors(3)));
  run({enter, down, enter, down, down, esc});  // Enter in a value field moves down too
  EXPECT_EQ(state().window_top, 3);
  EXPECT_EQ(state().current_row, 7);
  EXPECT_EQ(screen->text(16, 1, 10), "CREDITOR C");
  EXPECT_TRUE(reverse_at(16, 40));
  EXPECT_EQ(cell(15, 1).fg, 7);  // the other window rows are grey
  EXPECT_EQ(screen->row_text(17).substr(0, 77), std::string(77, ' '));
}

TEST_F(PlanEditorTest, LeftAndRightStayOnThePageButRedrawThePrompt) {
  store(1, plan_of(sample_creditors()));
  // Ctrl+P leaves its notice on row 24; Left on field 2 clears it.
  run({enter, ctrl_p, enter, left, esc});
  EXPECT_EQ(state().current_field, 2);
  EXPECT_EQ(screen->row_text(24), std::string(80, ' '));
  EXPECT_EQ(screen->text(22, 10, 21), "ENTER AMOUNT OF CLAIM");
}

TEST_F(PlanEditorTest, FieldEdgesOfTheEssentialAndMonthPages) {
  store(1, plan_of(sample_creditors()));
  run({enter, right, right, right, right, right, right, right, right, right, right, right, right, esc});
  EXPECT_EQ(state().current_field, 12);
  EXPECT_EQ(screen->text(22, 15, 20), "ENTER  THE NUMBER OF");

  next_run();
  run({enter, ctrl_right, left, right, right, right, right, right, right, right, esc});
  EXPECT_EQ(state().current_page, 0);
  EXPECT_EQ(state().current_field, 20);
}

TEST_F(PlanEditorTest, EnterInAMonthCellMovesRight) {
  store(1, plan_of(sample_creditors()));
  run({enter, ctrl_right, enter, enter, esc});
  EXPECT_EQ(state().current_field, 17);
  EXPECT_EQ(state().current_row, 5);
}

TEST_F(PlanEditorTest, CtrlArrowsAcrossPagesInTheCreditorSection) {
  store(1, plan_of(sample_creditors()));
  run({enter, ctrl_left, esc});
  EXPECT_EQ(state().current_page, 9);
  EXPECT_EQ(state().current_field, 74);
  EXPECT_EQ(screen->text(9, 1, 20), "VIEW / PAGE 11 OF 11");
  EXPECT_EQ(screen->text(10, 1, 25), "MONTHS 55 THROUGH 60     ");

  next_run();
  run({enter, ctrl_left, ctrl_right, esc});
  EXPECT_EQ(state().current_page, essential_page);
  EXPECT_EQ(state().current_field, 2);
  EXPECT_EQ(screen->text(10, 1, 13), "ESENTIAL DATA");
}

TEST_F(PlanEditorTest, CtrlRightOnPageNineOfTheMonthTotalsGoesToPageZero) {
  store(1, plan_of(sample_creditors()));
  run({enter, ctrl_left, tab, ctrl_right, esc});
  EXPECT_EQ(state().active_section, month_totals_section);
  EXPECT_EQ(state().current_page, 0);
  EXPECT_EQ(state().month_cursor, 1);
  EXPECT_EQ(screen->text(9, 1, 20), "VIEW / PAGE 02 OF 11");
  EXPECT_EQ(screen->text(22, 5, 40), "ENTER  THE AMOUNT YOU WISH TO BE AVAILAB");
}

TEST_F(PlanEditorTest, TabCyclesThroughTheSectionsFromMonthThirtyEight) {
  store(1, plan_of(sample_creditors()));
  const std::initializer_list<DosKey> to_month_38{enter,      ctrl_right, ctrl_right, ctrl_right, ctrl_right,
                                                  ctrl_right, ctrl_right, ctrl_right, right};
  screen->push(to_month_38);
  run({tab, esc});
  EXPECT_EQ(state().active_section, month_totals_section);
  EXPECT_EQ(state().month_cursor, 38);
  EXPECT_EQ(screen->text(25, 32, 10), " ESC=QUIT ");
  EXPECT_EQ(screen->text(25, 1, 8), std::string(8, ' '));

  next_run();
  screen->push(to_month_38);
  run({tab, tab, tab, esc});
  EXPECT_EQ(state().active_section, creditor_section);
  EXPECT_EQ(state().current_page, 6);
  EXPECT_EQ(state().current_field, 52);
  EXPECT_EQ(screen->text(25, 1, 8), "ESC=QUIT");
}

TEST_F(PlanEditorTest, TabOnTheEssentialPageGoesToThePlanSectionAndBack) {
  store(1, plan_of(sample_creditors()));
  run({enter, right, tab, esc});
  EXPECT_EQ(state().active_section, plan_section);
  EXPECT_EQ(screen->text(22, 22, 38), "ENTER THE DURATION OF THE OVERALL PLAN");

  next_run();
  run({enter, right, tab, tab, esc});
  EXPECT_EQ(state().active_section, creditor_section);
  EXPECT_EQ(state().current_field, 3);
}

TEST_F(PlanEditorTest, OtherKeysEditTheSamePlaceAgain) {
  store(1, plan_of(sample_creditors()));
  run({enter, pgdn, DosKey::scan(scan::home), esc});
  EXPECT_EQ(state().current_field, 2);
  EXPECT_EQ(state().current_row, 5);
}

// ---- section 1: entries ---------------------------------------------------------------

TEST_F(PlanEditorTest, ContingencyLettersAreUpperCasedAndCheckedWithABeep) {
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[0] = creditor_row("CREDITOR A", "YIFSTC");
  store(1, plan_of(creditors));
  const std::initializer_list<DosKey> to_contingency{enter, right, right, right, right, right, right, right, right};
  screen->push(to_contingency);
  screen->type("b");
  run({down, up, esc});
  EXPECT_EQ(creditor(1).field(rf::contingency), "B");
  EXPECT_EQ(creditor(1).field(rf::status), "Y");
  EXPECT_EQ(screen->beeps(), 0);

  next_run();
  screen->push(to_contingency);
  screen->type("y");
  screen->push(right);
  screen->type("x");  // not a key of the interest field: ignored there
  run({esc});
  EXPECT_EQ(creditor(1).field(rf::contingency), "Y");

  next_run();
  screen->push(to_contingency);
  screen->type("z");
  run({right, esc});
  EXPECT_EQ(creditor(1).field(rf::contingency), "C");
  EXPECT_EQ(screen->beeps(), 1);
  EXPECT_EQ(screen->text(16, 69, 1), "C");
}

TEST_F(PlanEditorTest, ChangingTheIntentAcrossGroupsResetsTheStatusOnScreen) {
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[0] = creditor_row("CREDITOR A", "YIFSTN");
  store(1, plan_of(creditors));
  screen->push({enter, right, right, right, right, right, right, right});  // field 9, intent
  screen->type("m");
  screen->push(right);
  run({esc});
  EXPECT_EQ(creditor(1).field(rf::status), "Y");

  next_run();
  screen->push({enter, right, right, right, right, right, right, right});
  screen->type("s");
  screen->push(right);
  run({esc});
  EXPECT_EQ(creditor(1).field(rf::intent), "S");
  EXPECT_EQ(creditor(1).field(rf::status), "N");
  EXPECT_EQ(screen->text(16, 59, 1), "N");  // the page was drawn again
}

TEST_F(PlanEditorTest, AmountFieldsStoreWhatTheEditorReturns) {
  store(1, plan_of(sample_creditors()));
  screen->push(enter);
  screen->type("2500");
  screen->push(right);
  screen->type("u");
  run({down, esc});
  EXPECT_EQ(plan().row(5).field(rf::claim), "     2500");
  EXPECT_EQ(plan().row(5).field(rf::secured_value), "  UNKNOWN");
}

// A fixed creditor paying 100.00 in month 1, totals in step.
Plan plan_paying_100(char how_paid) {
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[0] = creditor_row("CREDITOR A", std::string("YI") + how_paid + "STN");
  Plan plan = plan_of(creditors);
  if (how_paid != 'P') {
    plan.row(5).payments[1] = 10000;
    plan.total(mt::to_creditors, 1) = 10000;
    plan.total(mt::trustee_allocation, 1) = 1000;
    plan.total(mt::total_monthly_payment, 1) = 11000;
  }
  return plan;
}

TEST_F(PlanEditorTest, MonthPaymentChangedKeepsTheTotalsInStep) {
  store(1, plan_paying_100('F'));
  screen->push({enter, ctrl_right});
  screen->type("15000");
  run({enter, esc});
  EXPECT_EQ(creditor(1).payments[1], 15000);
  EXPECT_EQ(plan().total(mt::to_creditors, 1), 15000);
  EXPECT_EQ(plan().total(mt::trustee_allocation, 1), 1500);
  EXPECT_EQ(plan().total(mt::total_monthly_payment, 1), 16500);
  EXPECT_EQ(creditor(1).field(rf::status), "N");
  EXPECT_EQ(screen->text(5, 28, 8), "  150.00");  // the page was drawn again
  EXPECT_EQ(screen->text(7, 28, 8), "  165.00");

  next_run();
  screen->push({enter, ctrl_right});
  screen->type("999999");
  run({enter, esc});
  EXPECT_EQ(creditor(1).payments[1], start_mark);
  EXPECT_EQ(plan().total(mt::to_creditors, 1), 0);
  EXPECT_EQ(plan().total(mt::trustee_allocation, 1), 0);
  EXPECT_EQ(plan().total(mt::total_monthly_payment, 1), 0);
  EXPECT_EQ(screen->text(16, 28, 8), " 9999.99");
}

TEST_F(PlanEditorTest, ProRataCellRefusesAnAmountButTakesTheStartMark) {
  store(1, plan_paying_100('P'));
  screen->push({enter, ctrl_right});
  screen->type("1234");
  run({enter, esc});
  EXPECT_EQ(creditor(1).payments[1], 0);
  EXPECT_EQ(screen->text(16, 28, 8), "    0.00");
  EXPECT_EQ(screen->beeps(), 0);

  next_run();
  screen->push({enter, ctrl_right});
  screen->type("999999");
  run({enter, esc});
  EXPECT_EQ(creditor(1).payments[1], start_mark);
  EXPECT_EQ(creditor(1).field(rf::status), "Y");
}

TEST_F(PlanEditorTest, PassingOverALargePaymentKeepsItExactly) {
  Plan stored = plan_paying_100('F');
  stored.row(5).payments[1] = 1388850;  // 13888.50: wider than the six places of the entry
  store(1, stored);
  run({enter, ctrl_right, right, esc});
  EXPECT_EQ(creditor(1).payments[1], 1388850);
  EXPECT_EQ(creditor(1).field(rf::status), "Y");
}

// ---- sections 2 and 3 -------------------------------------------------------------------

TEST_F(PlanEditorTest, AvailableAmountIsTypedInTheMonthTotalsRow) {
  store(1, plan_of(sample_creditors()));
  screen->push({enter, ctrl_right, tab});
  screen->type("45000");
  run({enter, esc});  // Enter moves right
  EXPECT_EQ(plan().total(mt::available, 1), 45000);
  EXPECT_EQ(state().month_cursor, 2);
  EXPECT_EQ(screen->text(4, 28, 8), "  450.00");
}

TEST_F(PlanEditorTest, EscEndsFromTheMonthTotalsAndPlanSections) {
  store(1, plan_of(sample_creditors()));
  run({enter, ctrl_right, tab, esc});
  EXPECT_EQ(state().active_section, month_totals_section);
  next_run();
  run({enter, tab, esc});
  EXPECT_EQ(state().active_section, plan_section);
}

TEST_F(PlanEditorTest, DurationAndPercentageLimits) {
  store(1, plan_of(sample_creditors()));
  screen->push({enter, tab});
  screen->type("61");
  screen->push(enter);
  screen->type("102");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::plan_duration), "36");
  EXPECT_EQ(plan().value(pv::unsecured_percent), " 50");
  EXPECT_EQ(screen->beeps(), 2);
  EXPECT_EQ(screen->text(1, 16, 2), "36");

  next_run();
  screen->push({enter, tab});
  screen->type("60");
  screen->push(enter);
  screen->type("101");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::plan_duration), "60");
  EXPECT_EQ(plan().value(pv::unsecured_percent), "101");
  EXPECT_EQ(screen->beeps(), 0);
}

TEST_F(PlanEditorTest, FilingDateSetsTheFirstPaymentAndTheCalendar) {
  store(1, plan_of(sample_creditors()));
  screen->push({enter, ctrl_right, tab, tab, up});  // section 3 on the filing date, month page shown
  screen->type("02/01/92");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::filing_date), "02/01/92");
  EXPECT_EQ(plan().value(pv::first_payment_date), "03/17/92");
  EXPECT_EQ(screen->text(2, 36, 8), "03/17/92");
  EXPECT_EQ(editor_->calendar().month_label[1], "MAR");
  EXPECT_EQ(screen->text(11, 29, 16), "MAR--92 APR--92 ");
}

TEST_F(PlanEditorTest, FilingDatesAfterTwoThousandTenAreTaken) {
  store(1, plan_of(sample_creditors()));
  screen->push({enter, tab, up});
  screen->type("06/15/50");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::first_payment_date), "07/30/50");
  EXPECT_EQ(screen->beeps(), 0);
}

TEST_F(PlanEditorTest, BadFilingDateIsPutBackWithABeep) {
  store(1, plan_of(sample_creditors()));
  screen->push({enter, tab, up});
  screen->type("12-31-95");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::filing_date), "01/01/90");
  EXPECT_EQ(plan().value(pv::first_payment_date), "02/14/90");
  EXPECT_EQ(screen->text(1, 36, 8), "01/01/90");
  EXPECT_EQ(screen->beeps(), 1);
}

// A day past the end of its month is refused like a day 32: the old text
// back and a beep; February 29 is taken in leap years only.
TEST_F(PlanEditorTest, ImpossibleFilingDatesArePutBackWithABeep) {
  store(1, plan_of(sample_creditors()));
  for (const char* date : {"02/30/24", "04/31/24", "02/29/23", "12/32/95"}) {
    next_run();
    screen->push({enter, tab, up});
    screen->type(date);
    run({enter, esc});
    EXPECT_EQ(plan().value(pv::filing_date), "01/01/90") << date;
    EXPECT_EQ(plan().value(pv::first_payment_date), "02/14/90") << date;
    EXPECT_EQ(screen->text(1, 36, 8), "01/01/90") << date;
    EXPECT_EQ(screen->text(2, 36, 8), "02/14/90") << date;
    EXPECT_EQ(screen->beeps(), 1) << date;
  }
  next_run();
  screen->push({enter, tab, up});
  screen->type("02/29/24");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::filing_date), "02/29/24");
  EXPECT_EQ(plan().value(pv::first_payment_date), "04/14/24");
  EXPECT_EQ(screen->beeps(), 0);
}

TEST_F(PlanEditorTest, SameFilingDateComputesNothing) {
  Plan stored = plan_of(sample_creditors());
  stored.value(pv::first_payment_date) = "09/09/99";
  store(1, stored);
  screen->push({enter, tab, up});
  screen->type("01/01/90");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::first_payment_date), "09/09/99");
}

TEST_F(PlanEditorTest, BlankFirstPaymentDateGivesBlankMonthLabels) {
  Plan stored = plan_of(sample_creditors());
  stored.value(pv::first_payment_date) = "        ";
  store(1, stored);
  run({enter, ctrl_right, esc});
  EXPECT_EQ(screen->text(11, 29, 8), "   --00 ");
}

TEST_F(PlanEditorTest, CtrlDTakesTheDisposableIncome) {
  store(1, plan_of(sample_creditors()));
  std::string income(1560, ' ');
  income.replace(1550, 10, "    845.25");
  std::ofstream(file("SMITH.I13"), std::ios::binary) << income;
  run({enter, tab, ctrl_d, esc});
  EXPECT_EQ(plan().value(pv::disposable_income), " 845.25");
  EXPECT_EQ(screen->text(2, 71, 7), " 845.25");
  EXPECT_EQ(screen->text(22, 22, 38), "ENTER THE DURATION OF THE OVERALL PLAN");
}

TEST_F(PlanEditorTest, CtrlDWithoutAnIncomeFileGivesZeroAndCreatesNothing) {
  store(1, plan_of(sample_creditors()));
  run({enter, tab, ctrl_d, esc});
  EXPECT_EQ(plan().value(pv::disposable_income), "      0");
  EXPECT_FALSE(std::filesystem::exists(file("SMITH.I13")));
}

TEST_F(PlanEditorTest, UnreadableIncomeFileIsShownAndTheValueStays) {
  store(1, plan_of(sample_creditors()));
  std::filesystem::create_directory(file("SMITH.I13"));
  run({enter, tab, ctrl_d, esc});
  EXPECT_EQ(plan().value(pv::disposable_income), "    500");
  EXPECT_EQ(screen->text(21, 2, static_cast<int>(failure_heading_text.size())), std::string(failure_heading_text));
  EXPECT_NE(screen->row_text(22).find("SMITH.I13"), std::string::npos) << screen->row_text(22);
  EXPECT_EQ(screen->beeps(), 1);
}

// ---- a plan with no creditors ------------------------------------------------------------

TEST_F(PlanEditorTest, PlanWithoutCreditorsOffersThePlanValues) {
  store(1, plan_of({}));
  store(2, plan_of(sample_creditors()));
  screen->push({enter, up, down, tab, f5, f7, f8, f9, f10, ctrl_right});
  screen->type("24");
  run({enter, esc});
  EXPECT_EQ(plan().row_count(), 8);
  EXPECT_EQ(state().active_section, plan_section);
  EXPECT_EQ(plan().value(pv::plan_duration), "24");
  EXPECT_EQ(screen->text(16, 2, static_cast<int>(no_creditors_text.size())), std::string(no_creditors_text));

  next_run();
  run({enter, f3, right, enter, esc});
  EXPECT_EQ(state().current_plan, 2);
  EXPECT_EQ(state().active_section, creditor_section);
  EXPECT_EQ(screen->text(16, 1, 10), "CREDITOR A");
}

}  // namespace
}  // namespace tallowmere
