// The slot operations: the plan directory read, the list shown and the
// chosen slot loaded, stored or deleted.
#include "editor/plan_slots.h"

#include "casefiles/plan_files.h"

namespace tallowmere {
namespace {

static_assert(slot_list_slots == plan_slot_count);

SlotsInUse slots_in_use(const Case& kase) {
  const PlanDirectory directory = read_plan_directory(kase);
  SlotsInUse in_use{};
  for (int slot = 1; slot <= plan_slot_count; ++slot) in_use[static_cast<std::size_t>(slot)] = directory.in_use(slot);
  return in_use;
}

SlotChoice choose(Console& console, const Case& kase, SlotOperation operation, int current_plan) {
  return choose_slot(console, operation, slots_in_use(kase), current_plan);
}

}  // namespace

SlotChoice load_plan(Console& console, const Case& kase, Plan& plan, int& current_plan) {
  const SlotChoice choice = choose(console, kase, SlotOperation::load, current_plan);
  try {
    if (!choice.cancelled) {
      show_slot_status(console, SlotOperation::load);
      plan = read_stored_plan(kase, choice.slot);
      current_plan = choice.slot;
    }
  } catch (...) {
    clear_slot_list(console);
    throw;
  }
  clear_slot_list(console);
  return choice;
}

SlotChoice store_plan(Console& console, const Case& kase, const Plan& plan, int& current_plan) {
  const SlotChoice choice = choose(console, kase, SlotOperation::store, current_plan);
  if (choice.cancelled) {
    // The current plan's slot is always in use; the list puts its flag back
    // if the directory lost it.
    if (current_plan >= 1 && current_plan <= plan_slot_count) mark_plan_slot(kase, current_plan, true);
    return choice;
  }
  show_slot_status(console, SlotOperation::store);
  write_stored_plan(kase, choice.slot, plan);
  current_plan = choice.slot;
  return choice;
}

SlotChoice delete_plan(Console& console, const Case& kase, int current_plan) {
  const SlotChoice choice = choose(console, kase, SlotOperation::erase, current_plan);
  if (!choice.cancelled) {
    show_slot_status(console, SlotOperation::erase);
    erase_stored_plan(kase, choice.slot);
  }
  return choice;
}

SlotChoice choose_plan_slot(Console& console, const Case& kase) {
  return choose(console, kase, SlotOperation::choose, 0);
}

}  // namespace tallowmere
