// tallowmere recover: shows the case's unsaved plan (the changed plan the
// editor dropped) or stores it into a plan slot.
#include <optional>
#include <ostream>

#include "casefiles/plan_files.h"
#include "casefiles/unsaved_plan.h"
#include "cases/case_recovery.h"
#include "cli/commands.h"
#include "cli/usage_texts.h"
#include "files/case_lock.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

int no_unsaved_plan(const std::string& path, std::ostream& err) {
  err << program_name << ": case " << path << " has no unsaved plan\n";
  return 1;
}

int show_unsaved_plan(const std::string& path, const CommandContext& context) {
  tell_of_recovery(finish_interrupted_slot_save_unless_edited(path), path, context.err);
  const std::optional<UnsavedPlan> kept = read_unsaved_plan(path);
  if (!kept) return no_unsaved_plan(path, context.err);
  Plan plan;
  cut_plan_header_record(kept->header_record, plan);
  std::ostream& out = context.out;
  out << "unsaved plan of case " << path << ", dropped " << kept->dropped_at;
  if (kept->slot >= 1 && kept->slot <= plan_slot_count) out << " from plan " << kept->slot;
  out << "\n  duration " << trim(plan.value(pv::plan_duration)) << " months, unsecured "
      << trim(plan.value(pv::unsecured_percent)) << " %, total paid into the plan "
      << trim(plan.value(pv::total_paid_into_plan)) << "\n"
      << "store it with: tallowmere recover --slot N (1, 2 or 3)\n";
  return 0;
}

int store_unsaved_plan_into(const std::string& path, int slot, const CommandContext& context) {
  // Storing writes the slot's files: not while a VELDOR edits the case.
  const CaseLock lock(path, CaseEditor::veldor);
  tell_of_recovery(finish_interrupted_slot_save(path), path, context.err);
  warn_of_damaged_directory(path, context.err);
  if (!read_unsaved_plan(path)) return no_unsaved_plan(path, context.err);
  store_unsaved_plan(path, slot);
  context.out << "the unsaved plan is stored into plan " << slot << " of case " << path << "\n";
  return 0;
}

}  // namespace

int recover_command(const Arguments& arguments, const CommandContext& context) {
  // A fault in the settings stops the command before anything else.
  command_settings(context.err);
  const CommandLine line = parse_command_line(arguments, 1, {"--slot", "--case"}, "recover");
  if (line.help) {
    context.out << usage_text("recover");
    return 0;
  }
  expect_operands(line, 0, "", "recover");
  const int slot = slot_option(line, "recover");
  const std::string path = chosen_case(line).path;
  return slot == 0 ? show_unsaved_plan(path, context) : store_unsaved_plan_into(path, slot, context);
}

}  // namespace tallowmere
