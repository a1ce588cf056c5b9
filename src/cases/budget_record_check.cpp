// The checks of the ".INC" and ".I13" records, and the capped reads that feed
// them: a case folder is shared, so a file there may be anything, of any size.
#include "cases/budget_record_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "cases/income_record_layout.h"
#include "cases/plan_data_layout.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

constexpr auto income_length = static_cast<std::size_t>(income_record_length);

bool is_blank(char c) { return c == ' '; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether a text is an optional minus, digits, and an optional point
// followed by digits, with at least one digit: the numeral of a value.
bool is_numeral(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view cents = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (point != std::string_view::npos && cents.empty()) return false;
  if (whole.empty() && cents.empty()) return false;
  return std::all_of(whole.begin(), whole.end(), is_digit) && std::all_of(cents.begin(), cents.end(), is_digit);
}

// A field of blanks, or a numeral after the blanks (and, when
// `trailing_blanks`, before blanks too).
bool is_amount_text(std::string_view field, bool trailing_blanks) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return true;
  field.remove_prefix(first);
  if (trailing_blanks) field = field.substr(0, field.find_last_not_of(' ') + 1);
  return is_numeral(field);
}

// What a field holds, for a message: its leading blanks left off, every
// byte that is not printable ASCII (and the backslash) written as \xNN.
std::string shown_text(std::string_view field) {
  static constexpr char hex[] = "0123456789abcdef";
  while (!field.empty() && is_blank(field.front())) field.remove_prefix(1);
  std::string shown;
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      shown += c;
    } else {
      shown += "\\x";
      shown += hex[byte >> 4];
      shown += hex[byte & 0xf];
    }
  }
  return shown;
}

RecordCheck damaged(std::string reason) { return {RecordState::damaged, std::move(reason)}; }

RecordCheck wrong_size(std::uintmax_t size, std::size_t length) {
  return damaged(std::to_string(size) + (size == 1 ? " byte" : " bytes") + ", not one record of " +
                 std::to_string(length));
}

// Whether `size` bytes of which `content` is the start can be one record of
// `length` followed by one of the given ends.
template <std::size_t n>
bool is_record_and_end(std::string_view content, std::uintmax_t size, std::size_t length,
                       const std::array<std::string_view, n>& ends) {
  if (size != content.size() || content.size() < length) return false;
  const std::string_view after = content.substr(length);
  return std::find(ends.begin(), ends.end(), after) != ends.end();
}

// The first bytes of a file, at most `limit`, and its whole size.
struct FileStart {
  std::string content;
  std::uintmax_t size = 0;
};

// Opens without ever waiting (a FIFO in the file's place would block) and
// reads at most `limit` bytes; nullopt when the file does not exist.
std::optional<FileStart> read_file_start(const std::filesystem::path& given, std::size_t limit) {
  std::error_code error;
  std::filesystem::path path = given;
  if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
    path = find_entry(path.parent_path(), path.filename().string());
  check_regular_file(path);  // a folder, FIFO or device: a SuiteError saying so
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw file_error("read", path.string(), errno);
  }
  FileStart start;
  struct stat status {};
  int failure = ::fstat(fd, &status) == 0 ? 0 : errno;
  if (failure == 0 && !S_ISREG(status.st_mode)) failure = EINVAL;
  if (failure == 0) start.size = static_cast<std::uintmax_t>(status.st_size);
  const std::size_t wanted = failure == 0 ? static_cast<std::size_t>(std::min<std::uintmax_t>(start.size, limit)) : 0;
  start.content.resize(wanted);
  std::size_t got = 0;
  while (failure == 0 && got < wanted) {
    const ssize_t result = ::read(fd, start.content.data() + got, wanted - got);
    if (result < 0 && errno == EINTR) continue;
    if (result < 0) failure = errno;
    if (result <= 0) break;
    got += static_cast<std::size_t>(result);
  }
  ::close(fd);
  if (failure != 0) throw file_error("read", path.string(), failure);
  // A file that shrank meanwhile is judged by what it held.
  if (got < wanted) start.size = got;
  start.content.resize(got);
  return start;
}

CheckedRecord read_checked(const std::filesystem::path& path, std::size_t limit, std::size_t length,
                           RecordCheck (*check)(std::string_view, std::uintmax_t)) {
  const std::optional<FileStart> start = read_file_start(path, limit);
  if (!start) return {{RecordState::missing, {}}, {}};
  CheckedRecord checked{check(start->content, start->size), {}};
  if (checked.check.sound()) checked.record = start->content.substr(0, length);
  return checked;
}

}  // namespace

RecordCheck check_income_record(std::string_view content, std::uintmax_t size) {
  if (size == 0) return {RecordState::no_record, {}};
  static constexpr std::array<std::string_view, 1> no_end = {""};
  if (!is_record_and_end(content, size, income_length, no_end)) return wrong_size(size, income_length);
  for (int field = 1; field <= income_field_count; ++field) {
    if (!is_income_amount_field(field)) continue;
    const std::string_view text =
        content.substr(income_field_offset(field), static_cast<std::size_t>(field_place(field).width));
    if (!is_amount_text(text, false))
      return damaged("field " + std::to_string(field) + " holds '" + shown_text(text) + "'");
  }
  return {};
}

RecordCheck check_plan_data_record(std::string_view content, std::uintmax_t size) {
  if (size == 0) return {RecordState::no_record, {}};
  if (!is_record_and_end(content, size, plan_data_record_length, plan_data_record_ends))
    return wrong_size(size, plan_data_record_length);
  const std::string_view text = content.substr(plan_data_disposable_offset, plan_data_disposable_width);
  if (!is_amount_text(text, true)) {
    return damaged("characters " + std::to_string(plan_data_disposable_offset + 1) + "-" +
                   std::to_string(plan_data_record_length) + " hold '" + shown_text(text) + "'");
  }
  return {};
}

CheckedRecord read_checked_income_record(const std::filesystem::path& path) {
  return read_checked(path, income_length, income_length, check_income_record);
}

CheckedRecord read_checked_plan_data_record(const std::filesystem::path& path) {
  return read_checked(path, plan_data_file_longest, plan_data_record_length, check_plan_data_record);
}

std::string unknown_record_text(const RecordCheck& check, std::string_view file_name) {
  switch (check.state) {
    case RecordState::no_record: return std::string(file_name) + " holds no record yet";
    case RecordState::damaged: return std::string(file_name) + " is damaged (" + check.reason + ")";
    case RecordState::missing:
    case RecordState::sound: break;
  }
  return {};
}

}  // namespace tallowmere
