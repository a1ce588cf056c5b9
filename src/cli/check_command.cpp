// tallowmere check: the trustee's six tests of a stored plan, one line
// each, after what the plan's figures are (stale, never calculated or
// recalculated in memory); the exit status says whether the plan was judged
// and whether every known test is met.
#include <ostream>
#include <string>

#include "casefiles/plan_files.h"
#include "cli/commands.h"
#include "cli/plan_reports.h"
#include "cli/trustee_inputs.h"
#include "cli/usage_texts.h"
#include "facts/plan_rates.h"
#include "reports/plan_verdicts.h"

namespace tallowmere {

int check_command(const Arguments& arguments, const CommandContext& context) {
  const CommandLine line = parse_command_line(arguments, 1, {"--slot", "--case"}, "check", {"--recalculate"});
  if (line.help) {
    context.out << usage_text("check");
    return 0;
  }
  expect_operands(line, 0, "", "check");
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  const CaseForReading reading = case_ready_for_reading(in_force.kase, context.err);
  const Case& kase = reading.kase();
  const int slot = report_slot(kase, slot_option(line, "check"));
  const Plan plan = with_case_rates(read_stored_plan(kase, slot), in_force.kase);
  const bool recalculate = line.flags.contains("--recalculate");
  // The tests judge the figures stored (unless recalculated); when they were
  // worked out under another rule than the one in force, the user hears which.
  if (!recalculate) note_stored_trustee_rule(plan, in_force.rule, context.err);
  const TrusteeTestCase test_case = trustee_test_case(kase, in_force.kase, in_force.settings(), context.err);
  const PlanCheck check = check_case_plan(plan, test_case, in_force.rule, recalculate);
  context.out << "Case " << kase.name() << ", plan " << slot << ":\n";
  for (const std::string& text : check.lines) context.out << text << "\n";
  return check.status;
}

}  // namespace tallowmere
