/*
 * Turns plans into the fixed-width records a slot stores and back, wraps those records in a text
 * block, and replaces, reads and removes the files that can hold such text. The block
 * plan_block_text builds is what read_plan_block takes apart; that reader checks only the block's
 * form, so plan_records_problem has to pass the records before they are stored. Text that does not
 * fit comes back as a reason, with "" for success, while file failures are thrown. No state is
 * kept between calls.
 */
#include "casefiles/plan_copies.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "casefiles/plan_files.h"
#include "files/record_file.h"
#include "files/signal_deferral.h"
#include "platform/error.h"
#include "platform/fault_injection.h"

namespace tallowmere {

namespace {

constexpr std::size_t write_piece = 4096;

std::string shown_number(std::size_t n) { return std::to_string(n); }

// The rows line's number: digits only, no more than the limit allows.
std::optional<std::size_t> row_count_of(const std::string& text) {
  // The cap of five digits keeps std::stoul from overflowing. 99999 still passes here and is
  // refused by read_plan_block against plan_row_limit.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return static_cast<std::size_t>(std::stoul(text));
}

}  // namespace

PlanRecords records_of(const Plan& plan) {
  PlanRecords records{make_plan_header_record(plan), {}};
  for (int r = 1; r <= plan.row_count(); ++r) records.row_records.push_back(make_plan_row_record(plan.row(r)));
  return records;
}

Plan plan_from_records(const PlanRecords& records) {
  Plan plan;
  cut_plan_header_record(records.header_record, plan);
  const int stored = static_cast<int>(records.row_records.size());
  // Fewer records than the minimum are filled up with blank rows: 3 records give 8 rows, of which
  // 4 to 8 are an empty PlanRow.
  plan.resize_rows(std::max(stored, static_cast<int>(plan_row_minimum)));
  for (int r = 1; r <= plan.row_count(); ++r)
    plan.row(r) = r <= stored ? cut_plan_row_record(records.row_records[static_cast<std::size_t>(r - 1)]) : PlanRow();
  return plan;
}

std::string joined(const PlanRecords& records) {
  std::string text = records.header_record;
  for (const std::string& record : records.row_records) text += record;
  return text;
}

std::string plan_records_problem(const PlanRecords& records) {
  const std::size_t rows = records.row_records.size();
  if (rows < plan_row_minimum)
    return "it holds " + shown_number(rows) + " rows, and a plan has at least " + shown_number(plan_row_minimum);
  if (rows > plan_row_limit) return "it holds more than " + shown_number(plan_row_limit) + " rows";
  if (records.header_record.size() != plan_header_record_length) return "its header record is not of its length";
  Plan plan;
  cut_plan_header_record(records.header_record, plan);
  if (make_plan_header_record(plan) != records.header_record)
    return "its header record is not one the plan editor writes";
  for (std::size_t r = 0; r < rows; ++r) {
    const std::string& record = records.row_records[r];
    // Cutting pads a short record with blanks, so the length is compared first. The round trip
    // then catches cells that read well but are laid out differently, such as a payment with
    // blanks before its digits, since payments are written left-justified.
    if (record.size() != plan_row_record_length || make_plan_row_record(cut_plan_row_record(record)) != record)
      return "its row " + shown_number(r + 1) + " is not one the plan editor writes";
  }
  return "";
}

std::string read_plan_block(std::string_view text, std::size_t& at, PlanBlock& block) {
  std::optional<std::size_t> rows;
  // Each pass moves `at` past one line, so the blank line that ends the loop leaves it on the
  // first byte of the header record.
  for (;;) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return "it ends before its records";
    const std::string line(text.substr(at, end - at));
    at = end + 1;
    if (line.empty()) break;
    const std::size_t space = line.find(' ');
    // Without a space, `space` is npos and substr takes the whole line as the key, with an empty
    // value.
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "rows") {
      // A second "rows" line is refused because `rows` is already set; otherwise the assignment
      // inside the condition stores the count.
      if (rows || !(rows = row_count_of(value))) return "its line '" + line.substr(0, 40) + "' is not a count of rows";
    } else if (key.empty() || !block.values.emplace(key, value).second) {
      // Reached for a line that starts with a space, which has an empty key, and for a repeated
      // key, which emplace does not insert.
      return "its line '" + line.substr(0, 40) + "' is not one it is written with";
    }
  }
  if (!rows) return "it says nothing of its rows";
  if (*rows > plan_row_limit) return "it says it holds " + shown_number(*rows) + " rows, more than a plan has";
  const std::size_t size = plan_header_record_length + *rows * plan_row_record_length;
  // `at` is at most text.size() here, so the subtraction cannot wrap, and the row limit checked
  // above bounds `size`.
  if (text.size() - at < size) return "its records are cut short";
  block.records.header_record = std::string(text.substr(at, plan_header_record_length));
  for (std::size_t r = 0; r < *rows; ++r) {
    block.records.row_records.emplace_back(
        text.substr(at + plan_header_record_length + r * plan_row_record_length, plan_row_record_length));
  }
  // Only a complete block moves `at` past its records, ready for a block that follows. After a
  // failure it may stand partway through.
  at += size;
  return "";
}

std::string plan_block_text(const std::map<std::string, std::string>& values, const PlanRecords& records) {
  std::string text;
  // Keys must be non-empty, without spaces or line ends, and not "rows", and values must have no
  // line ends, or read_plan_block will not give the same values back.
  for (const auto& [key, value] : values) text.append(key).append(" ").append(value).append("\n");
  text += "rows " + std::to_string(records.row_records.size()) + "\n\n";
  return text + joined(records);
}

std::string local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local);
  return text;
}

// ---- the suite's own files -------------------------------------------------------

namespace {

std::filesystem::path folder_of(const std::filesystem::path& path) {
  // A bare file name has an empty parent path; "." puts the temporary file and the folder flush in
  // the working directory.
  return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

int write_all(int fd, std::string_view content) {
  for (std::size_t written = 0; written < content.size();) {
    // Asked once per piece: 10,000 bytes go out as 4096, 4096 and 1808 when no write falls short,
    // so a fault can strike between pieces.
    if (const int fault = injected_file_fault(FileOp::write)) return fault;
    const ssize_t result = ::write(fd, content.data() + written, std::min(write_piece, content.size() - written));
    if (result < 0 && errno == EINTR) continue;
    if (result < 0) return errno;
    // A write that takes nothing is reported as a full disk, as retrying it could loop forever.
    if (result == 0) return ENOSPC;
    written += static_cast<std::size_t>(result);
  }
  return 0;
}

mode_t current_umask() {
  // umask can only be read by setting it, so the old mask is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The steps of replace_own_file on the temporary file: 0 or the errno. The
// descriptor is -1 once closed.
int fill_and_rename(int& fd, const std::string& temporary, const std::filesystem::path& path,
                    std::string_view content) {
  if (const int error = write_all(fd, content)) return error;
  // The flush comes before the rename, so that a crash cannot leave the name on a file whose
  // content never reached the disk.
  if (const int fault = injected_file_fault(FileOp::fsync)) return fault;
  if (::fsync(fd) != 0) return errno;
  const int closed = ::close(fd);
  // Cleared even when close fails, so that replace_own_file does not close the same descriptor
  // number twice.
  fd = -1;
  if (closed != 0) return errno;
  if (const int fault = injected_file_fault(FileOp::rename)) return fault;
  return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

void replace_own_file(const std::filesystem::path& path, std::string_view content) {
  const SignalsHeldBack held_back;
  // mkstemp creates the name exclusively: a link of that name is no file it opens.
  std::string temporary = (folder_of(path) / ("." + path.filename().string() + ".XXXXXX")).string();
  // mkostemp writes the chosen name over the X's in `temporary`, which the rename and unlink then
  // use. The file starts as 0600; fchmod gives it the usual mode, 0644 under a umask of 022.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) throw file_error("write", path.string(), errno);
  ::fchmod(fd, 0666 & ~current_umask());
  const int error = fill_and_rename(fd, temporary, path, content);
  if (error != 0) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    throw file_error("write", path.string(), error);
  }
  sync_folder(folder_of(path));
}

std::optional<std::string> read_own_file(const std::filesystem::path& path, std::size_t limit, std::string_view what) {
  const std::string named = std::string(what) + " " + path.string();
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw file_error("read", path.string(), errno);
  }
  if (S_ISLNK(status.st_mode)) {
    std::error_code ignored;
    throw SuiteError(named + " is a symbolic link (to " + std::filesystem::read_symlink(path, ignored).string() +
                     "): it is not read; removing it by hand drops it");
  }
  if (!S_ISREG(status.st_mode)) {
    throw SuiteError(named + " is " + file_kind_text(status.st_mode) +
                     ": it is not read; removing it by hand drops it");
  }
  // The name may have changed since lstat: O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO from
  // blocking the open, and fstat checks the file really opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw file_error("read", path.string(), errno);
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw SuiteError(named + " changed while it was opened: it is not read");
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    // Asks for up to one byte beyond the limit, so a file of exactly `limit` bytes passes and a
    // longer one shows itself without being read whole. The size is at most `limit` here, so the
    // subtraction cannot wrap.
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit + 1 - content.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      throw file_error("read", path.string(), error);
    }
    content.append(buffer, static_cast<std::size_t>(got));
    if (got == 0 || content.size() > limit) break;
  }
  ::close(fd);
  if (content.size() > limit) {
    throw SuiteError(named + " is larger than " + std::to_string(limit) +
                     " bytes: it is not read; removing it by hand drops it");
  }
  return content;
}

void remove_own_file(const std::filesystem::path& path) {
  if (const int fault = injected_file_fault(FileOp::remove)) throw file_error("delete", path.string(), fault);
  // A name already gone counts as removed, so calling this twice is no error.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw file_error("delete", path.string(), errno);
  sync_folder(folder_of(path));
}

}  // namespace tallowmere
