// A hang-up keeps what was typed: an ending signal between two keys is Esc
// at the next key wait, or, in a wait Esc does not end, the end once the
// changed plan is kept; the next start names the unsaved plan and a save
// finished at start on its first screen until the first key; F2 refuses a
// month total the plan file cannot hold.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "casefiles/unsaved_plan.h"
#include "editor/plan_editor.h"
#include "editor_fixture.h"
#include "hardening/ending_signal_console.h"
#include "support/expect_screen.h"
#include "terminal/terminal_guard.h"

namespace tallowmere {
namespace {

using namespace testing;
using namespace testing::keys;

// The unsaved plan in its stored form.
std::string form_of(const UnsavedPlan& plan) {
  std::string form = plan.header_record;
  for (const std::string& record : plan.row_records) form += record;
  return form;
}

class HangupTest : public EditorCase {
 protected:
  HangupTest() { store(1, new_plan_of(some_creditors(3))); }

  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      all[entry.path().filename().string()] = folder_.get(entry.path().filename().string()).value_or("");
    }
    return all;
  }
};

TEST_F(HangupTest, AnEndingSignalBetweenKeysKeepsTheChangedPlanAsEscDoes) {
  // Slot 1 loaded, the plan section, "48" typed over the duration; then the
  // signal before the key the case names (counted from the first).
  const struct {
    const char* name;
    std::vector<DosKey> keys;
    std::size_t signal_before;
    bool changed;
  } cases[] = {
      {"while the duration is typed", {enter, tab, byte_key('4'), byte_key('8'), enter}, 4, true},
      {"in the creditor section after it", {enter, tab, byte_key('4'), byte_key('8'), tab, right}, 5, true},
      {"in the calculate question", {enter, tab, byte_key('4'), byte_key('8'), tab, f7, byte_key('q')}, 6, true},
      {"in the slot list of F3", {enter, tab, byte_key('4'), byte_key('8'), tab, f3, esc}, 6, true},
      {"on the help screen", {enter, tab, byte_key('4'), byte_key('8'), tab, f1, esc}, 6, true},
      {"in the remarks", {enter, tab, byte_key('4'), byte_key('8'), tab, f8, byte_key('c'), byte_key('x')}, 8, true},
      {"without a change", {enter, right}, 1, false},
      {"on the first screen", {enter}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file("SMITH.UNSAVED"));
    const Plan stored_before = read_stored_plan(kase, 1);
    SignalsPutOff guard;
    SignalledConsole console(SIGTERM, c.signal_before);
    for (const DosKey key : c.keys) console.push(key);
    PlanEditor editor(console, kase);
    try {
      editor.run();
    } catch (const EndingSignal& ending) {
      EXPECT_EQ(ending.number, SIGTERM);
    }
    EXPECT_EQ(ending_signal_arrived(), SIGTERM);
    // The keys after the signal were never read.
    EXPECT_EQ(console.keys_left(), c.keys.size() - c.signal_before);
    const std::optional<UnsavedPlan> kept = read_unsaved_plan(kase);
    ASSERT_EQ(kept.has_value(), c.changed);
    // Nothing stored into the slot.
    EXPECT_EQ(stored_form(read_stored_plan(kase, 1)), stored_form(stored_before));
    if (!c.changed) continue;
    EXPECT_EQ(kept->slot, 1);
    Plan edited = stored_before;
    edited.value(pv::plan_duration) = "48";
    EXPECT_EQ(form_of(*kept), stored_form(edited));
  }
}

TEST_F(HangupTest, RunPlanEditorEndsByTheSignalOnceThePlanIsKept) {
  SignalsPutOff guard;
  SignalledConsole console(SIGHUP, 4);
  console.push({enter, tab, byte_key('4'), byte_key('8')});
  try {
    run_plan_editor(console, kase);
    ADD_FAILURE() << "the editor did not end by the signal";
  } catch (const EndingSignal& ending) {
    EXPECT_EQ(ending.number, SIGHUP);
  }
  ASSERT_TRUE(read_unsaved_plan(kase).has_value());
}

// The screen at each wait for a key, as the user saw it then.
class WatchedConsole : public ScriptedConsole {
 public:
  DosKey wait_key() override {
    seen.push_back(screen_text_rows(*this));
    seen_colours.push_back(screen_colour_rows(*this, screen_colours));
    return ScriptedConsole::wait_key();
  }
  std::vector<std::vector<std::string>> seen;
  std::vector<std::vector<std::string>> seen_colours;
};

const std::string blank_row(80, ' ');
const std::string normal_row(80, '.');

// The first screen of a case with plans in slots 1 and 2: blank above the
// slot list of the load operation.
std::vector<std::string> plain_first_screen() {
  std::vector<std::string> rows(20, blank_row);
  rows.push_back(
      "           USING THE \x1A"
      " \x1B"
      " ARROW KEYS SELECT THE PLAN YOU WISH TO LOAD.           ");
  rows.push_back("                              THEN PRESS  <ENTER>.                              ");
  rows.push_back(" PLAN NUMBER 1  AVAIL         PLAN NUMBER 2  AVAIL         PLAN NUMBER 3  EMPTY ");
  rows.push_back("                 PLANS AVAILABLE FOR LOADING END WITH  'AVAIL'.                 ");
  rows.push_back(blank_row);
  return rows;
}
std::vector<std::string> plain_first_colours() {
  std::vector<std::string> rows(20, normal_row);
  rows.push_back(std::string(80, 'R'));
  rows.push_back(std::string(80, 'R'));
  rows.push_back(std::string(22, 'R') + std::string(58, '.'));
  rows.push_back(std::string(80, 'R'));
  rows.push_back(normal_row);
  return rows;
}

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST_F(HangupTest, TheFirstScreenNamesTheUnsavedPlanAndTheFinishedSaveUntilTheFirstKey) {
  store(2, new_plan_of(some_creditors(4)));
  const std::string recovery =
      "a plan save of C:\\CASES\\SMITH that was cut short has been undone: the slot holds its plan from before";
  const struct {
    const char* name;
    bool unsaved;
    std::vector<std::string> start_notes;
    std::map<int, std::string> note_rows;  // row -> text
  } cases[] = {
      {"no note", false, {}, {}},
      {"the unsaved plan",
       true,
       {},
       {{14, "a changed plan that was not saved is kept in SMITH.UNSAVED: 'tallowmere recover'"},
        {15, "shows it, 'tallowmere recover --slot N' stores it in slot N"}}},
      {"a save undone at start",
       false,
       {recovery},
       {{14, "a plan save of C:\\CASES\\SMITH that was cut short has been undone: the slot holds"},
        {15, "its plan from before"}}},
      {"both",
       true,
       {recovery},
       {{14, "a plan save of C:\\CASES\\SMITH that was cut short has been undone: the slot holds"},
        {15, "its plan from before"},
        {16, "a changed plan that was not saved is kept in SMITH.UNSAVED: 'tallowmere recover'"},
        {17, "shows it, 'tallowmere recover --slot N' stores it in slot N"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file("SMITH.UNSAVED"));
    if (c.unsaved) folder_.put("SMITH.UNSAVED", "not read by the editor");
    const std::map<std::string, std::string> before = files();
    WatchedConsole console;
    console.push({right, left, esc});
    PlanEditor editor(console, kase, {}, c.start_notes);
    editor.run();
    ASSERT_EQ(console.seen.size(), 3U);
    std::vector<std::string> first = plain_first_screen();
    for (const auto& [row, text] : c.note_rows) first[static_cast<std::size_t>(row - 1)] = padded(text);
    // The notes until the first key, in the screen's normal colours.
    EXPECT_EQ(console.seen[0], first);
    EXPECT_EQ(console.seen_colours[0], plain_first_colours());
    // After it, exactly the screen without a note.
    std::vector<std::string> moved = plain_first_screen();
    EXPECT_EQ(console.seen[2], moved);
    EXPECT_EQ(console.seen_colours[2], plain_first_colours());
    // Only shown: no file is touched by a note.
    EXPECT_EQ(files(), before);
  }
}

// A plan whose month 1 total to the creditors is 99,990.00 as stored; a
// payment typed into a month-1 cell adds to it.
class MonthTotalLimitTest : public HangupTest {
 protected:
  MonthTotalLimitTest() {
    Plan plan = new_plan_of(some_creditors(3));
    plan.total(mt::to_creditors, 1) = 9999000;
    store(1, plan);
  }
};

TEST_F(MonthTotalLimitTest, F2OfAMonthTotalTheFileCannotHoldIsRefusedAndNothingWritten) {
  const std::map<std::string, std::string> before = files();
  // Slot 1, the first month page, 9999.98 typed into month 1, F2.
  screen->push({enter, ctrl_right});
  screen->type("999998");
  screen->push(f2);
  PlanEditor editor(*screen, kase);
  EXPECT_THROW(editor.run(), KeysExhausted);
  EXPECT_EQ(editor.plan().total(mt::to_creditors, 1), 9999000 + 999998);
  EXPECT_EQ(screen->text(21, 1, 38), " THE COMMAND COULD NOT BE CARRIED OUT:");
  EXPECT_EQ(screen->row_text(22),
            padded(" the payment to creditors of month 1 is 109,989.98: the plan file holds at most"));
  EXPECT_EQ(screen->row_text(23), padded(" 99,999.99 in a month total, so nothing was saved"));
  EXPECT_EQ(screen->text(24, 1, 65), " THE PLAN ON SCREEN IS AS IT WAS. THE COMMAND CAN BE TRIED AGAIN.");
  EXPECT_EQ(screen->beeps(), 1);
  EXPECT_EQ(files(), before);
}

TEST_F(MonthTotalLimitTest, AMonthTotalAtTheLimitIsSaved) {
  // 99,990.00 + 9.99: exactly the largest total the file holds.
  screen->push({enter, ctrl_right});
  screen->type("999");
  screen->push({f2, enter});
  PlanEditor editor(*screen, kase);
  EXPECT_THROW(editor.run(), KeysExhausted);
  EXPECT_EQ(read_stored_plan(kase, 1).total(mt::to_creditors, 1), 9999999);
}

TEST(MonthTotalRefusal, NamesTheRowTheMonthAndTheLimitInDollars) {
  Plan plan;
  plan.total(mt::available, 60) = 123456789.6;
  plan.total(mt::trustee_allocation, 2) = 10000000;
  EXPECT_EQ(month_total_refusal(plan, mt::available, 60),
            "the available for payments of month 60 is 1,234,567.89: the plan file holds at most 99,999.99 in a "
            "month total, so nothing was saved");
  EXPECT_EQ(month_total_refusal(plan, mt::trustee_allocation, 2),
            "the trustee allocation of month 2 is 100,000.00: the plan file holds at most 99,999.99 in a month "
            "total, so nothing was saved");
}

}  // namespace
}  // namespace tallowmere
