// The printed synopsis of payments to creditors (Ctrl+P): sets of six
// months, one line per creditor that is not unsecured, then the unsecured
// pool and the month totals, with titles, headings and page breaks. The
// printout is built in memory and sent to the printer device whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan/plan.h"
#include "print/printer.h"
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

// The Ctrl+P dialogue on rows 21-24: builds the printout, waits for the
// user to say the printer is ready, sends it. Never throws for a failing
// printer: the reason comes back in the outcome. The plan is not changed.
// The caller redraws the key line and the prompt, then shows the outcome
// with show_print_notice; it stands on row 24 until the user's next key,
// after which the caller shows the prompt again.
// The printout goes to `destination`; without one, to the destination of
// TALLOWMERE_PRINTER or the default.
PrintOutcome print_synopsis(Console& console, const Plan& plan, const PrintDestination& destination);
PrintOutcome print_synopsis(Console& console, const Plan& plan);

// The outcome's message on row 24 in reverse video, over the prompt.
void show_print_notice(Console& console, const PrintOutcome& outcome);

}  // namespace tallowmere
