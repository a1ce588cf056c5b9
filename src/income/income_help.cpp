#include "income/income_help.h"

#include <array>
#include <optional>
#include <string>

#include "files/paths.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "suite/colours.h"

namespace tallowmere {

namespace {

constexpr std::array<std::string_view, 2> menu_entries = {"  DISPLAY GENERAL  INFORMATION  ",
                                                          " DISPLAY PAGE/ITEM  INFORMATION "};
constexpr int menu_row = 21;  // entry 1; entry 2 is on the row below
constexpr int menu_column = 25;

constexpr char up_arrow = 24, down_arrow = 25, right_arrow = 26, left_arrow = 27;

constexpr std::string_view general_title = " GENERAL  INFORMATION ";
constexpr std::string_view current_field_title = "CURRENT ENTRY FIELD";

struct KeyLine {
  char arrow;
  std::string_view legend;
};
constexpr std::array<KeyLine, 4> key_lines = {{
    {up_arrow, ">.....MOVES CURSOR TO PREVIOUS FIELD <F1>........................GET HELP MENU"},
    {down_arrow, ">.........MOVES CURSOR TO NEXT FIELD <F2>.......CALCULATE CURRENT SECTION DATA"},
    {left_arrow, ">......MOVES CURSOR 1 CHARACTER LEFT <F3>........TRANSFER DATA (SEE PAGE INFO)"},
    {right_arrow, ">.....MOVES CURSOR 1 CHARACTER RIGHT <F4>.........TOGGLE EXEMPTION SET 1/SET 2"},
}};

struct PageHelp {
  int title_column;
  std::string_view title;
  int first_record;
  int record_count;  // shown from row 7 down
};
constexpr std::array<PageHelp, 4> page_helps = {{
    {26, " INCOME AND EXPENSES - INCOME ", 1, 1},
    {25, " INCOME AND EXPENSES - EXPENSES ", 2, 1},
    {15, " INCOME AND EXPENSES - INSURANCE AND OTHER EXPENSES ", 3, 2},
    {24, " INCOME AND EXPENSES - DEPENDENTS ", 5, 1},
}};

// Fields first_field, first_field + step, ... up to last_field show record
// first_record + k * record_step for the k-th of them, and second_record
// (when not 0) on the row below.
struct FieldHelpGroup {
  int first_field;
  int last_field;
  int step;
  int first_record;
  int record_step;
  int second_record;
};
constexpr std::array<FieldHelpGroup, 19> field_help_groups = {{
    {3, 7, 1, 6, 1, 0},      // income items
    {8, 18, 2, 11, 0, 0},    // other income descriptions
    {9, 19, 2, 12, 0, 0},    // other income amounts
    {20, 29, 1, 13, 1, 0},   // rent to laundry
    {30, 30, 1, 23, 0, 24},  // newspapers
    {31, 34, 1, 25, 1, 0},   // doctor to taxes
    {35, 35, 1, 29, 0, 30},  // alimony paid
    {36, 36, 1, 31, 0, 32},  // persons not at home
    {37, 39, 1, 33, 1, 0},   // auto, life, home insurance
    {40, 44, 2, 36, 0, 0},   // other insurance descriptions
    {41, 45, 2, 37, 0, 0},   // other insurance amounts
    {46, 56, 2, 38, 0, 0},   // other expense descriptions
    {47, 57, 2, 39, 0, 0},   // other expense amounts
    {58, 73, 3, 40, 0, 0},   // names, support paid
    {59, 74, 3, 41, 0, 0},   // relationships, support paid
    {60, 75, 3, 42, 0, 0},   // ages, support paid
    {76, 91, 3, 43, 0, 0},   // names, support received
    {77, 92, 3, 44, 0, 0},   // relationships, support received
    {78, 93, 3, 45, 0, 0},   // ages, support received
}};

void write_at(Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.print(text);
}

void clear_rows(Console& console, int first, int last) {
  for (int row = first; row <= last; ++row) write_at(console, row, 1, std::string(80, ' '));
}

// The records of a help file from the current directory. A file that is
// missing or cannot be read shows blank lines: help is never worth losing
// the entries typed so far, and the file is never created. Why a file that
// is there could not be read (a FIFO in its place, say) is shown on the
// free row under the help text.
class HelpFile {
 public:
  explicit HelpFile(std::string_view name) {
    try {
      content_ = read_whole_file(find_entry(std::filesystem::path(), name)).value_or(std::string());
    } catch (const SuiteError& error) {
      content_.clear();
      failure_ = error.what();
    }
  }
  std::string record(int n) const { return record_at(content_, help_record_length, static_cast<std::size_t>(n)); }
  void show_failure(Console& console) const {
    if (failure_.empty()) return;
    console.set_colour(12, 0);
    write_at(console, failure_row, 1, std::string(80, ' '));
    write_at(console, failure_row, 1, failure_.substr(0, 80));
  }

 private:
  static constexpr int failure_row = 20;
  std::string content_;
  std::string failure_;
};

void write_menu_entry(Console& console, int entry, bool selected) {
  if (selected) {
    set_video(console, reverse_video);
  } else {
    set_video(console, normal_video);
  }
  write_at(console, menu_row + entry - 1, menu_column, menu_entries[static_cast<std::size_t>(entry - 1)]);
}

}  // namespace

FieldHelpRecords field_help_records(int field) {
  for (const FieldHelpGroup& group : field_help_groups) {
    if (field < group.first_field || field > group.last_field) continue;
    if ((field - group.first_field) % group.step != 0) continue;
    const int k = (field - group.first_field) / group.step;
    return {group.first_record + k * group.record_step, group.second_record};
  }
  return {0, 0};
}

void show_general_help(Console& console) {
  clear_rows(console, 4, 19);
  set_video(console, reverse_video);
  write_at(console, 4, 30, general_title);
  set_video(console, help_video);
  for (std::size_t k = 0; k < key_lines.size(); ++k) {
    write_at(console, 6 + static_cast<int>(k), 1,
             std::string{'<', key_lines[k].arrow} + std::string(key_lines[k].legend));
  }
  const HelpFile file(general_help_file);
  for (int n = 1; n <= 10; ++n) write_at(console, 9 + n, 1, file.record(n));
  file.show_failure(console);
  set_video(console, normal_video);
}

void show_page_help(Console& console, int page, int field) {
  clear_rows(console, 4, 19);
  set_video(console, emphasis_video);
  write_at(console, 14, 31, current_field_title);
  const HelpFile file(page_help_file);
  const PageHelp& help = page_helps[static_cast<std::size_t>(page - 1)];
  write_at(console, 5, help.title_column, help.title);
  set_video(console, help_video);
  for (int k = 0; k < help.record_count; ++k) write_at(console, 7 + k, 1, file.record(help.first_record + k));
  const FieldHelpRecords records = field_help_records(field);
  if (records.first > 0) write_at(console, 16, 1, file.record(records.first));
  if (records.second > 0) write_at(console, 17, 1, file.record(records.second));
  file.show_failure(console);
  set_video(console, normal_video);
}

void show_help_menu(Console& console, int page, int field) {
  console.set_cursor_visible(false);
  clear_rows(console, 4, 24);
  write_menu_entry(console, 1, true);
  write_menu_entry(console, 2, false);
  set_video(console, label_video);
  write_at(console, 24, 21, std::string("SELECT USING ( ") + up_arrow + " " + down_arrow + " ) THEN PRESS  <ENTER>");
  set_video(console, normal_video);
  show_general_help(console);

  int selected = 1;
  for (;;) {
    const DosKey key = console.wait_key();
    if (key == DosKey::scan(scan::down) || key == DosKey::scan(scan::up)) {
      write_menu_entry(console, selected, false);
      selected = selected == 1 ? 2 : 1;  // two entries: either way is the other one
      write_menu_entry(console, selected, true);
      set_video(console, normal_video);
    } else if (key == DosKey::character(chr::enter)) {
      if (selected == 1) {
        show_general_help(console);
      } else {
        show_page_help(console, page, field);
      }
    } else if (key == DosKey::character(chr::esc)) {
      break;
    }
  }
  console.set_cursor_shape(CursorShape::block);
  console.set_cursor_visible(true);
}

}  // namespace tallowmere
