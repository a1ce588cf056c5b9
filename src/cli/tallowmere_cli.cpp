// Reading the tallowmere command line and running its sub-commands.
#include "cli/tallowmere_cli.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <system_error>

#include "calc/plan_solver.h"
#include "calc/trustee_rule.h"
#include "calc/trustee_tests.h"
#include "casefiles/case_budget.h"
#include "casefiles/plan_files.h"
#include "casefiles/unsaved_plan.h"
#include "cases/case_folder.h"
#include "cases/case_recovery.h"
#include "cases/setup.h"
#include "cli/case_files.h"
#include "cli/config_command.h"
#include "cli/creditor_csv.h"
#include "cli/plan_reports.h"
#include "cli/plan_solve.h"
#include "files/case_lock.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "print/pdf_document.h"
#include "reports/comparison.h"
#include "reports/csv_report.h"
#include "reports/pdf_report.h"
#include "reports/report_case.h"
#include "settings/settings.h"
#include "suite/command_line.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::string_view program = "tallowmere";

constexpr std::string_view main_usage =
    "Usage: tallowmere [-C DIR] COMMAND [ARGUMENT]...\n"
    "Sets up the TALLOWMERE Chapter 13 suite around its programs veldor (plan\n"
    "editor) and mardeli (income and expenses), makes and chooses cases, and prints\n"
    "a stored plan's reports.\n"
    "\n"
    "Commands:\n"
    "  init DIR            make a suite folder: SETUP.DAT, the data folder DATA,\n"
    "                      the help files and the menu KELDRAMO.EXE\n"
    "  case new NAME --creditors FILE.csv [--attorney \"NAME,FEE\"] [--disposable AMOUNT]\n"
    "                      make a case from a creditor table; it becomes current\n"
    "  case list           list the cases of the data folder (* marks the current)\n"
    "  case use NAME       make NAME the current case\n"
    "  config [KEY [VALUE]] | config --unset KEY\n"
    "                      show or change the settings in tallowmere.toml\n"
    "  synopsis [--slot N] [--case NAME] [--pdf FILE [--a4]]\n"
    "                      print a stored plan's synopsis of payments to creditors\n"
    "                      (--pdf: as PDF pages into FILE)\n"
    "  estimate [--slot N] [--case NAME]\n"
    "                      print a stored plan's payment estimate for 36 to 60 months\n"
    "  report [--slot N] [--case NAME] --pdf FILE --csv FILE [--a4]\n"
    "                      write a stored plan's report as PDF and/or CSV\n"
    "  compare [--case NAME]\n"
    "                      show the case's stored plans side by side\n"
    "  recover [--slot N] [--case NAME]\n"
    "                      show the case's unsaved plan (a changed plan the plan\n"
    "                      editor dropped), or store it into plan slot N\n"
    "                      (--slot: plan slot 1 to 3, for synopsis, estimate and\n"
    "                      report default the first stored plan; --case: a case\n"
    "                      of the data folder, default the current)\n"
    "  solve (--payment AMOUNT | --budget | --disposable) [--duration N] [--csv]\n"
    "                      the highest unsecured percent a monthly payment affords\n"
    "                      at each duration 36 to 60; --store SLOT stores one\n"
    "  check [--slot N] [--case NAME]\n"
    "                      the trustee's four tests of a stored plan\n"
    "\n"
    "Options:\n"
    "  -C DIR              work in the suite folder DIR (default: the current\n"
    "                      directory); other file names stay relative to the\n"
    "                      current directory\n"
    "      --help          display this help and exit ('tallowmere COMMAND --help'\n"
    "                      for a command)\n"
    "      --version       output version information and exit\n"
    "\n"
    "Exit status: 0 when done, 1 when the command failed (the reason on stderr),\n"
    "2 for wrong usage.\n";

constexpr std::string_view init_usage =
    "Usage: tallowmere init DIR\n"
    "Makes the suite folder DIR (created when missing): SETUP.DAT naming drive C and\n"
    "the data directory DATA\\ (with TALLOWMERE_DRIVE_C unset, drive C is the folder\n"
    "the programs are started from, so the cases live in DIR/DATA), the data folder,\n"
    "the help files HELPGENL.OVL and HELPSEC5.OVL, and KELDRAMO.EXE, a link to the\n"
    "menu program (run from a build folder, that link points into the build folder,\n"
    "and init says so), and tallowmere.toml, the settings file with every key and its\n"
    "default commented out (a tallowmere.toml already there is kept).\n"
    "Start the suite with: cd DIR && ./KELDRAMO.EXE\n";

constexpr std::string_view case_usage =
    "Usage: tallowmere case new NAME --creditors FILE.csv [--attorney \"NAME,FEE\"]\n"
    "                           [--disposable AMOUNT]\n"
    "  or:  tallowmere case list\n"
    "  or:  tallowmere case use NAME\n"
    "\n"
    "case new writes the case's creditor file NAME.MAT and Chapter 13 income file\n"
    "NAME.I13 into the data folder and makes NAME the current case. NAME is 1 to 8\n"
    "letters, digits or $#&@()-_{}'~! (upper-cased). Nothing is written when the\n"
    "case exists already or the table has a fault; every bad row is reported with\n"
    "its line number.\n"
    "\n"
    "  --creditors FILE.csv  the creditors, one row each, after a header row naming\n"
    "                        the columns (any order, any case):\n"
    "      name             1 to 35 characters (required)\n"
    "      claim            amount of the claim, whole dollars (required in every row)\n"
    "      value            value of the security, whole dollars\n"
    "      type             debt type M S P I U; a creditor with no type mark is\n"
    "                       type E in the plan: left out of the plan's calculation\n"
    "      intent           V C T S N D M J A R; blank becomes D (redeem)\n"
    "      contingency      Y C D N B; blank is N (only N creditors are calculated)\n"
    "      exclude          X or yes leaves the creditor out of every plan\n"
    "      mortgage_amount  plan amount of a mortgage creditor, whole dollars\n"
    "      remarks          up to 2 lines of 50 characters\n"
    "      collateral       up to 4 lines of 60 characters\n"
    "  --attorney \"NAME,FEE\"  the debtor's attorney and fee (without it the plan gets a\n"
    "                        placeholder attorney row ATTORNEY with fee 0)\n"
    "  --disposable AMOUNT   the disposable monthly income (default 0)\n"
    "\n"
    "case list prints the cases of the data folder, the current one marked with *.\n"
    "case use makes an existing case the current one and says so.\n";

constexpr std::string_view report_usage =
    "Usage: tallowmere synopsis [--slot N] [--case NAME] [--pdf FILE [--a4]]\n"
    "  or:  tallowmere estimate [--slot N] [--case NAME]\n"
    "synopsis prints the synopsis of payments to creditors of a stored plan, byte\n"
    "for byte what the plan editor's Ctrl+P prints (CR LF line ends, form feeds);\n"
    "with --pdf it writes that text as PDF pages instead (monospace, a page per\n"
    "form feed), as Ctrl+P does when TALLOWMERE_PRINTER names a .pdf file.\n"
    "estimate prints the payment estimate screen's table (plans of 36 to 60 months);\n"
    "a trustee rule set in tallowmere.toml or the environment is named on its line 2.\n"
    "When the trustee allocation a stored plan holds does not follow the rule in\n"
    "force, a note on stderr says which rule it follows.\n"
    "\n"
    "  --slot N     the plan slot 1, 2 or 3 (default: the first stored plan)\n"
    "  --case NAME  a case of the data folder (default: the current case)\n"
    "  --pdf FILE   write PDF to FILE (Letter; --a4 for A4)\n";

constexpr std::string_view plan_report_usage =
    "Usage: tallowmere report [--case NAME] [--slot N] [--pdf FILE] [--csv FILE] [--a4]\n"
    "  or:  tallowmere compare [--case NAME]\n"
    "report writes a stored plan's report; give --pdf, --csv or both.\n"
    "  PDF: the case, the debtor, the attorney and the plan's terms and results;\n"
    "       the plan tested against the debtor's budget (MARDELI's .INC totals and\n"
    "       the disposable income of the .I13) with a verdict; a chart of every\n"
    "       month; every creditor with its payments, pool share and total; the\n"
    "       creditors the plan does not pay and why; the estimate for 36 to 60\n"
    "       months; the trustee's tests as 'tallowmere check' prints them, with the\n"
    "       tables of 'solve --disposable' and (with an .INC) 'solve --budget';\n"
    "       the stored plans side by side. Letter pages, --a4 for A4.\n"
    "  CSV: RFC 4180, UTF-8, a header row; one row per creditor row of the plan\n"
    "       (its fields, pool share, total and 60 monthly payments), then one row\n"
    "       per month-totals row. Amounts in dollars with a decimal point.\n"
    "compare prints the stored plans side by side (80 columns), * marking the\n"
    "figures in which they differ.\n"
    "Files are replaced whole: a failure leaves the old file, never half a new one.\n"
    "\n"
    "  --slot N     the plan slot 1, 2 or 3 (default: the first stored plan)\n"
    "  --case NAME  a case of the data folder (default: the current case)\n"
    "  --pdf FILE   write the PDF report to FILE\n"
    "  --csv FILE   write the CSV table to FILE\n"
    "  --a4         A4 pages instead of Letter\n";

constexpr std::string_view solve_usage =
    "Usage: tallowmere solve [--case NAME] [--slot N]\n"
    "                        (--payment AMOUNT | --budget | --disposable)\n"
    "                        [--duration N [--store SLOT]] [--csv]\n"
    "For each plan duration from 36 to 60 months (or only N), the highest unsecured\n"
    "percent (0 to 100) at which the stored plan's highest monthly payment is at\n"
    "most the amount, with that plan's highest payment, total paid into the plan\n"
    "and unsecured pool; \"none\" when even 0 % does not fit. Each candidate is the\n"
    "stored plan with only its duration and percent changed, calculated as the plan\n"
    "editor's F7 \"P\" calculates it (fixed creditors without months get the\n"
    "duration); its highest payment is the highest total monthly payment of months\n"
    "1 to the duration. The trustee's fee is the rule in force for the case\n"
    "(tallowmere.toml or the environment; by default ten percent on top).\n"
    "\n"
    "  --slot N          the plan slot 1, 2 or 3 (default: the first stored plan)\n"
    "  --case NAME       a case of the data folder (default: the current case)\n"
    "  --payment AMOUNT  the amount in dollars and cents, such as 612.50\n"
    "  --budget          MARDELI's income less expenses (the case's .INC file)\n"
    "  --disposable      the disposable income of the case's .I13 file\n"
    "  --duration N      only plans of N months (1 to 60)\n"
    "  --store SLOT      with --duration: store the solved plan into SLOT exactly as\n"
    "                    typing N and the percent, F7 \"P\" and F2 into SLOT in the\n"
    "                    plan editor would; refused when nothing fits or VELDOR is\n"
    "                    working on the case\n"
    "  --csv             CSV: duration,percent,highest_payment,total_paid,\n"
    "                    unsecured_pool (percent and figures empty when none fits)\n"
    "\n"
    "Exit status: 0 when done, 1 when a file is missing or the store is refused.\n";

constexpr std::string_view check_usage =
    "Usage: tallowmere check [--case NAME] [--slot N]\n"
    "The tests a trustee applies to the stored plan, one line each: met, not met\n"
    "(by how much) or not known (which file or setting is missing).\n"
    "  Feasibility                 the highest monthly payment against MARDELI's\n"
    "                              income less expenses (.INC)\n"
    "  Best interest of creditors  the unsecured pool against liquidation_value;\n"
    "                              when not met, the lowest percent that meets it\n"
    "  Commitment period           a plan shorter than commitment_months must pay\n"
    "                              the unsecured creditors 100 %\n"
    "  Disposable income           the total paid into the plan against the .I13's\n"
    "                              disposable income times commitment_months\n"
    "The two settings are the case's, in tallowmere.toml beside SETUP.DAT:\n"
    "  [case.NAME]\n"
    "  liquidation_value = 4800.00   # what unsecured creditors get in a Chapter 7\n"
    "  commitment_months = 60        # the applicable commitment period: 36 or 60\n"
    "(or 'tallowmere config case.NAME.liquidation_value 4800'). The tests judge the\n"
    "figures the slot holds; the lowest percent is calculated by the trustee rule in\n"
    "force for the case, and a note on stderr says when the stored figures follow\n"
    "another rule.\n"
    "\n"
    "  --slot N     the plan slot 1, 2 or 3 (default: the first stored plan)\n"
    "  --case NAME  a case of the data folder (default: the current case)\n"
    "\n"
    "Exit status: 0 when every test that is known is met, 3 when one is not met,\n"
    "1 on an error.\n";

// The largest month total the plan file's 7-character cells hold.
constexpr double largest_stored_total = 9999999;

constexpr std::string_view recover_usage =
    "Usage: tallowmere recover [--case NAME] [--slot N]\n"
    "When the plan editor drops a plan that differs from the one last loaded or\n"
    "saved (Esc, F3 loading another plan, F4 making a default plan), it keeps it as\n"
    "the case's unsaved plan, one per case (NAME.UNSAVED beside the case files).\n"
    "Without --slot, shows what it holds: when it was dropped, the plan slot it came\n"
    "from, its duration, unsecured percent and total paid into the plan.\n"
    "With --slot N, stores it into plan slot 1, 2 or 3 byte for byte as F2 would\n"
    "have (the slot marked in use, any plan there replaced) and removes it.\n"
    "Exit status 1 when the case has no unsaved plan.\n"
    "\n"
    "  --slot N     store the unsaved plan into plan slot N\n"
    "  --case NAME  a case of the data folder (default: the current case)\n";

class UsageError : public std::runtime_error {
 public:
  UsageError(const std::string& message, std::string_view usage_of) : std::runtime_error(message), command(usage_of) {}
  std::string command;
};

// Options and operands of one sub-command. `valued` are the options that
// take a value ("--slot 2" or "--slot=2").
struct CommandLine {
  std::vector<std::string> operands;
  std::map<std::string, std::string> options;
  std::set<std::string> flags;
  bool help = false;
  bool a4 = false;

  const std::string* option(const std::string& name) const {
    const auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
  }
};

// `flags` are the options that take no value ("--csv").
CommandLine parse(const std::vector<std::string>& arguments, std::size_t first, const std::set<std::string>& valued,
                  std::string_view command, const std::set<std::string>& flags = {}) {
  CommandLine line;
  bool options_done = false;
  for (std::size_t i = first; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_done || argument.size() < 2 || argument[0] != '-') {
      line.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_done = true;
      continue;
    }
    if (argument == "--help") {
      line.help = true;
      continue;
    }
    if (argument == "--a4" && valued.contains("--pdf")) {
      line.a4 = true;
      continue;
    }
    if (flags.contains(argument)) {
      line.flags.insert(argument);
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (flags.contains(name)) throw UsageError("option '" + name + "' takes no value", command);
    if (!valued.contains(name)) throw UsageError("unrecognized option '" + argument + "'", command);
    if (equals != std::string::npos) {
      line.options[name] = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      line.options[name] = arguments[++i];
    } else {
      throw UsageError("option '" + name + "' requires an argument", command);
    }
  }
  return line;
}

// A file named on the command line: relative names are taken from the
// folder tallowmere was started in, also after -C.
std::filesystem::path given_file(const std::filesystem::path& start_folder, const std::string& name) {
  const std::filesystem::path path(name);
  return path.is_absolute() || start_folder.empty() ? path : start_folder / path;
}

void expect_operands(const CommandLine& line, std::size_t count, std::string_view what, std::string_view command) {
  if (line.operands.size() < count) throw UsageError("missing " + std::string(what), command);
  if (line.operands.size() > count) throw UsageError("unexpected argument '" + line.operands[count] + "'", command);
}

int init_command(const std::vector<std::string>& arguments, std::ostream& out, const SuiteSources& sources,
                 const std::filesystem::path& start_folder) {
  const CommandLine line = parse(arguments, 1, {}, "init");
  if (line.help) {
    out << init_usage;
    return 0;
  }
  expect_operands(line, 1, "the folder to make (tallowmere init DIR)", "init");
  init_suite_folder(given_file(start_folder, line.operands[0]), sources);
  out << "suite folder " << line.operands[0] << " made; make a case with 'tallowmere -C " << line.operands[0]
      << " case new NAME --creditors FILE.csv', then start the menu with 'cd " << line.operands[0]
      << " && ./KELDRAMO.EXE'\n";
  if (menu_in_build_tree(sources)) {
    std::error_code error;
    const std::filesystem::path menu = std::filesystem::absolute(sources.menu_program, error);
    out << "note: KELDRAMO.EXE links to the menu program of the build folder " << menu.parent_path().string()
        << "; it stops working when that folder is removed (after installing, 'tallowmere init' links the "
           "installed menu)\n";
  }
  return 0;
}

int new_case(const CommandLine& line, std::ostream& out, std::ostream& err, const std::filesystem::path& start_folder) {
  expect_operands(line, 2, "the case name (tallowmere case new NAME --creditors FILE.csv)", "case");
  const auto creditors_option = line.options.find("--creditors");
  if (creditors_option == line.options.end()) throw UsageError("missing --creditors FILE.csv", "case");
  AttorneyEntry attorney;
  std::string reason;
  // The attorney's name as typed (the record holds its CP437 bytes).
  std::string attorney_shown;
  const auto attorney_option = line.options.find("--attorney");
  if (attorney_option != line.options.end()) {
    if (!read_attorney(attorney_option->second, attorney, reason)) throw UsageError(reason, "case");
    const std::string& text = attorney_option->second;
    attorney_shown = text.substr(0, text.rfind(','));
    attorney_shown.erase(0, attorney_shown.find_first_not_of(' '));
    attorney_shown.erase(attorney_shown.find_last_not_of(' ') + 1);
  }
  double disposable = 0;
  if (const auto found = line.options.find("--disposable"); found != line.options.end()) {
    if (!read_disposable_income(found->second, disposable, reason)) throw UsageError(reason, "case");
  }
  const std::string& csv_name = creditors_option->second;
  const std::optional<std::string> csv = read_whole_file(given_file(start_folder, csv_name));
  if (!csv) throw SuiteError("cannot read " + csv_name + ": No such file or directory");

  SetupRecord setup = read_setup_file();
  check_data_directory(setup);
  const CreditorTable table = read_creditor_table(*csv);
  if (!table.errors.empty()) {
    for (const std::string& error : table.errors) err << program << ": " << csv_name << ": " << error << "\n";
    err << program << ": nothing written\n";
    return 1;
  }
  write_new_case(setup, line.operands[1], attorney, table.creditors, disposable);
  const std::string name = current_case_name(setup);
  const std::size_t count = table.creditors.size();
  out << "case " << name << " made with " << count << (count == 1 ? " creditor" : " creditors");
  if (attorney_option == line.options.end()) {
    out << " and a placeholder attorney row " << attorney.name << " with fee 0 (no --attorney given)";
  } else {
    out << " and the attorney " << attorney_shown;
  }
  out << " in " << data_folder_path(setup) << "; it is the current case\n";
  return 0;
}

int case_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 const std::filesystem::path& start_folder) {
  const CommandLine line = parse(arguments, 1, {"--creditors", "--attorney", "--disposable"}, "case");
  if (line.help) {
    out << case_usage;
    return 0;
  }
  if (line.operands.empty()) throw UsageError("missing new, list or use", "case");
  const std::string& action = line.operands[0];
  if (action == "new") return new_case(line, out, err, start_folder);
  if (!line.options.empty()) {
    throw UsageError("option '" + line.options.begin()->first + "' belongs to case new", "case");
  }
  if (action == "list") {
    expect_operands(line, 1, "", "case");
    const SetupRecord setup = read_setup_file();
    check_data_directory(setup);
    std::error_code error;
    if (!std::filesystem::is_directory(data_folder(setup), error)) {
      throw SuiteError("the data folder " + data_folder(setup).string() + " does not exist");
    }
    const std::string current = current_case_name(setup);
    for (const std::string& name : list_cases(setup))
      out << (same_case_name(name, current) ? "* " : "  ") << name << "\n";
    return 0;
  }
  if (action == "use") {
    expect_operands(line, 2, "the case name (tallowmere case use NAME)", "case");
    SetupRecord setup = read_setup_file();
    check_data_directory(setup);
    const std::string found = find_case(setup, line.operands[1]);
    if (found.empty()) {
      throw SuiteError("there is no case " + line.operands[1] + " in " + data_folder(setup).string() +
                       " ('tallowmere case list' shows the cases)");
    }
    make_current_case(setup, found);
    out << "case " << found << " is now the current case\n";
    return 0;
  }
  throw UsageError("unknown action '" + action + "' (new, list or use)", "case");
}

// The settings of the suite folder for the commands that read cases; a
// fault in them stops the command.
SuiteSettings command_settings(std::ostream& err) {
  SuiteSettings settings = read_suite_settings(".", process_environment());
  for (const std::string& warning : settings.warnings) err << program << ": warning: " << warning << "\n";
  if (!settings.errors.empty()) {
    std::string message;
    for (std::size_t i = 0; i < settings.errors.size(); ++i) {
      message += (i ? "\n" + std::string(program) + ": " : "") + settings.errors[i];
    }
    throw SuiteError(message);
  }
  apply_drive_settings(settings);
  return settings;
}

int config_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<std::string> operands;
  bool unset = false;
  bool options_done = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!options_done && argument == "--") {
      options_done = true;
    } else if (!options_done && argument == "--help") {
      out << config_usage;
      return 0;
    } else if (!options_done && argument == "--unset") {
      unset = true;
    } else if (!options_done && argument.size() > 1 && argument[0] == '-' && operands.empty()) {
      throw UsageError("unrecognized option '" + argument + "'", "config");
    } else {
      operands.push_back(argument);
    }
  }
  if (unset && operands.size() != 1) throw UsageError("--unset takes one KEY", "config");
  if (operands.size() > 2) throw UsageError("unexpected argument '" + operands[2] + "'", "config");
  return run_config(operands, unset, out, err, process_environment());
}

// The slot of --slot N (0 when not given).
int slot_option(const CommandLine& line, std::string_view command, const std::string& name = "--slot") {
  const std::string* slot = line.option(name);
  if (slot == nullptr) return 0;
  if (*slot != "1" && *slot != "2" && *slot != "3") throw UsageError(name + " wants 1, 2 or 3", command);
  return (*slot)[0] - '0';
}

struct ChosenCase {
  std::string name;
  std::string path;  // the DOS case path
};

// The case of --case NAME, or the current case.
ChosenCase chosen_case(const CommandLine& line) {
  const SetupRecord setup = read_setup_file();
  check_case_location(setup, true);
  std::string name = current_case_name(setup);
  if (const std::string* wanted = line.option("--case")) {
    name = find_case(setup, *wanted);
    if (name.empty()) throw SuiteError("there is no case " + *wanted + " in " + data_folder(setup).string());
  }
  if (name.empty()) throw SuiteError("no case is chosen: 'tallowmere case use NAME' chooses one");
  return {name, data_folder_path(setup) + name};
}

std::string trimmed(std::string_view text) {
  const std::string right = trim_right(text);
  const std::size_t first = right.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : right.substr(first);
}

void tell_of_recovery(JournalOutcome outcome, const std::string& path, std::ostream& err) {
  if (const std::string note = recovery_note(outcome, path); !note.empty()) err << program << ": " << note << "\n";
}

void warn_of_damaged_directory(const std::string& path, std::ostream& err) {
  if (read_plan_directory(path).damaged) {
    err << program << ": the plan directory " << case_file_host_name(path, ".PLD")
        << " is damaged (it holds no valid slot flags): the plans are taken from the plan files found\n";
  }
}

int recover_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const CommandLine line = parse(arguments, 1, {"--slot", "--case"}, "recover");
  if (line.help) {
    out << recover_usage;
    return 0;
  }
  expect_operands(line, 0, "", "recover");
  const int slot = slot_option(line, "recover");
  const std::string path = chosen_case(line).path;
  if (slot == 0) {
    tell_of_recovery(finish_interrupted_slot_save_unless_edited(path), path, err);
    const std::optional<UnsavedPlan> kept = read_unsaved_plan(path);
    if (!kept) {
      err << program << ": case " << path << " has no unsaved plan\n";
      return 1;
    }
    Plan plan;
    cut_plan_header_record(kept->header_record, plan);
    out << "unsaved plan of case " << path << ", dropped " << kept->dropped_at;
    if (kept->slot >= 1 && kept->slot <= plan_slot_count) out << " from plan " << kept->slot;
    out << "\n  duration " << trimmed(plan.value(pv::plan_duration)) << " months, unsecured "
        << trimmed(plan.value(pv::unsecured_percent)) << " %, total paid into the plan "
        << trimmed(plan.value(pv::total_paid_into_plan)) << "\n"
        << "store it with: tallowmere recover --slot N (1, 2 or 3)\n";
    return 0;
  }
  // Storing writes the slot's files: not while a VELDOR edits the case.
  const CaseLock lock(path, CaseEditor::veldor);
  tell_of_recovery(finish_interrupted_slot_save(path), path, err);
  warn_of_damaged_directory(path, err);
  if (!read_unsaved_plan(path)) {
    err << program << ": case " << path << " has no unsaved plan\n";
    return 1;
  }
  store_unsaved_plan(path, slot);
  out << "the unsaved plan is stored into plan " << slot << " of case " << path << "\n";
  return 0;
}

std::string option_or_empty(const CommandLine& line, const std::string& name) {
  const auto found = line.options.find(name);
  return found == line.options.end() ? std::string() : found->second;
}

// A file name given for output: refused when empty.
std::string output_option(const CommandLine& line, const std::string& name, std::string_view command) {
  std::string value = option_or_empty(line, name);
  if (line.options.contains(name) && value.empty())
    throw UsageError("option '" + name + "' wants a file name", command);
  return value;
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
  return buffer;
}

int report_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool synopsis,
                   const std::filesystem::path& start_folder) {
  const std::string_view command = synopsis ? "synopsis" : "estimate";
  const CommandLine line = synopsis ? parse(arguments, 1, {"--slot", "--case", "--pdf"}, command)
                                    : parse(arguments, 1, {"--slot", "--case"}, command);
  if (line.help) {
    out << report_usage;
    return 0;
  }
  expect_operands(line, 0, "", command);
  const SuiteSettings settings = command_settings(err);
  const int slot = slot_option(line, command);
  const std::string pdf = output_option(line, "--pdf", command);
  if (line.a4 && pdf.empty()) throw UsageError("--a4 belongs to --pdf", command);
  const ChosenCase chosen = chosen_case(line);
  const std::string& path = chosen.path;
  tell_of_recovery(finish_interrupted_slot_save_unless_edited(path), path, err);
  warn_of_damaged_directory(path, err);
  const TrusteeRule rule = trustee_rule_for_case(settings, chosen.name);
  // The synopsis prints the figures stored; when they were worked out under
  // another rule than the one in force, the user hears which.
  if (synopsis) {
    const Plan stored = read_stored_plan(path, report_slot(path, slot));
    if (!trustee_row_follows(stored, rule)) {
      err << program << ": note: " << stored_trustee_rule_text(stored, rule) << "\n";
    }
  }
  const std::string report = synopsis ? synopsis_report(path, slot) : estimate_report(path, slot, rule);
  if (!pdf.empty()) {
    write_pdf_file(given_file(start_folder, pdf),
                   typeset_printed_text(report, line.a4 ? PaperSize::a4 : PaperSize::letter));
    out << "synopsis of case " << chosen.name << " written to " << pdf << "\n";
    return 0;
  }
  out.write(report.data(), static_cast<std::streamsize>(report.size()));
  out.flush();
  return 0;
}

// Where a solve amount comes from, as the table and the report head it.
std::string budget_source(const ChosenCase& chosen) { return "income less expenses, " + chosen.name + ".INC"; }
std::string disposable_source(const ChosenCase& chosen) { return "disposable income, " + chosen.name + ".I13"; }

// What the trustee's tests of a case compare its plan with, and how each
// input is named when it is missing.
struct TrusteeTestCase {
  TrusteeTestInputs inputs;
  TrusteeTestSources sources;
};

TrusteeTestCase trustee_test_case(const ChosenCase& chosen, const SuiteSettings& settings) {
  TrusteeTestCase test_case;
  test_case.inputs.income_less_expenses = read_income_less_expenses_cents(chosen.path);
  test_case.inputs.disposable_income = read_disposable_income_cents(chosen.path);
  // The settings file keeps cases by their upper-case names.
  std::string key = chosen.name;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const auto found = settings.cases.find(key); found != settings.cases.end()) {
    if (const auto cents = found->second.liquidation_cents)
      test_case.inputs.liquidation_value = static_cast<double>(*cents);
    test_case.inputs.commitment_months = found->second.commitment_months;
  }
  test_case.sources = {
      "income and expenses file " + chosen.name + ".INC", "Chapter 13 income file " + chosen.name + ".I13",
      "setting case." + chosen.name + ".liquidation_value", "setting case." + chosen.name + ".commitment_months"};
  return test_case;
}

// The report's Tests section: the lines of `check` and the tables of
// `solve --disposable` and `solve --budget` for the reported plan.
ReportTests report_tests(const ChosenCase& chosen, const Plan& plan, const SuiteSettings& settings,
                         const TrusteeRule& rule) {
  const TrusteeTestCase test_case = trustee_test_case(chosen, settings);
  ReportTests tests;
  tests.results = apply_trustee_tests(plan, test_case.inputs, test_case.sources, rule);
  const auto table = [&](double cents, std::string source) {
    return ReportSolveTable{cents, std::move(source),
                            solve_plan(plan, cents, solve_first_duration, solve_last_duration, rule)};
  };
  if (const auto disposable = test_case.inputs.disposable_income)
    tests.disposable = table(*disposable, disposable_source(chosen));
  if (const auto budget = test_case.inputs.income_less_expenses) tests.budget = table(*budget, budget_source(chosen));
  return tests;
}

int solve_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const CommandLine line = parse(arguments, 1, {"--slot", "--case", "--payment", "--duration", "--store"}, "solve",
                                 {"--budget", "--disposable", "--csv"});
  if (line.help) {
    out << solve_usage;
    return 0;
  }
  expect_operands(line, 0, "", "solve");
  const int sources = (line.option("--payment") ? 1 : 0) + static_cast<int>(line.flags.count("--budget")) +
                      static_cast<int>(line.flags.count("--disposable"));
  if (sources != 1) throw UsageError("give one of --payment AMOUNT, --budget or --disposable", "solve");
  int first = solve_first_duration;
  int last = solve_last_duration;
  if (const std::string* duration = line.option("--duration")) {
    const double months = read_number(*duration);
    if (duration->empty() || duration->find_first_not_of("0123456789") != std::string::npos || months < 1 ||
        months > plan_months) {
      throw UsageError("--duration wants a number of months from 1 to 60", "solve");
    }
    first = last = static_cast<int>(months);
  }
  const int store_slot = slot_option(line, "solve", "--store");
  if (store_slot != 0 && !line.option("--duration")) throw UsageError("--store wants --duration N", "solve");
  std::optional<double> payment;
  if (const std::string* text = line.option("--payment")) {
    payment = read_payment_cents(*text);
    if (!payment) throw UsageError("--payment wants dollars and cents, such as 612.50", "solve");
  }

  const SuiteSettings settings = command_settings(err);
  const ChosenCase chosen = chosen_case(line);
  const TrusteeRule rule = trustee_rule_for_case(settings, chosen.name);
  const int wanted_slot = slot_option(line, "solve");
  SolveAmount amount;
  if (payment) {
    amount = {*payment, "--payment"};
  } else if (line.flags.contains("--budget")) {
    const std::optional<double> budget = read_income_less_expenses_cents(chosen.path);
    if (!budget) {
      throw SuiteError("case " + chosen.name + " has no income and expenses file " + case_budget_name(chosen.path) +
                       ": enter the budget in mardeli first");
    }
    amount = {*budget, budget_source(chosen)};
  } else {
    const std::optional<double> disposable = read_disposable_income_cents(chosen.path);
    if (!disposable) {
      throw SuiteError("case " + chosen.name + " has no Chapter 13 income file " + case_income_name(chosen.path));
    }
    amount = {*disposable, disposable_source(chosen)};
  }

  // A store takes the editor's lock first: a VELDOR working on the case
  // refuses it, and none starts on the case until the slot is written.
  // An interrupted slot save is finished before the plan is read.
  std::optional<CaseLock> lock;
  if (store_slot != 0) {
    lock.emplace(chosen.path, CaseEditor::veldor);
    tell_of_recovery(finish_interrupted_slot_save(chosen.path), chosen.path, err);
    warn_of_damaged_directory(chosen.path, err);
  } else {
    tell_of_recovery(finish_interrupted_slot_save_unless_edited(chosen.path), chosen.path, err);
  }
  const int slot = report_slot(chosen.path, wanted_slot);
  const Plan base = read_stored_plan(chosen.path, slot);
  const std::vector<SolvedDuration> rows = solve_plan(base, amount.cents, first, last, rule);
  const std::string text =
      line.flags.contains("--csv") ? solve_csv_text(rows) : solve_table_text(chosen.name, slot, amount, rows);
  if (store_slot == 0) {
    out << text;
    return 0;
  }
  const SolvedDuration& solved = rows.front();
  if (!solved.percent) {
    throw SuiteError("no unsecured percent fits " + dollars_text(amount.cents) + " at " + std::to_string(first) +
                     " months, not even 0 %: nothing stored");
  }
  const Plan plan = candidate_plan(base, first, *solved.percent, rule);
  for (int k = 1; k <= plan_months; ++k) {
    for (int total_row = mt::to_creditors; total_row <= mt::to_unsecureds; ++total_row) {
      if (plan.total(total_row, k) > largest_stored_total) {
        throw SuiteError("a month total of the solved plan is too large for the plan file: nothing stored");
      }
    }
  }
  write_stored_plan(chosen.path, store_slot, plan);
  lock.reset();
  out << "plan " << store_slot << " of case " << chosen.name << " stored: " << first << " months, " << *solved.percent
      << " % to unsecureds, highest monthly payment " << dollars_text(solved.figures.highest_payment) << ", total paid "
      << dollars_text(solved.figures.total_paid) << ", unsecured pool " << dollars_text(solved.figures.unsecured_pool)
      << "\n";
  return 0;
}

int check_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const CommandLine line = parse(arguments, 1, {"--slot", "--case"}, "check");
  if (line.help) {
    out << check_usage;
    return 0;
  }
  expect_operands(line, 0, "", "check");
  const SuiteSettings settings = command_settings(err);
  const ChosenCase chosen = chosen_case(line);
  const TrusteeRule rule = trustee_rule_for_case(settings, chosen.name);
  tell_of_recovery(finish_interrupted_slot_save_unless_edited(chosen.path), chosen.path, err);
  warn_of_damaged_directory(chosen.path, err);
  const int slot = report_slot(chosen.path, slot_option(line, "check"));
  const Plan plan = read_stored_plan(chosen.path, slot);

  // The tests judge the figures stored; when they were worked out under
  // another rule than the one in force, the user hears which.
  if (!trustee_row_follows(plan, rule)) err << program << ": note: " << stored_trustee_rule_text(plan, rule) << "\n";
  const TrusteeTestCase test_case = trustee_test_case(chosen, settings);
  const std::vector<TrusteeTestResult> results = apply_trustee_tests(plan, test_case.inputs, test_case.sources, rule);
  out << "Case " << chosen.name << ", plan " << slot << ":\n";
  for (const TrusteeTestResult& result : results) out << trustee_test_line(result) << "\n";
  return trustee_tests_status(results);
}

int plan_report_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                        const std::filesystem::path& start_folder) {
  const CommandLine line = parse(arguments, 1, {"--slot", "--case", "--pdf", "--csv"}, "report");
  if (line.help) {
    out << plan_report_usage;
    return 0;
  }
  expect_operands(line, 0, "", "report");
  const int slot = slot_option(line, "report");
  const std::string pdf = output_option(line, "--pdf", "report");
  const std::string csv = output_option(line, "--csv", "report");
  if (pdf.empty() && csv.empty()) throw UsageError("give --pdf FILE, --csv FILE or both", "report");
  if (line.a4 && pdf.empty()) throw UsageError("--a4 belongs to --pdf", "report");
  const SuiteSettings settings = command_settings(err);
  const ChosenCase chosen = chosen_case(line);
  tell_of_recovery(finish_interrupted_slot_save_unless_edited(chosen.path), chosen.path, err);
  warn_of_damaged_directory(chosen.path, err);
  ReportCase report = read_report_case(chosen.path, chosen.name, slot, today());
  // The report names the rule in force and which rule the stored figures follow.
  report.trustee = trustee_rule_for_case(settings, chosen.name);
  if (!pdf.empty()) report.tests = report_tests(chosen, report.plan(), settings, report.trustee);
  // Both documents are made before either file is written, so a fault in
  // one leaves both files as they were.
  const std::string pdf_bytes =
      pdf.empty() ? std::string() : plan_pdf(report, line.a4 ? PaperSize::a4 : PaperSize::letter);
  const std::string csv_bytes = csv.empty() ? std::string() : plan_csv(report.plan());
  if (!pdf.empty()) write_pdf_file(given_file(start_folder, pdf), pdf_bytes);
  if (!csv.empty()) replace_file(given_file(start_folder, csv), csv_bytes);
  out << "plan " << report.slot << " of case " << chosen.name << ":";
  if (!pdf.empty()) out << " report written to " << pdf << (csv.empty() ? "" : ",");
  if (!csv.empty()) out << " table written to " << csv;
  out << "\n";
  return 0;
}

int compare_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const CommandLine line = parse(arguments, 1, {"--case"}, "compare");
  if (line.help) {
    out << plan_report_usage;
    return 0;
  }
  expect_operands(line, 0, "", "compare");
  command_settings(err);
  const ChosenCase chosen = chosen_case(line);
  tell_of_recovery(finish_interrupted_slot_save_unless_edited(chosen.path), chosen.path, err);
  warn_of_damaged_directory(chosen.path, err);
  out << comparison_text(read_report_case(chosen.path, chosen.name, 0, today()));
  return 0;
}

}  // namespace

int run_tallowmere(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const SuiteSources& sources) {
  std::error_code no_folder;
  const std::filesystem::path start_folder = std::filesystem::current_path(no_folder);
  try {
    std::vector<std::string> rest = arguments;
    while (!rest.empty() && rest[0].starts_with("-")) {
      if (rest[0] == "--help") {
        out << main_usage;
        return 0;
      }
      if (rest[0] == "--version") {
        out << program << " (TALLOWMERE) " << suite_version() << "\n";
        return 0;
      }
      if (rest[0] == "-C" || (rest[0].starts_with("-C") && rest[0].size() > 2)) {
        std::string folder = rest[0].size() > 2 ? rest[0].substr(2) : std::string();
        rest.erase(rest.begin());
        if (folder.empty()) {
          if (rest.empty()) throw UsageError("option '-C' requires an argument", "");
          folder = rest[0];
          rest.erase(rest.begin());
        }
        std::error_code error;
        std::filesystem::current_path(folder, error);
        if (error) throw file_error("change into", folder, error.value());
        continue;
      }
      throw UsageError("unrecognized option '" + rest[0] + "'", "");
    }
    if (rest.empty()) throw UsageError("missing command", "");
    const std::string& command = rest[0];
    if (command == "init") return init_command(rest, out, sources, start_folder);
    if (command == "case") {
      command_settings(err);
      return case_command(rest, out, err, start_folder);
    }
    if (command == "synopsis") return report_command(rest, out, err, true, start_folder);
    if (command == "estimate") return report_command(rest, out, err, false, start_folder);
    if (command == "report") return plan_report_command(rest, out, err, start_folder);
    if (command == "compare") return compare_command(rest, out, err);
    if (command == "recover") {
      command_settings(err);
      return recover_command(rest, out, err);
    }
    if (command == "config") return config_command(rest, out, err);
    if (command == "solve") return solve_command(rest, out, err);
    if (command == "check") return check_command(rest, out, err);
    throw UsageError("unknown command '" + command + "'", "");
  } catch (const UsageError& error) {
    err << program << ": " << error.what() << "\n";
    err << "Try '" << program << (error.command.empty() ? "" : " " + error.command)
        << " --help' for more information.\n";
    return 2;
  } catch (const std::exception& error) {
    err << program << ": " << error.what() << "\n";
    return 1;
  }
}

}  // namespace tallowmere
