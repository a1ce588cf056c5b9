// One editor per case: an advisory lock that VELDOR and MARDELI take on the
// case when they start. The lock file is the case's ".LCK" beside the case
// files (no program of the suite reads it); each program locks its own byte
// of it, so VELDOR and MARDELI may work on one case at once (they write
// different files) but a second VELDOR, or a second MARDELI, is refused.
// The lock belongs to the open file: the kernel drops it when the process
// ends in any way, a crash included, and the file is opened close-on-exec,
// so starting the menu program in the program's place drops it too. The
// lock file is removed when the last holder releases it; after a crash it
// stays until the next holder's release.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace tallowmere {

enum class CaseEditor { veldor = 1, mardeli = 2 };

// The lock is held by another program: "<case> is already being edited by
// VELDOR (process N); this one ends without touching the case's files", or
// for the tallowmere command (which takes VELDOR's lock while it writes the
// plan files) "<case> is already in use by the tallowmere command (process
// N), which is writing its plan files; ...".
class CaseInUse : public SuiteError {
 public:
  using SuiteError::SuiteError;
};

class CaseLock {
 public:
  // Takes the program's lock on the case. A case already being edited by
  // the same program is CaseInUse, naming the holder as it wrote itself
  // into the lock file (its program and process number; a holder that
  // wrote no name is the editor the lock is for). A
  // lock file that cannot be made (a folder that takes no new files) is no
  // error: the program runs unlocked, as it could not save there anyway.
  // `lock_file` is the case's lock file on the host, `case_shown` the case
  // as the message names it ("case DEMO").
  CaseLock(const std::filesystem::path& lock_file, std::string_view case_shown, CaseEditor editor);
  ~CaseLock();
  CaseLock(const CaseLock&) = delete;
  CaseLock& operator=(const CaseLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Drops the lock now (also done by the destructor).
  void release();

 private:
  std::string name_;  // the lock file on the host
  int fd_ = -1;
};

}  // namespace tallowmere
