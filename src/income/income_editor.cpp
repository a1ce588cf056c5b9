#include "income/income_editor.h"

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "income/income_file.h"
#include "income/income_help.h"
#include "income/income_input.h"
#include "income/income_pages.h"
#include "income/income_record.h"
#include "platform/error.h"
#include "suite/colours.h"
#include "suite/number.h"
#include "terminal/terminal_guard.h"

namespace tallowmere {

namespace {

constexpr int message_row = 1;

void highlight_field(Console& console, const IncomeExpenseRecord& record, int field) {
  set_video(console, reverse_video);
  write_field(console, record, field);
  set_video(console, normal_video);
}

// Sets a running total to the whole number not above (total - previous +
// new value).
void move_running_total(IncomeExpenseRecord& record, int total, std::int64_t previous, double value) {
  record[total] = format_amount_text(floor_value(amount_value(record[total]) - static_cast<double>(previous) + value));
}

// Whether every total the amount field counts in still fits its 10
// characters when the field's value becomes `value` (instead of `previous`).
bool totals_take(const IncomeExpenseRecord& record, int field, std::int64_t previous, double value) {
  const auto moved = [&](int total) {
    return floor_value(amount_value(record[total]) - static_cast<double>(previous) + value);
  };
  if (!amount_fits(moved(grand_total_field(field)))) return false;
  if (is_utility_field(field) && !amount_fits(moved(total_field::utilities))) return false;
  if (is_insurance_amount_field(field)) {
    double sum = 0;
    for (int f : insurance_amount_fields) sum += f == field ? value : amount_value(record[f]);
    if (!amount_fits(floor_value(sum))) return false;
  }
  return true;
}

void recompute_insurance_total(IncomeExpenseRecord& record) {
  double sum = 0;
  for (int f : insurance_amount_fields) sum += amount_value(record[f]);
  record[total_field::insurance] = format_amount_text(floor_value(sum));
}

void show_message(Console& console, std::string_view text) {
  set_video(console, emphasis_video);
  console.blank(message_row, 1, Console::columns);
  console.locate(message_row, 1);
  console.print(text.substr(0, Console::columns));
  set_video(console, normal_video);
}

void clear_message(Console& console) {
  set_video(console, normal_video);
  console.blank(message_row, 1, Console::columns);
}

// Wraps a field that went past either end of its page to the other end.
int wrap_field(int field, int page) {
  const IncomePage& range = income_page(page);
  if (field < range.first_field) return range.last_field;
  if (field > range.last_field) return range.first_field;
  return field;
}

// Where the editor stands: the record in memory, the page and the field
// being entered, the text of that entry, and whether a save has failed.
struct IncomeEditing {
  IncomeExpenseRecord record;
  int field = 3;
  int page = 1;
  std::string entry_text;
  bool save_failed = false;
  std::filesystem::path damaged_copy;  // kept before the first save writes
};

// How one field's entry ended: its exit code, and for an amount the whole
// dollars it held before.
struct FieldEntry {
  IncomeKeyCode exit = exit_code::none;
  bool amount = false;
  std::int64_t previous_amount = 0;
};

enum class Leaving { no, ended, save_failed };

// The record read from the case's file and the first page drawn, with the
// first field highlighted.
IncomeEditing start_income_editing(Console& console, const IncomeEditorStart& start) {
  draw_income_header(console);
  IncomeEditing editing;
  editing.record = cut_income_record(start.record);
  editing.damaged_copy = start.damaged_copy;
  draw_income_page(console, editing.record, editing.page);
  draw_totals_line(console, editing.record);
  highlight_field(console, editing.record, editing.field);
  editing.entry_text = editing.record[editing.field];
  return editing;
}

// Enters the current field. An amount that changed moves its grand total
// on the totals line at once; one that would push a total past its ten
// characters is refused with a beep.
FieldEntry enter_field(Console& console, IncomeEditing& editing) {
  const int field = editing.field;
  const IncomeFieldPlace& place = field_place(field);
  const FieldSpot spot{place.row, place.column, place.width};
  FieldEntry entry;
  entry.amount = !is_text_field(field);

  set_video(console, reverse_video);
  if (!entry.amount) {
    entry.exit = edit_text_field(console, spot, editing.entry_text);
    return entry;
  }
  const double stored = amount_value(editing.record[field]);
  entry.previous_amount = whole_amount(stored);
  editing.entry_text = format_amount_text(stored);
  entry.exit = edit_amount_field(console, spot, editing.entry_text);
  if (amount_value(editing.entry_text) != static_cast<double>(entry.previous_amount) &&
      !totals_take(editing.record, field, entry.previous_amount, amount_value(editing.entry_text))) {
    // A total would lose its first digits: the amount is refused, the old
    // one comes back and the key acts as usual.
    console.beep();
    editing.entry_text = format_amount_text(stored);
  }
  if (amount_value(editing.entry_text) != static_cast<double>(entry.previous_amount)) {
    const int total = grand_total_field(field);
    move_running_total(editing.record, total, entry.previous_amount, amount_value(editing.entry_text));
    write_total(console, editing.record, total);
  }
  return entry;
}

// Keeps the entry in the record and brings the utilities or insurance
// total along with it.
void store_entry(Console& console, IncomeEditing& editing, const FieldEntry& entry) {
  IncomeExpenseRecord& record = editing.record;
  const int field = editing.field;
  set_video(console, normal_video);
  record[field] = editing.entry_text;
  if (entry.amount && is_utility_field(field)) {
    move_running_total(record, total_field::utilities, entry.previous_amount, amount_value(editing.entry_text));
    write_field(console, record, total_field::utilities);
  } else if (entry.amount && is_insurance_amount_field(field)) {
    recompute_insurance_total(record);
    write_field(console, record, total_field::insurance);
  }
  write_field(console, record, field);
}

// Writes the record. Over a damaged file, the first save keeps that file
// under its copy's name and then writes exactly the record; a failure of
// either step leaves the file as it was, to be tried again.
void save_record(IncomeEditing& editing, const std::filesystem::path& path) {
  const std::string record = join_income_record(editing.record);
  if (editing.damaged_copy.empty()) {
    write_income_record(path, record);
    return;
  }
  keep_damaged_income_file(path, editing.damaged_copy);
  replace_income_file(path, record);
  editing.damaged_copy.clear();
}

// Esc saves the record and ends the editor; once a save has failed, F10
// ends it without saving.
Leaving leave_income_editor(Console& console, IncomeEditing& editing, const std::filesystem::path& path,
                            IncomeKeyCode exit) {
  if (exit != exit_code::esc && !(exit == exit_code::f10 && editing.save_failed)) return Leaving::no;
  if (exit == exit_code::esc) {
    try {
      save_record(editing, path);
    } catch (const std::exception& error) {
      // Whatever the reason, nothing typed is lost: the user stays in the
      // editor and can try again, or leave without saving once told so.
      show_message(console, save_failure_message(error.what()));
      editing.save_failed = true;
      highlight_field(console, editing.record, editing.field);
      editing.entry_text = editing.record[editing.field];
      return Leaving::save_failed;
    }
  }
  if (editing.save_failed) clear_message(console);
  erase_totals_line(console);
  return Leaving::ended;
}

// F1 shows the help menu; Up and Down move a field, PgUp and PgDn a page,
// both wrapping around.
void move_after_entry(Console& console, IncomeEditing& editing, IncomeKeyCode exit) {
  switch (exit) {
    case exit_code::f1:
      show_help_menu(console, editing.page, editing.field);
      draw_income_page(console, editing.record, editing.page);
      break;
    case exit_code::down: ++editing.field; break;
    case exit_code::up: --editing.field; break;
    default: break;
  }
  editing.field = wrap_field(editing.field, editing.page);

  if (exit == exit_code::pgdn || exit == exit_code::pgup) {
    editing.page += exit == exit_code::pgdn ? 1 : -1;
    if (editing.page < 1) editing.page = income_page_count;
    if (editing.page > income_page_count) editing.page = 1;
    editing.field =
        exit == exit_code::pgdn ? income_page(editing.page).first_field : income_page(editing.page).last_field;
    draw_income_page(console, editing.record, editing.page);
  }
}

}  // namespace

std::string save_failure_message(std::string_view reason) {
  const auto fits = [](std::string_view text) { return text.size() + save_failed_hint.size() <= Console::columns; };
  std::string text(reason);
  if (!fits(text)) {
    // Long folder names say least: keep only the last part of each path
    // (a word that starts with "/"; "Input/output error" is no path).
    std::istringstream words{std::string(reason)};
    std::string word;
    text.clear();
    while (words >> word) {
      if (const auto slash = word.rfind('/'); word.front() == '/' && slash + 1 < word.size()) {
        word.erase(0, slash + 1);
      }
      if (!text.empty()) text += ' ';
      text += word;
    }
  }
  if (!fits(text)) text.resize(Console::columns - save_failed_hint.size());
  return text + std::string(save_failed_hint);
}

namespace {

// The editor's loop until the record is saved (or left unsaved with F10).
void edit_until_saved(Console& console, IncomeEditing& editing, const std::filesystem::path& path) {
  for (;;) {
    const FieldEntry entry = enter_field(console, editing);
    store_entry(console, editing, entry);
    switch (leave_income_editor(console, editing, path, entry.exit)) {
      case Leaving::ended: return;
      case Leaving::save_failed: continue;
      case Leaving::no: break;
    }
    move_after_entry(console, editing, entry.exit);
    editing.entry_text = editing.record[editing.field];
    highlight_field(console, editing.record, editing.field);
  }
}

// An ending signal in a wait that Esc did not end (the help menu, or the
// editor after a save that failed): the record is saved as Esc saves it,
// then the program ends by the signal, saying so if the save failed.
EndingSignal saved_before_the_end(const EndingSignal& ending, IncomeEditing& editing,
                                  const std::filesystem::path& path) {
  try {
    save_record(editing, path);
    return EndingSignal{ending.number, ""};
  } catch (const std::exception& error) {
    return EndingSignal{ending.number, std::string("the record could not be saved (") + error.what() +
                                           "): the amounts typed since the last save were lost"};
  }
}

}  // namespace

void run_income_editor(Console& console, const std::filesystem::path& path) {
  run_income_editor(console, IncomeEditorStart{path, read_income_record(path), {}});
}

void run_income_editor(Console& console, const IncomeEditorStart& start) {
  IncomeEditing editing = start_income_editing(console, start);
  try {
    edit_until_saved(console, editing, start.path);
  } catch (const EndingSignal& ending) {
    throw saved_before_the_end(ending, editing, start.path);
  }
  // A signal that Esc answered (the record saved) ends the program now.
  throw_if_ending_signal_arrived();
}

}  // namespace tallowmere
