// F6's deletion of a slot cut short at every single file operation (the
// process killed there, or the operation failing), followed by the next
// program on the case: the slot is exactly its old plan or deleted (no
// creditor file, its header record blank, its flag "0"), every other slot is
// as before, and nothing of the deletion is left. Signals that end the
// program wait for the deletion.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>

#include "casefiles/plan_files.h"
#include "cases/case_recovery.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "support/case_folder.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::CaseFolder;

std::map<std::string, std::string> files_of(const CaseFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = folder.get(name).value_or("");
  }
  return files;
}

std::vector<PlanRow> creditors(int count) {
  std::vector<PlanRow> rows;
  for (int i = 1; i <= count; ++i) {
    rows.push_back(testing::creditor_row({.claim = "1200",
                                          .amount = "1200",
                                          .letters = "NIFUTN",
                                          .interest = "0",
                                          .months = "12",
                                          .name = "CREDITOR " + std::string(1, static_cast<char>('A' + i - 1))}));
  }
  return rows;
}

// A case with plans in slots 1 and 3; slot 3 is the one deleted.
struct ThreeSlotCase {
  CaseFolder folder;
  Case kase = folder.smith();
  ThreeSlotCase() {
    write_stored_plan(kase, 1, testing::new_plan_of(creditors(3)));
    Plan third = testing::new_plan_of(creditors(5));
    third.value(pv::plan_duration) = "48";
    write_stored_plan(kase, 3, third);
  }
};

// The files of the case with slot 3 deleted from `before`.
std::map<std::string, std::string> deleted_from(std::map<std::string, std::string> before) {
  before.erase("SMITH.PL3");
  std::string& header = before.at("SMITH.PLO");
  header.replace(2 * 2319, 2319, std::string(2319, ' '));
  before.at("SMITH.PLD")[2] = '0';
  return before;
}

template <typename Body>
int run_in_child(const FileFault& fault, Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    set_file_fault(fault);
    try {
      body();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// The next VELDOR on the case: an interrupted save finished, what a cut
// deletion leaves removed.
void next_program(const Case& kase) {
  finish_interrupted_slot_save(kase);
  remove_emptied_slot_files(kase);
}

int operations_of_a_deletion() {
  ThreeSlotCase test;
  set_file_fault({FileOp::any, 1000000, EIO, false});
  erase_stored_plan(test.kase, 3);
  const int operations = file_operations_seen();
  clear_file_fault();
  return operations;
}

TEST(SlotDeleteCrash, KilledAtEveryOperationTheSlotIsOldOrDeletedAndNothingLeft) {
  const int operations = operations_of_a_deletion();
  ASSERT_GE(operations, 8);
  int old_seen = 0;
  int deleted_seen = 0;
  for (int k = 1; k <= operations + 1; ++k) {
    SCOPED_TRACE("killed at operation " + std::to_string(k));
    ThreeSlotCase test;
    const std::map<std::string, std::string> before = files_of(test.folder);
    const int status = run_in_child({FileOp::any, k, 0, false, SIGKILL}, [&] { erase_stored_plan(test.kase, 3); });
    if (k <= operations) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    next_program(test.kase);
    const std::map<std::string, std::string> now = files_of(test.folder);
    EXPECT_TRUE(now == before || now == deleted_from(before)) << "the slot is neither its old plan nor deleted";
    old_seen += now == before ? 1 : 0;
    deleted_seen += now == deleted_from(before) ? 1 : 0;
  }
  EXPECT_GE(old_seen, 1);
  EXPECT_GE(deleted_seen, 2);
}

TEST(SlotDeleteCrash, AFailingOperationLeavesTheSlotOldOrDeleted) {
  const int operations = operations_of_a_deletion();
  for (int k = 1; k <= operations; ++k) {
    SCOPED_TRACE("failing operation " + std::to_string(k));
    ThreeSlotCase test;
    const std::map<std::string, std::string> before = files_of(test.folder);
    set_file_fault({FileOp::any, k, ENOSPC, false});
    bool failed = false;
    try {
      erase_stored_plan(test.kase, 3);
    } catch (const SuiteError&) {
      failed = true;
    }
    clear_file_fault();
    // As it stands, before any other program: a failure that put the files
    // back leaves the old slot; a deletion reported as done is whole.
    const std::map<std::string, std::string> now = files_of(test.folder);
    if (!failed) {
      EXPECT_EQ(now, deleted_from(before));
    }
    next_program(test.kase);
    const std::map<std::string, std::string> next = files_of(test.folder);
    EXPECT_TRUE(next == before || next == deleted_from(before));
  }
}

TEST(SlotDeleteCrash, SignalsSentDuringADeletionEndTheProgramOnlyAfterIt) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    for (const FileOp op : {FileOp::write, FileOp::rename, FileOp::link, FileOp::remove}) {
      SCOPED_TRACE("signal " + std::to_string(sig) + " at op " + std::to_string(static_cast<int>(op)));
      ThreeSlotCase test;
      const std::map<std::string, std::string> before = files_of(test.folder);
      const int status = run_in_child({op, 1, 0, false, sig}, [&] {
        erase_stored_plan(test.kase, 3);
        ::_exit(4);  // not reached: the signal ends the program after the deletion
      });
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), sig);
      EXPECT_EQ(files_of(test.folder), deleted_from(before));
    }
  }
}

TEST(SlotDeleteCrash, OnlyTheEmptyCreditorFileOfAnEmptySlotIsTidiedAway) {
  ThreeSlotCase test;
  test.folder.put("SMITH.PL2", "");
  const std::map<std::string, std::string> before = files_of(test.folder);
  EXPECT_EQ(remove_emptied_slot_files(test.kase), 1);
  std::map<std::string, std::string> expected = before;
  expected.erase("SMITH.PL2");
  EXPECT_EQ(files_of(test.folder), expected);
  // An empty file of a slot in use, and a slot file with records, stay.
  test.folder.put("SMITH.PL2", "not a deletion's leftover");
  test.folder.put("SMITH.PL1", "");
  const std::map<std::string, std::string> kept = files_of(test.folder);
  EXPECT_EQ(remove_emptied_slot_files(test.kase), 0);
  EXPECT_EQ(files_of(test.folder), kept);
}

}  // namespace
}  // namespace tallowmere
