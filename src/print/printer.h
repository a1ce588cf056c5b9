// The printer device "LPT1:" as a print destination. TALLOWMERE_PRINTER names
// a file (written whole) or "|command" (the text is piped into it, e.g.
// "|lp -d office"); unset, it is "|lp" when lp is on PATH, else the file
// LPT1.PRN in the current directory. Lines are never wrapped. A file whose
// name ends in ".pdf" gets the text typeset as PDF pages (a page per form
// feed, monospace, Letter), written atomically; every other destination
// gets the text's bytes unchanged.
#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

struct PrintDestination {
  bool is_command = false;
  std::string target;            // file path or command line
  std::string describe() const;  // "LPT1.PRN" / "lp -d office"
};

// The destination TALLOWMERE_PRINTER names, else the default.
PrintDestination printer_destination();
// The destination a printer setting names ("|command" or a file; an empty
// setting is the default), as the programs pass it from their settings.
PrintDestination printer_destination(std::string_view setting);

// Sends the whole text to the destination. Returns where it went, in words
// for the user ("PRINTED TO LPT1.PRN"); a failure (file cannot be written,
// command cannot start or exits non-zero) is a SuiteError with the reason.
std::string send_to_printer(std::string_view text, const PrintDestination& destination);
// The same to the destination of TALLOWMERE_PRINTER, else the default.
std::string send_to_printer(std::string_view text);

}  // namespace tallowmere
