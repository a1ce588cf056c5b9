// The plan editor's start, its screen and the three edit sections with their
// movement keys. The command keys are in editor_commands.cpp.
#include "editor/plan_editor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "calc/trustee_rule.h"
#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "editor/entry_rules.h"
#include "editor/first_key_screen.h"
#include "editor/plan_dates.h"
#include "editor/plan_slots.h"
#include "facts/plan_rates.h"
#include "fields/field_editors.h"
#include "platform/error.h"
#include "platform/text.h"
#include "suite/key_codes.h"
#include "suite/number.h"
#include "terminal/terminal_guard.h"
#include "views/field_prompt.h"
#include "views/month_grid.h"
#include "views/screen_places.h"
#include "views/summary_panel.h"

namespace tallowmere {

namespace {

constexpr int edit_row = window_current_screen_row;  // creditor fields are edited on row 16
constexpr int totals_edit_row = 4;                   // the available row of the month totals
constexpr int start_failure_row = 18;

bool is_value_field(int field) {
  return (field >= rf::claim && field <= rf::plan_amount) || field == rf::interest_percent || field == rf::months;
}
bool is_letter_field(int field) { return field >= rf::status && field <= rf::contingency; }

// A failure message on two rows of `width`: when it needs more, the paths
// in it keep only their file names, and what is still too long loses its
// beginning, so the reason at its end always shows.
std::vector<std::string> failure_lines(std::string_view message, std::size_t width) {
  std::vector<std::string> lines = wrap_text(message, width);
  if (lines.size() <= 2) return lines;
  std::string shorter;
  std::size_t at = 0;
  while (at < message.size()) {
    std::size_t end = message.find(' ', at);
    if (end == std::string_view::npos) end = message.size();
    std::string_view word = message.substr(at, end - at);
    const std::size_t slash = word.rfind('/');
    if (!word.empty() && word.front() == '/' && slash + 1 < word.size()) word.remove_prefix(slash + 1);
    if (!shorter.empty()) shorter += ' ';
    shorter += word;
    at = end + 1;
  }
  lines = wrap_text(shorter, width);
  if (lines.size() <= 2) return lines;
  const std::string tail =
      shorter.size() <= 2 * width ? shorter : "..." + shorter.substr(shorter.size() - (2 * width - 3));
  return {tail.substr(0, width), tail.substr(std::min(width, tail.size()))};
}

}  // namespace

std::string damaged_directory_text(const std::string& file) {
  return "the plan directory " + file +
         " is damaged (it holds no valid slot flags): the plans listed are the plan files found; no plan was "
         "overwritten";
}

std::string unsaved_plan_note(const std::string& file) {
  return "a changed plan that was not saved is kept in " + file +
         ": 'tallowmere recover' shows it, 'tallowmere recover --slot N' stores it in slot N";
}

std::string facts_error_note(const std::string& reason) { return reason + "; no rate of the file is used"; }

PlanEditor::PlanEditor(Console& console, Case kase, EditorSettings settings, std::vector<std::string> start_notes)
    : console_(console), case_(std::move(kase)), settings_(std::move(settings)), start_notes_(std::move(start_notes)) {}

void run_plan_editor(Console& console, const Case& kase, const EditorSettings& settings,
                     std::vector<std::string> start_notes) {
  PlanEditor editor(console, kase, settings, std::move(start_notes));
  editor.run();
  // A signal that Esc answered ends the program now, the plan kept.
  throw_if_ending_signal_arrived();
}

void PlanEditor::run() {
  try {
    run_to_esc();
  } catch (const EndingSignal&) {
    // Ended by a signal in a wait that Esc does not end: the plan on screen
    // is kept as Esc keeps it, then the program ends by the signal.
    if (plan_chosen_) keep_if_changed(plan_, state_.current_plan);
    throw;
  }
}

void PlanEditor::run_to_esc() {
  read_start_facts();
  if (!choose_first_plan()) return;
  plan_chosen_ = true;
  note_plan_as_stored();
  show_main_screen();
  tell_if_trustee_row_differs();
  while (!ended_) {
    if (!has_creditors()) {
      pass_plan_section();
      continue;
    }
    switch (state_.active_section) {
      case creditor_section: pass_creditor_section(); break;
      case month_totals_section: pass_month_totals_section(); break;
      default: pass_plan_section(); break;
    }
  }
  // Esc leaves at once, as it always has; changed work is kept aside.
  keep_if_changed(plan_, state_.current_plan);
}

// ---- start ----------------------------------------------------------------

std::vector<std::string> PlanEditor::first_screen_notes() const {
  std::vector<std::string> notes = start_notes_;
  const std::filesystem::path unsaved = case_.file(CaseFile::unsaved_plan);
  std::error_code error;
  if (std::filesystem::symlink_status(unsaved, error).type() != std::filesystem::file_type::not_found && !error) {
    notes.push_back(unsaved_plan_note(unsaved.filename().string()));
  }
  return notes;
}

// The first screen: the notes, if any, stand above the slot list until the
// first key; without them the screen is the slot list alone.
bool PlanEditor::choose_first_plan() {
  set_video_now(normal_video);
  console_.clear();
  const std::vector<std::string> notes = first_screen_notes();
  if (notes.empty()) return choose_first_plan_on(console_);
  int row = start_note_row;
  for (const std::string& note : notes) {
    if (row + start_note_rows > start_failure_row) break;  // the rows above the failure rows only
    const auto lines = failure_lines(note, Console::columns);
    for (std::size_t i = 0; i < lines.size() && i < start_note_rows; ++i) {
      print_in_row(console_, row + static_cast<int>(i), 1, lines[i]);
    }
    row += start_note_rows;
  }
  FirstKeyScreen screen(console_, start_note_row, row - 1);
  return choose_first_plan_on(screen);
}

bool PlanEditor::choose_first_plan_on(Console& screen) {
  const PlanDirectory directory = read_plan_directory(case_);
  if (directory.damaged) {
    // Said above the list for as long as it is shown: the slots offered are
    // those whose files exist, and no slot has been overwritten.
    const auto lines =
        failure_lines(damaged_directory_text(case_.file(CaseFile::plan_directory).string()), Console::columns);
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
      print_in_row(screen, start_failure_row + static_cast<int>(i), 1, lines[i]);
    }
    screen.beep();
  }
  if (!directory.any_in_use()) {
    print_in_row(screen, creating_plan_row, creating_plan_column, creating_plan_text);
    screen.refresh();  // shown while the plan is made, before any key is read
    // The import marks slot 1 in use only once the plan is written, so a
    // creditor file that cannot be read leaves the case as it was.
    import_case_creditors(case_, 1);
    set_video(screen, normal_video);
    screen.blank(creating_plan_row, creating_plan_column, static_cast<int>(creating_plan_text.size()));
  }
  // A slot that cannot be read is said so above the list, and the list is
  // offered again: another slot may be fine, and Esc still ends. The list
  // itself needs only the plan directory: when that cannot be read any more,
  // the start ends with the reason instead of offering the list again.
  for (;;) {
    try {
      return !load_plan(screen, case_, plan_, state_.current_plan).cancelled;
    } catch (const SuiteError& error) {
      read_plan_directory(case_);
      set_video(screen, normal_video);
      screen.blank(start_failure_row, 1, Console::columns);
      screen.blank(start_failure_row + 1, 1, Console::columns);
      const auto lines = failure_lines(error.what(), Console::columns);
      for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
        print_in_row(screen, start_failure_row + static_cast<int>(i), 1, lines[i]);
      }
      screen.beep();
    }
  }
}

// The facts file is read once, before the first screen, whose notes say
// why it cannot be used when it cannot.
void PlanEditor::read_start_facts() {
  std::string reason;
  try {
    facts_ = read_case_facts(case_);
    // The first error, which names the file, its line and the key; the
    // others are counted (`tallowmere case show` lists them all).
    if (!facts_.errors.empty()) reason = facts_.errors.front();
    if (facts_.errors.size() > 1) reason += " (and " + std::to_string(facts_.errors.size() - 1) + " more)";
  } catch (const SuiteError& error) {
    reason = error.what();
  }
  if (reason.empty()) return;
  facts_ = CaseFacts{};
  start_notes_.push_back(facts_error_note(reason));
}

// The rates in force on the plan in memory: after each load, and before
// each calculation (so that no row keeps a rate of another plan).
void PlanEditor::apply_rates() { rates_in_force_ = apply_case_rates(plan_, facts_); }

void PlanEditor::show_main_screen() {
  apply_rates();
  calendar_ = derive_calendar(plan_.value(pv::first_payment_date));
  draw_plan_summary(console_, plan_);
  enter_start_state();
  draw_essential_page(console_, plan_, state_.window_top);
  draw_no_creditors_note();
  show_prompt();
  draw_key_line_now();
}

void PlanEditor::enter_start_state() {
  reset_editor_state(state_);
  if (!has_creditors()) {
    // Nothing to edit in the window: the plan values are what can be set.
    state_.active_section = plan_section;
    state_.prompt_id = state_.plan_field_cursor + 101;
  }
}

// ---- drawing ------------------------------------------------------------------

void PlanEditor::set_video_now(VideoColours colours) { set_video(console_, colours); }

void PlanEditor::draw_current_page() {
  if (state_.current_page == essential_page) {
    draw_essential_page(console_, plan_, state_.window_top);
  } else {
    draw_month_page(console_, plan_, calendar_, state_.current_page, state_.window_top);
  }
  draw_no_creditors_note();
}

void PlanEditor::draw_window_rows() {
  if (state_.current_page == essential_page) {
    draw_essential_rows(console_, plan_, state_.window_top);
  } else {
    draw_month_rows(console_, plan_, state_.current_page, state_.window_top);
  }
  draw_no_creditors_note();
}

void PlanEditor::draw_no_creditors_note() {
  if (has_creditors()) return;
  set_video_now(reverse_video);
  console_.blank(edit_row, 1, Console::columns);
  print_in_row(console_, edit_row, 2, no_creditors_text);
  set_video_now(grey_video);
  print_in_row(console_, edit_row + 1, 1, no_creditors_keys_text);
  set_video_now(normal_video);
}

// Summary panel, page, key line and prompt: after the help screen, the
// estimate and every other screen that took the whole display.
void PlanEditor::redraw_whole_screen() {
  draw_plan_summary(console_, plan_);
  draw_essential_page(console_, plan_, state_.window_top);
  if (state_.current_page != essential_page) {
    draw_month_page(console_, plan_, calendar_, state_.current_page, state_.window_top);
  }
  draw_no_creditors_note();
  draw_key_line_now();
  show_prompt();
  console_.set_cursor_visible(true);
}

void PlanEditor::draw_key_line_now() { draw_key_line(console_, state_.active_section); }

void PlanEditor::show_prompt() {
  switch (state_.active_section) {
    case creditor_section: state_.prompt_id = state_.current_field; break;
    case month_totals_section: state_.prompt_id = prompt_month_totals; break;
    default: state_.prompt_id = state_.plan_field_cursor + 101; break;
  }
  show_field_prompt(console_, state_.prompt_id);
  rate_shown_ = false;
  show_rate_in_force();
}

// A creditor with a rate in force has it told under its prompt while the
// cursor is on it; with no rate in force the prompt area is left as it is.
void PlanEditor::show_rate_in_force() {
  bool shows = false;
  if (rates_in_force_ && state_.active_section == creditor_section && has_creditors()) {
    shows = plan_.row(state_.current_row).rate_in_force && prompt_leaves_rate_row(state_.prompt_id);
  }
  if (!shows && !rate_shown_) return;
  const std::optional<int> rate = plan_.row(state_.current_row).rate_in_force;
  show_rate_line(console_,
                 shows ? rate_in_force_text(hundredths_text(*rate) + " %", facts_.file.filename().string()) : "");
  rate_shown_ = shows;
}

void PlanEditor::show_failure(const std::string& message) {
  rate_shown_ = false;
  console_.beep();
  clear_prompt_area(console_);
  print_in_row(console_, 21, 2, failure_heading_text);
  const auto lines = failure_lines(message, Console::columns - 2);
  for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
    print_in_row(console_, 22 + static_cast<int>(i), 2, lines[i]);
  }
  print_in_row(console_, 24, 2, failure_footing_text);
}

void PlanEditor::tell(const std::string& note) {
  rate_shown_ = false;
  clear_prompt_area(console_);
  const auto lines = failure_lines(note, Console::columns - 2);
  for (std::size_t i = 0; i < lines.size() && i < 3; ++i) print_in_row(console_, 21 + static_cast<int>(i), 2, lines[i]);
}

// A plan worked out under another trustee rule is never mixed silently
// with the rule in force: the user is told to calculate it again. With no
// trustee setting the ten percent on top is the only rule there is, and a
// stored plan (whose month totals the DOS program never kept in step with
// its cells) loads to the screen it always did.
void PlanEditor::tell_if_trustee_row_differs() {
  if (settings_.trustee.is_ten_percent_on_top()) return;
  if (trustee_row_follows(plan_, settings_.trustee)) return;
  clear_prompt_area(console_);
  print_in_row(console_, 21, 2, trustee_row_differs_text);
  print_in_row(console_, 22, 2, settings_.trustee.describe());
  print_in_row(console_, 23, 2, trustee_recalculate_text);
}

// ---- section 1: the creditor window ------------------------------------------

void PlanEditor::draw_creditor_field(VideoColours colours) {
  const int field = state_.current_field;
  const PlanRow& row = plan_.row(state_.current_row);
  set_video_now(colours);
  if (field >= rf::first_month) {
    print_in_row(console_, edit_row, field_column(field),
                 format_picture(row.payments[field - 14] / 100, cents_picture));
  } else {
    print_in_row(console_, edit_row, field_column(field), row.field(field));
  }
}

KeyCode PlanEditor::edit_creditor_field() {
  const int field = state_.current_field;
  const int column = field_column(field);
  PlanRow& row = plan_.row(state_.current_row);
  draw_creditor_field(normal_video);

  if (is_value_field(field)) {
    std::string text = row.field(field);
    const KeyCode key = edit_value_field(console_, edit_row, column, field_width(field), text);
    row.field(field) = left_justify(text, static_cast<std::size_t>(row_field_width(field)));
    return key;
  }

  if (is_letter_field(field)) {
    const std::string old_text = row.field(field);
    std::string text = old_text;
    const KeyCode key = edit_text_line(console_, edit_row, column, 1, text, CharsetChoice::text, ArrowMode::exit);
    const LetterEntry entry = enter_letter(row, field, old_text, text);
    if (!entry.accepted) {
      console_.beep();
    } else if (entry.redraw) {
      if (state_.current_page == essential_page) draw_essential_page(console_, plan_, state_.window_top);
      show_prompt();
    }
    return key;
  }

  // A month payment. A cell left as it was keeps its exact value, even one
  // wider than the six places of the entry (a large fixed payment).
  std::string text = cents_entry_text(row.payments[field - 14]);
  const std::string passed = text;
  const KeyCode key = edit_cents_field(console_, edit_row, column, field_width(field), text);
  if (text != passed) {
    const PaymentEntry entry =
        enter_month_payment(plan_, state_.current_row, field - 14, read_number(text), settings_.trustee);
    if (entry.redraw) {
      draw_month_page(console_, plan_, calendar_, state_.current_page, state_.window_top);
      show_prompt();
    }
  }
  return key;
}

void PlanEditor::pass_creditor_section() {
  state_.exit_key = edit_creditor_field();
  act_in_creditor_section(state_.exit_key);
}

void PlanEditor::act_in_creditor_section(KeyCode key) {
  switch (key) {
    case key::up:
      if (scroll_window_up(state_)) draw_window_rows();
      show_rate_in_force();
      return;
    case key::down:
      if (scroll_window_down(state_, plan_.row_count())) draw_window_rows();
      show_rate_in_force();
      return;
    case key::left:
    case key::right:
      clear_prompt_area(console_);
      draw_creditor_field(reverse_video);
      state_.current_field =
          key == key::left ? field_to_left(state_.current_field) : field_to_right(state_.current_field);
      draw_creditor_field(normal_video);
      show_prompt();
      return;
    case key::ctrl_right:
    case key::ctrl_left:
      if (key == key::ctrl_right) {
        state_.current_page = next_creditor_page(state_.current_page);
        state_.current_field = page_first_field(state_.current_page);
      } else {
        state_.current_page = previous_creditor_page(state_.current_page);
        state_.current_field = page_last_field(state_.current_page);
      }
      draw_current_page();
      show_prompt();
      return;
    case key::tab:
      draw_creditor_field(reverse_video);
      if (state_.current_page == essential_page) {
        state_.active_section = plan_section;
      } else {
        state_.active_section = month_totals_section;
        state_.month_cursor = state_.current_field - 14;
      }
      draw_key_line_now();
      show_prompt();
      return;
    case key::esc: ended_ = true; return;
    default: run_creditor_command(key); return;
  }
}

// ---- section 2: the available row of the month totals ------------------------

void PlanEditor::draw_available_cell(VideoColours colours) {
  set_video_now(colours);
  print_in_row(console_, totals_edit_row, month_column(state_.month_cursor),
               format_picture(plan_.total(mt::available, state_.month_cursor) / 100, cents_picture));
}

void PlanEditor::pass_month_totals_section() {
  const int month = state_.month_cursor;
  draw_available_cell(reverse_video);
  std::string text = cents_entry_text(plan_.total(mt::available, month));
  const std::string passed = text;
  const KeyCode key = edit_cents_field(console_, totals_edit_row, month_column(month), month_width(month), text);
  if (text != passed) plan_.total(mt::available, month) = std::floor(read_number(text));
  state_.exit_key = key;

  switch (key) {
    case key::esc: ended_ = true; return;
    case key::tab:
      draw_available_cell(normal_video);
      state_.active_section = plan_section;
      draw_key_line_now();
      show_prompt();
      return;
    case key::left:
    case key::right:
      draw_available_cell(normal_video);
      state_.month_cursor = key == key::left ? month_to_left(month) : month_to_right(month);
      draw_available_cell(reverse_video);
      show_prompt();
      return;
    case key::ctrl_right:
    case key::ctrl_left:
      if (key == key::ctrl_right) {
        state_.current_page = next_month_page(state_.current_page);
        state_.month_cursor = 6 * state_.current_page + 1;
      } else {
        state_.current_page = previous_month_page(state_.current_page);
        state_.month_cursor = 6 * state_.current_page + 6;
      }
      draw_current_page();
      show_prompt();
      return;
    case key::f5: copy_available(); return;
    default: return;
  }
}

// ---- section 3: the plan fields ------------------------------------------------

void PlanEditor::draw_plan_field(int plan_field, VideoColours colours) {
  set_video_now(colours);
  print_in_row(console_, plan_field_row(plan_field), plan_field_column(plan_field), plan_.value(plan_field));
}

void PlanEditor::check_plan_entry(int plan_field, const std::string& old_text, const std::string& typed) {
  if (typed == old_text) return;
  if (!plan_field_within_limits(plan_field, typed)) {
    plan_.value(plan_field) = old_text;
    draw_plan_field(plan_field, normal_video);
    console_.beep();
    return;
  }
  plan_.value(plan_field) = typed;
  if (plan_field != pv::filing_date) return;
  plan_.value(pv::first_payment_date) = first_payment_date_after(typed);
  set_video_now(normal_video);
  print_in_row(console_, 2, 36, plan_.value(pv::first_payment_date));
  calendar_ = derive_calendar(plan_.value(pv::first_payment_date));
  if (state_.current_page != essential_page) {
    draw_month_page(console_, plan_, calendar_, state_.current_page, state_.window_top);
  }
}

void PlanEditor::pass_plan_section() {
  const int plan_field = state_.plan_field_cursor;
  const std::string old_text = plan_.value(plan_field);
  draw_plan_field(plan_field, reverse_video);
  std::string text = old_text;
  const int width = plan_field_width(plan_field);
  const KeyCode key = edit_text_line(console_, plan_field_row(plan_field), plan_field_column(plan_field), width, text,
                                     CharsetChoice::text, ArrowMode::move);
  check_plan_entry(plan_field, old_text, left_justify(upper_case(text), static_cast<std::size_t>(width)));
  state_.exit_key = key;

  switch (key) {
    case key::esc: ended_ = true; return;
    case key::ctrl_d: take_disposable_income(); return;
    case key::up:
    case key::down:
      draw_plan_field(plan_field, normal_video);
      state_.plan_field_cursor = key == key::up ? plan_field_above(plan_field) : plan_field_below(plan_field);
      draw_plan_field(state_.plan_field_cursor, reverse_video);
      show_prompt();
      return;
    case key::tab:
      if (!has_creditors()) return;
      draw_plan_field(plan_field, normal_video);
      state_.active_section = creditor_section;
      if (state_.current_page != essential_page) state_.current_field = state_.month_cursor + 14;
      show_prompt();
      draw_key_line_now();
      return;
    default:
      if (!has_creditors()) run_plan_only_command(key);
      return;
  }
}

}  // namespace tallowmere
