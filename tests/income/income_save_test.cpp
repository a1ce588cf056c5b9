// MARDELI's save under every failure and every crash: whatever the reason a
// save fails, the editor offers ESC=RETRY / F10=LEAVE UNSAVED and keeps the
// entries; a save cut short by a crash leaves the old record or the new
// one, and what it left beside the file goes at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cases/case_recovery.h"
#include "income/income_case.h"
#include "income/income_editor.h"
#include "income/income_file.h"
#include "income/income_record.h"
#include "platform/fault_injection.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::amount;
using testing::IncomeCase;
using testing::record_with;
using testing::smith_case;

const DosKey esc = DosKey::character(chr::esc);

TEST(IncomeSave, EveryFailureOfTheSaveOffersTheRetryAndKeepsTheEntries) {
  // The reasons a real save meets: a full disk, a quota, an I/O error, a
  // read-only file system, a folder or file the user may not write.
  for (const int error_number : {ENOSPC, EDQUOT, EIO, EROFS, EACCES, EPERM}) {
    for (const FileOp op : {FileOp::write, FileOp::fsync, FileOp::rename}) {
      SCOPED_TRACE(std::string(std::strerror(error_number)) + " at op " + std::to_string(static_cast<int>(op)));
      IncomeCase income_case;
      const std::string old_record = join_income_record(record_with({{3, amount(10)}, {97, amount(10)}}));
      income_case.put_record(old_record);
      // Every try fails until the folder is "writable again".
      set_file_fault({op, 1, error_number, true});
      ScriptedConsole console;
      console.type("25");
      console.push(esc);
      EXPECT_THROW(run_income_editor(console, income_case.income_file()), KeysExhausted);
      EXPECT_NE(console.row_text(1).find(std::strerror(error_number)), std::string::npos) << console.row_text(1);
      EXPECT_NE(console.row_text(1).find("ESC=RETRY  F10=LEAVE UNSAVED"), std::string::npos);
      EXPECT_EQ(*income_case.stored(), old_record);
      EXPECT_EQ(income_case.folder().listing(), "SMITH.INC");

      // Still failing: a second Esc is refused the same way, the entry kept.
      console.push(esc);
      EXPECT_THROW(run_income_editor(console, income_case.income_file()), KeysExhausted);
      clear_file_fault();

      // Writable again: the typed amount is saved.
      ScriptedConsole again;
      set_file_fault({op, 1, error_number, false});
      again.type("25");
      again.push(esc);
      again.push(esc);
      run_income_editor(again, income_case.income_file());
      clear_file_fault();
      const IncomeExpenseRecord saved = cut_income_record(*income_case.stored());
      EXPECT_EQ(saved[3], amount(25));
      EXPECT_EQ(saved[97], amount(25));
      EXPECT_EQ(again.keys_left(), 0u);
    }
  }
}

TEST(IncomeSave, KilledAtEveryOperationTheRecordIsOldOrNewAndNothingIsLeft) {
  const std::string old_record = join_income_record(record_with({{3, amount(10)}, {97, amount(10)}}));
  const std::string new_record = join_income_record(record_with({{3, amount(99)}, {97, amount(99)}}));
  int operations = 0;
  {
    IncomeCase income_case;
    income_case.put_record(old_record);
    set_file_fault({FileOp::any, 1000000, EIO, false});
    write_income_record(income_case.income_file(), new_record);
    operations = file_operations_seen();
    clear_file_fault();
  }
  ASSERT_GE(operations, 3);
  bool old_seen = false;
  bool new_seen = false;
  for (int k = 1; k <= operations; ++k) {
    SCOPED_TRACE("killed at operation " + std::to_string(k));
    IncomeCase income_case;
    income_case.put_record(old_record);
    const pid_t child = ::fork();
    if (child == 0) {
      set_file_fault({FileOp::any, k, 0, false, SIGKILL});
      write_income_record(income_case.income_file(), new_record);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The next MARDELI on the case.
    remove_income_leftovers(income_case.smith());
    const std::string now = income_case.stored().value_or("");
    EXPECT_TRUE(now == old_record || now == new_record);
    old_seen = old_seen || now == old_record;
    new_seen = new_seen || now == new_record;
    EXPECT_EQ(income_case.folder().listing(), "SMITH.INC");
  }
  EXPECT_TRUE(old_seen);
  EXPECT_TRUE(new_seen);
}

TEST(IncomeSave, ASignalDuringTheSaveEndsTheProgramOnlyAfterIt) {
  const std::string new_record = join_income_record(record_with({{3, amount(99)}, {97, amount(99)}}));
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    for (const FileOp op : {FileOp::write, FileOp::fsync, FileOp::rename}) {
      IncomeCase income_case;
      income_case.put_record(join_income_record(record_with({{3, amount(10)}})));
      const pid_t child = ::fork();
      if (child == 0) {
        set_file_fault({op, 1, 0, false, sig});
        write_income_record(income_case.income_file(), new_record);
        ::_exit(4);  // not reached: the signal ends the program after the save
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), sig);
      EXPECT_EQ(income_case.stored(), new_record);
      EXPECT_EQ(income_case.folder().listing(), "SMITH.INC");
    }
  }
}

}  // namespace
}  // namespace tallowmere
