#include "income/income_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "income/income_record.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/record_file.h"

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

// Creates and removes a scratch file in the folder: the only sure test that
// a new file can be made there (permissions, a read-only file system, a
// full inode table).
int try_create_in(const std::filesystem::path& folder) {
  std::string name = (folder / ".mardeli-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(name.c_str());
  return 0;
}

}  // namespace

std::filesystem::path income_file_path(std::string_view case_path) {
  return host_path(std::string(case_path) + std::string(income_file_extension));
}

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
    if (const int e = try_open(path, O_RDONLY); e != 0) throw file_error("read", name, e);
    if (const int e = try_open(path, O_WRONLY); e != 0) throw file_error("write", name, e);
  }
  if (const int e = try_create_in(folder); e != 0) throw file_error("write", name, e);
}

std::string read_income_record(const std::filesystem::path& path) {
  return RecordFile(path, income_record_length).read(1);
}

void write_income_record(const std::filesystem::path& path, std::string_view record) {
  RecordFile(path, income_record_length).write(1, record);
}

}  // namespace tallowmere
