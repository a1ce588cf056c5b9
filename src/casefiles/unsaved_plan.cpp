// The unsaved plan file: a few lines of text saying what it is, when it was
// dropped and from which slot, a blank line, then the plan's records as F2
// stores them (the header record, then the rows), with no line ends.
#include "casefiles/unsaved_plan.h"

#include <ctime>
#include <sstream>

#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "files/record_file.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

constexpr std::string_view heading = "TALLOWMERE UNSAVED PLAN 1";

std::filesystem::path unsaved_file(const Case& kase) { return kase.file(CaseFile::unsaved_plan); }

std::string now_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local);
  return text;
}

}  // namespace

std::string stored_form(const Plan& plan) {
  std::string form = make_plan_header_record(plan);
  for (int r = 1; r <= plan.row_count(); ++r) form += make_plan_row_record(plan.row(r));
  return form;
}

void keep_unsaved_plan(const Case& kase, int slot, const Plan& plan) {
  std::string text(heading);
  text += "\ndropped " + now_text() + "\nslot " + std::to_string(slot) + "\nrows " +
          std::to_string(plan.row_count() > 0 ? plan.row_count() : 0) + "\n\n";
  text += stored_form(plan);
  replace_file(unsaved_file(kase), text);
}

std::optional<UnsavedPlan> read_unsaved_plan(const Case& kase) {
  const std::filesystem::path path = unsaved_file(kase);
  const std::optional<std::string> content = read_whole_file(path);
  if (!content) return std::nullopt;
  const SuiteError damaged("the unsaved plan " + path.string() + " is damaged: it holds no plan");
  const std::size_t body = content->find("\n\n");
  if (body == std::string::npos) throw damaged;
  std::istringstream lines(content->substr(0, body));
  std::string line;
  UnsavedPlan plan;
  std::size_t rows = 0;
  if (!std::getline(lines, line) || line != heading) throw damaged;
  while (std::getline(lines, line)) {
    if (line.starts_with("dropped ")) {
      plan.dropped_at = line.substr(8);
    } else if (line.starts_with("slot ")) {
      plan.slot = std::atoi(line.c_str() + 5);
    } else if (line.starts_with("rows ")) {
      rows = static_cast<std::size_t>(std::atol(line.c_str() + 5));
    }
  }
  const std::string_view records = std::string_view(*content).substr(body + 2);
  if (records.size() != plan_header_record_length + rows * plan_row_record_length) throw damaged;
  plan.header_record = std::string(records.substr(0, plan_header_record_length));
  for (std::size_t r = 0; r < rows; ++r) {
    plan.row_records.emplace_back(
        records.substr(plan_header_record_length + r * plan_row_record_length, plan_row_record_length));
  }
  return plan;
}

void remove_unsaved_plan(const Case& kase) {
  remove_file(unsaved_file(kase));
  sync_folder(unsaved_file(kase).parent_path());
}

bool unsaved_plan_is(const Case& kase, const Plan& plan) {
  const std::optional<UnsavedPlan> kept = read_unsaved_plan(kase);
  if (!kept) return false;
  std::string form = kept->header_record;
  for (const std::string& record : kept->row_records) form += record;
  return form == stored_form(plan);
}

void store_unsaved_plan(const Case& kase, int slot) {
  const std::optional<UnsavedPlan> kept = read_unsaved_plan(kase);
  if (!kept) throw SuiteError("case " + kase.dos_path() + " has no unsaved plan");
  write_slot_records(kase, slot, kept->row_records, kept->header_record);
  remove_unsaved_plan(kase);
}

// transitional: callers in cli/ move to the Case after the merge.
void keep_unsaved_plan(const std::string& case_path, int slot, const Plan& plan) {
  keep_unsaved_plan(case_at(case_path, process_drive_map()), slot, plan);
}
std::optional<UnsavedPlan> read_unsaved_plan(const std::string& case_path) {
  return read_unsaved_plan(case_at(case_path, process_drive_map()));
}
void store_unsaved_plan(const std::string& case_path, int slot) {
  store_unsaved_plan(case_at(case_path, process_drive_map()), slot);
}

}  // namespace tallowmere
