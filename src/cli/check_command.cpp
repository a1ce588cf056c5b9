// tallowmere check: the trustee's four tests of a stored plan, one line
// each; the exit status says whether every known test is met.
#include <ostream>
#include <vector>

#include "calc/trustee_tests.h"
#include "casefiles/plan_files.h"
#include "cli/commands.h"
#include "cli/plan_reports.h"
#include "cli/trustee_inputs.h"
#include "cli/usage_texts.h"

namespace tallowmere {

int check_command(const Arguments& arguments, const CommandContext& context) {
  const CommandLine line = parse_command_line(arguments, 1, {"--slot", "--case"}, "check");
  if (line.help) {
    context.out << usage_text("check");
    return 0;
  }
  expect_operands(line, 0, "", "check");
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  const Case& kase = in_force.kase;
  ready_stored_plans(kase, context.err);
  const int slot = report_slot(kase, slot_option(line, "check"));
  const Plan plan = read_stored_plan(kase, slot);
  // The tests judge the figures stored; when they were worked out under
  // another rule than the one in force, the user hears which.
  note_stored_trustee_rule(plan, in_force.rule, context.err);
  const TrusteeTestCase test_case = trustee_test_case(kase, in_force.settings());
  const std::vector<TrusteeTestResult> results =
      apply_trustee_tests(plan, test_case.inputs, test_case.sources, in_force.rule);
  context.out << "Case " << kase.name() << ", plan " << slot << ":\n";
  for (const TrusteeTestResult& result : results) context.out << trustee_test_line(result) << "\n";
  return trustee_tests_status(results);
}

}  // namespace tallowmere
