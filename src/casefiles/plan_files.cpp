#include "casefiles/plan_files.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "casefiles/record_widths.h"
#include "cases/case_recovery.h"
#include "files/record_file.h"
#include "files/save_journal.h"
#include "files/signal_deferral.h"
#include "platform/error.h"
#include "suite/number.h"
#include "suite/record_fields.h"

namespace tallowmere {
namespace {

constexpr std::size_t header_length = plan_header_record_length;
constexpr std::size_t row_length = plan_row_record_length;
constexpr int total_rows = 5;
// Width of one month's number, both in the header's totals and in a row's payments.
constexpr std::size_t stored_number_width = 7;
// The spacer rows at each end of a plan's creditor table.
constexpr int spacer_rows = 4;

// Called before a slot number becomes part of a file name, a record number or a flag position.
void check_slot(int slot) {
  if (slot < 1 || slot > plan_slot_count) throw SuiteError("plan slot " + std::to_string(slot) + " does not exist");
}

// Header field of total row s, month m.
int total_field(int s, int m) { return plan_value_count + plan_months * (s - 1) + m; }

// The case file table and the record layouts agree.
static_assert(case_file_record_length(CaseFile::plan_headers) == header_length);
static_assert(case_file_record_length(CaseFile::plan_slot_1) == row_length);
static_assert(case_file_record_length(CaseFile::plan_slot_3) == row_length);
static_assert(case_file_record_length(CaseFile::plan_directory) == plan_directory_record_length);
static_assert(case_file_record_length(CaseFile::creditors) == case_creditor_record_length);

}  // namespace

std::filesystem::path plan_slot_path(const Case& kase, int slot) {
  check_slot(slot);
  return kase.file(plan_slot_file(slot));
}

// ---- plan directory ------------------------------------------------------------

bool PlanDirectory::in_use(int slot) const {
  // The range test comes first, so a slot number outside the range reads as unused instead of
  // indexing outside the record. Unlike mark, this does not throw. A blank or NUL flag also counts
  // as unused.
  return slot >= 1 && slot <= plan_slot_count && record[static_cast<std::size_t>(slot - 1)] == '1';
}

bool PlanDirectory::any_in_use() const {
  for (int slot = 1; slot <= plan_slot_count; ++slot)
    if (in_use(slot)) return true;
  return false;
}

void PlanDirectory::mark(int slot, bool used) {
  check_slot(slot);
  // Padding first makes sure the slot's position exists before it is assigned.
  record = left_justify(record, plan_directory_record_length);
  record[static_cast<std::size_t>(slot - 1)] = used ? '1' : '0';
}

// Looks at the first record only. At least one '0' or '1' among blanks and NULs is enough, and so
// are blanks alone; NULs alone, blanks mixed with NULs but no flag, an empty file or another
// character make it invalid.
bool plan_directory_is_valid(std::string_view content) {
  if (content.empty()) return false;
  const std::string_view flags = content.substr(0, plan_directory_record_length);
  bool any_flag = false;
  for (const char c : flags) {
    if (c != '0' && c != '1' && c != ' ' && c != '\0') return false;
    any_flag = any_flag || c == '0' || c == '1';
  }
  // NUL bytes pad a record the suite wrote only in part; a record of NUL
  // bytes alone holds no flag at all.
  return any_flag || flags.find_first_not_of(' ') == std::string_view::npos;
}

PlanDirectory read_plan_directory(const Case& kase) {
  const std::optional<std::string> content = read_whole_file(kase.file(CaseFile::plan_directory));
  if (!content) return PlanDirectory{};
  if (plan_directory_is_valid(*content)) return PlanDirectory{record_at(*content, plan_directory_record_length, 1)};
  PlanDirectory directory;
  directory.damaged = true;
  for (int slot = 1; slot <= plan_slot_count; ++slot) {
    const RecordFile rows(plan_slot_path(kase, slot), row_length);
    directory.record[static_cast<std::size_t>(slot - 1)] = rows.count() >= 1 ? '1' : '0';
  }
  return directory;
}

void write_plan_directory(const Case& kase, const PlanDirectory& directory) {
  const RecordFile file(kase.file(CaseFile::plan_directory), plan_directory_record_length);
  file.write(1, directory.record);
}

void mark_plan_slot(const Case& kase, int slot, bool used) {
  PlanDirectory directory = read_plan_directory(kase);
  const std::string before = directory.record;
  directory.mark(slot, used);
  if (directory.record != before || directory.damaged) write_plan_directory(kase, directory);
}

// ---- record forms ----------------------------------------------------------------

std::string make_plan_header_record(const Plan& plan) {
  std::string record;
  record.reserve(header_length);
  for (int v = 1; v <= plan_value_count; ++v)
    record += left_justify(plan.value(v), static_cast<std::size_t>(plan_value_width(v)));
  // Total row by total row, each with its months in order, as total_field computes them when
  // reading: with 60 months, row 2 month 3 is field plan_value_count + 63.
  for (int s = 1; s <= total_rows; ++s)
    for (int m = 1; m <= plan_months; ++m) record += right_justify(number_text(plan.total(s, m)), stored_number_width);
  return record;
}

// Fills only the plan values and totals; the rows of `plan` are left alone, so read_stored_plan
// has to set them itself.
void cut_plan_header_record(std::string_view record, Plan& plan) {
  const std::vector<std::string> fields = cut_record(record, plan_header_widths());
  for (int v = 1; v <= plan_value_count; ++v) plan.value(v) = fields[v];
  for (int s = 1; s <= total_rows; ++s)
    for (int m = 1; m <= plan_months; ++m) plan.total(s, m) = read_number(fields[total_field(s, m)]);
}

std::string make_plan_row_record(const PlanRow& row) {
  std::string record;
  record.reserve(row_length);
  for (int f = 1; f <= row_text_fields; ++f)
    record += left_justify(row.field(f), static_cast<std::size_t>(row_field_width(f)));
  for (int m = 1; m <= plan_months; ++m) {
    // number_text puts a blank before a number that is not negative; dropping it leaves the full
    // width for digits. 250 becomes " 250", then "250", and is stored as "250    ". Because
    // floor_value is applied here, a plan read back holds the floored payments, not those it had
    // in memory.
    std::string text = number_text(floor_value(row.payments[m]));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    record += left_justify(text, stored_number_width);
  }
  return record;
}

// Field text of `width` at `at` of a record, blank-padded when the record
// is shorter (as cut_record pads the whole record first).
std::string padded_field(std::string_view record, std::size_t at, std::size_t width) {
  if (at + width <= record.size()) return std::string(record.substr(at, width));
  return left_justify(record.substr(std::min(at, record.size())), width);
}

// The row's fields are taken straight from the record, with no copy of it
// cut into pieces first: a plan's load reads 60 cells per row.
PlanRow cut_plan_row_record(std::string_view record) {
  const auto widths = plan_row_widths();
  PlanRow row;
  std::size_t at = 0;
  for (int f = 1; f <= row_text_fields; ++f) {
    const auto width = static_cast<std::size_t>(widths[static_cast<std::size_t>(f - 1)]);
    row.field(f) = padded_field(record, at, width);
    at += width;
  }
  // A number reads the same with or without the blanks a short record is
  // padded with.
  for (int m = 1; m <= plan_months; ++m) {
    const std::size_t start = std::min(at, record.size());
    row.payments[m] = read_number(record.substr(start, stored_number_width));
    at += stored_number_width;
  }
  return row;
}

// ---- whole slots ------------------------------------------------------------------

std::string read_plan_header(const Case& kase, int slot) {
  check_slot(slot);
  const RecordFile file(kase.file(CaseFile::plan_headers), header_length);
  return file.read(static_cast<std::size_t>(slot));
}

std::vector<std::string> read_plan_rows(const Case& kase, int slot) {
  check_slot(slot);
  const RecordFile file(plan_slot_path(kase, slot), row_length);
  return file.read_all();
}

// Record r of a file's content as it stands: empty past the end (a record
// is cut as if blank-padded, as RecordFile::read pads it).
std::string_view record_in(std::string_view content, int r) {
  const std::size_t offset = static_cast<std::size_t>(r - 1) * row_length;
  return offset >= content.size() ? std::string_view() : content.substr(offset, row_length);
}

// The creditor file is read whole and each row cut from it where it stands,
// with no copy of its records in between: the plan is the only large thing
// the load leaves in memory (the file's one buffer is given back whole).
Plan read_stored_plan(const Case& kase, int slot) {
  const std::string header = read_plan_header(kase, slot);
  const std::optional<std::string> content = read_whole_file(plan_slot_path(kase, slot));
  const std::string_view rows_text = content ? std::string_view(*content) : std::string_view();
  Plan plan;
  cut_plan_header_record(header, plan);
  const int stored_rows = static_cast<int>(record_count(rows_text.size(), row_length));
  // A plan with no creditors still has its spacer rows at both ends.
  plan.resize_rows(stored_rows < 2 * spacer_rows ? 2 * spacer_rows : stored_rows);
  for (int r = 1; r <= plan.row_count(); ++r)
    plan.row(r) = r <= stored_rows ? cut_plan_row_record(record_in(rows_text, r)) : PlanRow();
  return plan;
}

void write_slot_records(const Case& kase, int slot, const std::vector<std::string>& row_records,
                        const std::string& header_record) {
  check_slot(slot);
  const std::filesystem::path rows_path = plan_slot_path(kase, slot);
  const std::filesystem::path header_path = kase.file(CaseFile::plan_headers);
  const std::filesystem::path directory_path = kase.file(CaseFile::plan_directory);

  std::string rows;
  rows.reserve(row_records.size() * row_length);
  for (const std::string& record : row_records) rows += left_justify(record, row_length);
  const std::optional<std::string> old_header = read_whole_file(header_path);
  std::string header =
      with_record(old_header.value_or(std::string()), header_length, static_cast<std::size_t>(slot), header_record);
  PlanDirectory directory = read_plan_directory(kase);
  directory.mark(slot, true);
  const std::optional<std::string> old_directory = read_whole_file(directory_path);
  std::string flags =
      with_record(old_directory.value_or(std::string()), plan_directory_record_length, 1, directory.record);

  // The creditor file first, then the header record, the flag last; the
  // journal makes the three one step, so after any crash the slot is its
  // old plan or its new one.
  replace_files_whole(
      slot_save_scope(kase), kase.file(CaseFile::journal),
      {{rows_path, std::move(rows)}, {header_path, std::move(header)}, {directory_path, std::move(flags)}});
}

void write_stored_plan(const Case& kase, int slot, const Plan& plan) {
  std::vector<std::string> records;
  records.reserve(static_cast<std::size_t>(plan.row_count() > 0 ? plan.row_count() : 0));
  for (int r = 1; r <= plan.row_count(); ++r) records.push_back(make_plan_row_record(plan.row(r)));
  write_slot_records(kase, slot, records, make_plan_header_record(plan));
}

void erase_stored_plan(const Case& kase, int slot) {
  check_slot(slot);
  const std::filesystem::path rows_path = plan_slot_path(kase, slot);
  const std::filesystem::path header_path = kase.file(CaseFile::plan_headers);
  const std::filesystem::path directory_path = kase.file(CaseFile::plan_directory);

  std::vector<FileReplacement> files;
  // The creditor file emptied: no record of the plan is left in it.
  if (read_whole_file(rows_path)) files.push_back({rows_path, std::string()});
  if (const std::optional<std::string> old_header = read_whole_file(header_path)) {
    files.push_back({header_path, with_record(*old_header, header_length, static_cast<std::size_t>(slot),
                                              std::string(header_length, ' '))});
  }
  PlanDirectory directory = read_plan_directory(kase);
  const std::string flags_before = directory.record;
  directory.mark(slot, false);
  if (directory.record != flags_before || directory.damaged) {
    const std::optional<std::string> old_directory = read_whole_file(directory_path);
    files.push_back({directory_path, with_record(old_directory.value_or(std::string()), plan_directory_record_length, 1,
                                                 directory.record)});
  }
  // The three as one journalled step, as a save: after a crash the slot is
  // its old plan, or empty with its header blank and its creditor file
  // holding no record. The emptied file goes last, once the slot is empty
  // for good; left by a crash, it reads as no plan.
  {
    const SignalsHeldBack held_back;
    if (!files.empty()) replace_files_whole(slot_save_scope(kase), kase.file(CaseFile::journal), files);
    remove_file(rows_path);
  }
}

int remove_emptied_slot_files(const Case& kase) {
  const PlanDirectory directory = read_plan_directory(kase);
  if (directory.damaged) return 0;
  int removed = 0;
  for (int slot = 1; slot <= plan_slot_count; ++slot) {
    if (directory.in_use(slot)) continue;
    const std::filesystem::path rows_path = plan_slot_path(kase, slot);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(rows_path, error);
    if (error || status.type() != std::filesystem::file_type::regular) continue;
    if (std::filesystem::file_size(rows_path, error) != 0 || error) continue;
    remove_file(rows_path);
    ++removed;
  }
  return removed;
}

}  // namespace tallowmere
