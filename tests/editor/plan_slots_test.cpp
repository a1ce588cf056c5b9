// The slot lists of load_plan, store_plan, delete_plan and choose_plan_slot
// on the scripted console: whole screens, moving, choosing, and the files
// each one writes.
#include "editor/plan_slots.h"

#include <gtest/gtest.h>

#include "casefiles/creditor_files.h"
#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "suite/number.h"
#include "support/case_folder.h"
#include "support/expect_screen.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::CaseFolder;
using testing::creditor;
using testing::creditor_file;
using testing::expect_screen;
using testing::screen_colours;

using namespace testing::keys;

// Start column of each slot's label on the list row, counted from 1 and indexed by slot number, so
// the leading 0 is only filler. A label with its highlight is 22 columns wide: slot 1 covers
// columns 1 to 22, slot 2 covers 30 to 51, and slot 3 covers 59 to 80, the last column of the
// screen. The colour grids below use the same bounds, for example 29 dots, 22 R and 29 dots when
// slot 2 is highlighted.
constexpr int label_columns[] = {0, 1, 30, 59};

// Tells whether the label of `slot`, which must be 1 to 3, is drawn as selected. All 22 cells have
// to be colour 0 on 15, the blanks at both ends of the label included, so a label that is only
// partly repainted counts as not highlighted.
bool highlighted(const Console& console, int slot) {
  for (int c = label_columns[slot]; c < label_columns[slot] + 22; ++c) {
    // Row 23 is counted from 1: twenty empty rows, two rows of instructions, then the row with the
    // three labels. The index is passed as row first, column second.
    const Cell& cell = console.cell(23, c);
    if (cell.fg != 0 || cell.bg != 15) return false;
  }
  return true;
}

// The slot that is highlighted, 0 when none or more than one.
int highlighted_slot(const Console& console) {
  // Slots are numbered from 1, which leaves 0 free to mean that no single slot stands out.
  int found = 0;
  for (int slot = 1; slot <= 3; ++slot) {
    if (highlighted(console, slot)) {
      // A second highlighted label makes the answer 0 instead of the first match. That matters
      // when the whole row is in the highlight colours, as after Esc in load_plan, and when a move
      // paints the new label without restoring the old one: a test that expects slot 1, 2 or 3
      // then fails.
      if (found != 0) return 0;
      found = slot;
    }
  }
  return found;
}

// A case with plans in the slots that `flags` marks ("1 1": slots 1 and 3).
struct SlotCase {
  // Holds the files of the case SMITH. The tests reach through this member to read or overwrite
  // files directly, so what the slot functions wrote is checked on the stored bytes and not only
  // through the functions that read plans back.
  CaseFolder folder;
  // Takes one character for each slot, so `flags` needs three of them. A '1' gives the slot a plan
  // and any other character leaves it without one; the tests use a blank for that. The same string
  // is stored as the case's directory, which keeps the flags and the plans in step at the start of
  // a test.
  explicit SlotCase(const std::string& flags) {
    CaseCreditorRecord bank = creditor("FIRST BANK", "5000");
    // The secured bank is the one creditor besides the attorney. It comes out as row 6 of an
    // imported plan, which the test that loads slot 3 looks up by name.
    bank.mark_secured = "X";
    // The creditor file has to be in place before the loop, because the import there builds each
    // plan from the creditors of the case.
    folder.put("SMITH.MAT", creditor_file(creditor("ATTORNEY", "900"), {bank}));
    for (int slot = 1; slot <= 3; ++slot) {
      // Slots count from 1 and the characters of the string from 0, hence the minus one: for "1
      // 1", slot 2 looks at character 1, finds a blank and is passed over.
      if (flags[static_cast<std::size_t>(slot - 1)] != '1') continue;
      // Order matters in these four steps: the import fills the slot, and only then is there a
      // stored plan to read back, change and write to the same slot again.
      import_case_creditors(folder.smith(), slot);
      Plan plan = read_stored_plan(folder.smith(), slot);
      // The durations come out as 31, 32 and 33 for slots 1, 2 and 3. The plans are imported from
      // the same creditors, so this value is what a test checks to know which slot a plan was read
      // from.
      plan.value(pv::plan_duration) = "3" + std::to_string(slot);  // tells the slots apart
      write_stored_plan(folder.smith(), slot, plan);
    }
    // Written after the plans, so the directory holds exactly the characters of `flags` when the
    // test starts, whatever the steps above left in it. Blanks are kept as blanks, which lets a
    // test tell an untouched flag from one that was set to '0'.
    folder.put("SMITH.PLD", flags);
  }
  // Every file of the case, name and bytes.
  std::string files() const {
    // Tests take this string before a call and compare it afterwards. A file that was added,
    // removed, renamed or changed by a single byte makes the two strings differ, so one comparison
    // covers the whole folder.
    std::string all;
    // The names come from the listing itself, so each one has contents to fetch. An entry looks
    // like SMITH.PLD=1 1 followed by a newline. The Esc test for store_plan searches for exactly
    // this form and replaces 13 characters of it, so a change of the format here has to be made
    // there too.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      all += entry.path().filename().string() + "=" + *folder.get(entry.path().filename().string()) + "\n";
    return all;
  }
};

// The case's folder is found once, when the case is made: the slot list and
// loading the chosen plan look up their files in it, and resolve nothing.
TEST(LoadPlan, ResolvesNoFolderAgain) {
  SlotCase c("1 1");
  // Declared before the map that counts into it, so the counter is still alive whenever the map or
  // the case made from it is in use.
  int resolutions = 0;
  DriveMap drives = c.folder.drives();
  // Counting has to be switched on before the case is made; otherwise the one expected lookup
  // would be missed and the first check would see 0.
  drives.count_resolutions_in(resolutions);
  // Built directly from the counting map and not taken from folder.smith() as in the other tests,
  // so the lookups made on behalf of this case are the ones that are counted.
  const Case kase("SMITH", c.folder.case_path, drives);
  // The baseline: making the case costs one lookup. The check at the end compares with the same
  // number, so the difference between the two is what load_plan used.
  EXPECT_EQ(resolutions, 1);
  Plan plan;
  int current_plan = 0;
  ScriptedConsole console;
  // From slot 1 the highlight goes to slot 2 and then to slot 3. Slot 2 is empty, yet the
  // highlight stops on it, which is why two moves are needed to get from 1 to 3.
  console.push({right, right, enter});
  EXPECT_FALSE(load_plan(console, kase, plan, current_plan).cancelled);
  EXPECT_EQ(current_plan, 3);
  // The duration 33 is the mark that SlotCase gave slot 3, so the plan really came from the chosen
  // slot. Only the first two characters are compared, so anything stored after them does not
  // matter here.
  EXPECT_EQ(plan.value(pv::plan_duration).substr(0, 2), "33");
  // Still 1 after the directory was listed and a plan was read, so neither step looked up the
  // folder again.
  EXPECT_EQ(resolutions, 1);
}

TEST(LoadPlan, ListTextsAndColours) {
  SlotCase c("1 1");
  // A plan that was only just made has two rows, while a loaded one has ten in this case. The
  // check after Esc uses that difference to see that nothing was loaded into it.
  Plan plan;
  int current_plan = 0;
  // The list as it waits for the first key (the scripted console has none).
  ScriptedConsole waiting;
  // With no key pushed, the console throws KeysExhausted at the first request for one. By then the
  // list has been drawn and nothing has been chosen, so the console keeps the screen exactly as a
  // user would first see it. The other tests use the same means to stop a list in the middle.
  EXPECT_THROW(load_plan(waiting, c.folder.smith(), plan, current_plan), KeysExhausted);
  // The first block is the text of the 25 rows, 80 columns each, and the second block gives one
  // colour letter for each cell, read through screen_colours. Adjacent string literals join into
  // one row; \x1A and \x1B are single characters, the right and left arrows of the PC character
  // set. Slots 1 and 3 read AVAIL and slot 2 reads EMPTY, in line with the flags "1 1".
  expect_screen(waiting,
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
                    "           USING THE \x1A"
                    " \x1B"
                    " ARROW KEYS SELECT THE PLAN YOU WISH TO LOAD.           ",
                    "                              THEN PRESS  <ENTER>.                              ",
                    " PLAN NUMBER 1  AVAIL         PLAN NUMBER 2  EMPTY         PLAN NUMBER 3  AVAIL ",
                    "                 PLANS AVAILABLE FOR LOADING END WITH  'AVAIL'.                 ",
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
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRR..........................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
  // Ties the helper to the grid above: the 22 R cells at the left of row 23 are what
  // highlighted_slot recognises, and the dots over the other two labels are not. Later tests can
  // then check the position alone without spelling out a whole screen.
  EXPECT_EQ(highlighted_slot(waiting), 1);

  // A new console, because the first one was abandoned in the middle of its list. The case, the
  // plan and current_plan are carried over, and the checks below also cover that the interrupted
  // call changed neither of the last two.
  ScriptedConsole console;
  console.push({esc});
  const SlotChoice choice = load_plan(console, c.folder.smith(), plan, current_plan);
  EXPECT_TRUE(choice.cancelled);
  // Slot 0 goes with a cancelled choice, so a caller has to look at `cancelled` before it uses the
  // number as a slot.
  EXPECT_EQ(choice.slot, 0);
  EXPECT_EQ(current_plan, 0);
  // The two rows of a plan that was never filled; a loaded plan would show ten.
  EXPECT_EQ(plan.row_count(), 2);  // untouched
  // Esc clears the text of the list but leaves its colour band: rows 21 to 24 are blank and
  // entirely in the R colours. Row 23 has lost the split into one highlighted and two plain
  // labels, so highlighted_slot would give 0 for this screen.
  expect_screen(console,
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
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
  // The drawing colours are back at 15 on 0 when the call returns. The band on the screen is still
  // 0 on 15, so text that a caller writes next would come out in the band's colours if the list
  // left its own colours set.
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
}

TEST(LoadPlan, EnterIgnoredOnAnEmptySlotAndLeftWraps) {
  SlotCase c("1 1");
  ScriptedConsole console;
  Plan plan;
  // Starts at 1 and not at 0, so the check after the interrupted call can tell a value that was
  // left alone from one that was reset.
  int current_plan = 1;
  // Right moves to slot 2, Enter is refused there because the slot holds no plan, and Down does
  // nothing. After these three keys the list asks for a fourth.
  console.push({right, enter, down});
  // The exception is itself the evidence that Enter was ignored: had the empty slot been accepted,
  // load_plan would have returned normally with the last key still unread.
  EXPECT_THROW(load_plan(console, c.folder.smith(), plan, current_plan), KeysExhausted);
  EXPECT_EQ(highlighted_slot(console), 2);  // the list stays on the empty slot
  EXPECT_EQ(current_plan, 1);

  ScriptedConsole again;
  // Left from slot 1 wraps round to slot 3 in one step. Slot 3 holds a plan, so the same Enter
  // that was refused on slot 2 is accepted here.
  again.push({left, enter});  // before slot 1 comes slot 3
  const SlotChoice choice = load_plan(again, c.folder.smith(), plan, current_plan);
  EXPECT_FALSE(choice.cancelled);
  EXPECT_EQ(choice.slot, 3);
  // A successful load makes the chosen slot the current one, here from 1 to 3. The caller's
  // variable is changed only on this path; after Esc and after the refused Enter it kept its
  // value.
  EXPECT_EQ(current_plan, 3);
  EXPECT_EQ(plan.value(pv::plan_duration), "33");
  // Ten rows, against the two of a plan that was never filled, show that the creditor rows were
  // loaded along with the single values.
  EXPECT_EQ(plan.row_count(), 10);
  // The bank that SlotCase put in the creditor file, found again after the import, the store and
  // the load. Only the ten characters of the name are compared, so padding behind them in the
  // field does not count.
  EXPECT_EQ(plan.row(6).field(rf::name).substr(0, 10), "FIRST BANK");
  // After a load the list is wiped as it is after Esc, but row 25 now carries the text LOADING A
  // PLAN. It is still there when load_plan returns, so clearing it is left to whoever draws next.
  expect_screen(again,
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
                    "                                 LOADING A PLAN                                 ",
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
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
}

// The current plan cannot be chosen for deletion, and delete_plan brings this about through the
// highlight: it steps over that slot at the start and on each move. All three slots are in use
// here, so a skipped slot is skipped for being current and not for being empty.
TEST(DeletePlan, HighlightSkipsTheCurrentPlan) {
  SlotCase c("111");
  {
    ScriptedConsole console;
    // No keys, so the console keeps the list as first drawn. Slot 2 is current, which does not
    // disturb the start on slot 1.
    EXPECT_THROW(delete_plan(console, c.folder.smith(), 2), KeysExhausted);
    // The label of the current slot 2 reads AVAIL like the other two. The list gives no visual
    // sign that the slot is out of reach; the user notices it only because the highlight never
    // lands there.
    expect_screen(console,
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
                      "          USING THE \x1A"
                      " \x1B"
                      " ARROW KEYS SELECT THE PLAN YOU WISH TO DELETE.          ",
                      "                              THEN PRESS  <ENTER>.                              ",
                      " PLAN NUMBER 1  AVAIL         PLAN NUMBER 2  AVAIL         PLAN NUMBER 3  AVAIL ",
                      "                 PLANS AVAILABLE FOR DELETING END WITH 'AVAIL'.                 ",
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
                       "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                       "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                       "RRRRRRRRRRRRRRRRRRRRRR..........................................................",
                       "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                       "................................................................................",
                   }});
    EXPECT_EQ(highlighted_slot(console), 1);
  }
  // One row of the table below: the slot that is current, the keys pressed after the list opens,
  // and the slot that must be highlighted once the keys have run out.
  struct Step {
    int current_plan;
    std::vector<DosKey> keys;
    int slot;
  };
  // Two slots can be reached in each case, and the highlight alternates between them. With 2
  // current, the list opens on 1; Right passes over 2 to 3, and a second Right wraps to 1. With 1
  // current, it opens on 2, and Left passes over 1 and wraps to 3. With 3 current, it opens on 1,
  // and Left from there passes over 3 and ends on 2.
  const std::vector<Step> steps{
      {2, {right}, 3}, {2, {left}, 3},  {2, {left, left}, 1},   {2, {right, right}, 1},
      {1, {}, 2},      {1, {right}, 3}, {1, {right, right}, 2}, {1, {left}, 3},
      {3, {}, 1},      {3, {right}, 2}, {3, {left}, 2},
  };
  for (const auto& step : steps) {
    // Each step gets its own console, so no key or colour carries over. The case can be shared by
    // all steps, because no step presses Enter and its files therefore stay as they are.
    ScriptedConsole console;
    for (const DosKey& key : step.keys) console.push(key);
    // Each step ends when the keys run out, since none of them contains Enter or Esc. A step with
    // an empty key list checks where the highlight starts.
    EXPECT_THROW(delete_plan(console, c.folder.smith(), step.current_plan), KeysExhausted);
    // The message names the current slot and the number of keys, because the line of the failure
    // is the same for all steps of the loop.
    EXPECT_EQ(highlighted_slot(console), step.slot)
        << "current " << step.current_plan << ", " << step.keys.size() << " keys";
  }
}

TEST(DeletePlan, DeletesTheChosenSlot) {
  SlotCase c("111");
  // The content of slot 1 as it is before the deletion, in both places where a plan is kept: its
  // own file SMITH.PL1 and the header that is read separately. Both parts are joined into one
  // string so that a later comparison covers them together.
  const std::string slot_1 = *c.folder.get("SMITH.PL1") + read_plan_header(c.folder.smith(), 1);
  ScriptedConsole console;
  console.push({right, enter});  // current 2: from slot 1 to slot 3
  const SlotChoice choice = delete_plan(console, c.folder.smith(), 2);
  // One press of Right went from 1 to 3, because slot 2 is current. Without the skip, Enter would
  // have fallen on slot 2, the plan that is being worked on.
  EXPECT_EQ(choice.slot, 3);
  // The flag of the deleted slot becomes '0', not a blank, and the flags of the other slots keep
  // their value. A slot without a plan can therefore be marked in two ways, by a blank as in the
  // other cases here or by '0' after a deletion.
  EXPECT_EQ(c.folder.get("SMITH.PLD"), "110");
  // The plan's own file is removed from the folder, not merely emptied: get has nothing to return
  // for it.
  EXPECT_FALSE(c.folder.get("SMITH.PL3"));
  // The header, unlike the file, is not removed but blanked: reading it gives 2319 spaces. The
  // headers of the other slots have to stay readable, which the next two checks confirm.
  EXPECT_EQ(read_plan_header(c.folder.smith(), 3), std::string(2319, ' '));
  // Compared byte for byte with the copy taken before the call, so blanking the header of slot 3
  // did not spill over into slot 1.
  EXPECT_EQ(*c.folder.get("SMITH.PL1") + read_plan_header(c.folder.smith(), 1), slot_1);
  // The current plan is still there and still carries its own mark, 32.
  EXPECT_EQ(read_stored_plan(c.folder.smith(), 2).value(pv::plan_duration), "32");
  // Unlike load_plan, delete_plan leaves the list standing after Enter, with slot 3 highlighted,
  // and adds DELETING A  PLAN, with two blanks, on row 25. The labels are those from before the
  // deletion: slot 3 still reads AVAIL although its flag is already '0', because they are not
  // drawn again after the choice.
  expect_screen(console,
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
                    "          USING THE \x1A"
                    " \x1B"
                    " ARROW KEYS SELECT THE PLAN YOU WISH TO DELETE.          ",
                    "                              THEN PRESS  <ENTER>.                              ",
                    " PLAN NUMBER 1  AVAIL         PLAN NUMBER 2  AVAIL         PLAN NUMBER 3  AVAIL ",
                    "                 PLANS AVAILABLE FOR DELETING END WITH 'AVAIL'.                 ",
                    "                                DELETING A  PLAN                                ",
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
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "..........................................................RRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
}

// The case where nothing can be deleted: the one stored plan is the current one and the other two
// slots are empty. The list must still open, refuse Enter wherever it is pressed, and let the user
// out with Esc.
TEST(DeletePlan, OnlyTheCurrentSlotInUse) {
  SlotCase c(" 1 ");
  // Taken after the case is complete and before the call, so the comparison at the end covers the
  // plan in slot 2, the directory and the creditor file alike.
  const std::string files = c.files();
  ScriptedConsole console;
  // Enter is tried three times, at the start and after a move in either direction, and Down is
  // thrown in as a key without effect. None of these may end the list; only the Esc at the end
  // does.
  console.push({enter, right, enter, down, left, enter, esc});
  const SlotChoice choice = delete_plan(console, c.folder.smith(), 2);
  EXPECT_TRUE(choice.cancelled);
  // No key is left over, so the call read all seven. Had one of the earlier Enters been accepted,
  // the keys after it would still be waiting. This is a sharper check than `cancelled` alone,
  // which does not say when the list ended.
  EXPECT_EQ(console.keys_left(), 0u);
  EXPECT_EQ(c.files(), files);
}

TEST(StorePlan, IntoAnEmptySlotMakesItCurrent) {
  SlotCase c("1  ");
  // Slot 1 is both the source of the plan below and the slot that is current before the store. Its
  // bytes are kept so that the test can show that storing into slot 2 leaves it alone.
  const std::string slot_1 = *c.folder.get("SMITH.PL1") + read_plan_header(c.folder.smith(), 1);
  // The plan is taken from slot 1 and then changed in three places: a text value, a payment and a
  // total. If store_plan copied the files of slot 1 instead of writing the plan it was given, the
  // checks on slot 2 would find the old contents.
  Plan plan = read_stored_plan(c.folder.smith(), 1);
  plan.value(pv::plan_duration) = "48";
  // A payment with a fraction, chosen to show what the stored form does with it: the file check
  // below finds 12.
  plan.row(5).payments[1] = 12.75;
  // Eight digits, one more than the seven characters that the header check below looks at, so this
  // value exercises the overflow of a stored number.
  plan.total(1, 1) = 12345678;
  int current_plan = 1;
  ScriptedConsole console;
  // Right moves to slot 2, which is empty, and Enter is accepted there. This is where store_plan
  // parts from load_plan, which refuses Enter on a slot without a plan.
  console.push({right, enter});
  const SlotChoice choice = store_plan(console, c.folder.smith(), plan, current_plan);
  EXPECT_EQ(choice.slot, 2);
  // The slot that received the plan becomes the current one, although the plan was read from slot
  // 1. A later delete_plan that is given this value protects slot 2 and no longer slot 1.
  EXPECT_EQ(current_plan, 2);
  // The list stays visible after Enter, with STORING A PLAN added on row 25. Slots in use read
  // FILED here, where load_plan and delete_plan say AVAIL. Slot 2 still reads EMPTY although the
  // plan has been stored by now, because the labels were drawn before the choice and are not
  // refreshed.
  expect_screen(console,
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
                    "            USING THE \x1A"
                    " \x1B"
                    " ARROW KEYS SELECT THE LOCATION TO SAVE TO.            ",
                    "                              THEN PRESS  <ENTER>.                              ",
                    " PLAN NUMBER 1  FILED         PLAN NUMBER 2  EMPTY         PLAN NUMBER 3  EMPTY ",
                    "                 PLANS THAT HAVE BEEN STORED END WITH  'FILED'.                 ",
                    "                                 STORING A PLAN                                 ",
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
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     ".............................RRRRRRRRRRRRRRRRRRRRRR.............................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
  // Only the second character changes, from a blank to '1'. The blank of slot 3 is written back as
  // a blank and is not turned into '0'.
  EXPECT_EQ(c.folder.get("SMITH.PLD"), "11 ");
  EXPECT_EQ(*c.folder.get("SMITH.PL1") + read_plan_header(c.folder.smith(), 1), slot_1);
  // The payment of row 5, read straight from the file at offset 4 * 833 + 413 = 3745, counted from
  // 0. The 12.75 is stored as 12, so the fraction is cut off and not rounded to 13, and the number
  // stands at the left with blanks filling up the seven characters.
  EXPECT_EQ(c.folder.get("SMITH.PL2")->substr(4 * 833 + 413, 7), "12     ");
  // The total 12345678 does not fit into seven characters, and it is the leading digit that is
  // lost: 2345678 remains. No error is raised, as store_plan returned normally above. Reading the
  // stored bytes shows this directly, without a conversion back into a number.
  EXPECT_EQ(read_plan_header(c.folder.smith(), 2).substr(219, 7), "2345678");
  // The value 48 was set only in memory, and slot 1 holds 31. Finding it in slot 2 shows that the
  // plan passed in was what got stored.
  EXPECT_EQ(read_stored_plan(c.folder.smith(), 2).value(pv::plan_duration), "48");

  ScriptedConsole next;
  // The list is opened a second time without keys, to see how the store just made shows up in a
  // freshly drawn list.
  EXPECT_THROW(store_plan(next, c.folder.smith(), plan, current_plan), KeysExhausted);
  // Now slot 2 reads FILED, as the directory has its flag. The highlight is on slot 1 again
  // although slot 2 is current, so store_plan does not open on the current slot, nor does it skip
  // it as delete_plan does. Row 25 is blank until a slot is chosen.
  expect_screen(next,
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
                    "            USING THE \x1A"
                    " \x1B"
                    " ARROW KEYS SELECT THE LOCATION TO SAVE TO.            ",
                    "                              THEN PRESS  <ENTER>.                              ",
                    " PLAN NUMBER 1  FILED         PLAN NUMBER 2  FILED         PLAN NUMBER 3  EMPTY ",
                    "                 PLANS THAT HAVE BEEN STORED END WITH  'FILED'.                 ",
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
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRR..........................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
}

TEST(StorePlan, EscWritesNothingButTheDirectory) {
  SlotCase c("1 1");
  // Read from slot 3 to match current_plan below, as if that plan had been loaded and were being
  // worked on. It is const, so store_plan can be given a plan that it must not change.
  const Plan plan = read_stored_plan(c.folder.smith(), 3);
  const std::string files = c.files();
  int current_plan = 3;
  ScriptedConsole console;
  // Moves the highlight to slot 2 before leaving, so that the position of the highlight and the
  // current slot differ when Esc is pressed.
  console.push({right, esc});
  const SlotChoice choice = store_plan(console, c.folder.smith(), plan, current_plan);
  EXPECT_TRUE(choice.cancelled);
  // Stays at 3, the slot that was current, and does not follow the highlight to 2.
  EXPECT_EQ(current_plan, 3);
  // Nothing differs, the directory included: the flag of current slot 3 is already '1' here, so
  // setting it again leaves the same bytes.
  EXPECT_EQ(c.files(), files);

  // A directory that lost the current plan's flag gets it back.
  c.folder.put("SMITH.PLD", "1 0");
  // Taken after the directory was damaged on purpose, so it describes the folder just before the
  // second call. The earlier string still has the intact directory and cannot serve as the
  // starting point.
  const std::string others = c.files();
  ScriptedConsole again;
  // Esc as the only key: the flag has to come back even when the user stores nothing, so the
  // repair depends on the call and on current_plan, not on a choice.
  again.push({esc});
  store_plan(again, c.folder.smith(), plan, current_plan);
  // The third flag went from '0' to '1' because current_plan is 3. The blank of slot 2 shows that
  // only the flag of the current slot is set; the others are passed on as they were.
  EXPECT_EQ(c.folder.get("SMITH.PLD"), "1 1");
  std::string expected = others;
  // Builds the expected folder from the string taken before the call. The 13 characters are
  // SMITH.PLD with 9, the equals sign, and the three flags. Old and new text have the same length,
  // so the rest of the string stays in place. If the entry were not found, replace would throw and
  // the test would fail here.
  expected.replace(expected.find("SMITH.PLD=1 0"), 13, "SMITH.PLD=1 1");
  // Comparing the whole folder and not just the directory shows that the repaired flag is the
  // single change: no plan file and no header was touched on the way out.
  EXPECT_EQ(c.files(), expected);
}

// choose_plan_slot gets neither a plan nor a current slot, only the console and the case. It
// reports which slot was picked and leaves loading or storing to its caller, so any slot may be
// chosen and no file may change.
TEST(ChoosePlanSlot, AnySlotAndNothingWritten) {
  SlotCase c("1  ");
  const std::string files = c.files();
  ScriptedConsole console;
  // Goes from slot 1 over slot 2 to slot 3. Both are empty, and the highlight stops on each of
  // them, as the two moves show.
  console.push({right, right, enter});
  const SlotChoice choice = choose_plan_slot(console, c.folder.smith());
  EXPECT_FALSE(choice.cancelled);
  // The slot is accepted although it holds no plan. A caller that needs a stored plan therefore
  // has to check for one itself, which load_plan does before it accepts Enter.
  EXPECT_EQ(choice.slot, 3);
  // Slots in use read USED in this list. The labels and the highlight on slot 3 remain after
  // Enter, and row 25 stays blank, as the function itself does nothing with the slot that would
  // need announcing. Clearing the list is up to the caller.
  expect_screen(console,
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
                    "           USING THE \x1A"
                    " \x1B"
                    " ARROW KEYS SELECT THE PLAN YOU WISH TO LOAD.           ",
                    "                              THEN PRESS  <ENTER>.                              ",
                    " PLAN NUMBER 1  USED          PLAN NUMBER 2  EMPTY         PLAN NUMBER 3  EMPTY ",
                    "                 AVAIL MEANS CURRENTLY USED EMPTY MEANS UNUSED.                 ",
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
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "..........................................................RRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
  // The position follows from the colour grid as well; this check gives a short message when the
  // highlight is in the wrong place.
  EXPECT_EQ(highlighted_slot(console), 3);

  // Esc on a new console, with the same case. No files are restored in between, since the first
  // call was not supposed to change them.
  ScriptedConsole cancel;
  cancel.push({esc});
  const SlotChoice none = choose_plan_slot(cancel, c.folder.smith());
  EXPECT_TRUE(none.cancelled);
  // The same convention as in load_plan: 0 stands for no slot when the choice was cancelled.
  EXPECT_EQ(none.slot, 0);
  // The string was taken before both calls, so this one comparison covers the path through Enter
  // as well as the one through Esc. Unlike store_plan, which may set a flag in the directory even
  // on Esc, nothing at all is written here.
  EXPECT_EQ(c.files(), files);
}

}  // namespace
}  // namespace tallowmere
