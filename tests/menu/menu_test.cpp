// The menu through the scripted console: its screen, its keys, what it
// refuses, the case chooser writing SETUP.DAT, and the start flag.
#include "menu/menu.h"

#include <gtest/gtest.h>

#include "cases/case_folder.h"
#include "menu/handoff_flag.h"
#include "suite/number.h"
#include "support/keys.h"
#include "support/scratch_folder.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

using namespace testing::keys;

// The fields are laid end to end at fixed widths, 1 + 60 + 8 + 8 + 2 + 12 = 91 bytes, with the
// case name at offset 69. The readable filler around the name lets a comparison of the whole file
// show a byte changed outside that field.
std::string setup_bytes(std::string_view case_name) {
  return "C" + left_justify("DATA\\", 60) + "RESERVED" + left_justify(case_name, 8) + "XY" + "TWELVE BYTES";
}

// A suite folder with the cases SMITH and JONES (and a file that is no case).
class MenuTest : public ::testing::Test {
 protected:
  // SMITH owns two files yet must be listed once, and jones.inc is in lower case to test spelling
  // and sorting. NOTES.TXT has an ending that makes no case, and LONGERNAME has 10 characters,
  // more than the 8 of the name field in SETUP.DAT.
  MenuTest() {
    folder_.put("SETUP.DAT", setup_bytes("SMITH"));
    folder_.put("DATA/SMITH.MAT", std::string(626 * 3, ' '));
    folder_.put("DATA/SMITH.PLD", "1  ");
    folder_.put("DATA/jones.inc", std::string(1737, ' '));
    folder_.put("DATA/NOTES.TXT", "x");
    folder_.put("DATA/LONGERNAME.MAT", "x");
  }

  // The keys are queued before the menu runs, so a script without a final choice ends in
  // KeysExhausted at the next read. Tests expect that throw on purpose: it stops the menu with its
  // screen still in console_ to be examined.
  SuiteProgramChoice run(std::initializer_list<DosKey> keys) {
    console_.push(keys);
    return run_menu(console_, programs_, suite_, notice_);
  }

  // Must stay declared before suite_, whose initializer calls folder_.path(): members are built in
  // order of declaration.
  ScratchFolder folder_;
  // The suite folder; every drive lies in it.
  SuiteFolder suite_{folder_.path(), DriveMap(folder_.path())};
  ScriptedConsole console_;
  // The fixture creates no file at these paths. run_menu returns a choice instead of starting a
  // program, and an empty path stands for one that is not installed.
  MenuPrograms programs_{"/opt/suite/veldor", "/opt/suite/mardeli"};
  std::string notice_;
};

TEST_F(MenuTest, Screen) {
  EXPECT_THROW(run({}), KeysExhausted);
  EXPECT_EQ(console_.row_text(1), left_justify(" TALLOWMERE  CHAPTER 13 SUITE", 70) + "MAIN MENU ");
  EXPECT_EQ(console_.cell(1, 1), (Cell{' ', 0, 15}));
  EXPECT_EQ(console_.text(4, 20, 22), "CURRENT CASE : SMITH  ");
  EXPECT_EQ(console_.cell(4, 20).fg, 11);
  EXPECT_EQ(console_.cell(4, 35).fg, 15);
  // The drive byte, the folder field and the case name of SETUP.DAT, joined into one path.
  EXPECT_EQ(console_.text(5, 35, 14), "C:\\DATA\\SMITH ");
  const char* entries[] = {" 1  PLAN EDITOR (VELDOR)", " 2  INCOME AND EXPENSES (MARDELI)", " 3  CHOOSE ANOTHER CASE",
                           " 4  QUIT"};
  for (int k = 1; k <= 4; ++k) {
    const int row = 9 + 2 * (k - 1);
    EXPECT_EQ(console_.text(row, 23, 35), left_justify(entries[k - 1], 35)) << k;
    // The selected entry (the first) in reverse video, to its full width.
    const Cell expected_colours = k == 1 ? Cell{' ', 0, 15} : Cell{' ', 15, 0};
    // Column 57 is the last of the 35 that start at column 23 (23 + 35 - 1). It is blank under all
    // four texts, so its colours show how far the bar reaches.
    EXPECT_EQ(console_.cell(row, 57), expected_colours) << k;
  }
  EXPECT_EQ(console_.row_text(24),
            left_justify("            SELECT USING ( \x18 \x19 ) OR THE NUMBER, THEN PRESS  <ENTER>", 80));
  // Twelve blanks lead the line, so column 13 holds its first letter.
  EXPECT_EQ(console_.cell(24, 13).fg, 11);
  EXPECT_EQ(console_.text(25, 1, 9), "ESC=Quit ");
  EXPECT_EQ(console_.cell(25, 1), (Cell{'E', 0, 15}));
  EXPECT_FALSE(console_.cursor_visible());
}

// Each script starts with entry 1 selected. For example 4, up, up goes 4, 3, 2 and ends on
// MARDELI, while three ups from entry 1 wrap to 4 and then go 3, 2.
TEST_F(MenuTest, KeysChooseAndQuit) {
  const struct {
    std::vector<DosKey> keys;
    SuiteProgramChoice choice;
  } cases[] = {
      {{enter}, SuiteProgramChoice::plan_editor},
      {{DosKey::character('1'), enter}, SuiteProgramChoice::plan_editor},
      {{down, enter}, SuiteProgramChoice::income_expenses},
      {{DosKey::character('2'), enter}, SuiteProgramChoice::income_expenses},
      {{DosKey::character('2'), DosKey::character('1'), enter}, SuiteProgramChoice::plan_editor},
      {{DosKey::character('4'), up, up, enter}, SuiteProgramChoice::income_expenses},
      {{up, up, up, enter}, SuiteProgramChoice::income_expenses},  // the selection wraps
      {{up, enter}, SuiteProgramChoice::quit},
      {{DosKey::character('4'), enter}, SuiteProgramChoice::quit},
      {{esc}, SuiteProgramChoice::quit},
      {{DosKey::character('x'), DosKey::scan(scan::f1), esc}, SuiteProgramChoice::quit},
  };
  for (const auto& c : cases) {
    ScriptedConsole console(c.keys);
    EXPECT_EQ(run_menu(console, programs_, suite_), c.choice);
    // No key may be left over: a menu that returned too early would give the right choice by luck
    // and still fail here.
    EXPECT_EQ(console.keys_left(), 0u);
  }
  ScriptedConsole console({DosKey::character('x'), DosKey::scan(scan::f1), esc});
  run_menu(console, programs_, suite_);
  // One beep each for the letter x and for F1, which the menu does not know; Esc quits without
  // one.
  EXPECT_EQ(console.beeps(), 2);
}

// A number key only moves the choice: nothing starts, and no key is taken
// from the program that Enter then starts.
TEST_F(MenuTest, NumberKeyMovesTheChoiceAndStartsNothing) {
  for (int k = 1; k <= 4; ++k) {
    ScriptedConsole console({DosKey::character(static_cast<unsigned char>('0' + k))});
    EXPECT_THROW(run_menu(console, programs_, suite_), KeysExhausted) << k;
    for (int entry = 1; entry <= 4; ++entry) {
      const int row = 9 + 2 * (entry - 1);
      EXPECT_EQ(console.cell(row, 57).bg, entry == k ? 15 : 0) << k << " " << entry;
    }
    // The title proves that the main menu is still up. For k = 3 an opened chooser would show
    // CHOOSE A CASE there instead.
    EXPECT_EQ(trim_right(console.row_text(1)).substr(70), "MAIN MENU") << k;
    EXPECT_EQ(console.beeps(), 0) << k;
  }
  // Enter starts the chosen entry and leaves the keys after it unread.
  ScriptedConsole console({DosKey::character('2'), enter, enter});
  EXPECT_EQ(run_menu(console, programs_, suite_), SuiteProgramChoice::income_expenses);
  EXPECT_EQ(console.keys_left(), 1u);
}

TEST_F(MenuTest, RefusesToStartWhatCannotRun) {
  // No case chosen.
  folder_.put("SETUP.DAT", setup_bytes(""));
  // Enter on entry 1 and Enter on entry 2 are both refused, which makes the two beeps. Esc then
  // quits without redrawing, so the last notice can still be read from the screen.
  EXPECT_EQ(run({enter, DosKey::character('2'), enter, esc}), SuiteProgramChoice::quit);
  EXPECT_EQ(console_.beeps(), 2);
  EXPECT_EQ(console_.text(4, 35, 12), "NONE CHOSEN ");
  EXPECT_EQ(console_.text(5, 35, 9), "C:\\DATA\\ ");
  EXPECT_EQ(trim_right(console_.row_text(20)), "                  NO CASE IS CHOSEN: CHOOSE ONE WITH 3 FIRST.");
  EXPECT_EQ(console_.cell(20, 19).fg, 14);
  // A notice stays until the next key, then the menu is drawn afresh.
  ScriptedConsole refused({enter, down});
  EXPECT_THROW(run_menu(refused, programs_, suite_), KeysExhausted);
  EXPECT_EQ(trim_right(refused.row_text(20)), "");

  // A program that is not installed.
  folder_.put("SETUP.DAT", setup_bytes("SMITH"));
  programs_.income_expenses.clear();
  // The script stops right after the refused Enter, because one more key would clear the notice
  // that is checked below.
  ScriptedConsole missing({DosKey::character('2'), enter});
  EXPECT_THROW(run_menu(missing, programs_, suite_), KeysExhausted);
  EXPECT_NE(missing.row_text(20).find("MARDELI IS NOT INSTALLED BESIDE THE MENU NOR ON THE PATH."), std::string::npos);

  // No SETUP.DAT: the reason is shown and the menu still quits.
  std::filesystem::remove(folder_ / "SETUP.DAT");
  // The digit only moves the choice, so the single beep belongs to the refused Enter.
  ScriptedConsole no_setup({DosKey::character('1'), enter, esc});
  EXPECT_EQ(run_menu(no_setup, programs_, suite_), SuiteProgramChoice::quit);
  EXPECT_EQ(no_setup.beeps(), 1);
}

TEST_F(MenuTest, ChoosingACaseWritesSetup) {
  EXPECT_THROW(run({DosKey::character('3'), enter}), KeysExhausted);
  // The cases of the data folder, the current one selected.
  EXPECT_EQ(console_.text(1, 67, 14), "CHOOSE A CASE ");
  EXPECT_EQ(console_.text(4, 20, 23), "DATA FOLDER  : C:\\DATA\\");
  // jones comes before SMITH, so the order ignores case; plain byte order would put the capitals
  // first. The name keeps the spelling of its file.
  EXPECT_EQ(console_.text(7, 35, 10), " jones    ");
  EXPECT_EQ(console_.text(8, 35, 20), " SMITH     (CURRENT)");
  EXPECT_EQ(console_.cell(8, 44), (Cell{' ', 0, 15}));
  EXPECT_EQ(console_.cell(7, 44), (Cell{' ', 15, 0}));
  // Two cases fill rows 7 and 8. An empty row 9 shows that SMITH is not listed twice and that
  // NOTES.TXT and LONGERNAME.MAT are left out.
  EXPECT_EQ(trim_right(console_.row_text(9)), "");
  EXPECT_EQ(console_.text(25, 1, 8), "ESC=Back");

  // Esc leaves SETUP.DAT alone; Enter on a case writes only its name.
  ScriptedConsole back({DosKey::character('3'), enter, up, esc, esc});
  EXPECT_EQ(run_menu(back, programs_, suite_), SuiteProgramChoice::quit);
  EXPECT_EQ(folder_.get("SETUP.DAT"), setup_bytes("SMITH"));

  ScriptedConsole chosen({DosKey::character('3'), enter, up, enter});
  EXPECT_THROW(run_menu(chosen, programs_, suite_), KeysExhausted);
  // Comparing the whole file checks that the 83 bytes outside the name field are unchanged.
  EXPECT_EQ(folder_.get("SETUP.DAT"), setup_bytes("jones"));
  EXPECT_EQ(chosen.text(4, 35, 6), "jones ");
  EXPECT_NE(chosen.row_text(20).find("jones IS NOW THE CURRENT CASE."), std::string::npos);

  // An empty data folder.
  std::filesystem::remove_all(folder_ / "DATA");
  std::filesystem::create_directory(folder_ / "DATA");
  ScriptedConsole empty({DosKey::character('3'), enter, down, enter, esc});
  EXPECT_EQ(run_menu(empty, programs_, suite_), SuiteProgramChoice::quit);
  EXPECT_EQ(empty.beeps(), 1);
  EXPECT_EQ(folder_.get("SETUP.DAT"), setup_bytes("jones"));
}

TEST_F(MenuTest, LongCaseListScrolls) {
  // Adding 100 and dropping the first digit pads the number to two places, 3 giving 103 and then
  // 03, so that the names sort in numeric order.
  for (int k = 1; k <= 20; ++k) folder_.put("DATA/CASE" + std::to_string(100 + k).substr(1) + ".MAT", "");
  // The list opens on SMITH, the current case, so Home is needed to start from case 1. The window
  // has 13 rows, 7 to 19: PgDn goes from 1 to 14 and Down to 15, which makes case 3 the top row.
  ScriptedConsole console({DosKey::character('3'), enter, DosKey::scan(scan::home), DosKey::scan(scan::pgdn), down});
  EXPECT_THROW(run_menu(console, programs_, suite_), KeysExhausted);
  // 22 cases; the 15th is selected, the window shows cases 3 to 15.
  EXPECT_EQ(console.text(7, 35, 10), " CASE03   ");
  EXPECT_EQ(console.text(19, 35, 10), " CASE15   ");
  EXPECT_EQ(console.cell(19, 36).bg, 15);
  EXPECT_NE(console.row_text(20).find("CASES 3 TO 15 OF 22"), std::string::npos);
}

TEST_F(MenuTest, NoticeOfAProgramThatDidNotEndNormally) {
  // The first byte carries the flag and the bytes after it must survive: Yab becomes Mab while
  // MARDELI is marked as started, and taking the notice puts the Y back.
  folder_.put("TRANSIT.DAT", "Yab");
  write_start_flag(folder_.path(), SuiteProgramChoice::income_expenses);
  EXPECT_EQ(folder_.get("TRANSIT.DAT"), "Mab");
  notice_ = take_unfinished_notice(folder_.path());
  EXPECT_EQ(notice_, unfinished_income_expenses_text);
  EXPECT_EQ(folder_.get("TRANSIT.DAT"), "Yab");  // shown once
  EXPECT_EQ(take_unfinished_notice(folder_.path()), "");

  // A pending notice does not swallow the first key, so Esc still quits at once. The second run,
  // with no keys, leaves the notice on the screen to be read.
  EXPECT_EQ(run({esc}), SuiteProgramChoice::quit);
  EXPECT_THROW(run({}), KeysExhausted);
  EXPECT_NE(console_.row_text(20).find(unfinished_income_expenses_text), std::string::npos);

  write_start_flag(folder_.path(), SuiteProgramChoice::plan_editor);
  EXPECT_EQ(take_unfinished_notice(folder_.path()), unfinished_plan_editor_text);
  std::filesystem::remove(folder_ / "TRANSIT.DAT");
  // A missing flag file means no notice, and asking for one must not create the file.
  EXPECT_EQ(take_unfinished_notice(folder_.path()), "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "TRANSIT.DAT"));
}

}  // namespace
}  // namespace tallowmere
