// The kept plans file: a heading line, then each kept plan as a plan block
// (plan_copies.h: its "kept", "number" and "slot" lines, its rows, a blank
// line, its records) followed by a line end, then a last line "END".
#include "casefiles/kept_plans.h"

#include <algorithm>

#include "casefiles/plan_files.h"
#include "files/record_file.h"

namespace tallowmere {

namespace {

constexpr std::string_view heading = "TALLOWMERE KEPT PLANS 1\n";
constexpr std::string_view end_line = "END\n";

std::filesystem::path kept_file(const Case& kase) { return kase.file(CaseFile::kept_plans); }

// A number line's value: 1 to 99999.
std::optional<int> number_of(const std::string& text) {
  // At most five digits keeps stoi within an int's range. Refusing a leading 0 rules out "007" and
  // also 0 itself, which kept_plan_of takes to mean that no number was given.
  if (text.empty() || text.size() > 5 || text[0] == '0' || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(text);
}

// Why the records are not of a slot's form, or "".
std::string form_problem(const PlanRecords& records) {
  if (records.header_record.size() != plan_header_record_length) return "a header record is not of its length";
  for (const std::string& record : records.row_records)
    if (record.size() != plan_row_record_length) return "a row record is not of its length";
  return "";
}

// One kept plan from its block, or why it is not one.
std::string kept_plan_of(PlanBlock& block, KeptPlan& plan) {
  // The lines may come in any order. An unknown key, a malformed number or a slot above
  // plan_slot_count ends in the last branch and refuses the block.
  for (const auto& [key, value] : block.values) {
    const std::optional<int> number = number_of(value);
    if (key == "kept") {
      plan.kept_at = value;
    } else if (key == "number" && number) {
      plan.number = *number;
    } else if (key == "slot" && number && *number <= plan_slot_count) {
      plan.slot = *number;
    } else {
      return "its line '" + key + " " + value.substr(0, 20) + "' is not one it is written with";
    }
  }
  if (plan.number == 0 || plan.slot == 0) return "a kept plan has no number or no slot";
  plan.records = std::move(block.records);
  return form_problem(plan.records);
}

// Returns the first problem found, or "" when the whole text was read. Plans parsed before a
// problem are still in `plans`, so the caller must discard them, as read_kept_plans does by
// throwing.
std::string parse_kept_plans(std::string_view text, std::vector<KeptPlan>& plans) {
  if (!text.starts_with(heading)) return "it is not a file of kept plans";
  std::size_t at = heading.size();
  // The rest must be exactly the end line, so text after "END" does not end the loop. `at` cannot
  // pass the end of the text, because it steps over a line end only after finding one there.
  while (text.substr(at) != end_line) {
    if (plans.size() >= kept_plan_limit) return "it holds more than " + std::to_string(kept_plan_limit) + " plans";
    PlanBlock block;
    KeptPlan plan;
    if (std::string problem = read_plan_block(text, at, block); !problem.empty()) return problem;
    if (std::string problem = kept_plan_of(block, plan); !problem.empty()) return problem;
    if (at >= text.size() || text[at] != '\n') return "a kept plan runs on past its records";
    ++at;
    // Numbers must be unique because forget_kept_plan removes by number and would take both plans.
    for (const KeptPlan& other : plans)
      if (other.number == plan.number) return "two kept plans have the number " + std::to_string(plan.number);
    plans.push_back(std::move(plan));
  }
  return "";
}

void write_kept_plans(const Case& kase, const std::vector<KeptPlan>& plans) {
  // An empty list is stored as no file at all, which read_kept_plans reads back as an empty list.
  if (plans.empty()) {
    remove_own_file(kept_file(kase));
    return;
  }
  std::string text(heading);
  for (const KeptPlan& plan : plans) {
    text += plan_block_text(
        {{"kept", plan.kept_at}, {"number", std::to_string(plan.number)}, {"slot", std::to_string(plan.slot)}},
        plan.records);
    text += "\n";
  }
  text += end_line;
  replace_own_file(kept_file(kase), text);
}

// The slot's plan as it stands in the slot's files.
PlanRecords records_in_slot(const Case& kase, int slot) {
  return {read_plan_header(kase, slot), read_plan_rows(kase, slot)};
}

}  // namespace

// A missing file gives an empty list, a damaged one throws. Both functions that rewrite the file
// read it through here first, so a damaged file stops them before they overwrite it.
std::vector<KeptPlan> read_kept_plans(const Case& kase) {
  const std::filesystem::path path = kept_file(kase);
  const std::optional<std::string> content = read_own_file(path, kept_plans_size_limit, "the kept plans file");
  std::vector<KeptPlan> plans;
  if (!content) return plans;
  if (const std::string problem = parse_kept_plans(*content, plans); !problem.empty()) {
    throw SuiteError("the kept plans file " + path.string() + " is damaged: " + problem + "; nothing is taken from it");
  }
  return plans;
}

// Either sign is enough: the slot's flag in the plan directory, or a slot file with content
// although the flag is not set. A missing file sets `error` and counts as empty.
bool slot_holds_plan(const Case& kase, int slot) {
  if (read_plan_directory(kase).in_use(slot)) return true;
  std::error_code error;
  const auto size = std::filesystem::file_size(plan_slot_path(kase, slot), error);
  return !error && size > 0;
}

std::vector<int> free_plan_slots(const Case& kase) {
  std::vector<int> free;
  for (int slot = 1; slot <= plan_slot_count; ++slot)
    if (!slot_holds_plan(kase, slot)) free.push_back(slot);
  return free;
}

std::string slot_list_text(const std::vector<int>& slots, std::string_view last_joiner) {
  std::string text;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // The joiner stands before the last number only: 1, 2, 3 with "and" gives "1, 2 and 3", and a
    // single slot gives just its number.
    if (i > 0) text += i + 1 == slots.size() ? " " + std::string(last_joiner) + " " : ", ";
    text += std::to_string(slots[i]);
  }
  return text;
}

// The base class takes the finished message, so the lambda builds it, looking up the free slots,
// before the body runs.
SlotHoldsPlan::SlotHoldsPlan(const Case& kase, int slot)
    : SuiteError([&] {
        const std::vector<int> free = free_plan_slots(kase);
        std::string text = "plan " + std::to_string(slot) + " of " + kase.shown() +
                           " holds a stored plan: nothing stored. --replace replaces it (the plan there is kept "
                           "aside, 'tallowmere recover --kept' lists it); ";
        if (free.empty()) return text + "no slot is free";
        return text + (free.size() == 1 ? "the free slot is " : "the free slots are ") + slot_list_text(free, "and");
      }()) {}

std::vector<std::string> SlotStore::notes(int slot) const {
  std::vector<std::string> lines;
  if (kept_number) {
    lines.push_back("the plan that was in plan " + std::to_string(slot) + " is kept aside as kept plan " +
                    std::to_string(*kept_number) + " ('tallowmere recover --kept' lists it)");
  }
  for (const int number : dropped) {
    lines.push_back("kept plan " + std::to_string(number) + " is dropped: at most " + std::to_string(kept_plan_limit) +
                    " plans are kept");
  }
  if (!leftover_failure.empty()) lines.push_back(leftover_failure);
  return lines;
}

// Must run before the slot is overwritten, since it copies the old plan from the slot's files. An
// empty slot needs nothing; a held one throws unless `replace` is set.
SlotStore make_room_in_slot(const Case& kase, int slot, bool replace, int being_stored) {
  SlotStore store;
  if (!slot_holds_plan(kase, slot)) return store;
  if (!replace) throw SlotHoldsPlan(kase, slot);
  std::vector<KeptPlan> plans = read_kept_plans(kase);
  KeptPlan kept{1, local_time_now(), slot, records_in_slot(kase, slot)};
  // One above the highest number in the list: 3 and 7 give 8, and an empty list leaves 1.
  for (const KeptPlan& plan : plans) kept.number = std::max(kept.number, plan.number + 1);
  plans.push_back(std::move(kept));
  // New plans are added at the back, so dropping starts with the oldest. The plan being stored is
  // passed over, or its only kept copy could go before the slot is written; a `being_stored` of 0
  // matches no plan, as numbers start at 1.
  for (auto plan = plans.begin(); plans.size() > kept_plan_limit && plan != plans.end();) {
    if (plan->number == being_stored) {
      ++plan;
      continue;
    }
    store.dropped.push_back(plan->number);
    plan = plans.erase(plan);
  }
  write_kept_plans(kase, plans);
  // `kept` was moved from, so its number is taken from the list, where it stands last.
  store.kept_number = plans.back().number;
  return store;
}

// The order protects the plans: the old one is kept aside, then the slot is written, and only then
// is the source taken off the kept list.
SlotStore store_plan_records(const Case& kase, int slot, const PlanRecords& records, bool replace, int from_kept) {
  SlotStore store = make_room_in_slot(kase, slot, replace, from_kept);
  try {
    write_slot_records(kase, slot, records.row_records, records.header_record);
  } catch (const SuiteError&) {
    try {
      // The slot was not replaced, so the copy just kept aside is taken off the list again.
      if (store.kept_number) forget_kept_plan(kase, *store.kept_number);
    } catch (const SuiteError&) {
      // It stays listed beside the slot that still holds it: no harm.
    }
    // Passes on the write failure; an error from the clean-up above has already been handled and
    // does not replace it.
    throw;
  }
  if (from_kept != 0) {
    try {
      forget_kept_plan(kase, from_kept);
    } catch (const SuiteError& error) {
      // The plan is already in its slot by now, so this failure becomes a note for the caller
      // instead of an error.
      store.leftover_failure = "kept plan " + std::to_string(from_kept) +
                               " is stored but is still listed among the kept plans: " + error.what();
    }
  }
  return store;
}

void forget_kept_plan(const Case& kase, int number) {
  std::vector<KeptPlan> plans = read_kept_plans(kase);
  const auto gone =
      std::remove_if(plans.begin(), plans.end(), [&](const KeptPlan& plan) { return plan.number == number; });
  // An unknown number is no error and leaves the file unwritten.
  if (gone == plans.end()) return;
  plans.erase(gone, plans.end());
  write_kept_plans(kase, plans);
}

}  // namespace tallowmere
