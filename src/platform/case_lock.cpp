// The case lock: an open-file-description lock (F_OFD_SETLK) on one byte of
// case path + ".LCK", with the holder's process number written beside it
// for the message a second editor shows. The lock file is never deleted:
// removing it while another program has it open would let two programs
// lock two different files of one name.
#include "platform/case_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/paths.h"
#include "suite/error.h"

namespace tallowmere {
namespace {

// Each program's record of the lock file: its lock byte is the record's
// first byte, the record holds the holder's process number as text.
constexpr off_t holder_record_length = 16;

off_t record_offset(CaseEditor editor) { return (static_cast<int>(editor) - 1) * holder_record_length; }

const char* program_name(CaseEditor editor) { return editor == CaseEditor::veldor ? "VELDOR" : "MARDELI"; }

struct flock lock_request(short type, CaseEditor editor) {
  struct flock request {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_start = record_offset(editor);
  request.l_len = 1;
  return request;
}

// Takes the lock without waiting: 0, or the errno (EAGAIN/EACCES: held).
int try_lock(int fd, CaseEditor editor) {
  struct flock request = lock_request(F_WRLCK, editor);
  if (::fcntl(fd, F_OFD_SETLK, &request) == 0) return 0;
  if (errno != EINVAL) return errno;
  // A kernel without open-file-description locks: a process lock does the
  // same here, as the program opens the lock file only once.
  request = lock_request(F_WRLCK, editor);
  return ::fcntl(fd, F_SETLK, &request) == 0 ? 0 : errno;
}

// The process number the holder wrote, or "" when there is none.
std::string holder_of(int fd, CaseEditor editor) {
  char text[holder_record_length + 1] = {};
  const ssize_t got = ::pread(fd, text, holder_record_length, record_offset(editor));
  if (got <= 0) return "";
  std::string digits;
  for (ssize_t i = 0; i < got; ++i) {
    if (text[i] >= '0' && text[i] <= '9') digits.push_back(text[i]);
  }
  return digits;
}

void write_holder(int fd, CaseEditor editor) {
  char text[holder_record_length + 1];
  std::snprintf(text, sizeof text, "%-15ld\n", static_cast<long>(::getpid()));
  // Only a help for the message of a second editor: a failure is no matter.
  (void)!::pwrite(fd, text, holder_record_length, record_offset(editor));
}

}  // namespace

CaseLock::CaseLock(const std::string& case_path, CaseEditor editor) {
  const std::string name = host_path(case_path + std::string(case_lock_extension)).string();
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return;  // no lock file can be made here: run unlocked
  const int error = try_lock(fd, editor);
  if (error == EAGAIN || error == EACCES) {
    const std::string holder = holder_of(fd, editor);
    ::close(fd);
    throw SuiteError(case_path + " is already being edited by " + program_name(editor) +
                     (holder.empty() ? std::string() : " (process " + holder + ")") +
                     "; this one ends without touching the case's files");
  }
  if (error != 0) {
    ::close(fd);
    return;  // locks not offered by this file system: run unlocked
  }
  fd_ = fd;
  write_holder(fd_, editor);
}

CaseLock::~CaseLock() { release(); }

void CaseLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

}  // namespace tallowmere
