// The unsaved plan file: a few lines of text saying what it is, when it was
// dropped and from which slot, a blank line, then the plan's records as F2
// stores them (the header record, then the rows), with no line ends.
#include "casefiles/unsaved_plan.h"

#include <algorithm>

#include "casefiles/kept_plans.h"
#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "files/record_file.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

constexpr std::string_view heading = "TALLOWMERE UNSAVED PLAN 1";

std::filesystem::path unsaved_file(const Case& kase) { return kase.file(CaseFile::unsaved_plan); }

// The slot line: 0 (none) to 3.
std::optional<int> slot_of(const std::string& text) {
  // The size test comes first, so text[0] is read only when there is exactly one character. "3"
  // passes; "", "4" and "12" give nullopt.
  if (text.size() != 1 || text[0] < '0' || text[0] > '0' + plan_slot_count) return std::nullopt;
  return text[0] - '0';
}

// Why the file's text is not an unsaved plan, or "" (then `plan` holds it).
std::string parse_unsaved_plan(std::string_view text, UnsavedPlan& plan) {
  // The line feed is part of the comparison, so a first line that merely begins with the heading
  // is refused.
  const std::string first_line = std::string(heading) + "\n";
  if (!text.starts_with(first_line)) return "it is not an unsaved plan of the plan editor's";
  std::size_t at = first_line.size();
  PlanBlock block;
  if (std::string problem = read_plan_block(text, at, block); !problem.empty()) return problem;
  // After the block is read, `at` must stand at the very end of the text; trailing bytes make the
  // whole file invalid.
  if (at != text.size()) return "it holds more than its records";
  // A line that is absent leaves its default, slot 0 or an empty time. A slot value outside 0 to 3
  // falls through to the last branch and is refused like an unknown key.
  for (const auto& [key, value] : block.values) {
    if (key == "dropped") {
      plan.dropped_at = value;
    } else if (key == "slot" && slot_of(value)) {
      plan.slot = *slot_of(value);
    } else {
      return "its line '" + key + " " + value.substr(0, 20) + "' is not one it is written with";
    }
  }
  // The records are moved into `plan` only after they pass. The time and slot may already be set
  // when a problem is returned, so the caller must drop `plan` then.
  if (std::string problem = plan_records_problem(block.records); !problem.empty()) return problem;
  plan.header_record = std::move(block.records.header_record);
  plan.row_records = std::move(block.records.row_records);
  return "";
}

}  // namespace

std::string stored_form(const Plan& plan) { return joined(records_of(plan)); }

void keep_unsaved_plan(const Case& kase, int slot, const Plan& plan) {
  PlanRecords records = records_of(plan);
  // A plan without rows is kept as its header record alone.
  if (plan.row_count() <= 0) records.row_records.clear();
  // The keys written here must be the ones parse_unsaved_plan accepts, and `slot` must be 0 to 3:
  // a 4 would be written, but the file would then be refused as damaged.
  const std::string text = std::string(heading) + "\n" +
                           plan_block_text({{"dropped", local_time_now()}, {"slot", std::to_string(slot)}}, records);
  replace_own_file(unsaved_file(kase), text);
}

std::optional<UnsavedPlan> read_unsaved_plan(const Case& kase) {
  const std::filesystem::path path = unsaved_file(kase);
  const std::optional<std::string> content = read_own_file(path, unsaved_plan_size_limit, "the unsaved plan");
  if (!content) return std::nullopt;
  UnsavedPlan plan;
  if (const std::string problem = parse_unsaved_plan(*content, plan); !problem.empty()) {
    throw SuiteError("the unsaved plan " + path.string() + " is damaged: " + problem +
                     "; it is not stored (removing it by hand drops it)");
  }
  return plan;
}

void remove_unsaved_plan(const Case& kase) { remove_own_file(unsaved_file(kase)); }

// A damaged file throws here as it does in read_unsaved_plan; false means no file or a different
// plan. The time and slot lines play no part in the comparison.
bool unsaved_plan_is(const Case& kase, const Plan& plan) {
  const std::optional<UnsavedPlan> kept = read_unsaved_plan(kase);
  if (!kept) return false;
  // Joined in the order of stored_form, header first and then the rows, since the two texts are
  // compared whole.
  std::string form = kept->header_record;
  for (const std::string& record : kept->row_records) form += record;
  return form == stored_form(plan);
}

StoredUnsavedPlan store_unsaved_plan(const Case& kase, int slot) {
  const std::optional<UnsavedPlan> kept = read_unsaved_plan(kase);
  if (!kept) throw SuiteError(kase.shown() + " has no unsaved plan");
  // The slot is written before the file is removed, so a store that throws leaves the unsaved plan
  // in place for another try.
  write_slot_records(kase, slot, kept->row_records, kept->header_record);
  StoredUnsavedPlan stored;
  // By now the plan is in its slot, so a failed removal is reported in the result; letting it
  // throw would look like a failed store.
  try {
    remove_unsaved_plan(kase);
  } catch (const SuiteError& error) {
    stored.removed = false;
    stored.removal_failure = error.what();
  }
  return stored;
}

std::string unsaved_plan_hint(const Case& kase) {
  const std::vector<int> free = free_plan_slots(kase);
  const std::string command = "store it with: tallowmere recover --slot N";
  if (free.empty()) {
    return command +
           " --replace (no slot is free: the plan replaced is kept aside, 'tallowmere recover --kept' "
           "lists it)";
  }
  if (free.size() == static_cast<std::size_t>(plan_slot_count)) return command + " (N: 1, 2 or 3, all free)";
  // With none free and all free already answered, one or two slots are held here. If 2 and 3 are
  // free, `held` is {1} and the singular wording is used; if only 3 is free, it is {1, 2} and the
  // plural applies.
  std::vector<int> held;
  for (int slot = 1; slot <= plan_slot_count; ++slot)
    if (std::find(free.begin(), free.end(), slot) == free.end()) held.push_back(slot);
  return command + " (N: " + slot_list_text(free, "or") + ", free; " + (held.size() == 1 ? "plan " : "plans ") +
         slot_list_text(held, "and") + (held.size() == 1 ? " holds a stored plan" : " hold stored plans") +
         ", which --replace keeps aside)";
}

}  // namespace tallowmere
