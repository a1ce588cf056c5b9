#include "casefiles/plan_files.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "casefiles/record_widths.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/record_file.h"
#include "suite/fields.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::size_t header_length = plan_header_record_length;
constexpr std::size_t row_length = plan_row_record_length;
constexpr int total_rows = 5;
constexpr std::size_t stored_number_width = 7;
// The spacer rows at each end of a plan's creditor table.
constexpr int spacer_rows = 4;

void check_slot(int slot) {
  if (slot < 1 || slot > plan_slot_count) throw SuiteError("plan slot " + std::to_string(slot) + " does not exist");
}

// Header field of total row s, month m.
int total_field(int s, int m) { return plan_value_count + plan_months * (s - 1) + m; }

// What a file was before a write that may have to be taken back: a second
// hard link to the old file (putting it back is one rename and needs no
// free space, so it works on a full disk too), or, where the file system
// has no hard links, its content. No file at all is remembered as such.
class FileBefore {
 public:
  explicit FileBefore(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    if (std::filesystem::is_symlink(path_, error)) {
      // A write replaces the file the link points to; keep that one.
      const std::filesystem::path resolved = std::filesystem::weakly_canonical(path_, error);
      if (!error) path_ = resolved;
    }
    if (!std::filesystem::exists(path_, error)) return;
    existed_ = true;
    // A name left by an earlier put-back that failed still holds old data:
    // take the next free name instead.
    for (int attempt = 0; attempt < 100; ++attempt) {
      keep_ = path_.parent_path() /
              ("." + path_.filename().string() + ".before" + (attempt > 0 ? std::to_string(attempt) : ""));
      std::filesystem::create_hard_link(path_, keep_, error);
      if (error != std::errc::file_exists) break;
    }
    if (error) {
      keep_.clear();
      content_ = read_whole_file(path_);
    }
  }
  FileBefore(const FileBefore&) = delete;
  FileBefore& operator=(const FileBefore&) = delete;
  ~FileBefore() {
    if (!keep_.empty()) {
      std::error_code ignored;
      std::filesystem::remove(keep_, ignored);
    }
  }

  // Puts the file back as it was. A failure here is dropped: the caller
  // reports the error that made the put-back necessary.
  void put_back() noexcept {
    std::error_code error;
    if (!keep_.empty()) {
      // When the write never happened both names are the same file and the
      // rename does nothing; the destructor then removes the second name.
      // If the rename fails, the second name is left: it holds the old data.
      std::filesystem::rename(keep_, path_, error);
      if (error) keep_.clear();
    } else if (content_) {
      try {
        replace_file(path_, *content_);
      } catch (...) {
      }
    } else if (!existed_) {
      std::filesystem::remove(path_, error);
    }
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path keep_;
  std::optional<std::string> content_;
  bool existed_ = false;
};

}  // namespace

std::string plan_directory_name(const std::string& case_path) { return case_path + ".PLD"; }
std::string plan_header_name(const std::string& case_path) { return case_path + ".PLO"; }
std::string plan_creditor_name(const std::string& case_path, int slot) {
  return case_path + ".PL" + std::to_string(slot);
}
std::string case_creditor_name(const std::string& case_path) { return case_path + ".MAT"; }
std::string case_income_name(const std::string& case_path) { return case_path + ".I13"; }

// ---- plan directory ------------------------------------------------------------

bool PlanDirectory::in_use(int slot) const {
  return slot >= 1 && slot <= plan_slot_count && record[static_cast<std::size_t>(slot - 1)] == '1';
}

bool PlanDirectory::any_in_use() const {
  for (int slot = 1; slot <= plan_slot_count; ++slot)
    if (in_use(slot)) return true;
  return false;
}

void PlanDirectory::mark(int slot, bool used) {
  check_slot(slot);
  record = left_justify(record, plan_directory_record_length);
  record[static_cast<std::size_t>(slot - 1)] = used ? '1' : '0';
}

PlanDirectory read_plan_directory(const std::string& case_path) {
  const RecordFile file(host_path(plan_directory_name(case_path)), plan_directory_record_length);
  return PlanDirectory{file.read(1)};
}

void write_plan_directory(const std::string& case_path, const PlanDirectory& directory) {
  const RecordFile file(host_path(plan_directory_name(case_path)), plan_directory_record_length);
  file.write(1, directory.record);
}

void mark_plan_slot(const std::string& case_path, int slot, bool used) {
  PlanDirectory directory = read_plan_directory(case_path);
  const std::string before = directory.record;
  directory.mark(slot, used);
  if (directory.record != before) write_plan_directory(case_path, directory);
}

// ---- record forms ----------------------------------------------------------------

std::string make_plan_header_record(const Plan& plan) {
  std::string record;
  record.reserve(header_length);
  for (int v = 1; v <= plan_value_count; ++v)
    record += left_justify(plan.value(v), static_cast<std::size_t>(plan_value_width(v)));
  for (int s = 1; s <= total_rows; ++s)
    for (int m = 1; m <= plan_months; ++m) record += right_justify(number_text(plan.total(s, m)), stored_number_width);
  return record;
}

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
    std::string text = number_text(floor_value(row.payments[m]));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    record += left_justify(text, stored_number_width);
  }
  return record;
}

PlanRow cut_plan_row_record(std::string_view record) {
  const std::vector<std::string> fields = cut_record(record, plan_row_widths());
  PlanRow row;
  for (int f = 1; f <= row_text_fields; ++f) row.field(f) = fields[f];
  for (int m = 1; m <= plan_months; ++m) row.payments[m] = read_number(fields[row_text_fields + m]);
  return row;
}

// ---- whole slots ------------------------------------------------------------------

std::string read_plan_header(const std::string& case_path, int slot) {
  check_slot(slot);
  const RecordFile file(host_path(plan_header_name(case_path)), header_length);
  return file.read(static_cast<std::size_t>(slot));
}

std::vector<std::string> read_plan_rows(const std::string& case_path, int slot) {
  check_slot(slot);
  const RecordFile file(host_path(plan_creditor_name(case_path, slot)), row_length);
  return file.read_all();
}

Plan read_stored_plan(const std::string& case_path, int slot) {
  const std::string header = read_plan_header(case_path, slot);
  const std::vector<std::string> records = read_plan_rows(case_path, slot);
  Plan plan;
  cut_plan_header_record(header, plan);
  const int stored_rows = static_cast<int>(records.size());
  // A plan with no creditors still has its spacer rows at both ends.
  plan.resize_rows(stored_rows < 2 * spacer_rows ? 2 * spacer_rows : stored_rows);
  for (int r = 1; r <= plan.row_count(); ++r)
    plan.row(r) = r <= stored_rows ? cut_plan_row_record(records[static_cast<std::size_t>(r - 1)]) : PlanRow();
  return plan;
}

void write_slot_records(const std::string& case_path, int slot, const std::vector<std::string>& row_records,
                        const std::string& header_record) {
  check_slot(slot);
  const std::filesystem::path rows_path = host_path(plan_creditor_name(case_path, slot));
  const std::filesystem::path header_path = host_path(plan_header_name(case_path));
  FileBefore rows_before(rows_path);
  FileBefore header_before(header_path);
  // A write can fail after its rename (the folder's fsync), so even the
  // last step may need putting back.
  FileBefore directory_before(host_path(plan_directory_name(case_path)));

  // The creditor file first, then the header record, the flag last: until
  // the flag is written an empty slot stays empty, and a slot in use is put
  // back whole if a later step fails.
  try {
    RecordFile(rows_path, row_length).write_all(row_records);
    RecordFile(header_path, header_length).write(static_cast<std::size_t>(slot), header_record);
    mark_plan_slot(case_path, slot, true);
  } catch (...) {
    directory_before.put_back();
    header_before.put_back();
    rows_before.put_back();
    throw;
  }
}

void write_stored_plan(const std::string& case_path, int slot, const Plan& plan) {
  std::vector<std::string> records;
  records.reserve(static_cast<std::size_t>(plan.row_count() > 0 ? plan.row_count() : 0));
  for (int r = 1; r <= plan.row_count(); ++r) records.push_back(make_plan_row_record(plan.row(r)));
  write_slot_records(case_path, slot, records, make_plan_header_record(plan));
}

void erase_stored_plan(const std::string& case_path, int slot) {
  check_slot(slot);
  // The flag first: from here on the slot is empty, whatever the rest does.
  mark_plan_slot(case_path, slot, false);

  const RecordFile header(host_path(plan_header_name(case_path)), header_length);
  if (header.exists()) header.write(static_cast<std::size_t>(slot), std::string(header_length, ' '));

  const std::filesystem::path rows_path = host_path(plan_creditor_name(case_path, slot));
  std::error_code error;
  std::filesystem::remove(rows_path, error);
  if (error) throw file_error("delete", rows_path.string(), error.value());
}

}  // namespace tallowmere
