// A plan kept aside from the slots (the unsaved plan, the kept plans): its
// records in the form a slot stores them, checked before anything stores
// them; the bound on how large such a plan may be; and the suite's own
// files beside the case files, written and read only under their own
// names, never through a link in their place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casefiles/record_widths.h"
#include "plan/plan.h"

namespace tallowmere {

// A plan in its stored form: the header record and the rows of its slot.
struct PlanRecords {
  std::string header_record;             // plan_header_record_length characters
  std::vector<std::string> row_records;  // plan_row_record_length characters each
};

// Every plan has its spacer rows, four at each end of its creditor table.
inline constexpr std::size_t plan_row_minimum = 8;
// The most rows a plan kept aside may have: a 5,000-creditor case makes
// 5,008; the rest is margin.
inline constexpr std::size_t plan_row_limit = 6000;
// The largest plan in stored form: 5,000,000 bytes or so.
inline constexpr std::size_t plan_records_size_limit =
    plan_header_record_length + plan_row_limit * plan_row_record_length;

// The stored form of a plan, as F2 writes it.
PlanRecords records_of(const Plan& plan);
// The plan the records hold, as a slot holding them loads.
Plan plan_from_records(const PlanRecords& records);
// Header record then every row record, as one text.
std::string joined(const PlanRecords& records);

// Why the records are not a plan as F2 writes one, or "" when they are: at
// least plan_row_minimum and at most plan_row_limit rows, each record of
// its length and exactly what F2 writes for what it holds (read back and
// written again, it is the same bytes), so random bytes, blanks or a
// record cut from another file are refused.
std::string plan_records_problem(const PlanRecords& records);

// A plan block in one of the suite's own files: "KEY VALUE" lines (each key
// once), a line "rows N", a blank line, then the header record and N row
// records with no line ends. Reads the block starting at `at`, which then
// stands after it; "" or why it is not one (the records not yet checked).
struct PlanBlock {
  std::map<std::string, std::string> values;  // every key but "rows"
  PlanRecords records;
};
std::string read_plan_block(std::string_view text, std::size_t& at, PlanBlock& block);
std::string plan_block_text(const std::map<std::string, std::string>& values, const PlanRecords& records);

// The local time now, as the files say when a plan was put aside:
// "2026-12-24 18:30:05 CET".
std::string local_time_now();

// ---- the suite's own files --------------------------------------------------
// Replaces the file of that name atomically (a temporary file beside it,
// made so that no link is followed, flushed, renamed over the name, the
// folder flushed): a symbolic link in its place is replaced by the file,
// never written through, and the file it pointed to is left as it is. The
// fault seam is asked before each write, flush and rename; signals that end
// the program wait until it is done. A failure leaves the old name as it
// was and is a SuiteError naming the file.
void replace_own_file(const std::filesystem::path& path, std::string_view content);

// The whole content of the file, never through a link: nullopt when there
// is none; a SuiteError "<what> <path> is a symbolic link (to ...): it is
// not read; removing it by hand drops it" (or "is a folder" ..., "is larger
// than N bytes ..."), reading no more than `limit` + 1 bytes.
std::optional<std::string> read_own_file(const std::filesystem::path& path, std::size_t limit, std::string_view what);

// Removes the name (a link itself, never what it points to); no error when
// there is none. The fault seam is asked first.
void remove_own_file(const std::filesystem::path& path);

}  // namespace tallowmere
