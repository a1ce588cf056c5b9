// The plan editor, VELDOR's main screen: makes sure the case has a plan, lets
// the user choose a plan slot, then edits one place of the screen at a time
// in the creditor, month-totals and plan sections and runs the command keys,
// until Esc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/trustee_rule.h"
#include "casefiles/stored_form_digest.h"
#include "cases/case.h"
#include "cases/protected_outputs.h"
#include "editor/editor_state.h"
#include "facts/case_facts.h"
#include "plan/plan.h"
#include "print/printer.h"
#include "terminal/console.h"
#include "views/video.h"

namespace tallowmere {

inline constexpr std::string_view creating_plan_text = "NO PLAN FOUND.  CREATING A PLAN.";
inline constexpr int creating_plan_row = 12;
inline constexpr int creating_plan_column = 25;

// Shown in the window when a plan has no creditors (a slot whose creditor
// file is missing, say): only its plan values can be edited then.
inline constexpr std::string_view no_creditors_text =
    "THIS PLAN HAS NO CREDITORS: ONLY ITS PLAN VALUES CAN BE CHANGED.";
inline constexpr std::string_view no_creditors_keys_text =
    "F3 LOADS ANOTHER PLAN, F4 CREATES A DEFAULT PLAN, F2 SAVES, F6 DELETES, F1 HELP.";

// Shown in the prompt area when a file, printer or import operation failed;
// the reason goes on the rows between.
inline constexpr std::string_view failure_heading_text = "THE COMMAND COULD NOT BE CARRIED OUT:";
inline constexpr std::string_view failure_footing_text =
    "THE PLAN ON SCREEN IS AS IT WAS. THE COMMAND CAN BE TRIED AGAIN.";

// Shown in the prompt area when a plan is loaded whose trustee allocation
// was not worked out with the rule in force (the rule goes on the row
// between); it stands until the next prompt.
inline constexpr std::string_view trustee_row_differs_text =
    "THE TRUSTEE ALLOCATION OF THIS PLAN DOES NOT FOLLOW THE TRUSTEE RULE IN FORCE:";
inline constexpr std::string_view trustee_recalculate_text =
    "PRESS F7 AND ANSWER P TO CALCULATE THE PLAN AGAIN WITH THIS RULE.";

// What the program's settings give the editor.
struct EditorSettings {
  TrusteeRule trustee;  // the rule every trustee share follows
  // The destination the program's start built from its settings; unset,
  // the default with no printer setting and no search path (LPT1.PRN).
  PrintDestination printer = printer_destination(std::nullopt, std::nullopt);
  // The suite's own files, which a printer file may not be.
  ProtectedFiles protected_outputs{};
};

// Shown above the slot list at start when the plan directory file is
// damaged (`file` is its name on the host).
std::string damaged_directory_text(const std::string& file);

// Notes on the first screen (the slot list at start), each on two rows from
// start_note_row on, rows that screen leaves blank; they go at the first
// key. The unsaved plan's note comes after the notes the program's start
// passes (a save cut short that was finished or undone).
inline constexpr int start_note_row = 14;
inline constexpr int start_note_rows = 2;
// Said when the case has an unsaved plan (`file`: its file name).
std::string unsaved_plan_note(const std::string& file);
// Said when the case's facts file cannot be used (`reason`: its first
// error, naming the file, the line and the key): no rate of it is used.
std::string facts_error_note(const std::string& reason);

// The failure of F2 on a plan with a month total the plan file cannot hold.
std::string month_total_refusal(const Plan& plan, int total_row, int month);

class PlanEditor {
 public:
  // `start_notes`: what the program's start tells the user on the first
  // screen (see start_note_row).
  PlanEditor(Console& console, Case kase, EditorSettings settings = {}, std::vector<std::string> start_notes = {});

  // Start, main loop, end. A failure before a plan is chosen (the creditor
  // file of a new case missing, an unreadable plan directory) is a SuiteError
  // and nothing has been marked; afterwards failures are shown and the plan
  // stays. An ending signal put off until a key wait (terminal_guard.h)
  // reads as Esc, or, in a wait that Esc does not end, as EndingSignal
  // thrown: either way a changed plan is kept as the unsaved plan first.
  void run();

  const Plan& plan() const { return plan_; }
  const EditorState& state() const { return state_; }
  const PlanCalendar& calendar() const { return calendar_; }

 private:
  // ---- start and screen (plan_editor.cpp)
  void run_to_esc();
  bool choose_first_plan();
  bool choose_first_plan_on(Console& screen);
  std::vector<std::string> first_screen_notes() const;
  void show_main_screen();
  bool has_creditors() const { return plan_.creditor_count() >= 1; }
  void enter_start_state();
  void draw_current_page();
  void draw_window_rows();
  void draw_no_creditors_note();
  void redraw_whole_screen();
  void draw_key_line_now();
  void show_prompt();
  void show_failure(const std::string& message);
  // A note in the prompt area (rows 21 to 23) over the prompt: what a
  // command that was carried out could not take from a file.
  void tell(const std::string& note);
  void tell_if_trustee_row_differs();
  void read_start_facts();
  void apply_rates();
  void show_rate_in_force();
  void set_video_now(VideoColours colours);

  // ---- the three sections (plan_editor.cpp)
  void pass_creditor_section();
  KeyCode edit_creditor_field();
  void draw_creditor_field(VideoColours colours);
  void act_in_creditor_section(KeyCode key);
  void pass_month_totals_section();
  void draw_available_cell(VideoColours colours);
  void pass_plan_section();
  void check_plan_entry(int plan_field, const std::string& old_text, const std::string& typed);
  void draw_plan_field(int plan_field, VideoColours colours);

  // ---- command keys (editor_commands.cpp)
  bool run_creditor_command(KeyCode key);
  bool run_plan_only_command(KeyCode key);
  void show_help();
  void end_file_command(const std::string& failure);
  void save_plan();
  void load_other_plan();
  void create_default_plan();
  void copy_payment();
  void copy_available();
  void delete_other_plan();
  void calculate();
  void enter_remarks();
  void enter_collateral();
  void reset_statuses();
  void print_plan_synopsis();
  void show_estimate();
  void take_disposable_income();

  // ---- the unsaved plan (editor_commands.cpp)
  void note_plan_as_stored();
  void keep_if_changed(const Plan& plan, int slot);

  Console& console_;
  Case case_;
  EditorSettings settings_;
  Plan plan_;
  // The digest of the plan's stored form as last loaded or saved: a plan
  // whose stored form differs from it is kept as the case's unsaved plan
  // when it is dropped. A digest, not the text: the plan is not held twice.
  StoredFormDigest stored_digest_;
  PlanCalendar calendar_;
  EditorState state_;
  std::vector<std::string> start_notes_;
  // The case's filing facts as read at the start (none when its file has
  // an error): a creditor's interest fact is its rate in force.
  CaseFacts facts_;
  bool rates_in_force_ = false;  // a row of the plan has a rate in force
  bool rate_shown_ = false;      // the prompt area shows a rate in force
  bool plan_chosen_ = false;
  bool ended_ = false;
};

// Runs the plan editor once on the case. After an ending signal (the plan
// kept as above) it throws EndingSignal, for the program to end by it.
void run_plan_editor(Console& console, const Case& kase, const EditorSettings& settings = {},
                     std::vector<std::string> start_notes = {});

}  // namespace tallowmere
