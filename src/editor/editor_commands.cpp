// The command keys of the plan editor: help, the plan slot operations, the
// default plan, copying amounts, calculating, remarks, collateral, the status
// reset, the printed synopsis, the estimate and the disposable income.
#include <cmath>
#include <string>

#include "calc/calculate_command.h"
#include "casefiles/creditor_import.h"
#include "casefiles/record_widths.h"
#include "casefiles/unsaved_plan.h"
#include "editor/ask_choice.h"
#include "editor/entry_rules.h"
#include "editor/plan_editor.h"
#include "editor/plan_slots.h"
#include "editor/synopsis_printing.h"
#include "fields/field_editors.h"
#include "platform/error.h"
#include "suite/key_codes.h"
#include "suite/number.h"
#include "views/estimate_screen.h"
#include "views/field_prompt.h"
#include "views/key_help.h"
#include "views/month_grid.h"
#include "views/summary_panel.h"
#include "views/synopsis.h"

namespace tallowmere {

namespace {

constexpr std::string_view current_creditor_text = "CURRENT CREDITOR = ";
constexpr std::string_view current_plan_text = "CURRENT PLAN = ";
constexpr std::string_view creditor_remarks_text = " ENTER  REMARKS ABOUT THIS CREDITOR ";
constexpr std::string_view plan_remarks_text = " ENTER  REMARKS ABOUT THIS PLAN ";
constexpr std::string_view collateral_text = " ENTER   COLLATERAL INFORMATION ";
constexpr std::string_view press_enter_text = " PRESS <ENTER> WHEN COMPLETED ";
constexpr std::string_view press_esc_text = " PRESS  <ESC> TO ABORT";
// The month total rows by their number, as the summary panel names them.
constexpr std::string_view month_total_names[] = {"available for payments", "payment to creditors",
                                                  "trustee allocation", "total monthly payment",
                                                  "payment to unsecureds"};

void clear_window_area(Console& console) {
  set_video(console, normal_video);
  for (int r = 12; r <= 20; ++r) console.blank(r, 1, Console::columns);
}

// Edits a text block in the remarks or collateral form; Esc puts the old
// text back.
void edit_block_keeping_old_on_esc(Console& console, int row, int column, std::string& text, int lines) {
  const std::string old_text = text;
  std::string edited = text;
  const KeyCode key = edit_text_block(console, row, column, static_cast<int>(text.size()), edited, lines);
  text = key == key::esc ? old_text : left_justify(edited, old_text.size());
}

// Runs one file, printer or import step of a command and returns the
// message of the error it failed with, or nothing. A failure never ends the
// editor: the plan in memory stays and the step can be tried again.
template <typename Step>
std::string failure_of(Step&& step) {
  try {
    step();
  } catch (const SuiteError& error) {
    return error.what();
  }
  return {};
}

}  // namespace

bool PlanEditor::run_creditor_command(KeyCode key) {
  switch (key) {
    case key::f1: show_help(); return true;
    case key::f2: save_plan(); return true;
    case key::f3: load_other_plan(); return true;
    case key::f4: create_default_plan(); return true;
    case key::f5: copy_payment(); return true;
    case key::f6: delete_other_plan(); return true;
    case key::f7: calculate(); return true;
    case key::f8: enter_remarks(); return true;
    case key::f9: enter_collateral(); return true;
    case key::f10: reset_statuses(); return true;
    case key::ctrl_p: print_plan_synopsis(); return true;
    case key::ctrl_e: show_estimate(); return true;
    default: return false;  // PgUp, PgDn and the rest: the same place is edited again
  }
}

// A plan without creditors offers the commands that need no creditor.
bool PlanEditor::run_plan_only_command(KeyCode key) {
  switch (key) {
    case key::f1: show_help(); return true;
    case key::f2: save_plan(); return true;
    case key::f3: load_other_plan(); return true;
    case key::f4: create_default_plan(); return true;
    case key::f6: delete_other_plan(); return true;
    default: return false;
  }
}

void PlanEditor::show_help() {
  const std::string facts_note = rates_in_force_ ? key_help_facts_text(facts_.file.filename().string()) : "";
  show_key_help(console_, settings_.trustee, facts_note);
  redraw_whole_screen();
}

void PlanEditor::note_plan_as_stored() { stored_digest_ = stored_form_digest(plan_); }

void PlanEditor::keep_if_changed(const Plan& plan, int slot) {
  if (stored_form_digest(plan) == stored_digest_) return;
  try {
    keep_unsaved_plan(case_, slot, plan);
  } catch (const SuiteError&) {
    // Keeping it is a help, not a step of the key: the key still does what
    // it always did.
  }
}

// After a slot or printer command: the key line and the prompt again, and
// the failure, if any, in the prompt area.
void PlanEditor::end_file_command(const std::string& failure) {
  draw_key_line_now();
  show_prompt();
  if (!failure.empty()) show_failure(failure);
}

namespace {

// Whole cents as dollars with thousands separated: 12345678 -> "123,456.78".
// A total too large for whole cents in 64 bits (only a damaged file holds
// one) is named as more than the largest the text can show.
std::string dollars_text(double cents) {
  constexpr double largest_shown = 1e15;
  if (!(std::fabs(cents) < largest_shown)) {
    return cents < 0 ? "less than -10,000,000,000,000.00" : "more than 10,000,000,000,000.00";
  }
  const auto whole = static_cast<long long>(std::floor(cents));
  std::string dollars = std::to_string(whole / 100);
  for (int at = static_cast<int>(dollars.size()) - 3; at > 0; at -= 3)
    dollars.insert(static_cast<std::size_t>(at), ",");
  const std::string hundredths = std::to_string(100 + whole % 100).substr(1);
  return dollars + "." + hundredths;
}

}  // namespace

std::string month_total_refusal(const Plan& plan, int total_row, int month) {
  return "the " + std::string(month_total_names[static_cast<std::size_t>(total_row - 1)]) + " of month " +
         std::to_string(month) + " is " + dollars_text(plan.total(total_row, month)) +
         ": the plan file holds at most " + dollars_text(largest_month_total) +
         " in a month total, so nothing was saved";
}

void PlanEditor::save_plan() {
  // A month total the file's seven places would cut is never stored.
  if (const auto place = month_total_too_large(plan_)) {
    end_file_command(month_total_refusal(plan_, place->total_row, place->month));
    return;
  }
  end_file_command(failure_of([&] {
    if (store_plan(console_, case_, plan_, state_.current_plan).cancelled) return;
    note_plan_as_stored();
    // The unsaved plan is this one: stored now, it is no longer needed.
    try {
      if (unsaved_plan_is(case_, plan_)) remove_unsaved_plan(case_);
    } catch (const SuiteError&) {
      // A damaged unsaved plan file stays for the user to look at.
    }
  }));
}

void PlanEditor::load_other_plan() {
  bool loaded = false;
  end_file_command(failure_of([&] {
    const Plan dropped = plan_;
    const int dropped_slot = state_.current_plan;
    if (!load_plan(console_, case_, plan_, state_.current_plan).cancelled) {
      keep_if_changed(dropped, dropped_slot);
      note_plan_as_stored();
      show_main_screen();
      loaded = true;
    }
  }));
  // Over the prompt the command's end has drawn.
  if (loaded) tell_if_trustee_row_differs();
}

void PlanEditor::create_default_plan() {
  std::string unread;
  const std::string failure = failure_of([&] {
    const SlotChoice choice = choose_plan_slot(console_, case_);
    // The slot of the plan in memory is never replaced behind its back.
    if (!choice.cancelled && choice.slot != state_.current_plan) {
      // A default plan replaces a stored plan: the changed plan on screen
      // is kept aside too, in case it was meant to go there.
      keep_if_changed(plan_, state_.current_plan);
      import_case_creditors(case_, choice.slot);
      unread = unread_disposable_income_text(case_, read_checked_disposable_income(case_).check);
    }
  });
  end_file_command(failure);
  // A damaged ".I13" gives the new plan no disposable income: said, not hidden.
  if (failure.empty() && !unread.empty()) tell(unread);
}

void PlanEditor::delete_other_plan() {
  end_file_command(failure_of([&] { delete_plan(console_, case_, state_.current_plan); }));
}

// F5 on a creditor's month: a pro-rata creditor's cells are the calculation's,
// and the essential-data page has no cell under the cursor, so both do nothing.
void PlanEditor::copy_payment() {
  if (state_.current_page == essential_page) return;
  if (plan_.row(state_.current_row).letter(rf::how_paid) == 'P') return;
  clear_prompt_area(console_);
  const std::string answer = ask_choice(console_, Question::month_count);
  if (answer != "Q") {
    const int cuts =
        copy_payment_forward(plan_, state_.current_row, state_.current_field, read_number(answer), settings_.trustee);
    for (int i = 0; i < cuts; ++i) console_.beep();
  }
  draw_month_page(console_, plan_, calendar_, state_.current_page, state_.window_top);
  show_prompt();
}

void PlanEditor::copy_available() {
  clear_prompt_area(console_);
  const std::string answer = ask_choice(console_, Question::month_count);
  if (answer != "Q") {
    if (copy_available_forward(plan_, state_.month_cursor, read_number(answer)) > 0) console_.beep();
  }
  draw_month_page(console_, plan_, calendar_, state_.current_page, state_.window_top);
  show_prompt();
}

void PlanEditor::calculate() {
  clear_prompt_area(console_);
  const std::string answer = ask_choice(console_, Question::calculate);
  clear_prompt_area(console_);
  apply_rates();
  const ProgressReport report = [this](const ProgressMessage& message) {
    set_video_now(reverse_video);
    print_in_row(console_, message.row, message.column, message.text);
    console_.refresh();  // each step is shown while it runs
  };
  if (answer == "C") {
    calculate_current_creditor(plan_, state_.current_row, settings_.trustee, report);
  } else if (answer == "P") {
    calculate_whole_plan(plan_, settings_.trustee, report);
  }
  set_video_now(normal_video);
  draw_total_paid(console_, plan_);
  draw_current_page();
  show_prompt();
}

void PlanEditor::enter_remarks() {
  clear_window_area(console_);
  clear_prompt_area(console_);
  const std::string answer = ask_choice(console_, Question::remarks);
  if (answer == "C" || answer == "P") {
    const bool creditor = answer == "C";
    std::string& remarks = creditor ? plan_.row(state_.current_row).field(rf::remarks) : plan_.value(pv::plan_remarks);
    set_video_now(normal_video);
    if (creditor) {
      print_in_row(console_, 20, 20, plan_.row(state_.current_row).field(rf::name));
    } else {
      print_in_row(console_, 20, 16, number_text(static_cast<double>(state_.current_plan)));
    }
    set_video_now(reverse_video);
    print_in_row(console_, 17, 16, remarks.substr(0, 50));
    print_in_row(console_, 18, 16, remarks.substr(50, 50));
    if (creditor) {
      print_in_row(console_, 20, 1, current_creditor_text);
      print_in_row(console_, 13, 22, creditor_remarks_text);
    } else {
      print_in_row(console_, 20, 1, current_plan_text);
      print_in_row(console_, 13, 24, plan_remarks_text);
    }
    print_in_row(console_, 14, 25, press_enter_text);
    print_in_row(console_, 15, 29, press_esc_text);
    edit_block_keeping_old_on_esc(console_, 17, 16, remarks, 2);
  }
  clear_window_area(console_);
  draw_window_rows();
  show_prompt();
}

void PlanEditor::enter_collateral() {
  PlanRow& row = plan_.row(state_.current_row);
  clear_window_area(console_);
  print_in_row(console_, 20, 20, row.field(rf::name));
  clear_prompt_area(console_);
  std::string& collateral = row.field(rf::collateral);
  for (int line = 0; line < 4; ++line) {
    print_in_row(console_, 16 + line, 11, collateral.substr(static_cast<std::size_t>(line) * 60, 60));
  }
  print_in_row(console_, 20, 1, current_creditor_text);
  print_in_row(console_, 12, 24, collateral_text);
  print_in_row(console_, 13, 25, press_enter_text);
  print_in_row(console_, 14, 29, press_esc_text);
  edit_block_keeping_old_on_esc(console_, 16, 11, collateral, 4);
  clear_window_area(console_);
  draw_window_rows();
  show_prompt();
}

void PlanEditor::reset_statuses() {
  reset_status_indicators(plan_);
  if (state_.current_page == essential_page) draw_essential_rows(console_, plan_, state_.window_top);
}

void PlanEditor::print_plan_synopsis() {
  PrintOutcome outcome;
  const std::string failure =
      failure_of([&] { outcome = print_synopsis(console_, plan_, settings_.printer, settings_.protected_outputs); });
  end_file_command(failure);
  if (failure.empty()) show_print_notice(console_, outcome);
}

void PlanEditor::show_estimate() {
  apply_rates();
  show_payment_estimate(console_, plan_, settings_.trustee);
  redraw_whole_screen();
}

void PlanEditor::take_disposable_income() {
  const std::string failure = failure_of([&] {
    const CaseDisposableIncome income = read_checked_disposable_income(case_);
    // A damaged ".I13" gives no figure: the plan keeps its own, and says so.
    if (const std::string unread = unread_disposable_income_text(case_, income.check); !unread.empty())
      throw SuiteError(unread);
    plan_.value(pv::disposable_income) = right_justify(income.text, 7);
  });
  set_video_now(normal_video);
  print_in_row(console_, 2, 71, plan_.value(pv::disposable_income));
  draw_plan_field(state_.plan_field_cursor, reverse_video);
  show_prompt();
  if (!failure.empty()) show_failure(failure);
}

}  // namespace tallowmere
