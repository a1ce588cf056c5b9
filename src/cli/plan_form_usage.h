// The --help text of tallowmere plan-form, kept beside the command.
#pragma once

#include <string_view>

namespace tallowmere {

// One string built from adjacent literals, which the compiler joins without adding anything, so
// each piece carries its own "\n". The text has to be kept in step with plan_form_command by hand:
// its option set holds --slot, --case, --json and --pdf, while --a4 comes from parse_command_line.
// Statuses 0, 1 and 3 are that command's return values, and 2 belongs to UsageError. When the
// exhibit does not add up and the priority test fails as well, the status is 1, because the
// exhibit is tested first. A change to an option or a return value there needs the matching line
// changed here.
inline constexpr std::string_view plan_form_usage =
    "Usage: tallowmere plan-form [--case NAME] [--slot N] [--json FILE] [--pdf FILE] [--a4]\n"
    "Lays a stored plan out as the national Chapter 13 plan form (Official Form 113):\n"
    "the caption, Part 1 notices, Part 2 payments, sections 3.1-3.5, 4.2-4.5,\n"
    "5.1-5.3, 6.1, Parts 7, 8 and 9, the exhibit of the trustee payments and the\n"
    "creditors the plan does not pay through the trustee. The caption, choices\n"
    "and per-creditor facts come from the case's facts file NAME.FACTS.toml\n"
    "('tallowmere case show'); a creditor's section comes from its plan letters\n"
    "unless its treatment fact names one. Without --json or --pdf an outline is\n"
    "printed. The wording must be checked against the official form before\n"
    "filing: passages not yet carrying its text are marked so.\n"
    "\n"
    "  --slot N     plan slot 1 to 3 (default: the first stored plan)\n"
    "  --case NAME  a case of the data folder (default: the current case)\n"
    "  --json FILE  the form as one JSON object: case, plan, part1, part2,\n"
    "               sections (\"3.1\" ... \"6.1\", each a list of creditors with\n"
    "               row, name, claim, plan_amount, secured_value, interest,\n"
    "               collateral, payments [{from, to, amount}] and total), part4,\n"
    "               part5, not_provided_for [{row, name, reason}] and exhibit\n"
    "               (a ... j, total); amounts in dollars\n"
    "  --pdf FILE   the form as PDF pages (Letter; --a4 for A4)\n"
    "\n"
    "Exit status: 0 when done; 1 when the plan's figures do not follow its terms\n"
    "(calculate it with F7 \"P\" and save it), a fact is bad, or the exhibit does not\n"
    "add up to the plan's payments; 3 when the priority claims are not paid in\n"
    "full (the form is still written, the failed test on its first page); 2 for\n"
    "wrong usage.\n";

}  // namespace tallowmere
