// One editor per case: a second VELDOR (or MARDELI) on a case is refused
// with a plain message, the other program may work on the same case, and
// the lock goes away on every way out: release, exec of the menu program
// (close-on-exec) and a crash; the lock file goes with its last holder.
#include "files/case_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "cases/case.h"
#include "hardening_case.h"
#include "platform/error.h"
#include "support/case_folder.h"

namespace tallowmere::hardening {
namespace {

// The lock file of the case at a DOS case path, drive C the test's folder.
std::filesystem::path lock_file(const HardeningCase& folder, const std::string& case_path) {
  return case_at(case_path, folder.drives()).file(CaseFile::lock);
}

// Whether VELDOR's lock on the case can be taken now, tried for up to two
// seconds (a child process may still be on its way out).
bool lock_comes_free(const HardeningCase& folder, CaseEditor editor) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    try {
      CaseLock lock(lock_file(folder, smith), smith, editor);
      return lock.held();
    } catch (const SuiteError&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return false;
}

// A child that takes the lock, tells the parent, then does `then`.
template <typename Then>
pid_t child_holding_lock(const HardeningCase& folder, Then then) {
  int ready[2];
  if (::pipe(ready) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    try {
      CaseLock lock(lock_file(folder, smith), smith, CaseEditor::veldor);
      (void)!::write(ready[1], "L", 1);
      then();
    } catch (...) {
    }
    ::_exit(3);
  }
  ::close(ready[1]);
  char byte = 0;
  EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not take the lock";
  ::close(ready[0]);
  return child;
}

TEST(CaseLock, SecondEditorOfTheSameProgramIsRefusedPlainly) {
  HardeningCase folder;
  CaseLock first(lock_file(folder, smith), smith, CaseEditor::veldor);
  ASSERT_TRUE(first.held());
  try {
    CaseLock second(lock_file(folder, smith), smith, CaseEditor::veldor);
    FAIL() << "a second VELDOR got the lock";
  } catch (const SuiteError& error) {
    EXPECT_EQ(std::string(error.what()), std::string(smith) + " is already being edited by VELDOR (process " +
                                             std::to_string(::getpid()) +
                                             "); this one ends without touching the case's files");
  }
  // MARDELI writes other files of the case: it may run beside VELDOR.
  CaseLock income(lock_file(folder, smith), smith, CaseEditor::mardeli);
  EXPECT_TRUE(income.held());
  EXPECT_THROW(CaseLock(lock_file(folder, smith), smith, CaseEditor::mardeli), SuiteError);
  // Another case in the same folder is free.
  CaseLock other(lock_file(folder, "C:\\JONES"), "C:\\JONES", CaseEditor::veldor);
  EXPECT_TRUE(other.held());
  // Released, it can be taken again; the lock file stays while MARDELI
  // holds its part, and goes with the last holder.
  first.release();
  EXPECT_TRUE(lock_comes_free(folder, CaseEditor::veldor));
  EXPECT_TRUE(folder.folder().get("SMITH.LCK").has_value());
  income.release();
  other.release();
  EXPECT_EQ(folder.folder().listing(), "");
}

TEST(CaseLock, FolderThatTakesNoFilesRunsUnlocked) {
  HardeningCase folder;
  CaseLock lock(lock_file(folder, "C:\\NO-SUCH-FOLDER\\SMITH"), "C:\\NO-SUCH-FOLDER\\SMITH", CaseEditor::veldor);
  EXPECT_FALSE(lock.held());
}

TEST(CaseLock, HeldUntilTheHolderEndsOrStartsAnotherProgram) {
  HardeningCase folder;
  // Holding it, the child keeps others out.
  const pid_t holder = child_holding_lock(folder, [] { ::pause(); });
  EXPECT_THROW(CaseLock(lock_file(folder, smith), smith, CaseEditor::veldor), SuiteError);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(lock_comes_free(folder, CaseEditor::veldor)) << "still held after the holder was killed";

  // A crash drops it.
  const pid_t crashing = child_holding_lock(folder, [] { std::abort(); });
  int status = 0;
  ::waitpid(crashing, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(folder.folder().get("SMITH.LCK").has_value());
  EXPECT_TRUE(lock_comes_free(folder, CaseEditor::veldor)) << "still held after a crash";
  EXPECT_FALSE(folder.folder().get("SMITH.LCK").has_value()) << "the next holder did not remove the lock file";

  // Starting another program in the holder's place (as VELDOR starts the
  // menu program) drops it while that program runs.
  const pid_t menu =
      child_holding_lock(folder, [] { ::execl("/bin/sh", "sh", "-c", "sleep 5", static_cast<char*>(nullptr)); });
  EXPECT_TRUE(lock_comes_free(folder, CaseEditor::veldor)) << "the program started in its place holds the lock";
  ::kill(menu, SIGKILL);
  ::waitpid(menu, nullptr, 0);
}

}  // namespace
}  // namespace tallowmere::hardening
