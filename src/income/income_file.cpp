#include "income/income_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "files/record_file.h"
#include "income/income_record.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

// Opens the file with the given flags and closes it again; the errno of a
// failure, 0 on success.
int try_open(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

// Takes in the folder the steps the save takes, on a scratch file: create
// it, write and flush a byte, rename it, remove it. Permission bits are not
// trusted (root passes them, a read-only mount or a full inode table does
// not show in them); only the steps themselves tell.
int try_save_steps_in(const std::filesystem::path& folder) {
  std::string name = (folder / ".mardeli-XXXXXX").string();
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::write(fd, "x", 1) != 1) error = errno == 0 ? ENOSPC : errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  std::string renamed = name;
  renamed.back() = renamed.back() == 'r' ? 's' : 'r';
  if (error == 0 && ::rename(name.c_str(), renamed.c_str()) != 0) {
    error = errno;
  } else if (error == 0) {
    name = renamed;
  }
  ::unlink(name.c_str());
  return error;
}

}  // namespace

void check_income_file(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw file_error("open", name, std::filesystem::exists(folder, error) ? ENOTDIR : ENOENT);
  }
  if (std::filesystem::exists(path, error)) {
    if (std::filesystem::is_directory(path, error)) throw file_error("open", name, EISDIR);
    // A FIFO or a device in its place would block the opens below for good.
    check_regular_file(path);
    if (const int e = try_open(path, O_RDONLY | O_NONBLOCK); e != 0) throw file_error("read", name, e);
    if (const int e = try_open(path, O_WRONLY | O_NONBLOCK); e != 0) throw file_error("write", name, e);
  }
  if (const int e = try_save_steps_in(folder); e != 0) throw file_error("write", name, e);
}

std::string read_income_record(const std::filesystem::path& path) {
  return RecordFile(path, income_record_length).read(1);
}

void write_income_record(const std::filesystem::path& path, std::string_view record) {
  RecordFile(path, income_record_length).write(1, record);
}

IncomeFileStart read_income_file_start(const std::filesystem::path& path) {
  CheckedRecord checked = read_checked_income_record(path);
  IncomeFileStart start{std::move(checked.check), std::move(checked.record)};
  if (!start.check.sound()) start.record = read_income_record(path);
  return start;
}

void keep_damaged_income_file(const std::filesystem::path& path, const std::filesystem::path& copy) {
  // The file a save replaces: for a link, the file it points to.
  const std::filesystem::path damaged = file_replaced_by_writes_to(path);
  check_regular_file(copy);  // a folder or FIFO under the copy's name is not removed
  remove_file(copy);
  if (make_hard_link(damaged, copy)) {
    sync_folder(copy.parent_path());
    return;
  }
  const std::optional<std::string> content = read_whole_file(damaged);
  replace_file(copy, content.value_or(std::string()));
}

void replace_income_file(const std::filesystem::path& path, std::string_view record) {
  RecordFile(path, income_record_length).write_all({std::string(record)});
}

}  // namespace tallowmere
