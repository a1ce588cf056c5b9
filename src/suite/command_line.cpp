// --help and --version of the suite's programs, with the usage texts.
#include "suite/command_line.h"

#include <string>

namespace tallowmere {
namespace {

#ifndef TALLOWMERE_VERSION
// Used when the build defines no version; a replacement must also be a string literal, since it is
// returned as a string_view.
#define TALLOWMERE_VERSION "1.0.0"
#endif

struct ProgramText {
  std::string_view name;
  std::string_view usage;
};

// Shared by the help of veldor and mardeli. It ends inside the Environment list so that
// printer_note can continue that list for veldor; a new section must not be added at its end.
constexpr std::string_view common_tail =
    "\n"
    "Start it from the suite folder (the folder holding SETUP.DAT, which names the\n"
    "current case), usually through the suite's menu KELDRAMO.EXE; when it ends it\n"
    "starts ./KELDRAMO.EXE again. It exits with status 1 when it cannot start (no\n"
    "SETUP.DAT, one naming no case or a path outside its drive, a missing case\n"
    "folder, a case file that is not a regular file, no terminal, a fault in the\n"
    "settings file); the reason goes to stderr. Ended by a signal, it restores the\n"
    "terminal and exits with 128 + the signal's number.\n"
    "\n"
    "Settings: tallowmere.toml in the suite folder (printer, drives, the trustee's\n"
    "fee rule, the escape delay; 'tallowmere config --help' and tallowmere(1) list\n"
    "the keys). An environment variable overrides its key.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Environment:\n"
    "  TALLOWMERE_DRIVE_C   host folder that stands for drive C: (likewise D, E, ...);\n"
    "                       unset, a drive is the current directory\n"
    "  TALLOWMERE_ESCDELAY  milliseconds the rest of a key sequence may take before\n"
    "                       a lone Esc is the Esc key (10 to 10000, default 100;\n"
    "                       overrides keys.escape_delay_ms)\n";

// Indexed by the value of SuiteProgram, so the entries must stand in the order of its enumerators:
// veldor, mardeli, keldramo.
constexpr ProgramText program_texts[] = {
    {"veldor",
     "Usage: veldor [OPTION]\n"
     "The TALLOWMERE Chapter 13 plan editor: imports the current case's creditors,\n"
     "keeps three plans per case, calculates the payments month by month, estimates\n"
     "the monthly payment for 36 to 60 months and prints a synopsis.\n"},
    {"mardeli",
     "Usage: mardeli [OPTION]\n"
     "The TALLOWMERE income and expenses program: the debtor's monthly income and\n"
     "expenses for the current case, on four pages, stored in the case's .INC file.\n"},
    {"keldramo",
     "Usage: keldramo [OPTION]\n"
     "The TALLOWMERE menu (installed into a suite folder as KELDRAMO.EXE): shows the\n"
     "current case, starts the plan editor or the income and expenses program, and\n"
     "lets the user choose another case of the data folder.\n"},
};

// Printed straight after common_tail, so it has no heading and keeps the same column layout.
constexpr std::string_view printer_note =
    "  TALLOWMERE_PRINTER   where printing goes: a file, or |command (default |lp,\n"
    "                       else the file LPT1.PRN)\n"
    "  TALLOWMERE_TRUSTEE_PERCENT, TALLOWMERE_TRUSTEE_BASE\n"
    "                       the trustee's fee: 0 to 10 percent of receipts or of\n"
    "                       payments (default: ten percent added to every payment)\n";

}  // namespace

// The view points at a string literal and so stays valid for the whole run.
std::string_view suite_version() { return TALLOWMERE_VERSION; }

// Only the first argument is examined: "--help" followed by anything else still prints the help
// and gives 0. A returned number is meant as the exit status; nullopt tells the program to carry
// on.
std::optional<int> handle_standard_options(int argc, const char* const argv[], SuiteProgram program, std::ostream& out,
                                           std::ostream& err) {
  // Also covers an argc of 0, so argv[1] is read only when it exists.
  if (argc <= 1) return std::nullopt;
  const ProgramText& text = program_texts[static_cast<int>(program)];
  const std::string_view argument = argv[1];
  if (argument == "--help") {
    out << text.usage;
    // The menu has its own ending because the common one describes returning to the menu, which
    // does not apply to the menu itself.
    if (program == SuiteProgram::keldramo) {
      out << "\n"
             "Start it from the suite folder (tallowmere init makes one). It exits with\n"
             "status 0 when the user quits; a program it started that fails at start ends\n"
             "with status 1 instead, since there is no menu to come back to.\n"
             "\n"
             "      --help     display this help and exit\n"
             "      --version  output version information and exit\n";
    } else {
      out << common_tail;
      if (program == SuiteProgram::veldor) out << printer_note;
    }
    return 0;
  }
  if (argument == "--version") {
    out << text.name << " (TALLOWMERE) " << suite_version() << "\n";
    return 0;
  }
  // Only the wording differs between the two cases: "-x" is an unrecognized option, while "plan"
  // or an empty argument is an unexpected argument. Both then get the hint and status 2, which
  // keeps a wrong command line apart from the status 1 of a failed start.
  if (argument.starts_with("-")) {
    err << text.name << ": unrecognized option '" << argument << "'\n";
  } else {
    err << text.name << ": unexpected argument '" << argument << "'\n";
  }
  err << "Try '" << text.name << " --help' for more information.\n";
  return 2;
}

}  // namespace tallowmere
