/*
 * Opens a case's income record for editing and, when the file is damaged, explains that first. The
 * record is read and checked up front, then travels with its path in one start structure. Only a
 * damaged record takes the detour through the notice, which waits for a key; its amounts are then
 * rewritten and a copy path is set. The legend is drawn just before the editor starts because it
 * clears the whole screen, notice included.
 */
#include "income/income_program.h"

#include <string>
#include <vector>

#include "cases/budget_record_check.h"
#include "files/paths.h"
#include "income/income_editor.h"
#include "income/income_file.h"
#include "income/income_pages.h"
#include "income/income_record.h"
#include "platform/text.h"
#include "suite/colours.h"
#include "terminal/terminal_guard.h"

namespace tallowmere {

namespace {

constexpr std::string_view notice_title = "INCOME AND EXPENSES";
constexpr std::string_view notice_heading = " DAMAGED RECORD ";
constexpr std::string_view notice_key_text = "PRESS ANY KEY TO CONTINUE";
constexpr int notice_text_row = 6;
constexpr int notice_key_row = 23;

// Writes a text wrapped at the screen's width from `row` on; returns the
// row after it.
int write_wrapped(Console& console, int row, std::string_view text) {
  for (const std::string& line : wrap_text(text, static_cast<std::size_t>(Console::columns))) {
    // Text that would reach row 23 is dropped, so a long message ends on row 22 at the latest and
    // leaves the key prompt intact.
    if (row >= notice_key_row) break;
    console.locate(row++, 1);
    console.print(line);
  }
  return row;
}

// Halving rounds down: the 25 characters of the key prompt start at (80 - 25) / 2 + 1 = column 28.
int centred_column(std::string_view text) { return (Console::columns - static_cast<int>(text.size())) / 2 + 1; }

}  // namespace

void draw_income_legend(Console& console) {
  set_video(console, normal_video);
  console.clear();
  set_video(console, reverse_video);
  console.locate(25, 1);
  console.print(quit_legend);
  console.locate(25, 74);
  console.print(help_legend);
  set_video(console, label_video);
}

DamagedIncomeCopy damaged_income_copy(const Case& kase) {
  DamagedIncomeCopy copy;
  copy.dos_name = kase.dos_name(CaseFile::damaged_income);
  copy.file = kase.file(CaseFile::damaged_income);
  return copy;
}

void show_damaged_record_notice(Console& console, std::string_view file_text, std::string_view copy_name) {
  set_video(console, normal_video);
  console.clear();
  set_video(console, title_video);
  console.locate(2, 62);
  console.print(notice_title);
  set_video(console, reverse_video);
  console.locate(4, centred_column(notice_heading));
  console.print(notice_heading);
  set_video(console, emphasis_video);
  int row = write_wrapped(console, notice_text_row, std::string(file_text) + ".") + 1;
  set_video(console, label_video);
  row = write_wrapped(console, row,
                      "Its amounts are shown as they read; correct them on the pages and press ESC to save the "
                      "record.") +
        1;
  write_wrapped(console, row, "Before the first save, the damaged file is kept as " + std::string(copy_name) + ".");
  set_video(console, reverse_video);
  console.locate(notice_key_row, centred_column(notice_key_text));
  console.print(notice_key_text);
  set_video(console, normal_video);
  console.beep();
  console.wait_key();
}

void run_income_program(Console& console, const Case& kase) {
  const std::filesystem::path path = kase.file(CaseFile::income);
  IncomeFileStart read = read_income_file_start(path);
  // Only the record is moved out; read.check stays valid for the test and the notice below.
  IncomeEditorStart start{path, std::move(read.record), {}};
  if (read.check.state == RecordState::damaged) {
    const DamagedIncomeCopy copy = damaged_income_copy(kase);
    show_damaged_record_notice(console, unknown_record_text(read.check, kase.dos_name(CaseFile::income)),
                               copy.dos_name);
    // A signal on the notice: nothing was typed, and the damaged file stays
    // as it is.
    throw_if_ending_signal_arrived();
    start.damaged_copy = copy.file;
    // The start structure holds the record as one joined text, so it is cut, repaired and joined
    // again. An amount field holding 12X becomes 12 right-aligned in 10 characters, while text
    // fields pass through unchanged.
    start.record = join_income_record(with_amounts_as_read(cut_income_record(start.record)));
  }
  draw_income_legend(console);
  run_income_editor(console, start);
}

}  // namespace tallowmere
