// The printer device "LPT1:" as a print destination. The printer setting
// (TALLOWMERE_PRINTER or the settings file) names a file (replaced whole
// and atomically, exactly as named; a device or a FIFO is written in place)
// or "|command" (the text is piped into it, e.g. "|lp -d office"); unset, it
// is "|lp" when lp is on the search path, else the file LPT1.PRN in the
// current directory. Lines are never wrapped. A file whose
// name ends in ".pdf" gets the text typeset as PDF pages (a page per form
// feed, monospace, Letter) by the typesetter module, loaded only then
// (print/typesetter_module.h), and written atomically; every other
// destination gets the text's bytes unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

struct PrintDestination {
  bool is_command = false;
  std::string target;            // file path or command line
  std::string describe() const;  // "LPT1.PRN" / "lp -d office"
};

// The destination a printer setting names ("|command" or a file; none or
// an empty setting is the default, lp looked for on `search_path`, the
// PATH the program started with: nullopt when it had none).
PrintDestination printer_destination(std::optional<std::string_view> setting,
                                     const std::optional<std::string>& search_path);

// Sends the whole text to the destination. Returns where it went, in words
// for the user ("PRINTED TO LPT1.PRN"); a failure (file cannot be written,
// command cannot start or exits non-zero) is a SuiteError with the reason.
std::string send_to_printer(std::string_view text, const PrintDestination& destination);

}  // namespace tallowmere
