// A test seam in the file layer: make the k-th write, fsync, rename, link or
// remove of a file replacement fail with a chosen errno, to prove that a
// full disk or an I/O error at any point leaves the files whole; or send the
// program a signal there (SIGKILL: a crash at exactly that point).
// Tests call set_file_fault(); the real programs read TALLOWMERE_FAULT once
// ("write:3:ENOSPC", "fsync:1:EIO", "rename:2:ENOSPC", "any:5:EIO",
// "any:4:SIGKILL", "rename:1:SIGTERM"), so end-to-end tests can inject the
// same faults.
#pragma once

namespace tallowmere {

enum class FileOp { write, fsync, rename, link, remove, any };

struct FileFault {
  FileOp op = FileOp::any;
  int at = 0;  // 1-based count of matching operations; 0 = off
  int error_number = 0;
  bool repeat = false;  // fail every matching operation from `at` on
  // When not 0: the operation raises this signal instead of failing (and
  // goes on if the signal lets the program live on).
  int signal_number = 0;
};

void set_file_fault(const FileFault& fault);
void clear_file_fault();
// Reads TALLOWMERE_FAULT, if set (called by the programs at start).
void load_file_fault_from_environment();
// Called by the file layer before each operation: 0 to go on, else the errno
// to fail with. A fault with a signal raises it here and returns 0.
int injected_file_fault(FileOp op);
// Operations counted since the fault was set (tests use it to find the k range).
int file_operations_seen();

}  // namespace tallowmere
