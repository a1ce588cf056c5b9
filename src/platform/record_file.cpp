// Fixed-length-record files and the atomic replacement every write goes
// through: temporary file beside the target, fsync, rename, fsync of the
// folder; the fault seam is asked before each write, fsync and rename.
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/error.h"
#include "platform/fault_injection.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tallowmere {

namespace {

// Bytes handed to one write(2); a large file is written in several pieces,
// so a failure can strike half-way.
constexpr std::size_t write_piece = 4096;

// Closes a descriptor when it goes out of scope (used on the error paths).
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports close's own error (NFS and quotas report there).
  int close_now() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Removes the temporary file unless the rename took it.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }
  void renamed() { path_.clear(); }

 private:
  std::string path_;
};

mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The existing spelling of a file name whatever its case, so that reading
// and replacing always meet the same file.
std::filesystem::path existing_spelling(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found) return path;
  return find_entry(path.parent_path(), path.filename().string());
}

// The file a write really replaces: the existing spelling of the name, and
// for a symbolic link the file it points to (so the link stays a link).
std::filesystem::path replacement_target(const std::filesystem::path& path) {
  std::filesystem::path target = existing_spelling(path);
  std::error_code error;
  if (std::filesystem::is_symlink(target, error)) {
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
    if (!error) target = resolved;
  }
  return target;
}

int write_all(int fd, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    if (const int fault = injected_file_fault(FileOp::write)) return fault;
    const std::size_t piece = std::min(write_piece, content.size() - written);
    const ssize_t result = ::write(fd, content.data() + written, piece);
    if (result < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (result == 0) return ENOSPC;
    written += static_cast<std::size_t>(result);
  }
  return 0;
}

int sync_descriptor(int fd) {
  if (const int fault = injected_file_fault(FileOp::fsync)) return fault;
  return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& given_path) {
  const std::filesystem::path path = existing_spelling(given_path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw file_error("read", path.string(), errno);
  }
  FileDescriptor file(fd);
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t result = ::read(fd, buffer, sizeof buffer);
    if (result < 0) {
      if (errno == EINTR) continue;
      throw file_error("read", path.string(), errno);
    }
    if (result == 0) break;
    content.append(buffer, static_cast<std::size_t>(result));
  }
  return content;
}

void replace_file(const std::filesystem::path& path, std::string_view content) {
  const std::filesystem::path target = replacement_target(path);
  const std::string target_name = target.string();
  const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();

  // The new file gets the old one's permission bits, a new one the usual
  // 0666 less the umask.
  struct stat old_status {};
  const bool had_file = ::stat(target.c_str(), &old_status) == 0;
  const mode_t mode = had_file ? (old_status.st_mode & 07777) : (0666 & ~current_umask());
  // A file the user may not write stays as it is, although the rename in a
  // writable folder could replace it.
  if (had_file && ::access(target.c_str(), W_OK) != 0) throw file_error("write", target_name, errno);

  std::string temporary_leaf = ".";
  temporary_leaf.append(target.filename().string()).append(".XXXXXX");
  std::string temporary_name = (folder / temporary_leaf).string();
  const int fd = ::mkostemp(temporary_name.data(), O_CLOEXEC);
  if (fd < 0) throw file_error("write", target_name, errno);
  TemporaryFile temporary(temporary_name);
  FileDescriptor file(fd);

  if (::fchmod(fd, mode) != 0) throw file_error("write", target_name, errno);
  if (const int error = write_all(fd, content)) throw file_error("write", target_name, error);
  if (const int error = sync_descriptor(fd)) throw file_error("write", target_name, error);
  if (const int error = file.close_now()) throw file_error("write", target_name, error);

  if (const int fault = injected_file_fault(FileOp::rename)) throw file_error("write", target_name, fault);
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) throw file_error("write", target_name, errno);
  temporary.renamed();

  // Make the rename itself durable. Some file systems cannot sync a folder
  // (EINVAL); the content is in place then, as on any other system.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return;
  FileDescriptor folder_file(folder_fd);
  const int error = sync_descriptor(folder_fd);
  if (error != 0 && error != EINVAL && error != ENOTSUP) throw file_error("write", target_name, error);
}

std::size_t record_count(std::size_t size, std::size_t length) {
  if (length == 0) return 0;
  // Rounded to the nearest whole number, an exact half to the even one (as
  // BASIC assigns a quotient to a whole number).
  const std::size_t whole = size / length;
  const std::size_t rest = size % length;
  if (rest * 2 > length || (rest * 2 == length && whole % 2 == 1)) return whole + 1;
  return whole;
}

std::string record_at(std::string_view content, std::size_t length, std::size_t n) {
  if (n == 0) return std::string(length, ' ');
  const std::size_t offset = (n - 1) * length;
  if (offset >= content.size()) return std::string(length, ' ');
  return left_justify(content.substr(offset, length), length);
}

RecordFile::RecordFile(std::filesystem::path path, std::size_t record_length)
    : path_(std::move(path)), length_(record_length) {}

bool RecordFile::exists() const {
  std::error_code error;
  return std::filesystem::exists(existing_spelling(path_), error);
}

std::size_t RecordFile::count() const {
  struct stat status {};
  if (::stat(existing_spelling(path_).c_str(), &status) != 0) {
    if (errno == ENOENT) return 0;
    throw file_error("read", path_.string(), errno);
  }
  return record_count(static_cast<std::size_t>(status.st_size), length_);
}

std::string RecordFile::read(std::size_t n) const {
  // Only the one record is read, so reading a file record by record stays
  // proportional to its size.
  std::string blanks(length_, ' ');
  if (n == 0 || length_ == 0) return blanks;
  const std::filesystem::path path = existing_spelling(path_);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return blanks;
    throw file_error("read", path.string(), errno);
  }
  FileDescriptor file(fd);
  std::string record(length_, ' ');
  std::size_t got = 0;
  const auto offset = static_cast<off_t>((n - 1) * length_);
  while (got < length_) {
    const ssize_t result = ::pread(fd, record.data() + got, length_ - got, offset + static_cast<off_t>(got));
    if (result < 0) {
      if (errno == EINTR) continue;
      throw file_error("read", path.string(), errno);
    }
    if (result == 0) break;
    got += static_cast<std::size_t>(result);
  }
  return record;
}

std::vector<std::string> RecordFile::read_all() const {
  const auto content = read_whole_file(path_);
  const std::string text = content ? *content : std::string();
  const std::size_t records = record_count(text.size(), length_);
  std::vector<std::string> result;
  result.reserve(records);
  for (std::size_t n = 1; n <= records; ++n) result.push_back(record_at(text, length_, n));
  return result;
}

void RecordFile::write(const std::vector<std::pair<std::size_t, std::string>>& records) const {
  const auto old_content = read_whole_file(path_);
  std::string content = old_content ? *old_content : std::string();
  for (const auto& [n, record] : records) {
    if (n == 0) continue;
    const std::size_t end = n * length_;
    if (content.size() < end) content.resize(end, ' ');
    content.replace((n - 1) * length_, length_, left_justify(record, length_));
  }
  replace_file(path_, content);
}

void RecordFile::write_all(const std::vector<std::string>& records) const {
  std::string content;
  content.reserve(records.size() * length_);
  for (const auto& record : records) content += left_justify(record, length_);
  replace_file(path_, content);
}

}  // namespace tallowmere
