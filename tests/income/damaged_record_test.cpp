// MARDELI on a case whose ".INC" is damaged: the notice before the first
// page, the damaged file kept before the first save, the record saved sound;
// and on an empty or sound record, the program exactly as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cases/budget_record_check.h"
#include "income/income_case.h"
#include "income/income_editor.h"
#include "income/income_pages.h"
#include "income/income_program.h"
#include "income/income_record.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::amount;
using testing::IncomeCase;
using testing::record_with;

using namespace testing::keys;

// A bare file name, looked up in the case folder, so the kept copy is expected beside the record
// itself.
constexpr const char* copy_name = "SMITH.INC.DAMAGED";

// Every cell of the screen, byte and colours, as one text to compare.
std::string screen_of(const ScriptedConsole& console) {
  std::string screen;
  for (int row = 1; row <= Console::rows; ++row) {
    for (int column = 1; column <= Console::columns; ++column) {
      const Cell& cell = console.cell(row, column);
      screen += static_cast<char>(cell.ch);
      screen += static_cast<char>(cell.fg);
      screen += static_cast<char>(cell.bg);
    }
  }
  return screen;
}

// 1737 bytes that are the same on every run.
std::string noise() {
  std::string bytes(1737, ' ');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    // The shift leaves nine bits and the cast keeps the lower eight of them, bits 23 to 30 of the
    // state; the low bits of such a generator repeat after short periods.
    c = static_cast<char>(state >> 23);
  }
  return bytes;
}

// The totals agree with the entries: field 97 is 1200 + 150 = 1350 and field 96 equals the 800 of
// field 20. A save that recomputes them therefore gives back the same bytes, which the tests on
// sound records rely on.
std::string sound_record() {
  return join_income_record(record_with({{3, amount(1200)},
                                         {8, "PART TIME"},
                                         {9, amount(150)},
                                         {20, amount(800)},
                                         {96, amount(800)},
                                         {97, amount(1350)}}));
}

// Overwrites as many bytes as the text has, not the field's width, so the text must be padded to
// the full field (ten bytes for an amount) or the old field's end stays behind. The record's
// length does not change.
std::string with_field(std::string record, int field, const std::string& text) {
  record.replace(income_field_offset(field), text.size(), text);
  return record;
}

// The reason is the exact wording the notice must show between its brackets.
struct DamagedFile {
  const char* what;
  std::string bytes;
  std::string reason;
};

std::vector<DamagedFile> damaged_files() {
  return {
      {"short", "  12", "4 bytes, not one record of 1737"},
      {"long", sound_record() + "tail", "1741 bytes, not one record of 1737"},
      {"random", noise(), check_income_record(noise()).reason},
      {"NUL bytes", std::string(1737, '\0'), "field 3 holds '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00'"},
      {"0xFF bytes", std::string(1737, '\xff'), "field 3 holds '\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff'"},
      {"text for an amount", with_field(sound_record(), 27, "        x1"), "field 27 holds 'x1'"},
  };
}

TEST(DamagedIncomeRecord, TheNoticeNamesTheReasonAndTheCopyBeforeTheFirstPage) {
  for (const DamagedFile& file : damaged_files()) {
    SCOPED_TRACE(file.what);
    // An empty reason would mean the checker takes these bytes for sound, and the checks below
    // would then fail for a less obvious cause.
    ASSERT_FALSE(file.reason.empty());
    IncomeCase income_case;
    income_case.put_record(file.bytes);
    ScriptedConsole console;
    // No key has been pushed, so the program stops at its first wait for one, and the screen stays
    // as the notice left it.
    EXPECT_THROW(run_income_program(console, income_case.smith()), KeysExhausted);
    EXPECT_EQ(console.text(2, 62, 19), "INCOME AND EXPENSES");
    EXPECT_EQ(console.text(4, 33, 16), " DAMAGED RECORD ");
    EXPECT_EQ(console.cell(4, 33).bg, 15);
    const std::string said = "C:\\SMITH.INC is damaged (" + file.reason + ").";
    std::string shown;
    // The sentence can be longer than a row: with ten NUL bytes it has 83 characters on an
    // 80-column screen. Rows are stripped of trailing blanks and joined by one blank, which undoes
    // a break between words, until the expected length is reached.
    for (int row = 6; row <= 22 && shown.size() < said.size(); ++row) {
      std::string text = console.row_text(row);
      text.erase(text.find_last_not_of(' ') + 1);
      shown += (shown.empty() ? "" : " ") + text;
    }
    EXPECT_EQ(shown, said);
    EXPECT_EQ(console.cell(6, 1).fg, 12);
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += console.row_text(row);
    EXPECT_NE(screen.find("kept as C:\\SMITH.INC.DAMAGED."), std::string::npos);
    EXPECT_EQ(console.text(23, 28, 25), "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(console.text(3, 68, 13), std::string(13, ' '));  // no page yet
    EXPECT_EQ(console.beeps(), 1);
    // Nothing is written while the notice is up.
    EXPECT_EQ(income_case.stored(), file.bytes);
    EXPECT_FALSE(income_case.folder().get(copy_name).has_value());
  }
}

TEST(DamagedIncomeRecord, AKeyOpensThePageAsTheRecordReads) {
  IncomeCase income_case;
  income_case.put_record(with_field(sound_record(), 3, "  12abc   "));
  ScriptedConsole console;
  // This one key is used up by the notice; the program then runs out of keys on the first page,
  // which is the screen checked here.
  console.push(enter);
  EXPECT_THROW(run_income_program(console, income_case.smith()), KeysExhausted);
  EXPECT_EQ(console.row_text(25).substr(0, 8), "ESC=Quit");
  EXPECT_EQ(console.text(3, 68, 13), "PAGE 01 OF 04");
  EXPECT_EQ(console.text(4, 35, 14), " INCOME  DATA ");
  EXPECT_EQ(console.text(6, 71, 10), "        12");  // the number the field reads as
  EXPECT_EQ(console.text(16, 4, 9), "PART TIME");
  EXPECT_EQ(console.row_text(23), std::string(80, ' '));  // the notice is gone
}

TEST(DamagedIncomeRecord, TheFirstSaveKeepsTheDamagedFileAndWritesASoundRecord) {
  for (const DamagedFile& file : damaged_files()) {
    SCOPED_TRACE(file.what);
    IncomeCase income_case;
    income_case.put_record(file.bytes);
    ScriptedConsole console;
    // Enter closes the notice and Esc leaves the editor with a save, so the program returns
    // normally instead of throwing.
    console.push({enter, esc});
    run_income_program(console, income_case.smith());
    EXPECT_EQ(income_case.folder().get(copy_name), file.bytes);
    const std::optional<std::string> saved = income_case.stored();
    ASSERT_TRUE(saved.has_value());
    // Soundness is asked of the same checker that decides on the notice, so opening the saved file
    // again would not bring the notice back.
    EXPECT_TRUE(check_income_record(*saved).sound()) << check_income_record(*saved).reason;
    EXPECT_EQ(saved->size(), 1737u);
  }
}

TEST(DamagedIncomeRecord, TheSavedRecordKeepsWhatTheFileHeldAndWhatWasTyped) {
  IncomeCase income_case;
  // Damaged in two ways at once: four bytes too long, and text in amount field 27.
  const std::string damaged = with_field(sound_record() + "tail", 27, "        x1");
  income_case.put_record(damaged);
  ScriptedConsole console;
  console.push(enter);
  // The typing lands in field 3, where the page opens, and replaces its 1200.
  console.type("1500");
  console.push(esc);
  run_income_program(console, income_case.smith());
  const IncomeExpenseRecord saved = cut_income_record(*income_case.stored());
  EXPECT_EQ(saved[3], amount(1500));
  EXPECT_EQ(saved[8], left_justify("PART TIME", 50));
  EXPECT_EQ(saved[9], amount(150));
  EXPECT_EQ(saved[20], amount(800));
  EXPECT_EQ(saved[27], amount(0));
  // The total follows the typed amount: 1500 + 150 = 1650, no longer the stored 1350.
  EXPECT_EQ(saved[97], amount(1650));
  EXPECT_EQ(income_case.folder().get(copy_name), damaged);
}

TEST(DamagedIncomeRecord, AnOlderCopyIsReplacedAndASecondNameIsNoOtherFile) {
  IncomeCase income_case;
  income_case.folder().put(copy_name, "an older copy");
  income_case.put_record(std::string(1737, '\0'));
  ScriptedConsole console;
  console.push({enter, esc});
  run_income_program(console, income_case.smith());
  EXPECT_EQ(income_case.folder().get(copy_name), std::string(1737, '\0'));
  // The record's new file is not the kept one.
  EXPECT_NE(income_case.stored(), income_case.folder().get(copy_name));
}

TEST(DamagedIncomeRecord, AHugeFileIsNotReadWholeAndIsKeptAsItIs) {
  IncomeCase income_case;
  income_case.put_record(sound_record());
  const std::uintmax_t huge = 300u * 1024u * 1024u;
  // The file grows behind its first 1737 bytes, which remain the sound record; only the size makes
  // it damaged. That is why the save below must give back exactly that record.
  std::filesystem::resize_file(income_case.income_file(), huge);  // sparse: no 300 MB written
  ScriptedConsole console;
  console.push({enter, esc});
  run_income_program(console, income_case.smith());
  EXPECT_EQ(console.row_text(25).substr(0, 8), "ESC=Quit");
  const std::filesystem::path copy = income_case.folder() / copy_name;
  EXPECT_EQ(std::filesystem::file_size(copy), huge);
  EXPECT_EQ(income_case.stored(), sound_record());
}

TEST(DamagedIncomeRecord, AMissingOrEmptyFileOpensBlankWithoutAWord) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty" : "missing");
    IncomeCase income_case;
    if (empty) income_case.put_record("");
    ScriptedConsole console;
    EXPECT_THROW(run_income_program(console, income_case.smith()), KeysExhausted);
    EXPECT_EQ(console.text(3, 68, 13), "PAGE 01 OF 04");
    EXPECT_EQ(console.text(6, 71, 10), std::string(10, ' '));
    EXPECT_EQ(console.beeps(), 0);
    // The first run ended in the exception on page 1; this second run on the same file gets the
    // Esc that saves.
    console.push(esc);
    run_income_program(console, income_case.smith());
    EXPECT_EQ(income_case.stored()->size(), 1737u);
    EXPECT_FALSE(income_case.folder().get(copy_name).has_value());
  }
}

// With a sound record the program shows, after every key, exactly what the
// legend and the editor alone showed, and saves the same bytes.
TEST(DamagedIncomeRecord, ASoundRecordGivesEveryScreenAsBefore) {
  const std::vector<std::vector<DosKey>> sessions = {
      {}, {down, down}, {pgdn}, {pgdn, pgdn, pgdn}, {f1}, {DosKey::character('7'), down, pgdn, pgup}};
  for (std::size_t n = 0; n < sessions.size(); ++n) {
    SCOPED_TRACE(n);
    // Each session is replayed for every prefix, the empty one included, so two keys give three
    // runs and a difference is caught at the key that causes it.
    for (std::size_t keys = 0; keys <= sessions[n].size(); ++keys) {
      const std::vector<DosKey> typed(sessions[n].begin(), sessions[n].begin() + static_cast<std::ptrdiff_t>(keys));
      // A fresh case for each prefix keeps one run's edits out of the next.
      IncomeCase income_case;
      income_case.put_record(sound_record());
      ScriptedConsole program;
      ScriptedConsole editor;
      for (const DosKey key : typed) {
        program.push(key);
        editor.push(key);
      }
      EXPECT_THROW(run_income_program(program, income_case.smith()), KeysExhausted);
      // The editor is run here without the program around it, so the legend has to be drawn first
      // for the two screens to match.
      draw_income_legend(editor);
      EXPECT_THROW(run_income_editor(editor, income_case.income_file()), KeysExhausted);
      EXPECT_EQ(screen_of(program), screen_of(editor));
      EXPECT_EQ(program.cursor_row(), editor.cursor_row());
      EXPECT_EQ(program.cursor_column(), editor.cursor_column());
      EXPECT_EQ(program.beeps(), editor.beeps());
    }
  }
  IncomeCase income_case;
  income_case.put_record(sound_record());
  ScriptedConsole console;
  console.push(esc);
  run_income_program(console, income_case.smith());
  EXPECT_EQ(income_case.stored(), sound_record());
  EXPECT_FALSE(income_case.folder().get(copy_name).has_value());
}

// Calls the conversion directly, without console or file, on a record of NUL bytes with three
// amounts set by hand.
TEST(DamagedIncomeRecord, AmountsAsReadAreSoundAndTextsAreKept) {
  IncomeExpenseRecord record = cut_income_record(std::string(1737, '\0'));
  record[3] = "  12abc   ";
  record[5] = "     1e300";
  record[7] = "      -5.5";
  const IncomeExpenseRecord read = with_amounts_as_read(record);
  EXPECT_EQ(read[3], amount(12));
  EXPECT_EQ(read[4], amount(0));              // NUL bytes read as 0
  EXPECT_EQ(read[5], std::string(10, ' '));   // no numeral would hold it
  EXPECT_EQ(read[7], "      -5.5");           // sound: kept
  EXPECT_EQ(read[8], std::string(50, '\0'));  // a text: kept
  EXPECT_EQ(read[1], std::string(6, '\0'));   // carried: kept
  // Sound although fields 1 and 8 still hold NUL bytes: the check does not object to the contents
  // of those fields.
  EXPECT_TRUE(check_income_record(join_income_record(read)).sound());
  // A sound record passes through the conversion byte for byte.
  EXPECT_EQ(join_income_record(with_amounts_as_read(cut_income_record(sound_record()))), sound_record());
}

}  // namespace
}  // namespace tallowmere
