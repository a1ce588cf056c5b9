// The lock is an flock on a separate file, so the edited file itself can be
// replaced by rename while the lock is held.
#include "files/locked_edit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/record_file.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

class EditLock {
 public:
  explicit EditLock(const std::filesystem::path& lock_file) {
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) throw file_error("lock", lock_file.string(), errno);
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        const int error = errno;
        ::close(fd_);
        throw file_error("lock", lock_file.string(), error);
      }
    }
  }
  ~EditLock() { ::close(fd_); }
  EditLock(const EditLock&) = delete;
  EditLock& operator=(const EditLock&) = delete;

 private:
  int fd_ = -1;
};

// A link that leads nowhere would make the replacement a new file beside
// the link's name, or through it into a folder the user never meant.
void refuse_unusual_file(const std::filesystem::path& file) {
  struct stat link_status {};
  if (::lstat(file.c_str(), &link_status) != 0) return;  // not there yet: made new
  struct stat status {};
  if (S_ISLNK(link_status.st_mode) && ::stat(file.c_str(), &status) != 0) {
    throw SuiteError("cannot change " + file.string() + ": it is a symbolic link to " +
                     std::filesystem::read_symlink(file).string() + ", which does not exist");
  }
}

}  // namespace

std::filesystem::path edit_lock_file(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

bool edit_file_locked(const std::filesystem::path& file,
                      const std::function<std::optional<std::string>(const std::string& text)>& edit) {
  const EditLock lock(edit_lock_file(file));
  refuse_unusual_file(file);
  const std::string text = read_whole_file(file).value_or(std::string());
  const std::optional<std::string> changed = edit(text);
  if (!changed || *changed == text) return false;
  replace_file(file, *changed);
  return true;
}

}  // namespace tallowmere
