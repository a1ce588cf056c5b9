// tallowmere solve: the highest unsecured percent a monthly payment affords
// at each plan duration, and storing the solved plan of one duration.
#include <optional>
#include <ostream>

#include "calc/plan_solver.h"
#include "casefiles/kept_plans.h"
#include "casefiles/plan_copies.h"
#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "cases/case_recovery.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/plan_reports.h"
#include "cli/plan_solve.h"
#include "cli/trustee_inputs.h"
#include "cli/usage_texts.h"
#include "facts/plan_rates.h"
#include "files/case_lock.h"
#include "platform/error.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// What the command line asks to solve: the durations, the slot to store
// into (0: none) and the amount typed with --payment, if that is the source.
struct SolveRequest {
  int first = solve_first_duration;
  int last = solve_last_duration;
  int store_slot = 0;
  bool replace = false;  // --replace: a plan in the store slot is replaced (kept aside)
  std::optional<double> payment;
};

SolveRequest solve_request(const CommandLine& line) {
  const int sources = (line.option("--payment") ? 1 : 0) + static_cast<int>(line.flags.count("--budget")) +
                      static_cast<int>(line.flags.count("--disposable"));
  if (sources != 1) throw UsageError("give one of --payment AMOUNT, --budget or --disposable", "solve");
  SolveRequest request;
  if (const std::string* duration = line.option("--duration")) {
    const double months = read_number(*duration);
    if (duration->empty() || duration->find_first_not_of("0123456789") != std::string::npos || months < 1 ||
        months > plan_months) {
      throw UsageError("--duration wants a number of months from 1 to 60", "solve");
    }
    request.first = request.last = static_cast<int>(months);
  }
  request.store_slot = slot_option(line, "solve", "--store");
  if (request.store_slot != 0 && !line.option("--duration")) throw UsageError("--store wants --duration N", "solve");
  request.replace = line.flags.contains("--replace");
  if (request.replace && request.store_slot == 0) throw UsageError("--replace belongs to --store", "solve");
  if (const std::string* text = line.option("--payment")) {
    request.payment = read_payment_cents(*text);
    if (!request.payment) throw UsageError("--payment wants dollars and cents, such as 612.50", "solve");
  }
  return request;
}

// The amount to fit: the typed payment, the case's budget (Schedule J line
// 23c, the figure check's feasibility takes) or its disposable income.
SolveAmount solve_amount(const CommandLine& line, const SolveRequest& request, const Case& kase) {
  if (request.payment) return {*request.payment, "--payment"};
  if (line.flags.contains("--budget")) {
    const BudgetReading budget = read_schedule_budget(kase);
    if (budget.state == RecordState::missing) {
      throw SuiteError(kase.shown() + " has no income and expenses file " + kase.dos_name(CaseFile::income) +
                       ": enter the budget in mardeli first");
    }
    if (!budget.known()) throw SuiteError("income less expenses of " + kase.shown() + ": " + budget.not_known_text());
    return {*budget.cents, budget_source()};
  }
  const BudgetReading disposable = read_plan_data_disposable(kase);
  if (disposable.state == RecordState::missing)
    throw SuiteError(kase.shown() + " has no Chapter 13 income file " + kase.dos_name(CaseFile::plan_data));
  if (!disposable.known())
    throw SuiteError("disposable income of " + kase.shown() + ": " + disposable.not_known_text());
  return {*disposable.cents, disposable_source(kase)};
}

// A store takes the editor's lock first: a VELDOR working on the case
// refuses it, and none starts on the case until the slot is written. An
// interrupted slot save is finished before the plan is read.
void ready_for_storing(const Case& kase, std::optional<CaseLock>& lock, std::ostream& err) {
  lock.emplace(kase.file(CaseFile::lock), kase.shown(), CaseEditor::veldor);
  tell_of_recovery(finish_interrupted_slot_save(kase), kase, err);
  warn_of_damaged_directory(kase, err);
}

// A duration asked for below the commitment period (36 months when the
// case's facts and settings do not give it): what such a plan must do.
std::string short_plan_note(const SolveRequest& request, const CaseInForce& in_force, const Case& files,
                            std::ostream& err) {
  if (request.first != request.last) return "";
  const CommitmentPeriod period = trustee_test_case(files, in_force.kase, in_force.settings(), err).period;
  const int months = period.months.value_or(36);
  if (request.first >= months) return "";
  return "a plan of " + std::to_string(request.first) + " months is shorter than the commitment period of " +
         std::to_string(months) + " months" + (period.months ? "" : " (not known: taken as 36)") +
         ": it must pay the unsecured claims in full";
}

void check_month_totals_fit(const Plan& plan) {
  if (month_total_too_large(plan)) {
    throw SuiteError("a month total of the solved plan is too large for the plan file: nothing stored");
  }
}

// Stores the plan solved for the one duration into the request's slot and
// says so; false when that could not be said (the plan stays stored).
bool store_solved_plan(const Plan& base, const SolvedDuration& solved, const SolveRequest& request,
                       const CaseInForce& in_force, const SolveAmount& amount, std::optional<CaseLock>& lock,
                       const CommandContext& context) {
  if (!solved.percent) {
    throw SuiteError("no unsecured percent fits " + dollars_text(amount.cents) + " at " +
                     std::to_string(request.first) + " months, not even 0 %: nothing stored");
  }
  const Plan plan = candidate_plan(base, request.first, *solved.percent, in_force.rule);
  check_month_totals_fit(plan);
  const Case& kase = in_force.kase;
  // A slot that holds a plan is replaced only with --replace, the plan
  // there kept aside first.
  const SlotStore store = store_plan_records(kase, request.store_slot, records_of(plan), request.replace);
  lock.reset();
  std::ostream& out = context.out;
  out << "plan " << request.store_slot << " of " << kase.shown() << " stored: " << request.first << " months, "
      << *solved.percent << " % to unsecureds, highest monthly payment " << dollars_text(solved.figures.highest_payment)
      << ", total paid " << dollars_text(solved.figures.total_paid) << ", unsecured pool "
      << dollars_text(solved.figures.unsecured_pool) << "\n";
  for (const std::string& note : store.notes(request.store_slot)) out << note << "\n";
  // The store stands when its line cannot be written: the user hears both.
  return output_written(
      out, context.err,
      " (plan " + std::to_string(request.store_slot) + " of " + kase.shown() + " is stored all the same)");
}

}  // namespace

int solve_command(const Arguments& arguments, const CommandContext& context) {
  const CommandLine line = parse_command_line(arguments, 1, {"--slot", "--case", "--payment", "--duration", "--store"},
                                              "solve", {"--budget", "--disposable", "--csv", "--replace"});
  if (line.help) {
    context.out << usage_text("solve");
    return 0;
  }
  expect_operands(line, 0, "", "solve");
  const SolveRequest request = solve_request(line);
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  const bool store = request.store_slot != 0;
  std::optional<CaseLock> lock;
  std::optional<CaseForReading> reading;
  if (store) {
    ready_for_storing(in_force.kase, lock, context.err);
  } else {
    reading.emplace(case_ready_for_reading(in_force.kase, context.err));
  }
  const Case& kase = store ? in_force.kase : reading->kase();
  const int wanted_slot = slot_option(line, "solve");
  const SolveAmount amount = solve_amount(line, request, kase);
  const int slot = report_slot(kase, wanted_slot);
  const Plan base = with_case_rates(read_stored_plan(kase, slot), in_force.kase);
  const std::vector<SolvedDuration> rows = solve_plan(base, amount.cents, request.first, request.last, in_force.rule);
  const std::string short_note = short_plan_note(request, in_force, kase, context.err);
  if (store) {
    if (!store_solved_plan(base, rows.front(), request, in_force, amount, lock, context)) return 1;
    if (!short_note.empty()) context.out << short_note << "\n";
    return 0;
  }
  const bool csv = line.flags.contains("--csv");
  context.out << (csv ? solve_csv_text(rows) : solve_table_text(kase.name(), slot, amount, rows));
  if (!short_note.empty()) (csv ? context.err << program_name << ": note: " : context.out) << short_note << "\n";
  return 0;
}

}  // namespace tallowmere
