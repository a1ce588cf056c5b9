// tallowmere schedules: the case's income and expenses record laid out as
// the lines of Schedules I and J, on stdout, as JSON or as PDF pages. A
// record that is missing, empty or damaged is refused with the reason.
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

#include "casefiles/budget_totals.h"
#include "cli/commands.h"
#include "cli/usage_texts.h"
#include "files/record_file.h"
#include "filing/case_schedules.h"
#include "filing/schedules_pdf.h"
#include "platform/error.h"

namespace tallowmere {
namespace {

constexpr std::string_view command = "schedules";

struct ScheduleFiles {
  std::string json;  // "-": stdout
  std::string pdf;
  bool a4 = false;
};

ScheduleFiles schedule_files(const CommandLine& line) {
  ScheduleFiles files{output_option(line, "--json", command), output_option(line, "--pdf", command), line.a4};
  if (files.a4 && files.pdf.empty()) throw UsageError("--a4 belongs to --pdf", command);
  if (files.pdf == "-") throw UsageError("--pdf needs a file name", command);
  return files;
}

// An output named on the command line; none for "" (not asked for) and for
// "-" (stdout).
std::filesystem::path output_path(const CommandContext& context, const std::string& name) {
  return name.empty() || name == "-" ? std::filesystem::path() : given_file(context.start_folder, name);
}

// The case's schedules; a SuiteError with the reason when its record gives
// none.
Schedules case_schedules(const Case& chosen) {
  SchedulesReading reading = read_case_schedules(chosen);
  if (!reading.schedules) throw SuiteError("no schedules of " + chosen.shown() + ": " + reading.unknown_reason);
  return std::move(*reading.schedules);
}

// Both documents are made before either file is written, so a fault in one
// leaves both files as they were.
void write_schedule_files(const Schedules& schedules, const Case& chosen, const std::string& shown,
                          const ScheduleFiles& files, const CommandContext& context) {
  const std::string json = files.json.empty() ? std::string() : schedules_json(schedules);
  const std::string pdf = files.pdf.empty() ? std::string()
                                            : schedules_pdf(schedules, chosen.name(), shown, today(),
                                                            files.a4 ? PaperSize::a4 : PaperSize::letter);
  if (files.json == "-") {
    context.out << json;
  } else if (!files.json.empty()) {
    replace_file(given_file(context.start_folder, files.json), json);
  }
  if (!files.pdf.empty()) write_pdf_file(given_file(context.start_folder, files.pdf), pdf);
  for (const TotalDisagreement& disagreement : schedules.disagreements)
    context.err << program_name << ": note: " << disagreement_text(disagreement) << "\n";
  if (files.json == "-") return;
  context.out << "schedules of " << chosen.shown() << ":";
  if (!files.json.empty()) context.out << " JSON written to " << files.json << (files.pdf.empty() ? "" : ",");
  if (!files.pdf.empty()) context.out << " PDF written to " << files.pdf;
  context.out << "\n";
}

}  // namespace

int schedules_command(const Arguments& arguments, const CommandContext& context) {
  const CommandLine line = parse_command_line(arguments, 1, {"--case", "--json", "--pdf"}, command);
  if (line.help) {
    context.out << usage_text(command);
    return 0;
  }
  expect_operands(line, 0, "", command);
  const ScheduleFiles files = schedule_files(line);
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  check_command_outputs(in_force, context, {output_path(context, files.json), output_path(context, files.pdf)});
  const Case& chosen = in_force.kase;
  const std::string shown = chosen.name() + std::string(case_file_extension(CaseFile::income));
  const Schedules schedules = case_schedules(chosen);
  if (files.json.empty() && files.pdf.empty()) {
    context.out << schedules_text(schedules, chosen.name(), shown);
    return 0;
  }
  write_schedule_files(schedules, chosen, shown, files, context);
  return 0;
}

}  // namespace tallowmere
