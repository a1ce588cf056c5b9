#include "editor/synopsis_printing.h"

#include <string>

#include "platform/error.h"
#include "views/field_prompt.h"

namespace tallowmere {

PrintOutcome print_synopsis(Console& console, const Plan& plan, const PrintDestination& destination,
                            const ProtectedFiles& protected_outputs) {
  show_synopsis_processing(console);
  const std::string printout = synopsis_printout(plan);
  wait_until_printer_ready(console);

  PrintOutcome outcome;
  try {
    // A printer file that is one of the suite's own files is refused: the
    // plan is kept and the failure shown.
    if (!destination.is_command) check_output_path(destination.target, protected_outputs);
    outcome.message = send_to_printer(printout, destination);
    outcome.printed = true;
  } catch (const SuiteError& error) {
    outcome.message = std::string(synopsis_failed_text) + error.what();
  }
  clear_prompt_area(console);
  return outcome;
}

}  // namespace tallowmere
