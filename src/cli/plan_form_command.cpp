// tallowmere plan-form: the stored plan laid out as the national Chapter 13
// plan form, from the plan and the case's filing facts, as JSON and PDF (or
// an outline on stdout); a plan whose figures do not follow its terms is
// refused, one whose priority claims are not paid in full is laid out with
// the failed test on its first page (status 3).
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>

#include "calc/plan_terms.h"
#include "cases/case.h"
#include "cli/commands.h"
#include "cli/plan_reports.h"
#include "cli/usage_texts.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "filing/plan_form.h"
#include "platform/error.h"
#include "platform/text.h"
#include "reports/report_case.h"

namespace tallowmere {
namespace {

// An option that was not given stays an empty path. Joined to the start folder, the empty name
// would instead yield the folder itself.
std::filesystem::path output_path(const CommandContext& context, const std::string& name) {
  return name.empty() ? std::filesystem::path() : given_file(context.start_folder, name);
}

// Writes to a ".tmp" file beside the target and renames it over the target at the end, so a failed
// write leaves an earlier file at that path as it was. Either failure removes the temporary file
// and throws SuiteError.
void write_text_file(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    // The inner block closes the stream before the rename. Flushing first brings write errors,
    // such as a full disk, into the stream state tested below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::filesystem::remove(temporary);
      throw SuiteError("cannot write " + path.string());
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary);
    throw SuiteError("cannot write " + path.string() + ": " + error.message());
  }
}

// The outline on stdout when neither --json nor --pdf is given.
void print_outline(const PlanForm& form, std::ostream& out) {
  out << "Plan form of case " << form.case_name << ", plan " << form.slot << "\n";
  out << "Part 1: 1.1 " << (form.valuation ? "Included" : "Not included") << ", 1.2 "
      << (form.lien_avoidance ? "Included" : "Not included") << ", 1.3 "
      << (form.nonstandard ? "Included" : "Not included") << "\n";
  // The index pairs each section heading with the creditors at the same place in form.sections, so
  // both must keep one order.
  for (std::size_t s = 0; s < plan_form_sections.size(); ++s) {
    out << plan_form_sections[s] << ":";
    if (form.sections[s].empty()) out << " None.";
    out << "\n";
    for (const FormCreditor& creditor : form.sections[s])
      out << "  " << creditor.row << " " << creditor.name << " " << money_text(creditor.total_cents) << "\n";
  }
  out << "Not paid through the trustee:" << (form.not_provided_for.empty() ? " None." : "") << "\n";
  for (const NotProvidedFor& creditor : form.not_provided_for)
    out << "  " << creditor.name << ": " << creditor.reason << "\n";
  out << "Exhibit total: " << money_text(form.exhibit_total_cents) << "\n";
  out << wording_notice << "\n";
}

}  // namespace

int plan_form_command(const Arguments& arguments, const CommandContext& context) {
  // Listing "--pdf" as a valued option is also what makes parse_command_line accept --a4.
  const CommandLine line = parse_command_line(arguments, 1, {"--slot", "--case", "--json", "--pdf"}, "plan-form");
  if (line.help) {
    context.out << usage_text("plan-form");
    return 0;
  }
  expect_operands(line, 0, "", "plan-form");
  // Both output names are read before the case is looked up, so an empty file name is refused as
  // wrong usage first.
  const std::string json_name = output_option(line, "--json", "plan-form");
  const std::string pdf_name = output_option(line, "--pdf", "plan-form");
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  const Case& kase = in_force.kase;
  const std::filesystem::path json_path = output_path(context, json_name);
  const std::filesystem::path pdf_path = output_path(context, pdf_name);
  check_command_outputs(in_force, context, {json_path, pdf_path});
  ready_stored_plans(kase, context.err);
  // slot_option gives 0 when --slot is absent, leaving the choice of plan to chosen_report_slot.
  const int slot = chosen_report_slot(kase, slot_option(line, "plan-form"));
  ReportCase report = read_report_case(kase, slot, today());
  // The case's rates go into the report's plans before the figures are checked and the form is
  // built, so both steps work from the same rates.
  use_case_rates(report, kase);
  const Plan& plan = report.plan();
  const PlanTermsCheck terms = check_plan_figures(plan, in_force.rule);
  // Returns before any output is made: a plan that fails this check leaves no JSON, PDF or
  // outline.
  if (!terms.follows()) {
    context.err << program_name << ": " << plan_terms_notice(terms) << "\n";
    return 1;
  }
  PlanFormInputs inputs{
      kase.name(),   slot,        report.debtor_name, report.excluded_names, checked_facts(kase, context.err),
      in_force.rule, std::nullopt};
  // The settings are looked up by the case name in upper case. Without an entry the liquidation
  // figure stays nullopt, as set above.
  if (const auto found = in_force.settings().cases.find(upper_case(kase.name()));
      found != in_force.settings().cases.end()) {
    inputs.liquidation_setting_cents = found->second.liquidation_cents;
  }
  const PlanForm form = build_plan_form(plan, inputs);
  // Both documents are made before either file is written.
  const std::string json = json_name.empty() ? std::string() : plan_form_json(form);
  const std::string pdf =
      pdf_name.empty() ? std::string() : plan_form_pdf(form, line.a4 ? PaperSize::a4 : PaperSize::letter, today());
  // JSON goes first, so if writing the PDF then fails, the new JSON file remains.
  if (!json_name.empty()) write_text_file(json_path, json);
  if (!pdf_name.empty()) write_pdf_file(pdf_path, pdf);
  if (json_name.empty() && pdf_name.empty()) print_outline(form, context.out);
  // The tests from here on only choose the message and status; the files or outline are already
  // out. An exhibit error is tested first, so a form with both faults ends with 1, not 3.
  if (!form.exhibit_error.empty()) {
    context.err << program_name << ": " << form.exhibit_error << "\n";
    return 1;
  }
  if (form.failed_priority_test) {
    context.err << program_name << ": " << form.failed_priority_test->name << ": " << form.failed_priority_test->text
                << "\n";
    return 3;
  }
  return 0;
}

}  // namespace tallowmere
