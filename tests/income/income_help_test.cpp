/*
 * Checks the help menu and the help files behind it. Each test puts numbered 80-column records in
 * the case folder, sends keys to the menu and reads the rows, so a row tells which record was
 * drawn there. The menu has two entries: moving only changes the highlight, and Enter draws the
 * chosen help in rows 4 to 19. Where the keys run out the menu is still open and its screen can be
 * examined; Esc is what makes it return. The last test checks the table from fields to records
 * without a screen.
 */
#include "income/income_help.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "income/income_case.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::IncomeCase;

using namespace testing::keys;

// Record n of a test help file: its file's letter and number, and a mark in
// the last of its 80 columns.
std::string help_record(char file, int n) {
  // Blanks fill up to column 79 and the mark takes column 80, so a record that is cut short or
  // shifted by a column no longer matches its row.
  std::string record = std::string(1, file) + " record " + std::to_string(n);
  record.resize(79, ' ');
  return record + "#";
}

// The records follow each other without line ends, so record n starts at byte (n - 1) x 80: record
// 3 at byte 160.
std::string help_file(char file, int records) {
  std::string content;
  for (int n = 1; n <= records; ++n) content += help_record(file, n);
  return content;
}

// Puts both help files in the current folder before each test. Ten general records fill the
// general help, and 45 is the highest record that a field refers to.
class HelpMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    income_case_.folder().put("HELPGENL.OVL", help_file('G', 10));
    income_case_.folder().put("HELPSEC5.OVL", help_file('S', 45));
  }
  IncomeCase income_case_;
};

bool reverse(const Console& console, int row, int column) {
  return console.cell(row, column).fg == 0 && console.cell(row, column).bg == 15;
}

// Both entries are checked for their colours, so a highlight left behind on the entry just left is
// found as well as a missing one.
void expect_menu_lines(const ScriptedConsole& console, int selected) {
  EXPECT_EQ(console.text(21, 25, 32), "  DISPLAY GENERAL  INFORMATION  ");
  EXPECT_EQ(console.text(22, 25, 32), " DISPLAY PAGE/ITEM  INFORMATION ");
  EXPECT_EQ(reverse(console, 21, 25), selected == 1);
  EXPECT_EQ(reverse(console, 22, 25), selected == 2);
  // The bytes \x18 and \x19 are shown as the up and down arrows of code page 437. Five blanks
  // after the 40 characters complete the 45 columns.
  EXPECT_EQ(console.text(24, 21, 45),
            std::string("SELECT USING ( \x18 \x19 ) THEN PRESS  <ENTER>") + std::string(5, ' '));
  EXPECT_EQ(console.cell(24, 21).fg, 11);
}

// The general help has its title on row 4, four fixed lines about the keys on rows 6 to 9, and the
// ten records of HELPGENL.OVL on rows 10 to 19.
void expect_general_help(const ScriptedConsole& console) {
  EXPECT_EQ(console.row_text(4), std::string(29, ' ') + " GENERAL  INFORMATION " + std::string(29, ' '));
  EXPECT_TRUE(reverse(console, 4, 30));
  EXPECT_EQ(console.row_text(5), std::string(80, ' '));
  EXPECT_EQ(console.row_text(6), "<\x18>.....MOVES CURSOR TO PREVIOUS FIELD <F1>........................GET HELP MENU");
  EXPECT_EQ(console.row_text(7), "<\x19>.........MOVES CURSOR TO NEXT FIELD <F2>.......CALCULATE CURRENT SECTION DATA");
  EXPECT_EQ(console.row_text(8), "<\x1b>......MOVES CURSOR 1 CHARACTER LEFT <F3>........TRANSFER DATA (SEE PAGE INFO)");
  EXPECT_EQ(console.row_text(9), "<\x1a>.....MOVES CURSOR 1 CHARACTER RIGHT <F4>.........TOGGLE EXEMPTION SET 1/SET 2");
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(console.row_text(9 + n), help_record('G', n)) << n;
  EXPECT_EQ(console.cell(6, 1).fg, 14);
  EXPECT_EQ(console.cell(19, 80).fg, 14);
}

TEST_F(HelpMenuTest, OpensWithTheGeneralInformationShown) {
  ScriptedConsole console;
  // The screen is filled with x first, so that the rows the menu clears can be told from those it
  // leaves alone.
  console.set_colour(15, 0);
  for (int row = 1; row <= 25; ++row) {
    console.locate(row, 1);
    // The last cell of the screen is left out, which is why the rows below are compared over 79
    // columns.
    console.print(std::string(row == 25 ? 79 : 80, 'x'));
  }
  // No key is queued, so the general help must be drawn before the menu first waits for one.
  EXPECT_THROW(show_help_menu(console, 1, 3), KeysExhausted);
  expect_general_help(console);
  expect_menu_lines(console, 1);
  EXPECT_EQ(console.row_text(20), std::string(80, ' '));
  EXPECT_EQ(console.row_text(23), std::string(80, ' '));
  for (int row : {1, 2, 3, 25}) EXPECT_EQ(console.text(row, 1, 79), std::string(79, 'x')) << row;
  EXPECT_FALSE(console.cursor_visible());
}

// With two entries Up and Down have the same effect. The last case adds PgDn, which is ignored,
// and Enter, which shows the help without moving the highlight.
TEST_F(HelpMenuTest, UpAndDownWrapBetweenTheTwoEntries) {
  const std::vector<std::pair<std::vector<DosKey>, int>> cases = {
      {{up}, 2}, {{up, up}, 1}, {{down}, 2}, {{down, down}, 1}, {{down, DosKey::scan(scan::pgdn), enter}, 2}};
  for (const auto& [keys, selected] : cases) {
    ScriptedConsole console;
    for (const DosKey& key : keys) console.push(key);
    EXPECT_THROW(show_help_menu(console, 1, 3), KeysExhausted);
    expect_menu_lines(console, selected);
  }
}

// The first records of the file describe the pages and the later ones the fields. Page 3 needs
// two, 3 and 4, so page 4 has record 5 and the fields start at 6. Some fields, such as 30 with 23
// and 24, take two rows as well.
TEST_F(HelpMenuTest, PageHelpShowsThePageAndFieldRecords) {
  struct Case {
    int page;
    int field;
    int title_column;
    std::string title;
    std::vector<int> page_records;   // rows 7, 8
    std::vector<int> field_records;  // rows 16, 17
  };
  const std::vector<Case> cases = {
      {1, 3, 26, " INCOME AND EXPENSES - INCOME ", {1}, {6}},
      {1, 18, 26, " INCOME AND EXPENSES - INCOME ", {1}, {11}},
      {2, 30, 25, " INCOME AND EXPENSES - EXPENSES ", {2}, {23, 24}},
      {2, 35, 25, " INCOME AND EXPENSES - EXPENSES ", {2}, {29, 30}},
      {2, 36, 25, " INCOME AND EXPENSES - EXPENSES ", {2}, {31, 32}},
      {3, 37, 15, " INCOME AND EXPENSES - INSURANCE AND OTHER EXPENSES ", {3, 4}, {33}},
      {4, 93, 24, " INCOME AND EXPENSES - DEPENDENTS ", {5}, {45}},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    console.push({down, enter});
    EXPECT_THROW(show_help_menu(console, c.page, c.field), KeysExhausted);
    std::string title_row(80, ' ');
    // Columns count from 1 and the string from 0. The titles are centred: one of 30 characters
    // leaves 50 columns, 25 on each side, and starts at column 26.
    title_row.replace(static_cast<std::size_t>(c.title_column - 1), c.title.size(), c.title);
    EXPECT_EQ(console.row_text(5), title_row) << c.field;
    EXPECT_EQ(console.cell(5, c.title_column).fg, 12);
    EXPECT_EQ(console.row_text(7), help_record('S', c.page_records[0])) << c.field;
    // A page with a single record must leave row 8 blank.
    EXPECT_EQ(console.row_text(8),
              c.page_records.size() > 1 ? help_record('S', c.page_records[1]) : std::string(80, ' '));
    EXPECT_EQ(console.text(14, 31, 19), "CURRENT ENTRY FIELD");
    EXPECT_EQ(console.cell(14, 31).fg, 12);
    EXPECT_EQ(console.row_text(16), help_record('S', c.field_records[0])) << c.field;
    EXPECT_EQ(console.row_text(17),
              c.field_records.size() > 1 ? help_record('S', c.field_records[1]) : std::string(80, ' '))
        << c.field;
    EXPECT_EQ(console.cell(16, 1).fg, 14);
    for (int row : {4, 6, 9, 13, 15, 18, 19}) EXPECT_EQ(console.row_text(row), std::string(80, ' ')) << row;
    expect_menu_lines(console, 2);
  }
}

// The two kinds of help use different rows: the page help has its titles on rows 5 and 14. Row 5
// must be blank again and row 14 must hold a general record, so the old text has to be cleared
// before the new is drawn.
TEST_F(HelpMenuTest, GeneralInformationReplacesThePageHelp) {
  ScriptedConsole console;
  console.push({down, enter, up, enter});
  EXPECT_THROW(show_help_menu(console, 3, 37), KeysExhausted);
  expect_general_help(console);
  expect_menu_lines(console, 1);
}

// Esc must work before and after a help text is chosen. The call returns here instead of throwing,
// and it gives back a visible block cursor and the colours 15 on 0 for the editor to go on with.
TEST_F(HelpMenuTest, EscLeavesFromEitherEntry) {
  for (const std::vector<DosKey>& keys :
       {std::vector<DosKey>{esc}, std::vector<DosKey>{down, esc}, std::vector<DosKey>{down, enter, esc}}) {
    ScriptedConsole console;
    for (const DosKey& key : keys) console.push(key);
    show_help_menu(console, 2, 20);
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_TRUE(console.cursor_visible());
    EXPECT_EQ(console.cursor_shape(), CursorShape::block);
    EXPECT_EQ(console.fg(), 15);
    EXPECT_EQ(console.bg(), 0);
  }
}

// Uses no fixture, since that would put the full files in place. Page 3 asks for records 3 and 4,
// and the file ends after 3, so row 7 is filled and row 8 blank; field 37 asks for record 33, far
// past the end.
TEST(HelpFiles, MissingOrShortFilesShowBlankLinesAndAreNotCreated) {
  IncomeCase income_case;
  income_case.folder().put("helpsec5.ovl", help_file('S', 3));  // short, and in small letters
  ScriptedConsole console;
  console.push({down, enter});
  EXPECT_THROW(show_help_menu(console, 3, 37), KeysExhausted);
  EXPECT_EQ(console.row_text(7), help_record('S', 3));
  EXPECT_EQ(console.row_text(8), std::string(80, ' '));
  EXPECT_EQ(console.row_text(16), std::string(80, ' '));
  // HELPGENL.OVL does not exist at all in this folder, so the ten rows for its records stay blank.
  ScriptedConsole general;
  EXPECT_THROW(show_help_menu(general, 1, 3), KeysExhausted);
  for (int row = 10; row <= 19; ++row) EXPECT_EQ(general.row_text(row), std::string(80, ' '));
  // Looking for a missing file must not create an empty one.
  EXPECT_EQ(income_case.folder().listing(), "helpsec5.ovl");
}

// A second record of 0 means that the field has just one. Fields that repeat for several entries
// share their record: 58 and 73 both give 40.
TEST(FieldHelpRecords, EveryFieldHasItsRecords) {
  const std::vector<std::tuple<int, int, int>> cases = {
      {3, 6, 0},   {7, 10, 0},   {8, 11, 0},  {18, 11, 0}, {9, 12, 0},   {19, 12, 0},  {20, 13, 0},
      {29, 22, 0}, {30, 23, 24}, {31, 25, 0}, {34, 28, 0}, {35, 29, 30}, {36, 31, 32}, {37, 33, 0},
      {39, 35, 0}, {40, 36, 0},  {44, 36, 0}, {41, 37, 0}, {45, 37, 0},  {46, 38, 0},  {56, 38, 0},
      {47, 39, 0}, {57, 39, 0},  {58, 40, 0}, {73, 40, 0}, {59, 41, 0},  {74, 41, 0},  {60, 42, 0},
      {75, 42, 0}, {76, 43, 0},  {91, 43, 0}, {77, 44, 0}, {92, 44, 0},  {78, 45, 0},  {93, 45, 0},
  };
  for (const auto& [field, first, second] : cases) {
    EXPECT_EQ(field_help_records(field).first, first) << field;
    EXPECT_EQ(field_help_records(field).second, second) << field;
  }
  // The list above picks out fields at the edges of the groups; this loop makes sure that no field
  // from 3 to 93 is left without a record.
  for (int field = 3; field <= 93; ++field) EXPECT_GT(field_help_records(field).first, 0) << field;
}

}  // namespace
}  // namespace tallowmere
