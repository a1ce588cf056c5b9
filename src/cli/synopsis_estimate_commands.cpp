// tallowmere synopsis and estimate: a stored plan's synopsis printout (or
// its PDF) and its payment estimate, printed on stdout.
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "casefiles/plan_files.h"
#include "cli/commands.h"
#include "cli/plan_reports.h"
#include "cli/usage_texts.h"
#include "pdf/pdf_document.h"

namespace tallowmere {
namespace {

void print_report(const std::string& report, std::ostream& out) {
  out.write(report.data(), static_cast<std::streamsize>(report.size()));
  out.flush();
}

// What both commands read first: the command line (nullopt when --help was
// answered), what the command is started with, the slot asked for.
struct PrintRequest {
  CommandLine line;
  ProgramStart start;
  int slot = 0;
};

std::optional<PrintRequest> print_request(const Arguments& arguments, const std::set<std::string>& valued,
                                          std::string_view command, const CommandContext& context) {
  PrintRequest request;
  request.line = parse_command_line(arguments, 1, valued, command);
  if (request.line.help) {
    context.out << usage_text(command);
    return std::nullopt;
  }
  expect_operands(request.line, 0, "", command);
  request.start = command_start(context);
  request.slot = slot_option(request.line, command);
  return request;
}

}  // namespace

int synopsis_command(const Arguments& arguments, const CommandContext& context) {
  constexpr std::string_view command = "synopsis";
  std::optional<PrintRequest> request = print_request(arguments, {"--slot", "--case", "--pdf"}, command, context);
  if (!request) return 0;
  const CommandLine& line = request->line;
  const int slot = request->slot;
  const std::string pdf = output_option(line, "--pdf", command);
  if (line.a4 && pdf.empty()) throw UsageError("--a4 belongs to --pdf", command);
  const CaseInForce in_force = case_in_force(std::move(request->start), context, line);
  const std::filesystem::path pdf_path = pdf.empty() ? std::filesystem::path() : given_file(context.start_folder, pdf);
  check_command_outputs(in_force, context, {pdf_path});
  const CaseForReading reading = case_ready_for_reading(in_force.kase, context.err);
  const Case& kase = reading.kase();
  // The synopsis prints the figures stored; when they were worked out under
  // another rule than the one in force, the user hears which.
  note_stored_trustee_rule(read_stored_plan(kase, report_slot(kase, slot)), in_force.rule, context.err);
  const std::string report = synopsis_report(kase, slot);
  if (pdf.empty()) {
    print_report(report, context.out);
    return 0;
  }
  write_pdf_file(pdf_path, typeset_printed_text(report, line.a4 ? PaperSize::a4 : PaperSize::letter));
  context.out << "synopsis of " << kase.shown() << " written to " << pdf << "\n";
  return 0;
}

int estimate_command(const Arguments& arguments, const CommandContext& context) {
  constexpr std::string_view command = "estimate";
  std::optional<PrintRequest> request = print_request(arguments, {"--slot", "--case"}, command, context);
  if (!request) return 0;
  const CaseInForce in_force = case_in_force(std::move(request->start), context, request->line);
  const CaseForReading reading = case_ready_for_reading(in_force.kase, context.err);
  print_report(estimate_report(reading.kase(), request->slot, in_force.rule, in_force.kase), context.out);
  return 0;
}

}  // namespace tallowmere
