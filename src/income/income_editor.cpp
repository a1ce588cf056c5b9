#include "income/income_editor.h"

#include <cstdint>
#include <sstream>

#include "income/income_file.h"
#include "income/income_help.h"
#include "income/income_input.h"
#include "income/income_keys.h"
#include "income/income_pages.h"
#include "income/income_record.h"
#include "platform/error.h"
#include "suite/number.h"

namespace tallowmere {

namespace {

constexpr int message_row = 1;

void highlight_field(Console& console, const IncomeExpenseRecord& record, int field) {
  console.set_colour(0, 15);
  write_field(console, record, field);
  console.set_colour(15, 0);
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
  console.set_colour(12, 0);
  console.blank(message_row, 1, Console::columns);
  console.locate(message_row, 1);
  console.print(text.substr(0, Console::columns));
  console.set_colour(15, 0);
}

void clear_message(Console& console) {
  console.set_colour(15, 0);
  console.blank(message_row, 1, Console::columns);
}

// Wraps a field that went past either end of its page to the other end.
int wrap_field(int field, int page) {
  const IncomePage& range = income_page(page);
  if (field < range.first_field) return range.last_field;
  if (field > range.last_field) return range.first_field;
  return field;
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

void run_income_editor(Console& console, std::string_view case_path) {
  const auto path = income_file_path(case_path);

  draw_income_header(console);
  int field = 3;
  int page = 1;
  IncomeExpenseRecord record = cut_income_record(read_income_record(path));
  draw_income_page(console, record, page);
  draw_totals_line(console, record);
  highlight_field(console, record, field);
  std::string entry_text = record[field];
  bool save_failed = false;

  for (;;) {
    const IncomeFieldPlace& place = field_place(field);
    const FieldSpot spot{place.row, place.column, place.width};
    const bool amount = !is_text_field(field);
    std::int64_t previous_amount = 0;
    int exit = exit_code::none;

    console.set_colour(0, 15);
    if (!amount) {
      exit = edit_text_field(console, spot, entry_text);
    } else {
      const double stored = amount_value(record[field]);
      previous_amount = whole_amount(stored);
      entry_text = format_amount_text(stored);
      exit = edit_amount_field(console, spot, entry_text);
      if (amount_value(entry_text) != static_cast<double>(previous_amount) &&
          !totals_take(record, field, previous_amount, amount_value(entry_text))) {
        // A total would lose its first digits: the amount is refused, the old
        // one comes back and the key acts as usual.
        console.beep();
        entry_text = format_amount_text(stored);
      }
      if (amount_value(entry_text) != static_cast<double>(previous_amount)) {
        const int total = grand_total_field(field);
        move_running_total(record, total, previous_amount, amount_value(entry_text));
        write_total(console, record, total);
      }
    }

    console.set_colour(15, 0);
    record[field] = entry_text;
    if (amount && is_utility_field(field)) {
      move_running_total(record, total_field::utilities, previous_amount, amount_value(entry_text));
      write_field(console, record, total_field::utilities);
    } else if (amount && is_insurance_amount_field(field)) {
      recompute_insurance_total(record);
      write_field(console, record, total_field::insurance);
    }
    write_field(console, record, field);

    if (exit == exit_code::esc || (exit == exit_code::f10 && save_failed)) {
      if (exit == exit_code::esc) {
        try {
          write_income_record(path, join_income_record(record));
        } catch (const SuiteError& error) {
          // Nothing typed is lost: the user stays in the editor and can try
          // again, or leave without saving once told so.
          show_message(console, save_failure_message(error.what()));
          save_failed = true;
          highlight_field(console, record, field);
          entry_text = record[field];
          continue;
        }
      }
      if (save_failed) clear_message(console);
      erase_totals_line(console);
      return;
    }

    switch (exit) {
      case exit_code::f1:
        show_help_menu(console, page, field);
        draw_income_page(console, record, page);
        break;
      case exit_code::down: ++field; break;
      case exit_code::up: --field; break;
      default: break;
    }
    field = wrap_field(field, page);

    if (exit == exit_code::pgdn || exit == exit_code::pgup) {
      page += exit == exit_code::pgdn ? 1 : -1;
      if (page < 1) page = income_page_count;
      if (page > income_page_count) page = 1;
      field = exit == exit_code::pgdn ? income_page(page).first_field : income_page(page).last_field;
      draw_income_page(console, record, page);
    }

    entry_text = record[field];
    highlight_field(console, record, field);
  }
}

}  // namespace tallowmere
