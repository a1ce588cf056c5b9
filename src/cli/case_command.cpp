// tallowmere case new|list|use: makes a case from a creditor table, lists
// the cases of the data folder, makes one the current case.
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "cases/case_folder.h"
#include "cases/setup.h"
#include "cli/case_facts_command.h"
#include "cli/case_files.h"
#include "cli/commands.h"
#include "cli/creditor_csv.h"
#include "cli/usage_texts.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

// Reads --attorney "NAME,FEE" into `attorney` when given; returns the name
// as typed ("" without the option), since the record holds its CP437 bytes.
std::string attorney_option(const CommandLine& line, AttorneyEntry& attorney) {
  // Without the option, attorney keeps the default values it was constructed with, which new_case
  // reports as the placeholder row.
  const std::string* text = line.option("--attorney");
  if (text == nullptr) return {};
  std::string reason;
  if (!read_attorney(*text, attorney, reason)) throw UsageError(reason, "case");
  // Cuts at the last comma, since a name may hold commas itself: "Roe, P.C.,1500" gives "Roe,
  // P.C.".
  return trim(std::string_view(*text).substr(0, text->rfind(',')));
}

// The dollars of --disposable AMOUNT, 0 when not given.
double disposable_option(const CommandLine& line) {
  double disposable = 0;
  std::string reason;
  if (const std::string* text = line.option("--disposable")) {
    // A text that does not parse ends in a usage error, so a mistyped amount is not taken as 0.
    if (!parse_disposable_amount(*text, disposable, reason)) throw UsageError(reason, "case");
  }
  return disposable;
}

// The table's text as UTF-8: --encoding latin1 turns a Latin-1 file into
// it; utf-8 (the default) takes the file as it is.
std::string table_text(const CommandLine& line, const std::string& bytes) {
  const std::string* encoding = line.option("--encoding");
  if (encoding == nullptr) return bytes;
  // Upper-casing lets latin1, Latin1 and LATIN1 all match the spellings below.
  const std::string name = upper_case(*encoding);
  if (name == "UTF-8" || name == "UTF8") return bytes;
  if (name == "LATIN1" || name == "LATIN-1" || name == "ISO-8859-1") return latin1_to_utf8(bytes);
  throw UsageError("--encoding wants utf-8 or latin1, not '" + *encoding + "'", "case");
}

// The CP437 bytes of --debtor NAME, "" when not given.
std::string debtor_option(const CommandLine& line) {
  const std::string* text = line.option("--debtor");
  if (text == nullptr) return {};
  std::string debtor;
  std::string reason;
  // The converted name goes to the caller, while a name the reader rejects is reported with its
  // reason.
  if (!read_debtor_name(*text, debtor, reason)) throw UsageError(reason, "case");
  return debtor;
}

// Goes from usage to input to setup to table, and calls write_new_case once all of them have
// passed. Bad options and suite faults are thrown; faults in the table are printed here and give
// status 1.
int new_case(const CommandLine& line, const CommandContext& context, const SuiteFolder& suite) {
  // The count includes the action word: operands[0] is "new" and operands[1] the case name.
  expect_operands(line, 2, "the case name (tallowmere case new NAME --creditors FILE.csv)", "case");
  const std::string* csv_name = line.option("--creditors");
  if (csv_name == nullptr) throw UsageError("missing --creditors FILE.csv", "case");
  // The options are read before the table file is opened, so a usage mistake is reported even when
  // the file is missing too.
  AttorneyEntry attorney;
  const std::string attorney_shown = attorney_option(line, attorney);
  const double disposable = disposable_option(line);
  const std::string debtor = debtor_option(line);
  // A relative file name is resolved against the folder the command was started in, which need not
  // be the suite folder.
  const std::optional<std::string> csv = read_whole_file(given_file(context.start_folder, *csv_name));
  if (!csv) throw SuiteError("cannot read " + *csv_name + ": No such file or directory");

  SetupRecord setup = read_setup_file(suite.path);
  // Must come before write_new_case, which is handed this setup to decide where the case goes.
  check_data_directory(setup);
  const CreditorTable table = read_creditor_table(table_text(line, *csv));
  // The reader collects its errors instead of stopping at the first, so the user can mend the
  // table in one go.
  if (!table.errors.empty()) {
    for (const std::string& error : table.errors)
      context.err << program_name << ": " << *csv_name << ": " << error << "\n";
    context.err << program_name << ": nothing written\n";
    return 1;
  }
  // The messages below take the case name and folder from setup, so they belong after this call.
  // The result counts the creditors whose interest went into the facts file.
  const std::size_t interests =
      write_new_case(setup, suite, line.operands[1], attorney, table.creditors, disposable, debtor);
  // Warnings do not stop the command: the case is already written and the status stays 0.
  for (const std::string& warning : calculation_warnings(table.creditors))
    context.err << program_name << ": warning: " << *csv_name << ": " << warning << "\n";
  const std::size_t count = table.creditors.size();
  std::ostream& out = context.out;
  out << "case " << current_case_name(setup) << " made with " << count << (count == 1 ? " creditor" : " creditors");
  // The typed name is printed for a given attorney because attorney.name holds CP437 bytes, which
  // a UTF-8 terminal would garble.
  if (line.option("--attorney") == nullptr) {
    out << " and a placeholder attorney row " << attorney.name << " with fee 0 (no --attorney given)";
  } else {
    out << " and the attorney " << attorney_shown;
  }
  out << " in " << data_folder_path(setup) << "; it is the current case\n";
  if (interests > 0) {
    out << "the interest of " << interests << (interests == 1 ? " creditor" : " creditors") << " is kept in "
        << current_case_name(setup)
        << ".FACTS.toml, each creditor's interest fact ('tallowmere case show' lists them)\n";
  }
  return 0;
}

int list_cases_action(const CommandLine& line, const SuiteFolder& suite, std::ostream& out) {
  // One operand, the word "list" itself; a further word is a usage error.
  expect_operands(line, 1, "", "case");
  const SetupRecord setup = read_setup_file(suite.path);
  check_data_directory(setup);
  const std::filesystem::path folder = data_folder(setup, suite.drives);
  // With the error_code form, a folder that cannot be examined ends in the message below rather
  // than a filesystem exception.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw SuiteError("the data folder " + folder.string() + " does not exist");
  }
  const std::string current = current_case_name(setup);
  // The star and the two blanks have the same width, so the names line up: "* DEMO" above "
  // OTHER".
  for (const std::string& name : list_cases_in(folder))
    out << (same_case_name(name, current) ? "* " : "  ") << name << "\n";
  return 0;
}

int use_case_action(const CommandLine& line, const SuiteFolder& suite, std::ostream& out) {
  expect_operands(line, 2, "the case name (tallowmere case use NAME)", "case");
  SetupRecord setup = read_setup_file(suite.path);
  check_data_directory(setup);
  const std::filesystem::path folder = data_folder(setup, suite.drives);
  // Returns the name as the folder has it, or an empty text when no case matches. That found name,
  // not the typed one, is made current and shown.
  const std::string found = find_case_in(folder, line.operands[1]);
  if (found.empty()) {
    throw SuiteError("there is no " + case_shown_in(line.operands[1], folder) +
                     " ('tallowmere case list' shows the cases)");
  }
  // Reached after the folder search has succeeded, so a mistyped name leaves the current case as
  // it was.
  make_current_case(setup, suite.path, found);
  out << "case " << found << " is now the current case\n";
  return 0;
}

}  // namespace

// Facts actions leave at once with the raw arguments, because case_facts_command does its own
// parsing; new, list and use share the parsing below.
int case_command(const Arguments& arguments, const CommandContext& context) {
  // A fault in the settings stops the command before anything else.
  if (is_case_facts_action(arguments)) return case_facts_command(arguments, context);
  const SuiteFolder suite{context.suite_folder, command_start(context).drives};
  // Parsing accepts the options of "new" for every action here, as the action is not known until
  // the operands are split off.
  const CommandLine line =
      parse_command_line(arguments, 1, {"--creditors", "--attorney", "--disposable", "--debtor", "--encoding"}, "case");
  // Tested before the operands, so "case --help" works with no action named.
  if (line.help) {
    context.out << usage_text("case");
    return 0;
  }
  if (line.operands.empty()) throw UsageError("missing new, list or use", "case");
  const std::string& action = line.operands[0];
  if (action == "new") return new_case(line, context, suite);
  // Past this point no option is allowed: "case list --debtor X" is refused instead of having the
  // option ignored. With several options, the first in the container's order is named.
  if (!line.options.empty()) {
    throw UsageError("option '" + line.options.begin()->first + "' belongs to case new", "case");
  }
  if (action == "list") return list_cases_action(line, suite, context.out);
  if (action == "use") return use_case_action(line, suite, context.out);
  throw UsageError("unknown action '" + action + "' (new, list or use)", "case");
}

}  // namespace tallowmere
