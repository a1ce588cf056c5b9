// tallowmere report and compare: a stored plan's PDF report and CSV table
// written to files, and the case's stored plans side by side on stdout.
#include <filesystem>
#include <ostream>
#include <vector>

#include "casefiles/budget_totals.h"
#include "cli/commands.h"
#include "cli/plan_reports.h"
#include "cli/trustee_inputs.h"
#include "cli/usage_texts.h"
#include "files/record_file.h"
#include "filing/case_schedules.h"
#include "pdf/pdf_document.h"
#include "reports/comparison.h"
#include "reports/csv_report.h"
#include "reports/pdf_report.h"
#include "reports/plan_verdicts.h"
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

std::filesystem::path output_path(const CommandContext& context, const std::string& name) {
  return name.empty() ? std::filesystem::path() : given_file(context.start_folder, name);
}

// The PDF's feasibility figures are Schedule J's: combined income (I 12)
// and total expenses (J 22) of the items, whose difference is line 23c.
void take_schedule_budget(ReportCase& report, const Case& files) {
  const SchedulesReading reading = read_case_schedules(files);
  report.budget.reset();
  if (reading.schedules) {
    report.budget = BudgetTotals{static_cast<double>(reading.schedules->combined_income) / 100,
                                 static_cast<double>(reading.schedules->total_expenses) / 100};
  }
}

// Both documents are made before either file is written, so a fault in one
// leaves both files as they were. Under --recalculate the table is of the
// plan the report judges (F7 "P" for the stored terms, in memory).
void write_report_files(const ReportCase& report, const ReportFiles& files, const ReportOptions& options,
                        const CommandContext& context) {
  const std::string pdf_bytes =
      files.pdf.empty() ? std::string() : plan_pdf(report, files.a4 ? PaperSize::a4 : PaperSize::letter, options);
  std::string csv_bytes;
  if (!files.csv.empty()) {
    const JudgedPlan judged = options.recalculate ? judge_plan(report.plan(), true, report.trustee) : JudgedPlan{};
    csv_bytes = plan_csv(judged.recalculated ? *judged.plan : report.plan());
  }
  if (!files.pdf.empty()) write_pdf_file(output_path(context, files.pdf), pdf_bytes);
  if (!files.csv.empty()) write_output_file(output_path(context, files.csv), csv_bytes);
}

}  // namespace

int report_command(const Arguments& arguments, const CommandContext& context) {
  const CommandLine line =
      parse_command_line(arguments, 1, {"--slot", "--case", "--pdf", "--csv"}, "report", {"--recalculate"});
  if (line.help) {
    context.out << usage_text("report");
    return 0;
  }
  expect_operands(line, 0, "", "report");
  const int slot = slot_option(line, "report");
  const ReportFiles files = report_files(line);
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  check_command_outputs(in_force, context, {output_path(context, files.pdf), output_path(context, files.csv)});
  const CaseForReading reading = case_ready_for_reading(in_force.kase, context.err);
  const Case& kase = reading.kase();
  ReportCase report = read_report_case(kase, slot, today());
  use_case_rates(report, in_force.kase);
  take_schedule_budget(report, kase);
  // The report names the rule in force and which rule the stored figures follow.
  report.trustee = in_force.rule;
  ReportOptions options;
  options.recalculate = line.flags.contains("--recalculate");
  if (!files.pdf.empty()) {
    options.tests =
        report_test_inputs(trustee_test_case(kase, in_force.kase, in_force.settings(), context.err), in_force.kase);
  }
  write_report_files(report, files, options, context);
  std::ostream& out = context.out;
  out << "plan " << report.slot << " of " << kase.shown() << ":";
  if (!files.pdf.empty()) out << " report written to " << files.pdf << (files.csv.empty() ? "" : ",");
  if (!files.csv.empty()) {
    out << " table" << (options.recalculate ? " of the plan as F7 \"P\" calculates it (nothing stored)" : "")
        << " written to " << files.csv;
  }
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
  const CaseForReading reading = case_ready_for_reading(in_force.kase, context.err);
  ReportCase report = read_report_case(reading.kase(), 0, today());
  use_case_rates(report, in_force.kase);
  context.out << comparison_text(report);
  return 0;
}

}  // namespace tallowmere
