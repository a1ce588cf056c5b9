// The case lock: an open-file-description lock (F_OFD_SETLK) on one byte of
// the case's ".LCK", with the holder's process number and program name
// written beside it for the message a second editor shows. The last holder removes the file
// while it holds all of it; one that opened the file just before checks
// after locking that the name still stands for it, and opens again if not,
// so two programs never hold two files of one name.
#include "files/case_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/error.h"

namespace tallowmere {
namespace {

// Each program's record of the lock file: its lock byte is the record's
// first byte, the record holds the holder's process number as text.
constexpr off_t holder_record_length = 16;

off_t record_offset(CaseEditor editor) { return (static_cast<int>(editor) - 1) * holder_record_length; }
// Each program's record of its name, after both process-number records
// (which earlier versions wrote alone).
off_t name_offset(CaseEditor editor) { return 2 * holder_record_length + record_offset(editor); }

const char* program_name(CaseEditor editor) { return editor == CaseEditor::veldor ? "VELDOR" : "MARDELI"; }

// The name this process runs under, as the holder record keeps it.
std::string own_program_name() {
  std::string name = program_invocation_short_name;
  return name.substr(0, holder_record_length - 1);
}

struct flock lock_request(short type, off_t start, off_t length) {
  struct flock request {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_start = start;
  request.l_len = length;
  return request;
}

// A holder that is ending holds the whole file for a moment while it
// removes it: a conflict is only believed when it lasts this many tries.
constexpr int conflict_tries = 5;

// Locks `length` bytes from `start` (0: to the end) without waiting: 0, or
// the errno (EAGAIN/EACCES: another holds some of them).
int try_lock(int fd, off_t start, off_t length) {
  struct flock request = lock_request(F_WRLCK, start, length);
  if (::fcntl(fd, F_OFD_SETLK, &request) == 0) return 0;
  if (errno != EINVAL) return errno;
  // A kernel without open-file-description locks: a process lock does the
  // same here, as the program opens the lock file only once.
  request = lock_request(F_WRLCK, start, length);
  return ::fcntl(fd, F_SETLK, &request) == 0 ? 0 : errno;
}

// Whether the open file is still the one the name stands for (a holder
// that ended may have removed it since it was opened).
bool still_named(int fd, const std::string& name) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// The bytes of a holder record that `keep` accepts, or "" when there is none.
template <typename Keep>
std::string holder_record(int fd, off_t offset, Keep keep) {
  char text[holder_record_length + 1] = {};
  const ssize_t got = ::pread(fd, text, holder_record_length, offset);
  std::string kept;
  for (ssize_t i = 0; i < got; ++i) {
    if (keep(text[i])) kept.push_back(text[i]);
  }
  return kept;
}

// Who holds the lock, for the message: the program as it named itself
// and the process number it wrote. The suite's editors are named as their
// screens name them; the tallowmere command takes VELDOR's lock while it
// writes plan files; a holder that wrote no name (or an unknown one) is
// the editor whose lock it holds.
std::string holder_of(int fd, CaseEditor editor) {
  const std::string digits = holder_record(fd, record_offset(editor), [](char c) { return c >= '0' && c <= '9'; });
  const std::string name = holder_record(fd, name_offset(editor), [](char c) { return c > ' ' && c <= '~'; });
  const std::string process = digits.empty() ? std::string() : " (process " + digits + ")";
  if (name == "tallowmere") return "in use by the tallowmere command" + process + ", which is writing its plan files";
  return std::string("being edited by ") + program_name(editor) + process;
}

void write_holder(int fd, CaseEditor editor) {
  char text[holder_record_length + 1];
  std::snprintf(text, sizeof text, "%-15ld\n", static_cast<long>(::getpid()));
  // Only a help for the message of a second editor: a failure is no matter.
  (void)!::pwrite(fd, text, holder_record_length, record_offset(editor));
  std::snprintf(text, sizeof text, "%-15s\n", own_program_name().c_str());
  (void)!::pwrite(fd, text, holder_record_length, name_offset(editor));
}

}  // namespace

CaseLock::CaseLock(const std::filesystem::path& lock_file, std::string_view case_shown, CaseEditor editor)
    : name_(lock_file.string()) {
  int conflicts = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::open(name_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;  // no lock file can be made here: run unlocked
    const int error = try_lock(fd, record_offset(editor), 1);
    if (error == 0 && still_named(fd, name_)) {
      fd_ = fd;
      write_holder(fd_, editor);
      return;
    }
    if (error != 0 && error != EAGAIN && error != EACCES) {
      ::close(fd);
      return;  // locks not offered by this file system: run unlocked
    }
    if (error != 0 && still_named(fd, name_) && ++conflicts >= conflict_tries) {
      const std::string holder = holder_of(fd, editor);
      ::close(fd);
      throw CaseInUse(std::string(case_shown) + " is already " + holder +
                      "; this one ends without touching the case's files");
    }
    // Removed by a holder that ended, or held for a moment: again.
    ::close(fd);
    ::usleep(10000);
  }
}

CaseLock::~CaseLock() { release(); }

void CaseLock::release() {
  if (fd_ < 0) return;
  // The file goes when no other program holds a part of it; closing the
  // only descriptor drops the lock.
  if (try_lock(fd_, 0, 0) == 0 && still_named(fd_, name_)) ::unlink(name_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace tallowmere
