/*
 * Drives the income editor with queued keys and checks what comes out: the bytes of the saved
 * record, the cells of the screen and the beeps. A test puts a record in its case folder if it
 * needs one, queues its keys, then runs the editor, which reads them in order. Where the keys end
 * in a save the editor returns and the file is cut back into fields. Where they run out first the
 * console throws KeysExhausted, and the screen stays as the last key left it. Failed saves are
 * forced by a file fault that is set before the run and cleared after it.
 */
#include "income/income_editor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>
#include <string>

#include "income/income_case.h"
#include "income/income_record.h"
#include "platform/fault_injection.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::amount;
using testing::IncomeCase;
using testing::record_with;
using testing::smith_case;

using namespace testing::keys;

// Reads back what the editor saved, cut into fields, so call it only after run_income_editor has
// returned. The size check comes before the cut because a record shorter or longer than 1737 bytes
// would shift or lose fields, and the field comparisons would then mislead.
IncomeExpenseRecord stored_record(const IncomeCase& income_case) {
  const auto bytes = income_case.stored();
  EXPECT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 1737u);
  return cut_income_record(*bytes);
}

// Whether a field is shown highlighted (0 on 15) at its place.
bool highlighted(const Console& console, int field) {
  const IncomeFieldPlace& place = field_place(field);
  // The first cell stands for the whole field: the colours of the remaining cells are not looked
  // at.
  const Cell& first = console.cell(place.row, place.column);
  return first.fg == 0 && first.bg == 15;
}

// Runs the editor until its keys run out (it has not saved).
void run_until_keys_end(const IncomeCase& income_case, ScriptedConsole& console) {
  // The exception is the expected end here: it shows that the editor was still asking for a key,
  // so neither Esc nor F10 had made it return.
  EXPECT_THROW(run_income_editor(console, income_case.income_file()), KeysExhausted);
}

// Leaving a blank amount turns it into 0, even when Esc is the only key. The file then holds 13
// blanks for fields 1 and 2, ten characters for field 3 with the 0 at the right, and 1737 - 23 =
// 1714 blanks.
TEST(IncomeEditor, EscAtOnceOnANewCaseWritesTheRecordWithFieldThreeAsZero) {
  IncomeCase income_case;
  ScriptedConsole console;
  console.push(esc);
  run_income_editor(console, income_case.income_file());
  const auto bytes = income_case.stored();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, std::string(13, ' ') + "         0" + std::string(1737 - 23, ' '));
  EXPECT_EQ(console.text(25, 15, 54), std::string(54, ' '));  // the totals line is erased
  EXPECT_EQ(console.cell(25, 15).fg, 11);
}

// The amount is taken by Down and the page is turned, two moments at which an early save could
// slip in. The case starts without a file, so a single write would show as a stored record.
TEST(IncomeEditor, NothingIsWrittenBeforeEsc) {
  IncomeCase income_case;
  ScriptedConsole console;
  console.type("123");
  console.push({down, pgdn});
  run_until_keys_end(income_case, console);
  EXPECT_FALSE(income_case.stored().has_value());
}

// The totals line starts at column 15 of row 25: the expenses label takes 14 columns and a blank,
// so its amount is at column 30; five blanks after it the income label starts at column 45, with
// its amount at column 58. Field 96 feeds the first amount and field 97 the second.
TEST(IncomeEditor, StartScreenShowsPageOneTotalsAndFieldThreeHighlighted) {
  IncomeCase income_case;
  income_case.put_record(join_income_record(record_with({{3, amount(1200)}, {96, amount(800)}, {97, amount(1200)}})));
  ScriptedConsole console;
  run_until_keys_end(income_case, console);
  EXPECT_EQ(console.text(2, 62, 19), "INCOME AND EXPENSES");
  EXPECT_EQ(console.text(3, 68, 13), "PAGE 01 OF 04");
  EXPECT_EQ(console.text(4, 35, 14), " INCOME  DATA ");
  EXPECT_EQ(console.text(25, 15, 54),
            std::string("TOTAL EXPENSES") + " " + "       800" + "     " + "TOTAL INCOME" + " " + "      1200" + " ");
  EXPECT_EQ(console.text(6, 71, 10), "      1200");
  EXPECT_TRUE(highlighted(console, 3));
  EXPECT_FALSE(highlighted(console, 4));
  // Field 3 takes columns 71 to 80 of row 6, and the cursor waits on its last column, where the
  // right-aligned amount ends.
  EXPECT_EQ(console.cursor_row(), 6);
  EXPECT_EQ(console.cursor_column(), 80);
}

// Fields 1 and 2 have no place in the editor's round of fields, which starts at 3, yet the save
// writes the whole record. Their bytes must therefore be carried through unchanged, including
// control bytes and bytes above 127.
TEST(IncomeEditor, CarriedFieldsAreWrittenBackByteForByte) {
  IncomeCase income_case;
  IncomeExpenseRecord record = record_with({});
  // The literal is split after \xff because a hex escape runs on through further hex digits: an A
  // directly behind it would be read as part of the escape.
  record[1] = std::string(
      "\x01\xff"
      "A b ",
      6);
  // The length 7 has to be given: the text starts with a zero byte, and without a length the
  // string would end there and be empty.
  record[2] = std::string(
      "\x00z\x7f"
      "9 ~\x80",
      7);
  income_case.put_record(join_income_record(record));
  ScriptedConsole console;
  console.type("55");
  // Enter takes the 55, and three PgDn lead from page 1 to the first field of page 4, field 58,
  // where the name is typed.
  console.push({enter, pgdn, pgdn, pgdn});
  console.type("Jane");
  console.push(esc);
  run_income_editor(console, income_case.income_file());
  const IncomeExpenseRecord saved = stored_record(income_case);
  EXPECT_EQ(saved[1], record[1]);
  EXPECT_EQ(saved[2], record[2]);
  EXPECT_EQ(saved[3], amount(55));
  EXPECT_EQ(saved[58], testing::record_with({{58, "Jane"}})[58]);
}

// A total is moved by new amount minus old amount, not summed afresh: with field 3 going from 100
// to 250, a stored 5000 becomes 5150 although it never matched its fields. The insurance total 95
// is the exception and is summed anew: 100 + 50 + 30 gives 180 whatever stood there, while total
// expenses still moves by the change of 10, from 1000 to 1010.
TEST(IncomeEditor, RunningTotalsMoveByTheChangeOnly) {
  struct Case {
    const char* name;
    std::map<int, std::string> start;
    std::vector<DosKey> moves;  // to reach the field
    std::string typed;
    // Only the fields listed here are compared, so a case names those that must change and those
    // that must stay.
    std::map<int, std::string> expected;
  };
  // The last two cases mark the range. 7000000000 - 3000000000 + 5 = 4000000005 needs more than 32
  // bits and is taken; 9999999999 - 1 + 3 = 10000000001 has eleven digits and does not fit the
  // ten-character field, so both the amount and the total stay.
  const std::vector<Case> cases = {
      {"income field 4 from 100 to 250",
       {{4, amount(100)}, {96, amount(40)}, {97, amount(100)}},
       {down},
       "250",
       {{4, amount(250)}, {96, amount(40)}, {97, amount(250)}, {3, amount(0)}}},
      {"totals that disagree keep disagreeing",
       {{3, amount(100)}, {97, amount(5000)}},
       {},
       "250",
       {{3, amount(250)}, {97, amount(5150)}}},
      {"expense field 20 from 0 to 500",
       {{20, amount(0)}, {96, amount(10)}},
       {pgdn},
       "500",
       {{20, amount(500)}, {96, amount(510)}, {97, "          "}}},
      {"utility field 22 from 30 to 45",
       {{22, amount(30)}, {94, amount(30)}, {96, amount(730)}},
       {pgdn, down, down},
       "45",
       {{22, amount(45)}, {94, amount(45)}, {96, amount(745)}, {21, amount(0)}}},
      {"insurance field 41 recomputes its total",
       {{37, amount(100)}, {38, amount(50)}, {41, amount(20)}, {95, amount(9999)}, {96, amount(1000)}},
       {pgdn, pgdn, down, down, down, down},
       "30",
       {{41, amount(30)}, {95, amount(180)}, {96, amount(1010)}}},
      {"amounts beyond 32 bits are tracked",
       {{3, amount(3000000000)}, {4, amount(4000000000)}, {97, amount(7000000000)}},
       {},
       "5",
       {{3, amount(5)}, {97, amount(4000000005)}}},
      {"a total that would pass ten digits keeps the old amount",
       {{3, amount(1)}, {97, amount(9999999999)}},
       {},
       "3",
       {{3, amount(1)}, {97, amount(9999999999)}}},
  };
  for (const Case& c : cases) {
    IncomeCase income_case;
    income_case.put_record(join_income_record(record_with(c.start)));
    ScriptedConsole console;
    for (const DosKey& key : c.moves) console.push(key);
    console.type(c.typed);
    // Esc both takes the amount being typed and saves, so no Enter is needed before it.
    console.push(esc);
    run_income_editor(console, income_case.income_file());
    const IncomeExpenseRecord saved = stored_record(income_case);
    for (const auto& [field, text] : c.expected) EXPECT_EQ(saved[field], text) << c.name << ", field " << field;
  }
}

// An amount that would push a total past its ten characters is refused
// with a beep: the old amount comes back and every total stays, whichever
// total would overflow (the grand total, the utilities or the insurance).
TEST(IncomeEditor, AmountThatWouldOverflowATotalIsRefused) {
  // The figures of a user: 2345678901, 99999999 and 9999999999 in the first
  // three income fields would show a total income of 2445678899.
  {
    // The first two amounts add up to 2445678900. The third would make 12445678899, eleven digits,
    // which with its first digit cut off would read 2445678899. It is refused, so field 5 is saved
    // as 0 and the total keeps the sum of the first two.
    IncomeCase income_case;
    ScriptedConsole console;
    for (const char* typed : {"2345678901", "99999999", "9999999999"}) {
      console.type(typed);
      console.push(enter);
    }
    console.push(esc);
    run_income_editor(console, income_case.income_file());
    const IncomeExpenseRecord saved = stored_record(income_case);
    EXPECT_EQ(saved[3], amount(2345678901));
    EXPECT_EQ(saved[4], amount(99999999));
    EXPECT_EQ(saved[5], amount(0));
    EXPECT_EQ(saved[97], amount(2445678900));
    // Field 5 is on row 8, two below field 3. The refused digits must be gone from the screen as
    // well as from the record.
    EXPECT_EQ(console.text(8, 71, 10), amount(0));
    // One beep for one refusal: the Esc that follows must not try the refused amount again.
    EXPECT_EQ(console.beeps(), 1);
  }

  struct Case {
    const char* name;
    std::map<int, std::string> start;
    std::vector<DosKey> moves;  // to reach the field
    std::string typed;
    std::map<int, std::string> expected;
    int beeps;
  };
  // Each refusal is caused by a different total. In the utilities case total expenses could take
  // the 1 easily, going from 1 to 2, but sub-total 94 could not, so neither may move. The last
  // case sits on the limit: 9999999990 + 9 = 9999999999 still has ten digits and is taken without
  // a beep.
  const std::vector<Case> cases = {
      {"total expenses",
       {{20, amount(9999999990)}, {96, amount(9999999990)}},
       {pgdn, down, down, down, down, down, down},
       "10",
       {{26, amount(0)}, {96, amount(9999999990)}},
       1},
      {"utilities sub-total",
       {{21, amount(9999999999)}, {94, amount(9999999999)}, {96, amount(1)}},
       {pgdn, down, down},
       "1",
       {{22, amount(0)}, {94, amount(9999999999)}, {96, amount(1)}},
       1},
      {"insurance total",
       {{37, amount(9999999999)}, {95, amount(9999999999)}, {96, amount(5)}},
       {pgdn, pgdn, down},
       "1",
       {{38, amount(0)}, {95, amount(9999999999)}, {96, amount(5)}},
       1},
      {"a total that reaches ten digits is taken",
       {{3, amount(9999999990)}, {97, amount(9999999990)}},
       {down},
       "9",
       {{4, amount(9)}, {97, amount(9999999999)}},
       0},
  };
  for (const Case& c : cases) {
    IncomeCase income_case;
    income_case.put_record(join_income_record(record_with(c.start)));
    ScriptedConsole console;
    for (const DosKey& key : c.moves) console.push(key);
    console.type(c.typed);
    console.push(esc);
    run_income_editor(console, income_case.income_file());
    const IncomeExpenseRecord saved = stored_record(income_case);
    for (const auto& [field, text] : c.expected) EXPECT_EQ(saved[field], text) << c.name << ", field " << field;
    EXPECT_EQ(console.beeps(), c.beeps) << c.name;
  }
}

// An accented letter typed into a description is stored as its code page
// 437 byte (E acute is 144), and shown as it was typed.
TEST(IncomeEditor, AccentedLettersAreStoredAsTheirCodePage437Bytes) {
  IncomeCase income_case;
  ScriptedConsole console;
  console.push({down, down, down, down, down});  // field 8, the first description
  console.push(DosKey::character(144));
  console.type("COLE");
  console.push(DosKey::character(154));
  console.push(esc);
  run_income_editor(console, income_case.income_file());
  const IncomeExpenseRecord saved = stored_record(income_case);
  // The literals are split because C is a hex digit and would be read as part of the escape \x90.
  // The rest of the 50 characters is filled with blanks.
  EXPECT_EQ(saved[8], left_justify("\x90"
                                   "COLE\x9a",
                                   50));
  // The widths of fields 1 to 7 add up to the place of field 8 in the file: 6 + 7 + 5 x 10 = 63.
  // Reading the raw bytes there checks the file itself, without relying on the function that cuts
  // the record.
  const auto offset = std::accumulate(income_field_widths.begin(), income_field_widths.begin() + 7, 0);
  EXPECT_EQ(income_case.stored()->substr(static_cast<std::size_t>(offset), 6),
            "\x90"
            "COLE\x9a");
  EXPECT_EQ(console.text(16, 4, 6),
            "\x90"
            "COLE\x9a");
  // A refused key would beep, so silence shows that both accented letters were taken as text.
  EXPECT_EQ(console.beeps(), 0);
}

// The change from 30 to 45 must reach the screen as soon as the field is left, without a save:
// total expenses goes from 730 to 745 and the utilities sub-total shows 45, as the field itself
// does.
TEST(IncomeEditor, TotalsAreShownAsTheyChange) {
  IncomeCase income_case;
  income_case.put_record(join_income_record(
      record_with({{22, amount(30)}, {94, amount(30)}, {96, amount(730)}, {37, amount(5)}, {95, amount(5)}})));
  ScriptedConsole console;
  console.push({pgdn, down, down});
  console.type("45");
  console.push(down);
  run_until_keys_end(income_case, console);
  EXPECT_EQ(console.text(25, 30, 10), "       745");
  EXPECT_EQ(console.cell(25, 30).bg, 15);
  EXPECT_EQ(console.text(11, 44, 10), "        45");
  EXPECT_EQ(console.cell(11, 44).fg, 15);
  EXPECT_EQ(console.text(8, 27, 10), "        45");
  EXPECT_FALSE(highlighted(console, 22));
  EXPECT_TRUE(highlighted(console, 23));

  // The first run ended without a save, so this one starts from the same file, with 5 in field 37
  // and 5 in the insurance total. Two PgDn lead to field 37, where 7 replaces the 5.
  ScriptedConsole insurance;
  insurance.push({pgdn, pgdn});
  insurance.type("7");
  insurance.push(down);
  run_until_keys_end(income_case, insurance);
  EXPECT_EQ(insurance.text(13, 40, 10), "         7");
}

// What a blank field becomes when it is left depends on its kind: an amount becomes 0, a text
// becomes NONE and an age stays blank. A field that was not entered is not touched.
TEST(IncomeEditor, PassingThroughBlankFields) {
  IncomeCase income_case;
  income_case.put_record(join_income_record(record_with({{97, amount(12)}})));
  ScriptedConsole console;
  // Page 1: fields 3 to 9, then page 4: name, relationship, age of person 1.
  for (int k = 0; k < 6; ++k) console.push(down);
  // PgUp enters a page at its last field and PgDn at its first, so this short path passes through
  // 93, 3, 20 and 37 and leaves a blank behind in each of them.
  console.push({pgup, pgdn, pgdn, pgdn});  // 9 -> page 4 field 93 -> page 1 -> 2 -> 3
  console.push({pgdn});                    // page 4, field 58
  console.push({down, down, down});
  console.push(esc);
  run_income_editor(console, income_case.income_file());
  const IncomeExpenseRecord saved = stored_record(income_case);
  for (int field : {3, 4, 5, 6, 7, 9, 20, 37}) EXPECT_EQ(saved[field], amount(0)) << field;
  EXPECT_EQ(saved[8], "NONE" + std::string(46, ' '));
  EXPECT_EQ(saved[93], "  ");  // a blank age stays blank
  EXPECT_EQ(saved[58], "NONE" + std::string(26, ' '));
  EXPECT_EQ(saved[59], "NONE" + std::string(16, ' '));
  EXPECT_EQ(saved[60], "  ");
  EXPECT_EQ(saved[61], "NONE" + std::string(26, ' '));  // left by ESC
  EXPECT_EQ(saved[10], std::string(50, ' '));           // never entered
  // Turning a blank into 0 changes no sum. Total income keeps its 12 though the income fields are
  // all 0, and total expenses stays blank instead of becoming 0.
  EXPECT_EQ(saved[97], amount(12));
  EXPECT_EQ(saved[96], std::string(10, ' '));
}

// The page is read from the screen; the field is 0 when no highlighted field of that page was
// found.
struct Position {
  int page;
  int field;
};

// Where the editor stands after the keys: the page shown and the field
// highlighted with the cursor on it.
Position position_after(const std::vector<DosKey>& keys) {
  IncomeCase income_case;
  ScriptedConsole console;
  for (const DosKey& key : keys) console.push(key);
  run_until_keys_end(income_case, console);
  // The heading PAGE 01 OF 04 starts at column 68, so the second digit of the page number is at
  // column 74.
  Position position{console.text(3, 74, 1)[0] - '0', 0};
  for (int field = 3; field <= 93; ++field) {
    const IncomeFieldPlace& place = field_place(field);
    // The last fields of the pages are 19, 36, 57 and 93. The page has to match before the cells
    // are looked at, since fields of other pages have places on the same 25 rows.
    const int page = field <= 19 ? 1 : field <= 36 ? 2 : field <= 57 ? 3 : 4;
    if (page == position.page && highlighted(console, field) && console.cursor_row() == place.row) {
      // The search goes on after a hit, so a highlight that was not taken off the field just left
      // on the cursor's row is caught here.
      EXPECT_EQ(position.field, 0) << "two fields highlighted";
      position.field = field;
    }
  }
  return position;
}

// Up and Down stay within a page and wrap at its ends, while PgUp and PgDn wrap over the four
// pages.
TEST(IncomeEditor, FieldsAndPagesWrapAround) {
  struct Case {
    const char* name;
    std::vector<DosKey> keys;
    int page;
    int field;
  };
  // To stand on 58, one case goes PgUp to 93, PgUp to 57 and PgDn to 58; Up then wraps to 93. The
  // last case sends five keys that do nothing here, F10 among them because no save has failed.
  const std::vector<Case> cases = {
      {"Up on 3 goes to 19", {up}, 1, 19},
      {"Down on 19 goes to 3", {up, down}, 1, 3},
      {"Enter moves down", {enter, enter}, 1, 5},
      {"PgUp on page 1 shows page 4 at 93", {pgup}, 4, 93},
      {"Up on 58 goes to 93", {pgup, pgup, pgdn, up}, 4, 93},
      {"Down on 93 goes to 58", {pgup, down}, 4, 58},
      {"PgDn on page 4 shows page 1 at 3", {pgup, pgdn}, 1, 3},
      {"PgDn goes to the first field", {pgdn}, 2, 20},
      {"PgUp goes to the last field", {pgdn, pgdn, pgup}, 2, 36},
      {"Up on 20 goes to 36", {pgdn, up}, 2, 36},
      {"Up on 37 goes to 57", {pgdn, pgdn, up}, 3, 57},
      {"other exit keys stay",
       {DosKey::character(chr::tab), DosKey::scan(scan::f5), DosKey::scan(scan::ctrl_pgup),
        DosKey::character(chr::ctrl_p), f10},
       1,
       3},
  };
  for (const Case& c : cases) {
    const Position position = position_after(c.keys);
    EXPECT_EQ(position.page, c.page) << c.name;
    EXPECT_EQ(position.field, c.field) << c.name;
  }
}

// The help menu draws over the page, so the whole screen is compared with that of a second run
// that did not open it.
TEST(IncomeEditor, HelpThenEscReturnsToTheSameFieldWithThePageRedrawn) {
  IncomeCase income_case;
  income_case.put_record(join_income_record(record_with({{21, amount(60)}, {96, amount(60)}, {97, amount(9)}})));
  ScriptedConsole console;
  console.push({pgdn, down, f1});
  ScriptedConsole before;
  // Tab leaves field 21 and comes back to it, as F1 does, so both runs have been through the same
  // steps when their screens are compared.
  before.push({pgdn, down, DosKey::character(chr::tab)});  // leaves and enters field 21 again
  run_until_keys_end(income_case, before);
  // This Esc closes the help menu only. Had it reached the editor, the run would have saved and
  // returned instead of running out of keys.
  console.push(esc);
  run_until_keys_end(income_case, console);
  EXPECT_EQ(console.screen_lines(), before.screen_lines());
  EXPECT_TRUE(highlighted(console, 21));
  EXPECT_EQ(console.cursor_shape(), CursorShape::block);
  EXPECT_TRUE(console.cursor_visible());
}

// After the failed first Esc the cursor is still on field 3 with 25 taken, so Down and 7 fill
// field 4. The second Esc saves both: the total goes from 10 to 25 and then to 32.
TEST(IncomeEditor, FailedSaveKeepsEverythingAndTheNextEscSaves) {
  IncomeCase income_case;
  const std::string old_record = join_income_record(record_with({{3, amount(10)}, {97, amount(10)}}));
  income_case.put_record(old_record);
  // Set after the old record is in place, so that the write it meets is the one made by the
  // editor's save.
  set_file_fault({FileOp::write, 1, ENOSPC, false});
  ScriptedConsole console;
  console.type("25");
  console.push(esc);
  console.push(down);
  console.type("7");
  console.push(esc);
  run_income_editor(console, income_case.income_file());
  clear_file_fault();
  const IncomeExpenseRecord saved = stored_record(income_case);
  EXPECT_EQ(saved[3], amount(25));
  EXPECT_EQ(saved[4], amount(7));
  EXPECT_EQ(saved[97], amount(32));
  EXPECT_EQ(console.row_text(1), std::string(80, ' '));  // the message goes once the save succeeds
}

TEST(IncomeEditor, FailedSaveShowsTheReasonOnRowOneAndStaysInTheEditor) {
  IncomeCase income_case;
  const std::string old_record = join_income_record(record_with({{3, amount(10)}, {97, amount(10)}}));
  income_case.put_record(old_record);
  // The rename is the step that puts the new file in place of the old one. Failing there, with the
  // new bytes already written, shows that the old record survives until the last moment.
  set_file_fault({FileOp::rename, 1, ENOSPC, true});
  ScriptedConsole console;
  console.type("25");
  console.push(esc);
  run_until_keys_end(income_case, console);
  clear_file_fault();
  const std::string message = console.row_text(1);
  // The message is checked in parts because the folder's name differs from run to run, and so does
  // what has to be cut to fit the row.
  EXPECT_NE(message.find("SMITH.INC"), std::string::npos) << message;
  EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
  EXPECT_NE(message.find("ESC=RETRY  F10=LEAVE UNSAVED"), std::string::npos) << message;
  EXPECT_EQ(console.text(25, 45, 12), "TOTAL INCOME");
  // The typed 25 has been taken into the total even though it could not be saved.
  EXPECT_EQ(console.text(25, 58, 10), "        25");
  EXPECT_TRUE(highlighted(console, 3));
  EXPECT_EQ(*income_case.stored(), old_record);
  EXPECT_EQ(income_case.folder().listing(), "SMITH.INC");  // no temporary file left behind
}

TEST(IncomeEditor, F10AfterAFailedSaveLeavesTheOldFileAndOnlyThen) {
  IncomeCase income_case;
  const std::string old_record = join_income_record(record_with({{3, amount(10)}, {97, amount(10)}}));
  income_case.put_record(old_record);
  set_file_fault({FileOp::write, 1, EIO, false});
  ScriptedConsole console;
  console.type("40");
  console.push(f10);  // no failed save yet: F10 is just another key
  console.push(esc);  // fails
  console.push(f10);
  run_income_editor(console, income_case.income_file());
  clear_file_fault();
  EXPECT_EQ(*income_case.stored(), old_record);
  // Had the first F10 ended the editor, Esc and the second F10 would still be in the queue.
  EXPECT_EQ(console.keys_left(), 0u);
  EXPECT_EQ(console.row_text(1), std::string(80, ' '));
  EXPECT_EQ(console.text(25, 15, 54), std::string(54, ' '));
}

// The row has 80 columns and the key legend takes 30 of them. The first reason is 50 characters
// long and just fits whole; the second is too long, so its folders are dropped and the file name
// kept.
TEST(SaveFailureMessage, FitsRowOneKeepingTheReasonAndTheKeys) {
  const std::string short_reason = "cannot write /c/SMITH.INC: No space left on device";
  EXPECT_EQ(save_failure_message(short_reason), short_reason + "  ESC=RETRY  F10=LEAVE UNSAVED");
  const std::string long_reason =
      "cannot write /tmp/a-very-long-folder-name/another/CASES/SMITH.INC: No space left on device";
  EXPECT_EQ(save_failure_message(long_reason),
            "cannot write SMITH.INC: No space left on device  ESC=RETRY  F10=LEAVE UNSAVED");
  // With no path to shorten, the reason itself is cut, and the keys that lead out of the failure
  // stay readable.
  const std::string message = save_failure_message(std::string(200, 'x'));
  EXPECT_EQ(message.size(), 80u);
  EXPECT_TRUE(message.ends_with("F10=LEAVE UNSAVED"));
}

}  // namespace
}  // namespace tallowmere
