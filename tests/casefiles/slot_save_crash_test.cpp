// A slot save cut short at every single file operation (the process killed
// there), followed by the next program on the case: the slot is exactly its
// old plan or its new one, every other slot and flag is as before, and no
// file of the save is left. Signals that end the program wait for the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "cases/case_recovery.h"
#include "cases/plan_data_layout.h"
#include "creditor_files.h"
#include "platform/fault_injection.h"
#include "support/case_folder.h"

namespace tallowmere {
namespace {

using testing::CaseFolder;
using testing::creditor;
using testing::creditor_file;

void put_case(const CaseFolder& folder) {
  CaseCreditorRecord bank = creditor("FIRST BANK", "5000", "3000");
  bank.mark_secured = "X";
  CaseCreditorRecord card = creditor("CITY CARD", "800");
  card.mark_unsecured = "X";
  folder.put("SMITH.MAT", creditor_file(creditor("ATTORNEY", "1200"), {bank, card}));
  folder.put("SMITH.I13", std::string(plan_data_disposable_offset, ' ') + "    412.5 ");
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> files_of(const CaseFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = folder.get(name).value_or("");
  }
  return files;
}

// Slot `slot` as the three files hold it: creditor file, header record, flag.
struct SlotBytes {
  std::string rows;
  std::string header;
  char flag;
  bool operator==(const SlotBytes&) const = default;
};

SlotBytes slot_of(const CaseFolder& folder, int slot) {
  const std::string flags = folder.get("SMITH.PLD").value_or("   ") + "   ";
  return {folder.get("SMITH.PL" + std::to_string(slot)).value_or("<none>"), read_plan_header(folder.smith(), slot),
          flags[static_cast<std::size_t>(slot - 1)]};
}

// Runs `save` in a child process with the fault seam set to `fault`; the
// wait status of the child.
template <typename Save>
int run_in_child(const FileFault& fault, Save save) {
  const pid_t child = ::fork();
  if (child == 0) {
    set_file_fault(fault);
    try {
      save();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// A case with plans in slots 1 and 3 (slot 3 changed), and the plan that
// the save stores: slot 1's plan with a new duration, a payment and more rows.
struct TwoPlanCase {
  CaseFolder folder;
  Plan changed;
  TwoPlanCase() {
    put_case(folder);
    import_case_creditors(folder.smith(), 1);
    import_case_creditors(folder.smith(), 3);
    Plan third = read_stored_plan(folder.smith(), 3);
    third.value(pv::plan_duration) = "48";
    write_stored_plan(folder.smith(), 3, third);
    changed = read_stored_plan(folder.smith(), 1);
    changed.value(pv::plan_duration) = "36";
    changed.row(5).payments[1] = 12345;
    changed.resize_rows(changed.row_count() + 2);
  }
};

TEST(SlotSaveCrash, KilledAtEveryOperationTheNextProgramFindsTheSlotOldOrNew) {
  for (const int slot : {1, 2}) {  // over a stored plan, and into an empty slot
    SCOPED_TRACE("slot " + std::to_string(slot));
    // The clean save: the new state, and how many operations it takes.
    int operations = 0;
    SlotBytes new_slot;
    {
      TwoPlanCase test;
      clear_file_fault();
      set_file_fault({FileOp::any, 1000000, EIO, false});
      write_stored_plan(test.folder.smith(), slot, test.changed);
      operations = file_operations_seen();
      clear_file_fault();
      new_slot = slot_of(test.folder, slot);
    }
    ASSERT_GE(operations, 8);

    int old_seen = 0;
    int new_seen = 0;
    for (int k = 1; k <= operations + 1; ++k) {
      SCOPED_TRACE("killed at operation " + std::to_string(k));
      TwoPlanCase test;
      const SlotBytes old_slot = slot_of(test.folder, slot);
      const SlotBytes other = slot_of(test.folder, slot == 1 ? 3 : 1);
      const std::map<std::string, std::string> before = files_of(test.folder);
      const std::string flags = *test.folder.get("SMITH.PLD");

      const int status = run_in_child({FileOp::any, k, 0, false, SIGKILL},
                                      [&] { write_stored_plan(test.folder.smith(), slot, test.changed); });
      if (k <= operations) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      }

      // The next program on the case.
      finish_interrupted_slot_save(test.folder.smith());

      const SlotBytes now = slot_of(test.folder, slot);
      EXPECT_TRUE(now == old_slot || now == new_slot) << "the slot is neither its old nor its new plan";
      old_seen += now == old_slot ? 1 : 0;
      new_seen += now == new_slot ? 1 : 0;
      EXPECT_EQ(slot_of(test.folder, slot == 1 ? 3 : 1), other);
      const std::string flags_now = *test.folder.get("SMITH.PLD");
      for (int s = 1; s <= 3; ++s) {
        if (s != slot) {
          EXPECT_EQ(flags_now[static_cast<std::size_t>(s - 1)], flags[static_cast<std::size_t>(s - 1)]);
        }
      }
      // Nothing of the save is left: the names are those before, plus the
      // slot's creditor file when the new plan went into an empty slot.
      std::map<std::string, std::string> names = files_of(test.folder);
      for (auto& [name, bytes] : names) bytes.clear();
      std::map<std::string, std::string> expected;
      for (const auto& [name, bytes] : before) expected[name] = "";
      if (now == new_slot) expected["SMITH.PL" + std::to_string(slot)] = "";
      EXPECT_EQ(names, expected);
    }
    // Both ends were reached: early kills undo the save, late ones keep it.
    EXPECT_GE(old_seen, 1);
    EXPECT_GE(new_seen, 1);
  }
}

TEST(SlotSaveCrash, ACrashWhileFinishingIsFinishedByTheNextProgram) {
  // A save killed after its first replacement leaves a journal; a first
  // finishing that is itself killed half way is taken up again.
  TwoPlanCase test;
  const SlotBytes old_slot = slot_of(test.folder, 1);
  int k = 1;
  for (; k < 100; ++k) {
    TwoPlanCase probe;
    run_in_child({FileOp::rename, k, 0, false, SIGKILL},
                 [&] { write_stored_plan(probe.folder.smith(), 1, probe.changed); });
    if (probe.folder.get("SMITH.JNL") && *probe.folder.get("SMITH.PL1") != *test.folder.get("SMITH.PL1")) break;
  }
  ASSERT_LT(k, 100);
  run_in_child({FileOp::rename, k, 0, false, SIGKILL},
               [&] { write_stored_plan(test.folder.smith(), 1, test.changed); });
  ASSERT_TRUE(test.folder.get("SMITH.JNL").has_value());
  // Put one file back by hand, as a finishing cut short after its first step.
  const std::filesystem::path kept = test.folder.path() / ".SMITH.PL1.before";
  ASSERT_TRUE(std::filesystem::exists(kept));
  std::filesystem::rename(kept, test.folder.path() / "SMITH.PL1");
  EXPECT_EQ(finish_interrupted_slot_save(test.folder.smith()), JournalOutcome::rolled_back);
  EXPECT_EQ(slot_of(test.folder, 1), old_slot);
  EXPECT_FALSE(test.folder.get("SMITH.JNL").has_value());
}

TEST(SlotSaveCrash, LeftoversOfEarlierSavesAreRemovedAndOtherFilesKept) {
  TwoPlanCase test;
  const std::map<std::string, std::string> before = files_of(test.folder);
  for (const char* leftover :
       {".SMITH.PL1.before", ".smith.plo.before2", ".SMITH.PLD.a1B2c3", ".SMITH.JNL.Zz9Yy8", ".SMITH.PL2.XyZ123"}) {
    test.folder.put(leftover, "left by a save that was cut short");
  }
  for (const char* kept : {".OTHER.PL1.before", "SMITH.PL1.before", ".SMITH.PL1.notes", ".SMITH.MAT.abcdef"}) {
    test.folder.put(kept, "not a leftover of this case's plan files");
  }
  EXPECT_EQ(finish_interrupted_slot_save(test.folder.smith()), JournalOutcome::none);
  std::map<std::string, std::string> expected = before;
  for (const char* kept : {".OTHER.PL1.before", "SMITH.PL1.before", ".SMITH.PL1.notes", ".SMITH.MAT.abcdef"}) {
    expected[kept] = "not a leftover of this case's plan files";
  }
  EXPECT_EQ(files_of(test.folder), expected);
}

TEST(SlotSaveCrash, SignalsSentDuringASaveEndTheProgramOnlyAfterIt) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    for (const FileOp op : {FileOp::write, FileOp::rename, FileOp::link}) {
      SCOPED_TRACE("signal " + std::to_string(sig) + " at op " + std::to_string(static_cast<int>(op)));
      TwoPlanCase test;
      const int status = run_in_child({op, 1, 0, false, sig}, [&] {
        write_stored_plan(test.folder.smith(), 1, test.changed);
        // Reached only if the signal did not end the program at once after
        // the save: it must have.
        ::_exit(4);
      });
      ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
      EXPECT_EQ(WTERMSIG(status), sig);
      // The save was whole before the end: no journal, the new plan in place.
      EXPECT_FALSE(test.folder.get("SMITH.JNL").has_value());
      EXPECT_EQ(read_stored_plan(test.folder.smith(), 1).value(pv::plan_duration), "36");
      EXPECT_EQ(read_plan_directory(test.folder.smith()).record, "1 1");
    }
  }
}

}  // namespace
}  // namespace tallowmere
