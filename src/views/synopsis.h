// The printed synopsis of payments to creditors (Ctrl+P): sets of six
// months, one line per creditor that is not unsecured, then the unsecured
// pool and the month totals, with titles, headings and page breaks, built in
// memory; and the screens of the Ctrl+P dialogue (the editor sends the
// printout to the printer between them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan/plan.h"
#include "terminal/console.h"

namespace tallowmere {

inline constexpr std::string_view synopsis_title_text =
    "S Y N O P S I S   O F   P A Y M E N T S   T O   C R E D I T O R S";
inline constexpr std::string_view synopsis_new_set_text = "NEW SET";
inline constexpr std::string_view synopsis_amount_picture = " #####.##";
inline constexpr std::string_view synopsis_unsecureds_label = "UNSECUREDS              ";
inline constexpr std::string_view synopsis_to_creditors_label = "TOTAL (NOT TRUSTEE)     ";
inline constexpr std::string_view synopsis_trustee_label = "TRUSTEE ALLOCATION      ";
inline constexpr std::string_view synopsis_total_label = "TOTAL OF ALL PAY.       ";
inline constexpr std::string_view synopsis_line_end = "\r\n";
inline constexpr int synopsis_page_lines = 60;

inline constexpr std::string_view synopsis_processing_text = "PROCESSING CREDITOR DATA PLEASE WAIT";
inline constexpr std::string_view synopsis_ready_text = "WHEN PRINTER IS READY PRESS  <ENTER>";
inline constexpr std::string_view synopsis_sending_text = "SENDING  DATA TO THE PRINTER";
inline constexpr std::string_view synopsis_failed_text = "NOT PRINTED: ";

// The lines of the sets, in order, each an 83-character line (the month
// prefix, the label, six amounts, a blank) or "NEW SET" after each set.
// Sets start at months 1, 7, ..., 49; the first set whose totals sum to 0
// is the last one written.
std::vector<std::string> synopsis_set_lines(const Plan& plan);

// The title lines and the column heading of a set starting at
// `first_month`, each line ended by CR LF.
std::string synopsis_title();
std::string synopsis_heading(int first_month);

// Everything sent to the printer: titles, headings, the body lines of the
// sets, page breaks (a form feed on a line of its own) and the final form
// feed.
std::string synopsis_printout(const Plan& plan);

struct PrintOutcome {
  bool printed = false;
  std::string message;  // where the output went, or why it failed, for row 24
};

// The Ctrl+P dialogue on rows 21-24, around the printing: first the
// processing notice (shown while the printout is built); then the wait for
// the user to say the printer is ready (any key), after which the sending
// notice is brought to the terminal while the printer takes the data; at
// the end the prompt area is cleared (clear_prompt_area). The caller then
// redraws the key line and the prompt and shows the outcome with
// show_print_notice; it stands on row 24 until the user's next key.
void show_synopsis_processing(Console& console);
void wait_until_printer_ready(Console& console);

// The outcome's message on row 24 in reverse video, over the prompt.
void show_print_notice(Console& console, const PrintOutcome& outcome);

}  // namespace tallowmere
