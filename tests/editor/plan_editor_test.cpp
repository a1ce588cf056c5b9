// The plan editor's start, its three sections and their movement keys, and
// the entries typed on the main screen, driven through the scripted console
// and checked as whole screens.
#include "editor/plan_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "casefiles/creditor_record.h"
#include "cases/plan_data_layout.h"
#include "editor_fixture.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "screen_colours.h"
#include "support/expect_screen.h"

namespace tallowmere {
namespace {

using namespace testing;

// Runs a real PlanEditor against files in a case folder and a scripted console. A test stores
// plans through the inherited helpers, queues keys on the screen, then calls run(), which plays
// them to the end. The editor stays in editor_ afterwards, so state(), plan() and creditor() read
// what the run left in memory, while the screen still holds the last picture. The order matters:
// store the files and queue the early keys first, then run(), then the checks.
class PlanEditorTest : public EditorCase {
 protected:
  // Runs the editor once on the queued keys; the test's keys must end it.
  void run(std::initializer_list<DosKey> keys) {
    // These keys go behind whatever the test has already put on the queue with push() or type(),
    // so a test can mix typed text and movement keys and leave just the last keys, normally ending
    // in Esc, to run().
    screen->push(keys);
    // emplace() replaces any editor from an earlier run, so the case files are read anew. It takes
    // the console as it stands at this moment; a test that swaps the screen must do so before
    // calling run().
    editor_.emplace(*screen, kase, editor_settings);
    editor_->run();
    // Without this check a run that stopped too early could still pass: the later expectations
    // would be compared with a state that the remaining keys never touched. A test whose editor
    // ends by an exception cannot use run() for the same reason, since its keys are not used up.
    EXPECT_EQ(screen->keys_left(), 0U) << "the editor ended before all keys were used";
  }
  // This and the two accessors below dereference the optional, so they may be used only after
  // run() and not between next_run() and the following run(), when it is empty. The reference
  // points into the editor itself and ends with it.
  const EditorState& state() const { return editor_->state(); }
  const Plan& plan() const { return editor_->plan(); }
  // Creditors are counted from 1 here, but their rows in the plan begin at 5, after four rows that
  // hold no creditor. So creditor(1) is row 5 and creditor(2) is row 6, the same numbers that
  // state().current_row uses.
  const PlanRow& creditor(int n) const { return editor_->plan().row(n + 4); }
  // A fresh screen and keyboard for a second run on the same case files.
  void next_run() {
    // The editor goes first because it was built on *screen, which the next line destroys.
    // Swapping the two lines would leave an editor alive whose console is already gone.
    editor_.reset();
    // A new console also starts the beep count and the key queue from nothing. That is why a
    // second run can expect 0 beeps although the first run of the same test sounded one or two.
    screen = std::make_unique<ScriptedConsole>();
  }

  // An optional, because the editor can be built only once a test has written its case files, and
  // because it has to outlive run() for the checks that follow.
  std::optional<PlanEditor> editor_;
};

// ---- start ----------------------------------------------------------------------

TEST_F(PlanEditorTest, EscInTheFirstListEndsBeforeTheMainScreen) {
  // With a plan stored in slot 1 the list has something to offer, so the end of this run comes
  // from Esc and not from an empty case.
  store(1, new_plan_of(sample_creditors()));
  // The directory file is kept as raw bytes, so the comparison at the end notices a rewrite that
  // changes even one character, not just a different set of slots in use.
  const auto directory_before = read_whole_file(file("SMITH.PLD"));
  run({esc});
  // Plan slots are numbered from 1, so 0 is left to mean that no plan was chosen.
  EXPECT_EQ(state().current_plan, 0);
  // The text is blank over all 25 rows, but the colours are not uniform: rows 21 to 24, where the
  // list and the prompts stand, keep the R colour after their text has been cleared. Comparing
  // text alone would miss that.
  expect_screen(*screen,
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
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                },
                {screen_colours,
                 {
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
  // Looking at the list and leaving it must not touch the disk. The directory is compared after
  // the run, when the editor has finished with it.
  EXPECT_EQ(read_whole_file(file("SMITH.PLD")), directory_before);
}

// The picture to compare others with: the state right after a plan is taken from the list. The
// cursor starts in the creditor section, on the essential page, in the claim field of the first
// creditor.
TEST_F(PlanEditorTest, MainScreenAfterTheChoice) {
  store(1, new_plan_of(sample_creditors()));
  // Enter takes the slot on which the list opens, which is slot 1, and Esc then leaves from the
  // main screen. Nothing is edited in between, so the screen shows the plan as it was loaded.
  run({enter, esc});
  EXPECT_EQ(state().current_plan, 1);
  EXPECT_EQ(state().active_section, creditor_section);
  EXPECT_EQ(state().current_page, essential_page);
  // Field 2 is the claim amount, the first field the cursor can stand on in this page. Field
  // numbers go on to the right from here: 3 is the secured value, 5 the status, 9 the intent, 10
  // the contingency and 12 the months to pay.
  EXPECT_EQ(state().current_field, 2);
  // The current creditor stands on row 16, the middle of the window in rows 12 to 20. For the
  // first creditor the four rows above are therefore blank and the next four creditors fill the
  // rows below. The five sample creditors end exactly on row 20.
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

// Writes a creditor file from which a default plan can be made. The argument counts ordinary
// creditors; three records come before them, and of those just the second, the attorney, turns up
// in the plan. With 2 the file has five records, and the plan gets three rows: the attorney,
// CREDITOR 4 and CREDITOR 5.
void write_creditor_file(const std::filesystem::path& path, int creditors) {
  std::string content;
  // Counting from 1 makes the record number part of the name, so the screen shows which records
  // were taken over. With creditors = 2 the loop runs to 5, and the names CREDITOR 1 and CREDITOR
  // 3 must not appear in the plan.
  for (int k = 1; k <= 3 + creditors; ++k) {
    // The braces value-initialise the record, so a member not set below starts from its default
    // and not from leftover memory.
    CaseCreditorRecord record{};
    record.name = k == 2 ? "ATTORNEY AT LAW" : "CREDITOR " + std::to_string(k);
    // The amount is right-aligned in ten places, six blanks and four digits. The plan's own claim
    // field has nine places, so the value is fitted again on the way into the plan.
    record.claim = "      1000";
    record.contingency = "N";
    // The mark starts at record 4, so the first three records, the attorney's included, go without
    // it. On the screen expected below, the marked creditors show U as their fourth letter, while
    // the attorney shows A.
    if (k >= 4) record.mark_unsecured = "X";
    content += make_creditor_record(record);
  }
  // Binary mode keeps the bytes as built, with no line-end translation that would shift the fixed
  // positions of the records. The stream is a temporary, so it is flushed and closed at the end of
  // this statement, before an editor opens the file.
  std::ofstream(path, std::ios::binary) << content;
}

// A case with a creditor file but no plan: choosing the empty slot makes a default plan from the
// file, stores it and marks the slot in the directory, without F2 being pressed.
TEST_F(PlanEditorTest, NewCaseGetsAPlanInSlotOne) {
  write_creditor_file(file("SMITH.MAT"), 2);
  // The same two keys as for a stored plan. Enter on an empty slot creates the plan instead of
  // loading one, and Esc then leaves the main screen.
  run({enter, esc});
  // The directory record has one character for each of the three slots: the slot's digit when it
  // is in use, a blank when it is free. "1  " therefore means that slot 1 is used and slots 2 and
  // 3 are free.
  EXPECT_EQ(read_plan_directory(kase).record, "1  ");
  EXPECT_EQ(plan().creditor_count(), 3);  // the attorney and two creditors
  // The default values can be read off here. Duration, percentage and disposable income are 0, the
  // last because this case has no income file. The attorney gets F and 12 months, the ordinary
  // creditors P and 0 months. Rows 19 and 20 stay blank because there are three creditors and not
  // five.
  expect_screen(*screen,
                {
                    "PLAN DURATION..0     FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..%0      FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$      0   ",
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
                    "ATTORNEY AT LAW                  1000         0      1000 N I F A R N   0 12    ",
                    "CREDITOR 4                       1000         0      1000 N I P U D N   0  0    ",
                    "CREDITOR 5                       1000         0      1000 N I P U D N   0  0    ",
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

// Choosing an empty slot when there is no creditor file to make a plan from: the error leaves
// run(), and nothing on disk may suggest that a plan exists.
TEST_F(PlanEditorTest, NewCaseWithoutItsCreditorFileEndsAndMarksNothing) {
  // The keys are pushed directly and not through the fixture's run(), because the exception comes
  // before Esc is read and the fixture would report the unused key.
  screen->push({enter, esc});
  // A local editor, so editor_ stays empty and the fixture's accessors must not be used in this
  // test.
  PlanEditor editor(*screen, kase);
  EXPECT_THROW(editor.run(), SuiteError);
  // A slot marked before its plan was written would be offered as a stored plan at the next start.
  // So the directory must still show no slot in use once the error has been thrown.
  EXPECT_FALSE(read_plan_directory(kase).any_in_use());
  // No plan file may be left behind either, not even an empty one, which a later start could take
  // for a plan.
  EXPECT_FALSE(std::filesystem::exists(file("SMITH.PL1")));
}

// A slot that the directory calls used but whose file cannot be read must not end the program. The
// user hears a beep, gets the list again and can take another plan.
TEST_F(PlanEditorTest, UnreadableSlotAtTheStartIsSaidSoAndTheListOfferedAgain) {
  store(1, new_plan_of(sample_creditors()));
  // Slot 2 is stored properly first so that the directory marks it as used. Replacing its file
  // afterwards makes the loading fail, not the listing.
  store(2, new_plan_of(sample_creditors()));
  std::filesystem::remove(file("SMITH.PL2"));
  // A directory under the file's name exists but cannot be read as a file. This gives a read error
  // without relying on file permissions, which differ between systems and users.
  std::filesystem::create_directory(file("SMITH.PL2"));
  // Right moves from slot 1 to slot 2 and the first Enter fails there. The second Enter succeeds
  // without a move to the left, so the list offered again stands on slot 1, as at the start.
  run({right, enter, enter, esc});
  EXPECT_EQ(state().current_plan, 1);
  // One beep for the one failed load. The choice of slot 1 that follows must be silent.
  EXPECT_EQ(screen->beeps(), 1);
  // The picture is the one of an undisturbed start: the failure message is gone once a plan has
  // been loaded, and slot 1 shows its own values.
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

// ---- section 1: window and fields ---------------------------------------------------

TEST_F(PlanEditorTest, UpOnTheFirstCreditorDoesNothing) {
  // Three creditors rather than the usual five, which leaves blank rows below them in the window
  // as well as above.
  store(1, new_plan_of(sample_creditors(3)));
  run({enter, up, up, esc});
  // window_top is the plan row shown on screen row 12. It is the current row less 4, which keeps
  // the current creditor on row 16: here 5 - 4 = 1. The four plan rows before the first creditor
  // are what fills rows 12 to 15 with blanks.
  EXPECT_EQ(state().window_top, 1);
  EXPECT_EQ(state().current_row, 5);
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

// The mirror case at the lower end. The list scrolls under a fixed middle row, so the last
// creditor also stops on row 16 and does not move to the bottom of the window.
TEST_F(PlanEditorTest, DownStopsOnTheLastCreditorInTheMiddleRow) {
  store(1, new_plan_of(sample_creditors(3)));
  // The first Enter chooses the plan. Down goes from row 5 to 6 and the second Enter from 6 to 7,
  // the last of three creditors. The two Downs after that have nowhere to go and must change
  // nothing.
  run({enter, down, enter, down, down, esc});  // Enter in a value field moves down too
  // Again the current row less 4: 7 - 4 = 3. Screen rows 12 and 13 then show plan rows 3 and 4,
  // which are blank, rows 14 and 15 show creditors A and B, and row 16 shows C.
  EXPECT_EQ(state().window_top, 3);
  EXPECT_EQ(state().current_row, 7);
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
                    "CREDITOR A                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR B                       1200         0      1200 N I F U T N   0 12    ",
                    "CREDITOR C                       1200         0      1200 N I F U T N   0 12    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "         ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN.         ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                essential_page_claim_colours);  // the other window rows are grey
}

// A move that cannot leave the page still refreshes the prompt area. Without that, a notice from
// an earlier command would stay on the screen until the field changed.
TEST_F(PlanEditorTest, LeftAndRightStayOnThePageButRedrawThePrompt) {
  store(1, new_plan_of(sample_creditors()));
  // Ctrl+P leaves its notice on row 24; Left on field 2 clears it.
  run({enter, ctrl_p, enter, left, esc});
  // Field 2 is the leftmost one the cursor can reach, so Left leaves it there and does not wrap to
  // the far end of the page or turn to another page.
  EXPECT_EQ(state().current_field, 2);
  // CREDITOR A is still on row 16, so the Enter after Ctrl+P was taken by that command: in the
  // claim field it would have moved down to CREDITOR B. Row 24 is blank again and the claim prompt
  // is back on row 22.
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

// The cursor stops at both ends of a page. Left and Right move inside a page, and just the
// Ctrl+arrows turn it.
TEST_F(PlanEditorTest, FieldEdgesOfTheEssentialAndMonthPages) {
  store(1, new_plan_of(sample_creditors()));
  // Ten moves lead from field 2 to field 12, the months to pay. The Rights that follow are surplus
  // on purpose and must neither wrap round nor open the first month page.
  run({enter, right, right, right, right, right, right, right, right, right, right, right, right, esc});
  EXPECT_EQ(state().current_field, 12);
  // The prompt on row 22 belongs to the last field, and the plain two places near the end of row
  // 16 in the colour map mark that cell as the one being edited.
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
                    "              ENTER  THE NUMBER OF MONTHS TO PAY OFF THIS CREDITOR              ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                with_rows(essential_page_claim_colours,
                          {{16, "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR..R..."}}));

  next_run();
  // Ctrl+Right opens month page 0 on its first month, field 15. Left has nowhere to go there. Five
  // Rights reach field 20, and the others must not turn the page.
  run({enter, ctrl_right, left, right, right, right, right, right, right, right, esc});
  EXPECT_EQ(state().current_page, 0);
  // A month's field number is the month plus 14, so month 1 is field 15 and month 6, the last on
  // this page, is field 20.
  EXPECT_EQ(state().current_field, 20);
}

// Enter depends on the kind of field. In a value field of the essential page it goes down to the
// next creditor, but in a month cell it goes on to the next month of the same creditor.
TEST_F(PlanEditorTest, EnterInAMonthCellMovesRight) {
  store(1, new_plan_of(sample_creditors()));
  run({enter, ctrl_right, enter, enter, esc});
  // From month 1, field 15, two Enters lead to month 3, field 17. The row check below shows that
  // neither of them went down.
  EXPECT_EQ(state().current_field, 17);
  EXPECT_EQ(state().current_row, 5);
}

// The pages form a ring in this section: the essential page, then month pages 0 to 9, then the
// essential page again. The ring is crossed here in both directions.
TEST_F(PlanEditorTest, CtrlArrowsAcrossPagesInTheCreditorSection) {
  store(1, new_plan_of(sample_creditors()));
  run({enter, ctrl_left, esc});
  // Page 9 is the last month page, which the screen calls page 11 of 11: the essential page counts
  // as 01, and a month page is shown as its number plus 2.
  EXPECT_EQ(state().current_page, 9);
  // Going backwards, the cursor arrives on the last month of the page: 60 + 14 = 74. Going
  // forwards it arrives on the first month.
  EXPECT_EQ(state().current_field, 74);
  // The month names are counted from the first payment date. 02/14/90 makes month 1 FEB 90, and
  // month 55 is 54 months later, four years and six months, hence AUG 94; month 60 is JAN 95. The
  // months are shown up to 60 although the plan lasts 36.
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
                    "           ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR           ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                with_rows(month_page_first_month_colours,
                          {{16, "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR............"}}));

  next_run();
  // Ctrl+Left goes from the essential page back to page 9, and Ctrl+Right from page 9 must close
  // the ring again.
  run({enter, ctrl_left, ctrl_right, esc});
  EXPECT_EQ(state().current_page, essential_page);
  // Coming back forwards, the cursor stands on the claim field, the first of the page, as after
  // the choice of a plan.
  EXPECT_EQ(state().current_field, 2);
  // The colours are written out in full for this way back from a month page. The blank window rows
  // 12 to 15 are grey up to column 79, while the creditor rows 17 to 20 are grey up to column 77.
  // Row 16 has its plain stretch at the claim, the field being edited.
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
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRR.........RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                 }});
}

// In the month totals section the ring leaves out the essential page, which shows no amounts in
// rows 4 to 8 and so has nothing to edit there. After page 9 comes page 0 directly.
TEST_F(PlanEditorTest, CtrlRightOnPageNineOfTheMonthTotalsGoesToPageZero) {
  store(1, new_plan_of(sample_creditors()));
  // Ctrl+Left reaches page 9 while still in the creditor section. Tab then changes to the month
  // totals on that page, and Ctrl+Right is the key under test.
  run({enter, ctrl_left, tab, ctrl_right, esc});
  EXPECT_EQ(state().active_section, month_totals_section);
  EXPECT_EQ(state().current_page, 0);
  // month_cursor is the month itself, counted from 1, not a field number. Turning forwards puts it
  // on the first month of the new page.
  EXPECT_EQ(state().month_cursor, 1);
  // Row 4 has its plain cell at month 1, the amount being edited. The last row offers nothing but
  // ESC=QUIT, because the function keys are listed just while the creditor section is active.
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
                    "    ENTER  THE AMOUNT YOU WISH TO BE AVAILABLE FOR PAYMENT DURING THIS MONTH    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                ESC=QUIT                                        ",
                },
                with_rows(month_totals_second_month_colours,
                          {{4, "LLLLLLLLLLLLLLLLLLLLLLLLLLL.RRRRRRR............................................."}}));
}

// On a month page Tab goes from the creditors to the month totals, then to the plan values, then
// back to the creditors. The month under the cursor must survive the whole way round.
TEST_F(PlanEditorTest, TabCyclesThroughTheSectionsFromMonthThirtyEight) {
  store(1, new_plan_of(sample_creditors()));
  // Enter takes the plan. The first Ctrl+Right opens page 0 and the six others lead to page 6,
  // whose first month is 37; Right then gives month 38. The list is a named variable so that both
  // runs below follow exactly the same way.
  const std::initializer_list<DosKey> to_month_38{enter,      ctrl_right, ctrl_right, ctrl_right, ctrl_right,
                                                  ctrl_right, ctrl_right, ctrl_right, right};
  // Queued ahead of the keys given to run(), so Tab is read when the cursor already stands on
  // month 38.
  screen->push(to_month_38);
  run({tab, esc});
  EXPECT_EQ(state().active_section, month_totals_section);
  // Tab takes over the month of the creditor cell, field 52 less 14, instead of starting at the
  // first month of the page.
  EXPECT_EQ(state().month_cursor, 38);
  // Month 37 is three years after FEB 90, hence FEB 93 in the first column. The prompt has changed
  // to the one for the available amount, and the last row shows just ESC=QUIT.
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
                    "VIEW / PAGE 08 OF 11                                                            ",
                    "MONTHS 37 THROUGH 42           37      38      39      40      41      42       ",
                    "                            FEB--93 MAR--93 APR--93 MAY--93 JUN--93 JUL--93     ",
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
                month_totals_second_month_colours);

  next_run();
  screen->push(to_month_38);
  // Three Tabs make the full round. Esc then ends the run from the creditor section, which is
  // active again.
  run({tab, tab, tab, esc});
  EXPECT_EQ(state().active_section, creditor_section);
  EXPECT_EQ(state().current_page, 6);
  // Month 38 as a creditor field: 38 + 14 = 52. A return to the first month of the page would give
  // 51.
  EXPECT_EQ(state().current_field, 52);
  // The list of function keys is back on the last row and the prompt again asks for a payment. In
  // the colour map the plain cell has moved from the totals in row 4 to the second month of row
  // 16.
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
                    "VIEW / PAGE 08 OF 11                                                            ",
                    "MONTHS 37 THROUGH 42           37      38      39      40      41      42       ",
                    "                            FEB--93 MAR--93 APR--93 MAY--93 JUN--93 JUL--93     ",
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
                with_rows(month_page_first_month_colours,
                          {{16, "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR.......RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR....."}}));
}

// With the essential page shown there are no month amounts to edit, so Tab leaves out the month
// totals and goes straight to the plan values.
TEST_F(PlanEditorTest, TabOnTheEssentialPageGoesToThePlanSectionAndBack) {
  store(1, new_plan_of(sample_creditors()));
  // Right moves to field 3 first. That makes no difference to this run, but the second run below
  // uses the same keys to show that the field is remembered.
  run({enter, right, tab, esc});
  EXPECT_EQ(state().active_section, plan_section);
  // The plan section opens on the duration, as the prompt and the plain place in row 1 show. The
  // creditor window stays as it was, and the last row is cut down to ESC=QUIT.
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
                    "                     ENTER THE DURATION OF THE OVERALL PLAN                     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                ESC=QUIT                                        ",
                },
                essential_page_duration_colours);

  next_run();
  // From the essential page two Tabs are a full round, where a month page needs three.
  run({enter, right, tab, tab, esc});
  EXPECT_EQ(state().active_section, creditor_section);
  // Field 3, as before the Tabs. A result of 2 would mean that the section had started afresh.
  EXPECT_EQ(state().current_field, 3);
}

// Keys that have no meaning in the field end the entry but lead nowhere: the same cell is opened
// again.
TEST_F(PlanEditorTest, OtherKeysEditTheSamePlaceAgain) {
  store(1, new_plan_of(sample_creditors()));
  // PgDn and Home could be taken for movement keys, which makes them a good choice here. Neither
  // may move the row, the field or the page.
  run({enter, pgdn, home, esc});
  EXPECT_EQ(state().current_field, 2);
  EXPECT_EQ(state().current_row, 5);
}

// ---- section 1: entries ---------------------------------------------------------------

TEST_F(PlanEditorTest, ContingencyLettersAreUpperCasedAndCheckedWithABeep) {
  // Two creditors, so that Down has a second row to go to and Up can come back to the first.
  std::vector<PlanRow> creditors = sample_creditors(2);
  // The six letters fill the fields from status to contingency in order: status Y first,
  // contingency C last. Both differ from the usual sample row, so a change to either can be seen.
  creditors[0] = creditor_row("CREDITOR A", "YIFSTC");
  store(1, new_plan_of(creditors));
  // Eight Rights lead from field 2 to field 10, the contingency.
  const std::initializer_list<DosKey> to_contingency{enter, right, right, right, right, right, right, right, right};
  screen->push(to_contingency);
  // A small letter is typed to show that the entry turns it into the capital B that the checks
  // expect.
  screen->type("b");
  // Down leaves the field and so stores the letter, and Up returns to the same creditor. The value
  // must still be there after the cell has been opened a second time.
  run({down, up, esc});
  EXPECT_EQ(creditor(1).field(rf::contingency), "B");
  // A new contingency letter does not touch the status. A change of the intent to another group or
  // a changed month payment does, as the tests below show.
  EXPECT_EQ(creditor(1).field(rf::status), "Y");
  EXPECT_EQ(screen->beeps(), 0);

  next_run();
  screen->push(to_contingency);
  // Y is in the set of letters taken for this field although the prompt does not list it, so it
  // must be stored without a beep.
  screen->type("y");
  screen->push(right);
  screen->type("x");  // not a key of the interest field: ignored there
  run({esc});
  EXPECT_EQ(creditor(1).field(rf::contingency), "Y");

  next_run();
  screen->push(to_contingency);
  // Z is not in the set for this field. It must be refused when the field is left, not stored and
  // shown.
  screen->type("z");
  // The refusal does not hold the cursor back: Right still goes on to the interest field, whose
  // prompt is the one on the final screen.
  run({right, esc});
  // C is the stored letter. It is also proof that Esc saves nothing: the two runs before this one
  // had set B and Y, yet this run loaded C again from the same slot.
  EXPECT_EQ(creditor(1).field(rf::contingency), "C");
  EXPECT_EQ(screen->beeps(), 1);
  // Row 16 shows C once more as the last of the six letters, so the refused letter is gone from
  // the screen as well as from the plan.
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
                    "CREDITOR A                       1200         0      1200 Y I F S T C   0 12    ",
                    "CREDITOR B                       1200         0      1200 N I F U T N   0 12    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "         ENTER THE PERCENTAGE OF INTEREST APPROPRIATE TO THIS CREDITOR          ",
                    "                                                                                ",
                    "                                                                                ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                with_rows(essential_page_claim_colours,
                          {{16, "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR...RRRR..."}}));
}

// Two runs from the same stored plan, with intent T and status Y. A new intent of the same group
// keeps the status, while one of another group puts it back to N.
TEST_F(PlanEditorTest, ChangingTheIntentAcrossGroupsResetsTheStatusOnScreen) {
  std::vector<PlanRow> creditors = sample_creditors(2);
  creditors[0] = creditor_row("CREDITOR A", "YIFSTN");
  store(1, new_plan_of(creditors));
  screen->push({enter, right, right, right, right, right, right, right});  // field 9, intent
  // T to M stays inside a group, so this run expects the status to remain Y.
  screen->type("m");
  screen->push(right);
  run({esc});
  EXPECT_EQ(creditor(1).field(rf::status), "Y");

  // The first run ended with Esc and without a save, so this run starts from T and Y again and not
  // from M.
  next_run();
  screen->push({enter, right, right, right, right, right, right, right});
  // T to S crosses into another group. What the status said about the old intent no longer holds,
  // and it must fall back to N.
  screen->type("s");
  screen->push(right);
  run({esc});
  EXPECT_EQ(creditor(1).field(rf::intent), "S");
  // The reset happens in the plan and not just on the screen, so a later save or calculation would
  // see N too.
  EXPECT_EQ(creditor(1).field(rf::status), "N");
  // The page was drawn again.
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
                    "CREDITOR A                       1200         0      1200 N I F S S N   0 12    ",
                    "CREDITOR B                       1200         0      1200 N I F U T N   0 12    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "               PRESS THE APPROPRIATE LETTER (CONTINGENT/DISPUTED)               ",
                    "                                                                                ",
                    "                     C = CONTINGENT          B = ......BOTH                     ",
                    "                     D = ..DISPUTED          N = ........NO                     ",
                    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT",
                },
                with_rows(essential_page_claim_colours,
                          {{16, "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR.RRRRRRRR..."}}));
}

// The text that the entry hands back is what goes into the plan: amounts fill the nine places of
// the field from the right, and a word can stand where a number would.
TEST_F(PlanEditorTest, AmountFieldsStoreWhatTheEditorReturns) {
  store(1, new_plan_of(sample_creditors()));
  screen->push(enter);
  screen->type("2500");
  screen->push(right);
  // A single U is enough in the secured value field: the entry turns it into the whole word
  // UNKNOWN, as the last check shows.
  screen->type("u");
  // Down leaves the secured value field, which is what stores it. Esc is then pressed on the next
  // creditor, with no entry of this row still open.
  run({down, esc});
  // Four digits after five blanks. The width matters because the fields are compared, and stored,
  // as text of fixed length.
  EXPECT_EQ(plan().row(5).field(rf::claim), "     2500");
  EXPECT_EQ(plan().row(5).field(rf::secured_value), "  UNKNOWN");
}

// A fixed creditor paying 100.00 in month 1, totals in step.
Plan plan_paying_100(char how_paid) {
  std::vector<PlanRow> creditors = sample_creditors(2);
  // The argument becomes the third letter, which says how the creditor is paid. The status is set
  // to Y so that the tests can see whether an entry puts it back to N.
  creditors[0] = creditor_row("CREDITOR A", std::string("YI") + how_paid + "STN");
  Plan plan = new_plan_of(creditors);
  // With 'P' the payment and the totals stay at 0, which is how the pro rata test needs the month
  // to begin.
  if (how_paid != 'P') {
    // Amounts are whole cents: 10000 is 100.00. The month is the index itself, counted from 1, so
    // element 1 is month 1.
    plan.row(5).payments[1] = 10000;
    plan.total(mt::to_creditors, 1) = 10000;
    // The trustee's share is a tenth of the payments to creditors, 1000 of 10000, and the line
    // below holds the sum of both, 11000. The test that changes the payment relies on starting
    // from figures that agree like this.
    plan.total(mt::trustee_allocation, 1) = 1000;
    plan.total(mt::total_monthly_payment, 1) = 11000;
  }
  return plan;
}

// A payment typed into a month cell must be carried through the three totals of that month, and
// the status must go back to N because the payment is no longer the one it stood for.
TEST_F(PlanEditorTest, MonthPaymentChangedKeepsTheTotalsInStep) {
  store(1, plan_paying_100('F'));
  screen->push({enter, ctrl_right});
  // The digits are cents with no point typed, so 15000 is 150.00. The cell held 100.00, and the
  // new digits replace it instead of being added behind it.
  screen->type("15000");
  run({enter, esc});
  EXPECT_EQ(creditor(1).payments[1], 15000);
  // The total follows the change in the cell: 10000 - 10000 + 15000 = 15000. Adding the new
  // payment without taking off the old one would give 25000.
  EXPECT_EQ(plan().total(mt::to_creditors, 1), 15000);
  // A tenth of 15000 is 1500, and the total for the month below is 15000 + 1500 = 16500.
  EXPECT_EQ(plan().total(mt::trustee_allocation, 1), 1500);
  EXPECT_EQ(plan().total(mt::total_monthly_payment, 1), 16500);
  // The stored plan had Y here. Payments changed by hand reset it, even though the status field
  // itself was never visited.
  EXPECT_EQ(creditor(1).field(rf::status), "N");
  // The page was drawn again.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO CREDITORS.......  150.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TRUSTEE ALLOCTATION........   15.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TOTAL MONTHLY PAYMENT......  165.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO UNSECUREDS......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "VIEW / PAGE 02 OF 11                                                            ",
                    "MONTHS 01 THROUGH 06           01      02      03      04      05      06       ",
                    "                            FEB--90 MAR--90 APR--90 MAY--90 JUN--90 JUL--90     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "CREDITOR A                   150.00    0.00    0.00    0.00    0.00    0.00     ",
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
                month_page_second_month_colours);

  next_run();
  // The stored plan still has 100.00 in month 1, since the first run was not saved. The totals
  // therefore begin at 10000, 1000 and 11000 again.
  screen->push({enter, ctrl_right});
  // Six nines are not an amount but a way to type the start mark, which the cell then holds in
  // place of a payment.
  screen->type("999999");
  run({enter, esc});
  EXPECT_EQ(creditor(1).payments[1], start_mark);
  // The old 10000 is taken off the total and the mark is not added, so 0 is left. Were the mark
  // counted as money, the total would be near ten thousand dollars.
  EXPECT_EQ(plan().total(mt::to_creditors, 1), 0);
  EXPECT_EQ(plan().total(mt::trustee_allocation, 1), 0);
  EXPECT_EQ(plan().total(mt::total_monthly_payment, 1), 0);
  // The cell shows the mark as 9999.99 while the rows for payments, trustee and monthly total show
  // 0.00. The second cell is the plain one, because Enter went on to month 2.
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
                    "CREDITOR A                  9999.99    0.00    0.00    0.00    0.00    0.00     ",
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
                month_page_second_month_colours);
}

// For a creditor paid pro rata a typed amount is not taken, but the start mark is. Both cases use
// the same cell, in two runs.
TEST_F(PlanEditorTest, ProRataCellRefusesAnAmountButTakesTheStartMark) {
  store(1, plan_paying_100('P'));
  screen->push({enter, ctrl_right});
  // 12.34, an ordinary amount that a creditor with F would accept. Here the letter P alone makes
  // the difference.
  screen->type("1234");
  run({enter, esc});
  // The payment is still the 0 it had when loaded, and the screen below shows 0.00 in the cell, so
  // the refused digits do not stay visible either.
  EXPECT_EQ(creditor(1).payments[1], 0);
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
                month_page_second_month_colours);
  // The amount is dropped in silence. This differs from a refused letter, percentage or date, each
  // of which sounds a beep in the tests of this suite.
  EXPECT_EQ(screen->beeps(), 0);

  next_run();
  screen->push({enter, ctrl_right});
  screen->type("999999");
  run({enter, esc});
  // The same cell takes the mark, although it refused 12.34 in the run before.
  EXPECT_EQ(creditor(1).payments[1], start_mark);
  // Setting the mark on a pro rata creditor leaves the status at Y, unlike the changed payment of
  // a fixed creditor, which put it back to N.
  EXPECT_EQ(creditor(1).field(rf::status), "Y");
}

// Walking over a cell without typing must not write back what the entry was able to show. The
// amount has seven digits in cents and the entry six places, so a value read back from the entry
// would have lost a digit.
TEST_F(PlanEditorTest, PassingOverALargePaymentKeepsItExactly) {
  // Starts from the fixed creditor with 100.00 and overwrites just the payment. The totals are
  // left as they were, because this test does not look at them.
  Plan stored = plan_paying_100('F');
  stored.row(5).payments[1] = 1388850;  // 13888.50: wider than the six places of the entry
  store(1, stored);
  // Ctrl+Right puts the cursor on the cell of month 1 and Right leaves it again. No digit is
  // typed, yet the cell has been opened for entry once.
  run({enter, ctrl_right, right, esc});
  EXPECT_EQ(creditor(1).payments[1], 1388850);
  // An untouched payment does not count as changed, so the status keeps its Y. A rounded or
  // shortened value would have reset it too.
  EXPECT_EQ(creditor(1).field(rf::status), "Y");
}

// ---- sections 2 and 3 -------------------------------------------------------------------

TEST_F(PlanEditorTest, AvailableAmountIsTypedInTheMonthTotalsRow) {
  store(1, new_plan_of(sample_creditors()));
  // Ctrl+Right comes before Tab because Tab reaches the month totals just from a month page. From
  // the essential page it would go to the plan values, and the digits would end up in the
  // duration.
  screen->push({enter, ctrl_right, tab});
  screen->type("45000");
  run({enter, esc});  // Enter moves right
  // 45000 cents are 450.00. The available amount is the one row of the monthly figures that is
  // typed here; the other rows come from the payments.
  EXPECT_EQ(plan().total(mt::available, 1), 45000);
  // Enter moves on to the next month, as in a creditor's month cell, so that the amounts for
  // successive months can be typed one after the other.
  EXPECT_EQ(state().month_cursor, 2);
  // The rows for payments, trustee and total stay at 0.00: entering what is available does not
  // share it out among the creditors.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....  450.00    0.00    0.00    0.00    0.00    0.00     ",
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
                    "    ENTER  THE AMOUNT YOU WISH TO BE AVAILABLE FOR PAYMENT DURING THIS MONTH    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                ESC=QUIT                                        ",
                },
                month_totals_second_month_colours);
}

// Esc ends the editor at once from any section, without first going back to the creditors. The
// fixture's check for unused keys covers the other half, that nothing more was read or left over.
TEST_F(PlanEditorTest, EscEndsFromTheMonthTotalsAndPlanSections) {
  store(1, new_plan_of(sample_creditors()));
  run({enter, ctrl_right, tab, esc});
  EXPECT_EQ(state().active_section, month_totals_section);
  next_run();
  // From the essential page a single Tab is enough to reach the plan values, so this run needs no
  // month page.
  run({enter, tab, esc});
  EXPECT_EQ(state().active_section, plan_section);
}

// The limits are tested on both sides: a duration of 61 and a percentage of 102 are refused, while
// 60 and 101 are taken.
TEST_F(PlanEditorTest, DurationAndPercentageLimits) {
  store(1, new_plan_of(sample_creditors()));
  screen->push({enter, tab});
  screen->type("61");
  // Enter goes on to the percentage even though 61 was refused. The digits typed next therefore
  // belong to the second value and not to a repeated first one.
  screen->push(enter);
  screen->type("102");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::plan_duration), "36");
  // The old text comes back exactly as stored, with its leading blank. A value rebuilt from a
  // number would read "50" and fail this comparison.
  EXPECT_EQ(plan().value(pv::unsecured_percent), " 50");
  // One beep for each refused value.
  EXPECT_EQ(screen->beeps(), 2);
  // The second Enter has led on to the filing date, whose prompt fills all four rows from 21 to
  // 24. The screen also shows the old values 36 and 50 back in their places.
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
                    " ENTER THE DATE THAT YOU FILED OR THE DATE THAT YOU INTEND TO FILE THE PETITION ",
                    "      TALLOWMERE WILL CALCULATE THE FIRST PAYMENT DUE DATE FOR YOU.             ",
                    "                 USE THE FOLLOWING FORMAT FOR ENTRY  'MM/DD/YY'                 ",
                    "                 YEARS 00-87 ARE 2000-2087, 88-99 ARE 1988-1999                 ",
                    "                                ESC=QUIT                                        ",
                },
                with_rows(essential_page_duration_colours,
                          {{1, "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLLRRRRRRRR...LLLLLLLLLLLLLLLLLLLLLLLL.........."}}));

  next_run();
  screen->push({enter, tab});
  screen->type("60");
  screen->push(enter);
  // 101 is above any real percentage and still taken: the prompt of this field offers it, like 0,
  // for paying nothing to the unsecured creditors. A limit of 100 would shut that out.
  screen->type("101");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::plan_duration), "60");
  EXPECT_EQ(plan().value(pv::unsecured_percent), "101");
  // The console is a new one, so this counts the second run alone.
  EXPECT_EQ(screen->beeps(), 0);
}

// A new filing date brings two other things with it: the date of the first payment, and the names
// of the months at the head of the month page, which have to be redrawn while that page is on the
// screen.
TEST_F(PlanEditorTest, FilingDateSetsTheFirstPaymentAndTheCalendar) {
  store(1, new_plan_of(sample_creditors()));
  screen->push({enter, ctrl_right, tab, tab, up});  // section 3 on the filing date, month page shown
  screen->type("02/01/92");
  // Enter stores the date and goes on to the next value. The filing date is the last of the three,
  // so the cursor wraps round to the duration, whose prompt the screen below shows.
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::filing_date), "02/01/92");
  // The first payment falls 45 days after filing. 1992 is a leap year, so 28 days lead from 02/01
  // to 02/29, and the other 17 give 03/17.
  EXPECT_EQ(plan().value(pv::first_payment_date), "03/17/92");
  // Month 1 is now MAR 92 and the following columns count on from there. Row 2 shows the new
  // payment date although the cursor was never in that place.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...02/01/92   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.03/17/92   DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO CREDITORS.......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TRUSTEE ALLOCTATION........    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TOTAL MONTHLY PAYMENT......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO UNSECUREDS......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "VIEW / PAGE 02 OF 11                                                            ",
                    "MONTHS 01 THROUGH 06           01      02      03      04      05      06       ",
                    "                            MAR--92 APR--92 MAY--92 JUN--92 JUL--92 AUG--92     ",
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
                    "                     ENTER THE DURATION OF THE OVERALL PLAN                     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                ESC=QUIT                                        ",
                },
                with_rows(month_totals_second_month_colours,
                          {{1, "LLLLLLLLLLLLLLLRR....LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL.........."},
                           {4, "LLLLLLLLLLLLLLLLLLLLLLLLLLL....................................................."}}));
  // The calendar is also checked inside the editor, not just by its text on the screen. Its labels
  // are counted from 1 like the months, so element 1 is the first payment month.
  EXPECT_EQ(editor_->calendar().month_label[1], "MAR");
}

// Two-digit years from 00 to 87 belong to the years after 2000, as the prompt of the field says,
// so 50 means 2050 and must be accepted like any other year.
TEST_F(PlanEditorTest, FilingDatesAfterTwoThousandTenAreTaken) {
  store(1, new_plan_of(sample_creditors()));
  screen->push({enter, tab, up});
  screen->type("06/15/50");
  run({enter, esc});
  // 45 days again: 15 lead from 06/15 to the end of June, and 30 more give 07/30.
  EXPECT_EQ(plan().value(pv::first_payment_date), "07/30/50");
  EXPECT_EQ(screen->beeps(), 0);
}

// A date in the wrong form is refused as a whole. The filing date, the first payment and the
// screen must all look as if nothing had been typed.
TEST_F(PlanEditorTest, BadFilingDateIsPutBackWithABeep) {
  store(1, new_plan_of(sample_creditors()));
  screen->push({enter, tab, up});
  // The right length and a real day, but with dashes where the form asks for strokes. The
  // separators alone are the reason for the refusal.
  screen->type("12-31-95");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::filing_date), "01/01/90");
  // The payment date is checked as well, because it is computed from the filing date and would
  // show whether the refused text had been used before it was put back.
  EXPECT_EQ(plan().value(pv::first_payment_date), "02/14/90");
  // The cursor has moved on to the duration in spite of the refusal, as the prompt and the plain
  // place in row 1 show. Esc then ends the run from there.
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
                    "                     ENTER THE DURATION OF THE OVERALL PLAN                     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                ESC=QUIT                                        ",
                },
                essential_page_duration_colours);
  EXPECT_EQ(screen->beeps(), 1);
}

// A day past the end of its month is refused like a day 32: the old text
// back and a beep; February 29 is taken in leap years only.
TEST_F(PlanEditorTest, ImpossibleFilingDatesArePutBackWithABeep) {
  // Stored once for the whole test. No run saves, so each of them loads 01/01/90 again, whatever
  // was typed in the run before.
  store(1, new_plan_of(sample_creditors()));
  // Four ways to miss the calendar: a day February never has, a 31st in a month of 30 days,
  // February 29 in a year that is not a leap year, and a day 32. All are in the right form, so
  // just the day can be the reason for the refusal.
  for (const char* date : {"02/30/24", "04/31/24", "02/29/23", "12/32/95"}) {
    // Called at the head of the loop, also before the first run. There is no editor yet at that
    // point, and resetting an empty optional does nothing.
    next_run();
    screen->push({enter, tab, up});
    screen->type(date);
    run({enter, esc});
    EXPECT_EQ(plan().value(pv::filing_date), "01/01/90") << date;
    EXPECT_EQ(plan().value(pv::first_payment_date), "02/14/90") << date;
    // Screen positions count from 1: the label of the filing date ends in column 35, so its eight
    // characters start in column 36. The first payment stands under it in row 2, at the same
    // column. The date is streamed into the message to tell which pass failed.
    EXPECT_EQ(screen->text(1, 36, 8), "01/01/90") << date;
    EXPECT_EQ(screen->text(2, 36, 8), "02/14/90") << date;
    // The console is new in every pass, so the count is 1 each time and does not add up over the
    // four dates.
    EXPECT_EQ(screen->beeps(), 1) << date;
  }
  next_run();
  screen->push({enter, tab, up});
  screen->type("02/29/24");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::filing_date), "02/29/24");
  // 45 days after February 29: 31 of them lead to 03/31, and the other 14 give 04/14. The leap day
  // is thus not just taken but used in the calculation.
  EXPECT_EQ(plan().value(pv::first_payment_date), "04/14/24");
  EXPECT_EQ(screen->beeps(), 0);
}

// Typing the date that is already there is no change, and the first payment date must not be
// worked out again. A plan can hold a payment date that does not follow from its filing date, and
// it would be lost.
TEST_F(PlanEditorTest, SameFilingDateComputesNothing) {
  Plan stored = new_plan_of(sample_creditors());
  // A date that no calculation from 01/01/90 could give. If the editor computed it again, this
  // value would be gone.
  stored.value(pv::first_payment_date) = "09/09/99";
  store(1, stored);
  screen->push({enter, tab, up});
  screen->type("01/01/90");
  run({enter, esc});
  EXPECT_EQ(plan().value(pv::first_payment_date), "09/09/99");
}

// A plan whose first payment date is blank must still open its month pages, just without names for
// the months.
TEST_F(PlanEditorTest, BlankFirstPaymentDateGivesBlankMonthLabels) {
  Plan stored = new_plan_of(sample_creditors());
  // Eight blanks, the full width of a date, so the field keeps its length.
  stored.value(pv::first_payment_date) = "        ";
  store(1, stored);
  run({enter, ctrl_right, esc});
  // Each column keeps its dashes and shows 00 for the year, with three blanks where the name of
  // the month would be. The numbers 01 to 06 above do not depend on the date and stay as usual.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.           DISPOSABLE FROM INCOME.$    500   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO CREDITORS.......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TRUSTEE ALLOCTATION........    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "TOTAL MONTHLY PAYMENT......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "PAYMENT TO UNSECUREDS......    0.00    0.00    0.00    0.00    0.00    0.00     ",
                    "VIEW / PAGE 02 OF 11                                                            ",
                    "MONTHS 01 THROUGH 06           01      02      03      04      05      06       ",
                    "                               --00    --00    --00    --00    --00    --00     ",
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
}

// Ctrl+D in the plan section reads the disposable income from the case's ".I13" file into the
// plan, without anything being typed.
TEST_F(PlanEditorTest, CtrlDTakesTheDisposableIncome) {
  store(1, new_plan_of(sample_creditors()));
  // The record must have its exact length to be accepted, so it starts as blanks over the whole
  // length and just the income is filled in.
  std::string income(plan_data_record_length, ' ');
  // Ten characters replace ten, so the record does not change its length. A shorter or longer text
  // here would shift it, and the file would count as damaged.
  income.replace(plan_data_disposable_offset, 10, "    845.25");
  std::ofstream(file("SMITH.I13"), std::ios::binary) << income;
  run({enter, tab, ctrl_d, esc});
  // The file has ten places and the plan seven. The amount is right-aligned in both, so "
  // 845.25" becomes " 845.25".
  EXPECT_EQ(plan().value(pv::disposable_income), " 845.25");
  // The new amount is on the screen at the right end of row 2. The prompt is still the one for the
  // duration: Ctrl+D fills in a value elsewhere and does not move the cursor.
  expect_screen(*screen,
                {
                    "PLAN DURATION..36    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
                    "% UNSECURED..% 50    FIRST PAYMENT.02/14/90   DISPOSABLE FROM INCOME.$ 845.25   ",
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
                    "                     ENTER THE DURATION OF THE OVERALL PLAN                     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                ESC=QUIT                                        ",
                },
                essential_page_duration_colours);
}

// A missing income file is a normal state and not an error: the income becomes 0, replacing the
// 500 of the stored plan.
TEST_F(PlanEditorTest, CtrlDWithoutAnIncomeFileGivesZeroAndCreatesNothing) {
  store(1, new_plan_of(sample_creditors()));
  run({enter, tab, ctrl_d, esc});
  EXPECT_EQ(plan().value(pv::disposable_income), "      0");
  // Reading must not create the file. An open mode that makes missing files would leave an empty
  // one in the case folder.
  EXPECT_FALSE(std::filesystem::exists(file("SMITH.I13")));
}

// The third case beside a sound and a missing file: the file is there but cannot be read. The
// command is then reported as failed, and the plan keeps its figure instead of getting 0.
TEST_F(PlanEditorTest, UnreadableIncomeFileIsShownAndTheValueStays) {
  store(1, new_plan_of(sample_creditors()));
  // A directory under the file's name exists and yet cannot be read as a file, so it must not be
  // taken for a missing one.
  std::filesystem::create_directory(file("SMITH.I13"));
  run({enter, tab, ctrl_d, esc});
  EXPECT_EQ(plan().value(pv::disposable_income), "    500");
  // The message names the file in the case folder, whose path differs from
  // run to run: the rows are checked in parts.
  EXPECT_EQ(screen->text(21, 1, 38), " THE COMMAND COULD NOT BE CARRIED OUT:");
  // The search goes over the whole row, since the position of the name depends on how long the
  // folder's path is. The row is added to the message to show what was there instead.
  EXPECT_NE(screen->row_text(22).find("SMITH.I13"), std::string::npos) << screen->row_text(22);
  EXPECT_EQ(screen->beeps(), 1);
}

// ---- a plan with no creditors ------------------------------------------------------------

TEST_F(PlanEditorTest, PlanWithoutCreditorsOffersThePlanValues) {
  // No creditors at all, so the creditor section has no row to stand on. The editor has to open on
  // the plan values and stay there.
  store(1, new_plan_of({}));
  // A second plan with creditors, used by the next run to show that loading it brings the creditor
  // section back.
  store(2, new_plan_of(sample_creditors()));
  // Up goes from the duration round to the filing date and Down comes back. Tab and the other keys
  // need creditors or another section and must do nothing, so the cursor is still on the duration
  // when 24 is typed.
  screen->push({enter, up, down, tab, f5, f7, f8, f9, f10, ctrl_right});
  screen->type("24");
  run({enter, esc});
  // The plan has 8 rows even without a creditor. The first four are those that come before row 5,
  // where a first creditor would stand.
  EXPECT_EQ(plan().row_count(), 8);
  EXPECT_EQ(state().active_section, plan_section);
  EXPECT_EQ(plan().value(pv::plan_duration), "24");
  // A notice takes the place of the creditors on rows 16 and 17 and names the keys that still
  // work. The prompt is the one for the percentage, because Enter went on from the duration, which
  // now shows 24.
  expect_screen(*screen,
                {
                    "PLAN DURATION..24    FILING DATE...01/01/90   TOTAL PAID INTO PLAN...$      0   ",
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
                    " THIS PLAN HAS NO CREDITORS: ONLY ITS PLAN VALUES CAN BE CHANGED.               ",
                    "F3 LOADS ANOTHER PLAN, F4 CREATES A DEFAULT PLAN, F2 SAVES, F6 DELETES, F1 HELP.",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "    ENTER  THE PERCENTAGE OF UNSECUREDS YOU WISH TO BE PAID THROUGH THE PLAN    ",
                    "       IF YOU WISH 0 PERCENT TO BE PAID TO UNSECUREDS ENTER '101' OR '0'.       ",
                    "                                                                                ",
                    "                                ESC=QUIT                                        ",
                },
                {screen_colours,
                 {
                     "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
                     "LLLLLLLLLLLLLLRRR....LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "...............................RRRRRRRRRR.......................................",
                 }});

  next_run();
  // F3 opens the list from the plan section, Right goes to slot 2 and Enter loads it. Slot 1 still
  // has its old duration, since the 24 of the first run was not saved.
  run({enter, f3, right, enter, esc});
  EXPECT_EQ(state().current_plan, 2);
  // With creditors in the plan the editor goes back to their section by itself, without a Tab.
  EXPECT_EQ(state().active_section, creditor_section);
  // The notice about the missing creditors is gone, the five names fill rows 16 to 20, and the
  // function keys are listed again on the last row. It is the same picture as after choosing such
  // a plan at the start.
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

}  // namespace
}  // namespace tallowmere
