// Fixed-length-record files and the atomic replacement every write goes
// through: temporary file beside the target, fsync, rename, fsync of the
// folder; the fault seam is asked before each write, fsync and rename.
#include "files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "files/paths.h"
#include "files/signal_deferral.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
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

// What a name stands for when it is not a plain file, for the message.
SuiteError not_regular_error(const std::string& action, const std::string& name, mode_t mode) {
  if (S_ISDIR(mode)) return file_error(action, name, EISDIR);
  return SuiteError("cannot " + action + " " + name + ": it is " + file_kind_text(mode) + ", not a regular file");
}

// Opens a case file for reading without ever waiting (a FIFO or a device in
// its place would block the open or the first read for good) and refuses
// anything but a regular file, or a link to one. -1 with errno ENOENT when
// the file does not exist; other failures are a SuiteError.
int open_regular_for_reading(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return -1;
    throw file_error("read", path.string(), errno);
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    throw file_error("read", path.string(), error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    throw not_regular_error("read", path.string(), status.st_mode);
  }
  return fd;
}

// Whether a leftover name is "." + one of the leaves (any case) + ".XXXXXX"
// (a temporary file of a replacement) or + ".before" and digits (the second
// name a save keeps of an old file).
bool is_leftover_of(std::string_view entry, const std::vector<std::string>& leaves) {
  if (entry.size() < 2 || entry.front() != '.') return false;
  for (const std::string& leaf : leaves) {
    if (entry.size() <= leaf.size() + 1) continue;
    bool same = true;
    for (std::size_t i = 0; i < leaf.size() && same; ++i) {
      same =
          std::toupper(static_cast<unsigned char>(entry[1 + i])) == std::toupper(static_cast<unsigned char>(leaf[i]));
    }
    if (!same || entry[1 + leaf.size()] != '.') continue;
    const std::string_view tail = entry.substr(leaf.size() + 2);
    if (tail.size() == 6 && std::all_of(tail.begin(), tail.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
      return true;
    }
    if (tail.starts_with("before") &&
        std::all_of(tail.begin() + 6, tail.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& given_path, std::size_t most_bytes) {
  const std::filesystem::path path = existing_spelling(given_path);
  const int fd = open_regular_for_reading(path);
  if (fd < 0) return std::nullopt;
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
    if (content.size() > most_bytes) {
      throw SuiteError("cannot read " + path.string() + ": it holds more than " + std::to_string(most_bytes) +
                       " bytes, more than such a file can hold");
    }
  }
  return content;
}

namespace {

// Replaces exactly `target` (no link followed, no other spelling looked
// for): temp + fsync + rename + fsync of the folder. `action` words the
// failure.
void replace_exactly(const std::filesystem::path& target, std::string_view content, const std::string& action) {
  const std::string target_name = target.string();
  const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();

  // The new file gets the old one's permission bits, a new one the usual
  // 0666 less the umask.
  struct stat old_status {};
  const bool had_file = ::stat(target.c_str(), &old_status) == 0;
  // Only a regular file is replaced: a FIFO, a device or a folder in its
  // place is refused, not renamed over.
  if (had_file && !S_ISREG(old_status.st_mode)) throw not_regular_error(action, target_name, old_status.st_mode);
  const mode_t mode = had_file ? (old_status.st_mode & 07777) : (0666 & ~current_umask());
  // A file the user may not write stays as it is, although the rename in a
  // writable folder could replace it.
  if (had_file && ::access(target.c_str(), W_OK) != 0) throw file_error(action, target_name, errno);

  std::string temporary_leaf = ".";
  temporary_leaf.append(target.filename().string()).append(".XXXXXX");
  std::string temporary_name = (folder / temporary_leaf).string();
  const int fd = ::mkostemp(temporary_name.data(), O_CLOEXEC);
  if (fd < 0) throw file_error(action, target_name, errno);
  TemporaryFile temporary(temporary_name);
  FileDescriptor file(fd);

  if (::fchmod(fd, mode) != 0) throw file_error(action, target_name, errno);
  if (const int error = write_all(fd, content)) throw file_error(action, target_name, error);
  if (const int error = sync_descriptor(fd)) throw file_error(action, target_name, error);
  if (const int error = file.close_now()) throw file_error(action, target_name, error);

  if (const int fault = injected_file_fault(FileOp::rename)) throw file_error(action, target_name, fault);
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) throw file_error(action, target_name, errno);
  temporary.renamed();

  // Make the rename itself durable. Some file systems cannot sync a folder
  // (EINVAL); the content is in place then, as on any other system.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return;
  FileDescriptor folder_file(folder_fd);
  const int error = sync_descriptor(folder_fd);
  if (error != 0 && error != EINVAL && error != ENOTSUP) throw file_error(action, target_name, error);
}

}  // namespace

void replace_file(const std::filesystem::path& path, std::string_view content) {
  // A signal that ends the program waits until the file is replaced, so no
  // temporary file is left behind by it.
  const SignalsHeldBack held_back;
  replace_exactly(replacement_target(path), content, "write");
}

std::filesystem::path output_file_target(const std::filesystem::path& path) {
  // As many links as the system itself follows in one name.
  constexpr int most_links = 40;
  std::filesystem::path target = path;
  for (int links = 0; links <= most_links; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
    const std::filesystem::path points_to = std::filesystem::read_symlink(target, error);
    if (error) throw file_error("write", path.string(), error.value());
    target = points_to.is_absolute() ? points_to : target.parent_path() / points_to;
  }
  throw file_error("write", path.string(), ELOOP);
}

void write_output_file(const std::filesystem::path& path, std::string_view content, std::string_view action) {
  const SignalsHeldBack held_back;
  replace_exactly(output_file_target(path), content, std::string(action));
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
  if (!S_ISREG(status.st_mode)) throw not_regular_error("read", path_.string(), status.st_mode);
  return record_count(static_cast<std::size_t>(status.st_size), length_);
}

std::string RecordFile::read(std::size_t n) const {
  // Only the one record is read, so reading a file record by record stays
  // proportional to its size.
  std::string blanks(length_, ' ');
  if (n == 0 || length_ == 0) return blanks;
  const std::filesystem::path path = existing_spelling(path_);
  const int fd = open_regular_for_reading(path);
  if (fd < 0) return blanks;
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

std::string with_record(std::string content, std::size_t length, std::size_t n, std::string_view record) {
  if (n == 0) return content;
  const std::size_t end = n * length;
  if (content.size() < end) content.resize(end, ' ');
  content.replace((n - 1) * length, length, left_justify(record, length));
  return content;
}

void RecordFile::write(const std::vector<std::pair<std::size_t, std::string>>& records) const {
  const auto old_content = read_whole_file(path_);
  std::string content = old_content ? *old_content : std::string();
  for (const auto& [n, record] : records) content = with_record(std::move(content), length_, n, record);
  replace_file(path_, content);
}

void RecordFile::write_all(const std::vector<std::string>& records) const {
  std::string content;
  content.reserve(records.size() * length_);
  for (const auto& record : records) content += left_justify(record, length_);
  replace_file(path_, content);
}

}  // namespace tallowmere

namespace tallowmere {

std::filesystem::path file_replaced_by_writes_to(const std::filesystem::path& path) { return replacement_target(path); }

void check_regular_file(const std::filesystem::path& path) {
  const int fd = open_regular_for_reading(existing_spelling(path));
  if (fd >= 0) ::close(fd);
}

bool make_hard_link(const std::filesystem::path& existing, const std::filesystem::path& link_name) {
  if (const int fault = injected_file_fault(FileOp::link)) throw file_error("link", link_name.string(), fault);
  if (::link(existing.c_str(), link_name.c_str()) == 0) return true;
  const int error = errno;
  // File systems without hard links (FAT, some network shares) say so in
  // these ways; the caller keeps a copy instead.
  if (error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK ||
      error == ENOSYS) {
    return false;
  }
  throw file_error("link", link_name.string(), error);
}

void remove_file(const std::filesystem::path& path) {
  if (const int fault = injected_file_fault(FileOp::remove)) throw file_error("delete", path.string(), fault);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw file_error("delete", path.string(), errno);
}

void rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (const int fault = injected_file_fault(FileOp::rename)) throw file_error("write", to.string(), fault);
  if (::rename(from.c_str(), to.c_str()) != 0) throw file_error("write", to.string(), errno);
}

void sync_folder(const std::filesystem::path& given_folder) {
  const std::filesystem::path folder = given_folder.empty() ? std::filesystem::path(".") : given_folder;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  FileDescriptor file(fd);
  const int error = sync_descriptor(fd);
  if (error != 0 && error != EINVAL && error != ENOTSUP) throw file_error("write", folder.string(), error);
}

int remove_leftover_files(const std::filesystem::path& given_folder, const std::vector<std::string>& leaves) {
  const std::filesystem::path folder = given_folder.empty() ? std::filesystem::path(".") : given_folder;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return 0;
  std::vector<std::filesystem::path> leftovers;
  for (const auto& entry : entries) {
    if (is_leftover_of(entry.path().filename().string(), leaves)) leftovers.push_back(entry.path());
  }
  int removed = 0;
  for (const auto& path : leftovers) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored)) &&
        std::filesystem::remove(path, ignored)) {
      ++removed;
    }
  }
  return removed;
}

const char* file_kind_text(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no plain file";
}

}  // namespace tallowmere
