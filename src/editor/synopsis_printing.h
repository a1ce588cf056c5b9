// Printing the synopsis of payments to creditors (Ctrl+P): the printout of
// views/synopsis.h sent whole to the printer destination, with the
// dialogue's screens around it.
#pragma once

#include "cases/protected_outputs.h"
#include "plan/plan.h"
#include "print/printer.h"
#include "terminal/console.h"
#include "views/synopsis.h"

namespace tallowmere {

// The Ctrl+P dialogue on rows 21-24: builds the printout, waits for the
// user to say the printer is ready, sends it to `destination`. Never throws
// for a failing printer: the reason comes back in the outcome. The plan is
// not changed. The caller redraws the key line and the prompt, then shows
// the outcome with show_print_notice.
PrintOutcome print_synopsis(Console& console, const Plan& plan, const PrintDestination& destination,
                            const ProtectedFiles& protected_outputs = {});

}  // namespace tallowmere
