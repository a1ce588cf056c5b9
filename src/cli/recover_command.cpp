// tallowmere recover: shows what a case keeps beside its plans -- a save
// journal left by a save that was cut short, the unsaved plan (the changed
// plan the editor dropped), the plans replaced on request -- and stores the
// unsaved plan or a kept plan into a plan slot.
#include <optional>
#include <ostream>

#include "calc/plan_terms.h"
#include "casefiles/kept_plans.h"
#include "casefiles/plan_files.h"
#include "casefiles/unsaved_plan.h"
#include "cases/case_recovery.h"
#include "cli/commands.h"
#include "files/case_lock.h"
#include "files/paths.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

constexpr std::string_view recover_help =
    "Usage: tallowmere recover [--case NAME] [--slot N [--replace]]\n"
    "       tallowmere recover [--case NAME] --kept [K] [--slot N [--replace]]\n"
    "When the plan editor drops a plan that differs from the one last loaded or\n"
    "saved (Esc, F3 loading another plan, F4 making a default plan), it keeps it as\n"
    "the case's unsaved plan, one per case (NAME.UNSAVED beside the case files).\n"
    "Without --slot, shows what it holds: when it was dropped, the plan slot it came\n"
    "from, its duration, unsecured percent and total paid into the plan (and whether\n"
    "those figures follow the plan's terms); and a save journal (NAME.JNL) that a\n"
    "save cut short left and that cannot be finished, file by file.\n"
    "With --slot N, stores it into plan slot 1, 2 or 3 byte for byte as F2 would\n"
    "have (the slot marked in use) and removes it. A slot that holds a stored plan\n"
    "is refused unless --replace is given; the plan it replaces is then kept aside\n"
    "in NAME.KEPT beside the case files (the last 9 plans replaced).\n"
    "--kept lists the plans kept aside; --kept K --slot N stores kept plan K (the\n"
    "newest without K) into slot N byte for byte as the slot held it, and takes it\n"
    "off the list.\n"
    "Exit status 1 when there is nothing to show or store, or it cannot be stored.\n"
    "\n"
    "  --slot N     store the unsaved plan (or the kept plan) into plan slot N\n"
    "  --replace    replace the plan slot N holds, keeping it aside\n"
    "  --kept       the plans kept aside instead of the unsaved plan\n"
    "  --case NAME  a case of the data folder (default: the current case)\n";

// What the command works on.
struct Recovery {
  // The case and the trustee's rule in force travel together, because the plans shown are judged
  // by that rule while the stores need the case alone.
  Case kase;
  TrusteeRule rule;
};

// The figures of a plan set aside, and whether they follow its terms.
void describe_figures(const Plan& plan, const TrusteeRule& rule, std::ostream& out) {
  // These are the plan's own fields, trimmed and not recalculated, so they show what the plan says
  // even when the check below finds that its terms give something else.
  out << "  duration " << trim(plan.value(pv::plan_duration)) << " months, unsecured "
      << trim(plan.value(pv::unsecured_percent)) << " %, total paid into the plan "
      << trim(plan.value(pv::total_paid_into_plan)) << "\n";
  const PlanTermsCheck check = check_plan_figures(plan, rule);
  // Asked before follows(), so that a plan of duration 0 gets its own sentence and not a list of
  // reasons. Figures that do follow the terms add no line.
  if (check.never_calculated()) {
    out << "  these figures are of a plan that has never been calculated (its duration is 0)\n";
  } else if (!check.follows()) {
    out << "  these figures do not follow the plan's terms (" << plan_terms_reasons_text(check)
        << "): once it is stored, calculate it again with F7 \"P\" and save it\n";
  }
}

// A journal the programs cannot finish: shown file by file, and how to go on.
bool show_unfinished_journal(const Recovery& recovery, std::ostream& out, std::ostream& err) {
  // True means a journal was left standing and described, which the caller counts as something
  // shown. False means there is none left to show.
  const Case& kase = recovery.kase;
  const std::filesystem::path journal = kase.file(CaseFile::journal);
  try {
    // Showing can write to the case: an interrupted save that can still be finished is finished
    // here and told on stderr. Only a journal that raises one of the two exceptions below is
    // described.
    tell_of_recovery(finish_interrupted_slot_save_unless_edited(kase), kase, err);
    return false;
  } catch (const JournalRefused&) {
    out << describe_journal(slot_save_scope(kase), journal) << "every program refuses " << kase.shown() << " while "
        << journal.string() << " is there; removing it by hand changes no other file\n";
  } catch (const JournalFolderReadOnly& read_only) {
    // Here the reason goes to stderr and the description to stdout, without the advice on removing
    // the journal that a refused one gets.
    err << program_name << ": " << read_only.what() << "\n";
    out << describe_journal(slot_save_scope(kase), journal);
  }
  return true;
}

int show_unsaved_plan(const Recovery& recovery, const CommandContext& context) {
  const Case& kase = recovery.kase;
  // The journal comes first, so that the unsaved plan is read after any interrupted save has been
  // dealt with.
  const bool journal_shown = show_unfinished_journal(recovery, context.out, context.err);
  const std::optional<UnsavedPlan> kept = read_unsaved_plan(kase);
  if (!kept) {
    // A described journal is already an answer, so the status is 0 although there is no unsaved
    // plan.
    if (journal_shown) return 0;
    context.err << program_name << ": " << kase.shown() << " has no unsaved plan\n";
    // A pointer to the other store of plans only; the status stays 1 because the unsaved plan
    // asked for is not there.
    if (const std::size_t count = read_kept_plans(kase).size(); count > 0) {
      context.err << program_name << ": it keeps " << count << " replaced plan" << (count == 1 ? "" : "s")
                  << " aside: 'tallowmere recover --kept' lists them\n";
    }
    return 1;
  }
  std::ostream& out = context.out;
  out << "unsaved plan of " << kase.shown() << ", dropped " << kept->dropped_at;
  // A recorded slot outside 1 to plan_slot_count, such as 0, is left out and the line ends after
  // the time.
  if (kept->slot >= 1 && kept->slot <= plan_slot_count) out << " from plan " << kept->slot;
  out << "\n";
  // The header record goes before the row records, the same order in which they are handed over
  // for storing.
  describe_figures(plan_from_records({kept->header_record, kept->row_records}), recovery.rule, out);
  out << unsaved_plan_hint(kase) << "\n";
  return 0;
}

int list_kept_plans(const Recovery& recovery, const CommandContext& context) {
  const Case& kase = recovery.kase;
  const std::vector<KeptPlan> plans = read_kept_plans(kase);
  if (plans.empty()) {
    context.err << program_name << ": " << kase.shown() << " keeps no replaced plans\n";
    return 1;
  }
  // Walked from the back, so the newest plan is listed first. The number shown is the one the plan
  // carries, not its place in the list, and it is what --kept K is matched against.
  for (auto plan = plans.rbegin(); plan != plans.rend(); ++plan) {
    context.out << "kept plan " << plan->number << " of " << kase.shown() << ": replaced in plan " << plan->slot << ", "
                << plan->kept_at << "\n";
    describe_figures(plan_from_records(plan->records), recovery.rule, context.out);
  }
  // With no slot free this says "none", and storing a plan back then needs --replace.
  context.out << "store one back with: tallowmere recover --kept K --slot N (free: "
              << (free_plan_slots(kase).empty() ? "none" : slot_list_text(free_plan_slots(kase), "or")) << ")\n";
  return 0;
}

// Before a slot is written: the editor's lock (a VELDOR editing the case
// refuses the store), an interrupted save finished.
void ready_to_store(const Case& kase, std::ostream& err) {
  // The caller must already hold the case lock. Finishing comes before the directory check so that
  // the check sees the slots as the finished save leaves them. Nothing is caught here: a fault
  // ends the command before a slot is written.
  tell_of_recovery(finish_interrupted_slot_save(kase), kase, err);
  warn_of_damaged_directory(kase, err);
}

void tell_notes(const SlotStore& store, int slot, std::ostream& out) {
  for (const std::string& note : store.notes(slot)) out << note << "\n";
}

int store_unsaved_plan_into(const Recovery& recovery, int slot, bool replace, const CommandContext& context) {
  const Case& kase = recovery.kase;
  // Held until the function returns, so that reading, storing and removing the plan happen under
  // one lock.
  const CaseLock lock(kase.file(CaseFile::lock), kase.shown(), CaseEditor::veldor);
  ready_to_store(kase, context.err);
  const std::optional<UnsavedPlan> kept = read_unsaved_plan(kase);
  if (!kept) {
    context.err << program_name << ": " << kase.shown() << " has no unsaved plan\n";
    return 1;
  }
  // The records go over as they were read, without being made into a Plan, which keeps the bytes
  // unchanged. A fault thrown here leaves the function before the removal below, so the unsaved
  // plan stays.
  const SlotStore store = store_plan_records(kase, slot, {kept->header_record, kept->row_records}, replace);
  context.out << "the unsaved plan is stored into plan " << slot << " of " << kase.shown() << "\n";
  tell_notes(store, slot, context.out);
  // Removal follows the store on purpose: stopped between the two, the case holds the plan twice,
  // where the other order could lose it.
  try {
    remove_unsaved_plan(kase);
  } catch (const SuiteError& error) {
    // The plan is stored: that is what was asked; the file only stays.
    context.err << program_name << ": the unsaved plan is stored, but it could not be removed (" << error.what()
                << "): it stays beside the case files until it is removed by hand\n";
  }
  return 0;
}

int store_kept_plan_into(const Recovery& recovery, const CommandLine& line, int slot, bool replace,
                         const CommandContext& context) {
  const Case& kase = recovery.kase;
  const CaseLock lock(kase.file(CaseFile::lock), kase.shown(), CaseEditor::veldor);
  ready_to_store(kase, context.err);
  const std::vector<KeptPlan> plans = read_kept_plans(kase);
  // The newest plan is the last one, and it is the choice when no number was given. The pointer
  // looks into `plans`, which must outlive it.
  const KeptPlan* chosen = plans.empty() ? nullptr : &plans.back();
  if (!line.operands.empty()) {
    chosen = nullptr;
    // Compared as text, so "2" finds plan 2 while "02" or "x" matches none and ends in the message
    // below without a parsing error.
    for (const KeptPlan& plan : plans)
      if (std::to_string(plan.number) == line.operands[0]) chosen = &plan;
  }
  if (chosen == nullptr) {
    context.err << program_name << ": " << kase.shown() << " keeps no replaced plan"
                << (line.operands.empty() ? "s" : " " + line.operands[0])
                << " ('tallowmere recover --kept' lists them)\n";
    return 1;
  }
  const KeptPlan plan = *chosen;
  // The plan's number goes along with its records. Unlike the unsaved plan, a kept plan has no
  // removal step of its own here.
  const SlotStore store = store_plan_records(kase, slot, plan.records, replace, plan.number);
  context.out << "kept plan " << plan.number << " is stored into plan " << slot << " of " << kase.shown() << "\n";
  tell_notes(store, slot, context.out);
  return 0;
}

}  // namespace

int recover_command(const Arguments& arguments, const CommandContext& context) {
  // A fault in the settings stops the command before anything else.
  ProgramStart start = command_start(context);
  const CommandLine line = parse_command_line(arguments, 1, {"--slot", "--case"}, "recover", {"--replace", "--kept"});
  // Help is answered before the operands and the slot are checked and before a case is looked for,
  // so it needs no case.
  if (line.help) {
    context.out << recover_help;
    return 0;
  }
  const bool kept = line.flags.contains("--kept");
  // The number after --kept is optional: "--kept 4" is checked against one operand, a bare --kept
  // against none. Without --kept no operand is expected.
  expect_operands(line, kept && !line.operands.empty() ? 1 : 0, "", "recover");
  // 0 stands for no --slot, and from here on it separates showing from storing.
  const int slot = slot_option(line, "recover");
  const bool replace = line.flags.contains("--replace");
  // Both combinations are refused before the case is opened, so a mistyped command touches no
  // file.
  if (replace && slot == 0) throw UsageError("--replace wants --slot N", "recover");
  if (kept && slot == 0 && !line.operands.empty()) throw UsageError("a kept plan's number wants --slot N", "recover");
  // `start` is moved from here and must not be used afterwards.
  const CaseInForce in_force = case_in_force(std::move(start), context, line);
  const Recovery recovery{in_force.kase, in_force.rule};
  if (kept) {
    return slot == 0 ? list_kept_plans(recovery, context)
                     : store_kept_plan_into(recovery, line, slot, replace, context);
  }
  return slot == 0 ? show_unsaved_plan(recovery, context) : store_unsaved_plan_into(recovery, slot, replace, context);
}

}  // namespace tallowmere
