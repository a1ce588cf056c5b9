// tallowmere report and compare: a stored plan's PDF report and CSV table
// written to files, and the case's stored plans side by side on stdout.
#include <ostream>

#include "cli/commands.h"
#include "cli/trustee_inputs.h"
#include "cli/usage_texts.h"
#include "files/record_file.h"
#include "pdf/pdf_document.h"
#include "reports/comparison.h"
#include "reports/csv_report.h"
#include "reports/pdf_report.h"
#include "reports/report_case.h"
#include "settings/settings.h"

namespace tallowmere {
namespace {

// The files `report` writes: either may be "" (not asked for), not both.
struct ReportFiles {
  std::string pdf;
  std::string csv;
  bool a4 = false;
};

ReportFiles report_files(const CommandLine& line) {
  ReportFiles files{output_option(line, "--pdf", "report"), output_option(line, "--csv", "report"), line.a4};
  if (files.pdf.empty() && files.csv.empty()) throw UsageError("give --pdf FILE, --csv FILE or both", "report");
  if (files.a4 && files.pdf.empty()) throw UsageError("--a4 belongs to --pdf", "report");
  return files;
}

// Both documents are made before either file is written, so a fault in one
// leaves both files as they were.
void write_report_files(const ReportCase& report, const ReportFiles& files, const CommandContext& context) {
  const std::string pdf_bytes =
      files.pdf.empty() ? std::string() : plan_pdf(report, files.a4 ? PaperSize::a4 : PaperSize::letter);
  const std::string csv_bytes = files.csv.empty() ? std::string() : plan_csv(report.plan());
  if (!files.pdf.empty()) write_pdf_file(given_file(context.start_folder, files.pdf), pdf_bytes);
  if (!files.csv.empty()) replace_file(given_file(context.start_folder, files.csv), csv_bytes);
}

}  // namespace

int report_command(const Arguments& arguments, const CommandContext& context) {
  const CommandLine line = parse_command_line(arguments, 1, {"--slot", "--case", "--pdf", "--csv"}, "report");
  if (line.help) {
    context.out << usage_text("report");
    return 0;
  }
  expect_operands(line, 0, "", "report");
  const int slot = slot_option(line, "report");
  const ReportFiles files = report_files(line);
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  const Case& kase = in_force.kase;
  // transitional: the PDF's list of excluded creditors reads the creditor
  // file by DOS path, through the environment's drives (the dispatcher has
  // changed into the suite folder for it).
  apply_drive_settings(in_force.settings());
  ready_stored_plans(kase, context.err);
  ReportCase report = read_report_case(kase, slot, today());
  // The report names the rule in force and which rule the stored figures follow.
  report.trustee = in_force.rule;
  if (!files.pdf.empty()) report.tests = report_tests(kase, report.plan(), in_force.settings(), report.trustee);
  write_report_files(report, files, context);
  std::ostream& out = context.out;
  out << "plan " << report.slot << " of case " << kase.name() << ":";
  if (!files.pdf.empty()) out << " report written to " << files.pdf << (files.csv.empty() ? "" : ",");
  if (!files.csv.empty()) out << " table written to " << files.csv;
  out << "\n";
  return 0;
}

int compare_command(const Arguments& arguments, const CommandContext& context) {
  const CommandLine line = parse_command_line(arguments, 1, {"--case"}, "compare");
  if (line.help) {
    context.out << usage_text("compare");
    return 0;
  }
  expect_operands(line, 0, "", "compare");
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  ready_stored_plans(in_force.kase, context.err);
  context.out << comparison_text(read_report_case(in_force.kase, 0, today()));
  return 0;
}

}  // namespace tallowmere
