// The help texts of tallowmere and its sub-commands, kept as data: one text
// per command (commands that share a page share its text).
#include "cli/usage_texts.h"

#include <array>

#include "cli/plan_form_usage.h"
#include "cli/schedules_usage.h"

namespace tallowmere {
namespace {

// Answers a command name with the help text to show for it, from constants built into the program.
// The texts are string literals whose neighbouring pieces the compiler joins into one, and
// command_usages pairs them with command names; usage_text walks that table and hands back a view
// of the text it finds. Nothing is copied or allocated, so a returned view stays valid for as long
// as the program runs. The table comes after the texts because its constant initializer reads
// them. Two commands may point at one text: a change to it then shows under both names.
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
    "  check [--slot N] [--case NAME] [--recalculate]\n"
    "                      the trustee's six tests of a stored plan\n"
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

// The pieces are joined with nothing between them, so a printed line ends only where its piece
// says \n; without it the next line would run on in the same row. The doubled backslash prints as
// one: DATA\. TALLOWMERE_DRIVE_C is the X = C case of the TALLOWMERE_DRIVE_X that config_usage
// describes, and the settings file with its commented defaults is the one config_usage relies on
// when it says where a new key goes, so these passages change together.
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

// One text serves case new, case list and case use, since the table has a row for "case" alone.
// The field sizes are those the editor works with: enter_remarks shows 2 lines of 50 characters
// and enter_collateral 4 lines of 60, so a new width there must be changed here too. The defaults
// combine: a row of type S with a blank intent becomes D, which is not among T M R, so it is
// listed and paid nothing. An escaped quote takes two columns here and one on the screen, so align
// the printed line, not the source.
constexpr std::string_view case_usage =
    "Usage: tallowmere case new NAME --creditors FILE.csv [--attorney \"NAME,FEE\"]\n"
    "                           [--disposable AMOUNT] [--debtor NAME]\n"
    "                           [--encoding utf-8|latin1]\n"
    "  or:  tallowmere case list\n"
    "  or:  tallowmere case use NAME\n"
    "\n"
    "case new writes the case's creditor file NAME.MAT and Chapter 13 income file\n"
    "NAME.I13 into the data folder and makes NAME the current case. NAME is 1 to 8\n"
    "letters, digits or $#&@()-_{}'~! (upper-cased). Nothing is written when the\n"
    "case exists already or the table has a fault; every bad row is reported with\n"
    "its line number. A warning names every creditor that the calculation will\n"
    "leave out, with the intents (or the type or contingency) that take it in.\n"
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
    "                        Amounts may be written as a spreadsheet does: $8,420.00\n"
    "                        is 8420; other cents are refused (claims are whole\n"
    "                        dollars in the case files). The file is UTF-8.\n"
    "  --attorney \"NAME,FEE\"  the debtor's attorney and fee (without it the plan gets a\n"
    "                        placeholder attorney row ATTORNEY with fee 0)\n"
    "  --disposable AMOUNT   the disposable monthly income (default 0)\n"
    "  --debtor NAME         the debtor's name (1 to 35 characters) where the\n"
    "                        creditor file keeps it (default: the case name); a\n"
    "                        second debtor: tallowmere case set debtor2 NAME\n"
    "  --encoding latin1     read a Latin-1 (ISO 8859-1) table; utf-8 is the default\n"
    "\n"
    "Which intents the calculation (F7, and the estimate Ctrl+E) takes, by debt type\n"
    "(the creditor must have contingency N and not be excluded):\n"
    "  M S I  mortgage, secured, special  T M R (retain, assume, reaffirm); any other\n"
    "                                     intent is listed and paid nothing\n"
    "  P      priority                    T M R: the letter only switches the\n"
    "                                     calculation on (give T)\n"
    "  U      unsecured                   every intent shares the unsecured pool; the\n"
    "                                     estimate counts it for N T M R only\n"
    "  E      no type                     none: listed, left out\n"
    "  A      the attorney (--attorney)   always (the plan gives it intent R)\n"
    "\n"
    "case list prints the cases of the data folder, the current one marked with *.\n"
    "case use makes an existing case the current one and says so.\n";

// Shown for both synopsis and estimate, so its wording has to name the command it speaks of. The
// two go with the editor's keys: Ctrl+P runs print_plan_synopsis, which prints to the printer
// setting, and Ctrl+E runs show_estimate, which takes up the rates in force before it draws the
// table. That is why a stored plan's trustee allocation can follow another rule than the one the
// estimate uses, and why the text promises a note on stderr. A change to what either key prints
// touches the promises made here.
constexpr std::string_view synopsis_usage =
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

// Shown for both report and compare. The text refers to other commands by name (check, solve
// --disposable, solve --budget), so renaming one of them means changing this text as well. F7 "P"
// is the editor's calculation of the whole plan, as against "C" for the current creditor;
// --recalculate is described by it because it covers every creditor, not one. The described CSV
// puts month-totals rows after the creditor rows, so a reader that adds up a month's column has to
// leave those last rows out.
constexpr std::string_view report_usage =
    "Usage: tallowmere report [--case NAME] [--slot N] [--pdf FILE] [--csv FILE] [--a4]\n"
    "                         [--recalculate]\n"
    "  or:  tallowmere compare [--case NAME]\n"
    "report writes a stored plan's report; give --pdf, --csv or both.\n"
    "  PDF: the case, the debtor, the attorney and the plan's terms and results;\n"
    "       the plan tested against the debtor's budget (MARDELI's .INC totals and\n"
    "       the disposable income of the .I13) with a verdict; a chart of every\n"
    "       month; every creditor with its payments, pool share and total; the\n"
    "       creditors the plan does not pay and why; the estimate for 36 to 60\n"
    "       months; the trustee's tests as 'tallowmere check' prints them, with the\n"
    "       tables of 'solve --disposable' and (with an .INC) 'solve --budget',\n"
    "       and the means test's commitment period determination when the\n"
    "       case's facts give it;\n"
    "       the stored plans side by side. Letter pages, --a4 for A4.\n"
    "  CSV: RFC 4180, UTF-8, a header row; one row per creditor row of the plan\n"
    "       (its fields, pool share, total and 60 monthly payments), then one row\n"
    "       per month-totals row. Amounts in dollars with a decimal point.\n"
    "compare prints the stored plans side by side (80 columns), * marking the\n"
    "figures in which they differ.\n"
    "Files are replaced whole: a failure leaves the old file, never half a new one.\n"
    "An output that is (or leads to) a file of a case or of the suite folder, or\n"
    "both outputs naming one file, is refused: nothing is written, status 1.\n"
    "\n"
    "  --slot N     the plan slot 1, 2 or 3 (default: the first stored plan)\n"
    "  --case NAME  a case of the data folder (default: the current case)\n"
    "  --pdf FILE   write the PDF report to FILE\n"
    "  --csv FILE   write the CSV table to FILE\n"
    "  --a4         A4 pages instead of Letter\n"
    "  --recalculate  judge and show the plan as F7 \"P\" calculates it for its\n"
    "               stored terms (in memory: nothing is stored); the CSV is of\n"
    "               that plan too\n";

// Describes the other end of what the plan editor does in keep_if_changed: a plan is kept only
// when its digest differs from that of the plan last loaded or saved, so dropping an unchanged
// plan leaves nothing to recover. F3 keeps the old plan once another has been loaded, not when the
// slot choice was cancelled; F4 keeps it when a slot other than the current one was chosen. Saving
// with F2 removes the unsaved plan if it is the very plan just stored. A change to those steps has
// to be carried into this text.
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

// The brackets carry rules: one of --payment, --budget and --disposable must be given, --store
// stands inside --duration because a single plan is stored, and --replace stands inside --store.
// Without --duration the durations 36 to 60 make 25 results; shorter plans are reached only
// through --duration, which goes down to 1. "At most" includes the amount itself: with --payment
// 612.50 a highest payment of 612.50 fits and 612.51 does not. The text has a bare percent sign
// ("0 % does"), which printf would take for a conversion, so it has to be printed as data and not
// as a format.
constexpr std::string_view solve_usage =
    "Usage: tallowmere solve [--case NAME] [--slot N]\n"
    "                        (--payment AMOUNT | --budget | --disposable)\n"
    "                        [--duration N [--store SLOT [--replace]]] [--csv]\n"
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
    "  --budget          income less expenses (Schedule J line 23c, from the\n"
    "                    income and expenses record, the case's .INC file), the\n"
    "                    budget check's feasibility test takes\n"
    "  --disposable      the disposable income of the case's .I13 file\n"
    "  --duration N      only plans of N months (1 to 60); below the commitment\n"
    "                    period (36 months when the case does not give it) the\n"
    "                    output says the plan must pay the unsecured claims in full\n"
    "  --store SLOT      with --duration: store the solved plan into SLOT exactly as\n"
    "                    typing N and the percent, F7 \"P\" and F2 into SLOT in the\n"
    "                    plan editor would; refused when nothing fits or VELDOR is\n"
    "                    working on the case, or when SLOT holds a plan\n"
    "  --replace         with --store: replace the plan in SLOT; it is kept aside\n"
    "                    ('tallowmere recover --kept' lists it and stores it back)\n"
    "  --csv             CSV: duration,percent,highest_payment,total_paid,\n"
    "                    unsecured_pool (percent and figures empty when none fits)\n"
    "\n"
    "Exit status: 0 when done, 1 when a file is missing or the store is refused.\n";

// Exit status 3 is described here so that a script can tell a test that is not met from status 1,
// where nothing was judged or an error came up; a test that is not known does not by itself change
// status 0. Worked figures for the disposable income test: 200 a month with commitment_months 60
// asks for 12,000 paid into the plan, with 36 for 7,200. The key names liquidation_value and
// commitment_months are also spelled out in config_usage, and --recalculate in report_usage, so
// keep the wording of these texts in step.
constexpr std::string_view check_usage =
    "Usage: tallowmere check [--case NAME] [--slot N] [--recalculate]\n"
    "The tests a trustee applies to the stored plan, one line each: met, not met\n"
    "(by how much) or not known (which file or setting is missing).\n"
    "  Feasibility                 the highest monthly payment against Schedule J\n"
    "                              line 23c of the .INC\n"
    "  Best interest of creditors  the unsecured pool against liquidation_value;\n"
    "                              when not met, the lowest percent that meets it\n"
    "  Commitment period           a plan shorter than commitment_months must pay\n"
    "                              the unsecured creditors 100 %\n"
    "  Disposable income           the total paid into the plan against the .I13's\n"
    "                              disposable income times commitment_months\n"
    "  Priority claims paid in full  every priority creditor paid through the plan\n"
    "                              gets at least its plan amount\n"
    "  Secured claims kept are paid  every secured creditor kept (intent T, M or R)\n"
    "                              and paid through the plan gets its plan amount\n"
    "Feasibility's budget is income less expenses (Schedule J line 23c, from the\n"
    "income and expenses record). A damaged .INC or .I13, or an empty .INC, is\n"
    "named and gives no verdict. The two values are the case's facts first\n"
    "('tallowmere case set liquidation_value 4800'; check says when the facts file\n"
    "wins), else\n"
    "its settings in tallowmere.toml beside SETUP.DAT:\n"
    "  [case.NAME]\n"
    "  liquidation_value = 4800.00   # what unsecured creditors get in a Chapter 7\n"
    "  commitment_months = 60        # the applicable commitment period: 36 or 60\n"
    "(or 'tallowmere config case.NAME.liquidation_value 4800'). Without\n"
    "commitment_months, the means test's case facts current_monthly_income and\n"
    "state_median_income give it (60 months when the annual income is not less\n"
    "than the median, else 36), and with disposable_income_122c above the median\n"
    "the disposable income test compares the pool with it times the period (and\n"
    "says which rule it used); check prints the determination, as the report's\n"
    "Tests section does. The tests judge the\n"
    "figures the slot holds; the lowest percent is calculated by the trustee rule in\n"
    "force for the case, and a note on stderr says when the stored figures follow\n"
    "another rule. When the stored figures do not follow the plan's terms (a term\n"
    "changed after F7 \"P\", a creditor not calculated since its last change) or\n"
    "the plan was never calculated, check says so and judges nothing.\n"
    "\n"
    "  --slot N       the plan slot 1, 2 or 3 (default: the first stored plan)\n"
    "  --case NAME    a case of the data folder (default: the current case)\n"
    "  --recalculate  judge the plan as F7 \"P\" calculates it for its stored terms\n"
    "                 (in memory: nothing is written)\n"
    "\n"
    "Exit status: 0 when every test that is known is met, 3 when one is not met,\n"
    "1 when the stored figures are stale or were never calculated (nothing judged)\n"
    "or on an error.\n";

// States an order of precedence: an environment variable goes before the key in the file, and the
// file before the default. So a value set with config KEY VALUE may not be the one in force while
// its variable is set, which is why the listing names the source of every value. The variable
// names are repeated elsewhere, TALLOWMERE_PRINTER in synopsis_usage and TALLOWMERE_DRIVE_C in
// init_usage, and have to be renamed together. X and NAME stand for a drive letter and a case:
// case.NAME.trustee.percent holds for that one case, trustee.percent for the suite folder.
constexpr std::string_view config_usage =
    "Usage: tallowmere config\n"
    "  or:  tallowmere config KEY\n"
    "  or:  tallowmere config KEY VALUE\n"
    "  or:  tallowmere config --unset KEY\n"
    "Shows and changes the settings of the suite folder, kept in its file\n"
    "tallowmere.toml beside SETUP.DAT ('tallowmere init' writes one with every key\n"
    "commented out). An environment variable overrides its key.\n"
    "\n"
    "  config              list every key in force and where it comes from (file\n"
    "                      and line, environment, default)\n"
    "  config KEY          print the value in force of KEY (status 1: not set and\n"
    "                      no default value)\n"
    "  config KEY VALUE    set KEY in the file; the value is checked first\n"
    "  config --unset KEY  remove KEY from the file (its default holds again)\n"
    "Changes are made only in a suite folder (one that holds SETUP.DAT).\n"
    "\n"
    "Keys:\n"
    "  printer                     a file, or |command (TALLOWMERE_PRINTER)\n"
    "  drives.X                    the host folder of drive letter X\n"
    "                              (TALLOWMERE_DRIVE_X)\n"
    "  trustee.percent             the trustee's fee, 0 to 10 with at most two\n"
    "                              decimals (TALLOWMERE_TRUSTEE_PERCENT); unset: ten\n"
    "                              percent added to every payment\n"
    "  trustee.base                receipts or payments (TALLOWMERE_TRUSTEE_BASE)\n"
    "  keys.escape_delay_ms        10 to 10000 (TALLOWMERE_ESCDELAY)\n"
    "  case.NAME.trustee.percent   the trustee's fee for case NAME only\n"
    "  case.NAME.trustee.base\n"
    "  case.NAME.liquidation_value what case NAME's unsecured creditors would get in a\n"
    "                              Chapter 7, dollars\n"
    "  case.NAME.commitment_months 36 or 60: case NAME's commitment period\n"
    "The listing shows the current case's keys even when nothing sets them, with\n"
    "what holds then; the case's facts (district, debtors, the creditors'\n"
    "treatment) are 'tallowmere case show'.\n"
    "\n"
    "The file is changed line by line and replaced atomically: its comments, blank\n"
    "lines and the order of the other keys stay. A key already set gets its new\n"
    "value on its own line (a comment after it stays); a new key goes below its\n"
    "commented default, else at the end of its table, else into a new table at\n"
    "the end of the file. --unset removes the key's line, with a comment on that\n"
    "line. A key written inside an inline table or over several lines is refused:\n"
    "edit the file by hand then. The changed file is read back before it is\n"
    "written and must hold every other key as before.\n";

// An aggregate, so the braces of a table row fill it in the order of declaration: the command
// first, then the text. Both are string views, so a swapped pair would still compile and make the
// help text the name that is looked up. The rows spell out CommandUsage because std::array deduces
// its element type and length from them; a new row needs no size changed, but its text must be a
// constant expression, as the table is constexpr.
struct CommandUsage {
  // Compared whole and with case, so it holds the exact word, hyphen included, as in "plan-form".
  // A form such as "case new" has no row and is looked up as "case". The names must differ from
  // each other: of two equal ones the second would never be reached.
  std::string_view command;
  // Refers to the text without owning it: the synopsis and estimate rows hold the same pointer and
  // length. It must refer to storage that lasts as long as the program, as string literals do,
  // because usage_text passes it on to its caller. The length of a literal is measured up to its
  // first null character, so a \0 inside a text would cut off the rest.
  std::string_view text;
};

// The command of each text; "" is tallowmere's own.
constexpr std::array command_usages{
    CommandUsage{"", main_usage},
    CommandUsage{"init", init_usage},
    CommandUsage{"case", case_usage},
    CommandUsage{"synopsis", synopsis_usage},
    CommandUsage{"estimate", synopsis_usage},
    CommandUsage{"report", report_usage},
    CommandUsage{"compare", report_usage},
    CommandUsage{"recover", recover_usage},
    CommandUsage{"config", config_usage},
    CommandUsage{"solve", solve_usage},
    CommandUsage{"check", check_usage},
    CommandUsage{"schedules", schedules_usage},
    CommandUsage{"plan-form", plan_form_usage},
};

}  // namespace

// Looks through the table from the top and returns the text of the first row whose name matches.
// "estimate" passes over "", "init", "case" and "synopsis" and matches the fifth row, which gives
// synopsis_usage. An empty command matches the very first row and gives the main text, so callers
// must not use "" to mean that no command is known. The argument is read only during the call and
// may be a temporary; the result does not refer to it.
std::string_view usage_text(std::string_view command) {
  for (const CommandUsage& usage : command_usages) {
    // Equality takes both length and characters, so neither a shortened name like "synop" nor
    // another case like "Check" is accepted. The row order matters only for equal names and for
    // how many comparisons are made.
    if (usage.command == command) return usage.text;
  }
  // An unknown name is no error here: the caller gets an empty view and tells it by empty(). Its
  // data() is a null pointer, so it must not be handed to a function that expects a terminated
  // string.
  return {};
}

}  // namespace tallowmere
