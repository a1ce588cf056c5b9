// The case's recovery before anything of it is read: its journal trusted
// with the files a slot save writes and no others, the notes it gives, and
// on a folder that cannot be written the case's files as the journal says
// they stand, read from a private copy with nothing changed.
#include "cases/case_recovery.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/record_file.h"
#include "platform/fault_injection.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

class CaseRecovery : public ::testing::Test {
 protected:
  CaseRecovery() {
    folder.put("DATA/SMITH.MAT", "creditors");
    folder.put("DATA/smith.pl1", "plan one");
    folder.put("DATA/SMITH.PL2", "plan two");
    folder.put("DATA/SMITH.PLO", "headers");
    folder.put("DATA/SMITH.PLD", "11 ");
  }
  Case kase() const { return Case("SMITH", "C:\\DATA\\SMITH", folder / "DATA"); }
  std::vector<FileReplacement> new_slot_two() const {
    return {{folder / "DATA/SMITH.PL2", "new plan two"},
            {folder / "DATA/SMITH.PLO", "new headers"},
            {folder / "DATA/SMITH.PLD", "111"}};
  }
  // A save of slot 2 killed after its first replacement: the journal left.
  void interrupted_save() const {
    for (int k = 1; k < 50; ++k) {
      const pid_t child = ::fork();
      if (child == 0) {
        set_file_fault({FileOp::rename, k, 0, false, SIGKILL});
        try {
          replace_files_whole(slot_save_scope(kase()), kase().file(CaseFile::journal), new_slot_two());
        } catch (...) {
        }
        ::_exit(0);
      }
      ::waitpid(child, nullptr, 0);
      if (folder.get("DATA/SMITH.JNL") && folder.get("DATA/SMITH.PL2") != "plan two") return;
      finish_interrupted_slot_save(kase());
    }
    FAIL() << "no save was cut short after its first replacement";
  }

  ScratchFolder folder;
};

TEST_F(CaseRecovery, TheJournalMayNameTheFilesASlotSaveWritesAsTheyAreSpelled) {
  const JournalScope scope = slot_save_scope(kase());
  EXPECT_EQ(scope.folder, folder / "DATA");
  EXPECT_EQ(scope.allowed_targets,
            (std::vector<std::string>{"smith.pl1", "SMITH.PL2", "SMITH.PL3", "SMITH.PLO", "SMITH.PLD"}));
  // The creditors, the income record, the unsaved and kept plans are no file of a slot save.
  for (const char* name : {"SMITH.MAT", "SMITH.INC", "SMITH.UNSAVED", "SMITH.KEPT", "SMITH.JNL", "SMITH.LCK"}) {
    for (const std::string& allowed : scope.allowed_targets) EXPECT_NE(allowed, name);
  }
  EXPECT_EQ(slot_save_scope(Case("SMITH", "SMITH", std::filesystem::path())).folder, ".");
}

TEST_F(CaseRecovery, NotesSayWhatFinishingDid) {
  const Case smith("SMITH", "C:\\SMITH", std::filesystem::path());
  EXPECT_EQ(recovery_note(JournalOutcome::none, smith), "");
  EXPECT_EQ(recovery_note(JournalOutcome::rolled_back, smith),
            "a plan save of case SMITH that was cut short has been undone: the slot holds its plan from before");
  EXPECT_EQ(recovery_note(JournalOutcome::rolled_forward, smith),
            "a plan save of case SMITH that was cut short has been completed: the slot holds the saved plan");
  EXPECT_EQ(recovery_note(JournalOutcome::removed_empty, smith),
            "the save journal C:\\SMITH.JNL named no file and has been removed: no file was changed");

  folder.put("DATA/SMITH.JNL", "TALLOWMERE SAVE JOURNAL 1\nEND\n");
  const CaseForReading reading = case_for_reading(kase());
  EXPECT_FALSE(reading.as_journal_stands());
  EXPECT_EQ(reading.kase().folder(), kase().folder());
  EXPECT_EQ(reading.notes(), std::vector<std::string>{recovery_note(JournalOutcome::removed_empty, kase())});
  EXPECT_FALSE(folder.get("DATA/SMITH.JNL").has_value());
}

TEST_F(CaseRecovery, AnInterruptedSaveIsFinishedBeforeReading) {
  interrupted_save();
  const CaseForReading reading = case_for_reading(kase());
  EXPECT_FALSE(reading.as_journal_stands());
  ASSERT_EQ(reading.notes().size(), 1u);
  EXPECT_NE(reading.notes()[0].find("has been undone"), std::string::npos);
  EXPECT_EQ(folder.get("DATA/SMITH.PL2"), "plan two");
  EXPECT_EQ(folder.listing(), "DATA");
  EXPECT_FALSE(folder.get("DATA/SMITH.JNL").has_value());
}

// A child that sees `path` read-only (a read-only bind mount in a mount
// namespace of its own), runs `work` and exits with its status; 77 when the
// system gives no such mount.
template <typename Work>
int run_with_read_only_folder(const std::filesystem::path& path, Work work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      ::_exit(77);
    }
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(CaseRecovery, AReadOnlyFolderIsReadAsTheJournalStandsWithNothingChanged) {
  interrupted_save();
  // Old dates, so that a copy dated when it is made cannot pass for them.
  const auto two_days_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder / "DATA"))
    std::filesystem::last_write_time(entry.path(), two_days_ago);
  const std::string before = folder.listing() + *folder.get("DATA/SMITH.PL2") + *folder.get("DATA/SMITH.JNL");
  int said[2];
  ASSERT_EQ(::pipe(said), 0);
  const int status = run_with_read_only_folder(folder / "DATA", [&] {
    std::string text;
    std::filesystem::path copy;
    {
      const CaseForReading reading = case_for_reading(kase());
      if (!reading.as_journal_stands()) return 4;
      copy = reading.kase().folder();
      for (const std::string& note : reading.notes()) text += note + "\n";
      text += "name=" + reading.kase().name() + " path=" + reading.kase().dos_path() + "\n";
      for (const CaseFile file : {CaseFile::plan_slot_1, CaseFile::plan_slot_2, CaseFile::plan_headers,
                                  CaseFile::plan_directory, CaseFile::creditors}) {
        text += reading.kase().file(file).filename().string() + "=" +
                read_whole_file(reading.kase().file(file)).value_or("<none>") + "\n";
        const bool dated = std::filesystem::last_write_time(reading.kase().file(file)) == two_days_ago;
        text += dated ? "" : reading.kase().file(file).filename().string() + " dated when copied\n";
      }
    }
    text += std::filesystem::exists(copy) ? "copy left\n" : "copy gone\n";
    try {
      finish_interrupted_slot_save(kase());
      text += "finished\n";
    } catch (const JournalFolderReadOnly&) {
      text += "the editor is refused\n";
    }
    return ::write(said[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 5;
  });
  ::close(said[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(said[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  ::close(said[0]);
  if (status == 77) GTEST_SKIP() << "no read-only bind mount here (no mount namespace for this user)";
  ASSERT_EQ(status, 0) << text;
  EXPECT_NE(text.find("an interrupted save could not be finished because the folder " + (folder / "DATA").string() +
                      " is read-only (Read-only file system)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nthe plans are read as the journal leaves them: the save undone, every slot as before it\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("name=SMITH path=C:\\DATA\\SMITH\n"), std::string::npos);
  EXPECT_NE(
      text.find("smith.pl1=plan one\nSMITH.PL2=plan two\nSMITH.PLO=headers\nSMITH.PLD=11 \nSMITH.MAT=creditors\n"),
      std::string::npos)
      << text;
  // Each copy keeps the date of what it copies: a report says when the plan was stored.
  EXPECT_EQ(text.find("dated when copied"), std::string::npos) << text;
  EXPECT_NE(text.find("copy gone\nthe editor is refused\n"), std::string::npos) << text;
  EXPECT_EQ(folder.listing() + *folder.get("DATA/SMITH.PL2") + *folder.get("DATA/SMITH.JNL"), before);
  // Where the folder may be written, the save is undone.
  EXPECT_EQ(finish_interrupted_slot_save(kase()), JournalOutcome::rolled_back);
  EXPECT_EQ(folder.get("DATA/SMITH.PL2"), "plan two");
}

}  // namespace
}  // namespace tallowmere
