// A save journal found in a shared folder is checked before it is obeyed:
// hand-made journals that name files outside the folder, files the save
// does not write, or files at odds with what the save would have left are
// refused with nothing changed (neither in the folder nor in a folder
// beside it); real journals of interrupted saves still finish; a read-only
// folder is said to be one, and its files can be read as the journal says
// they stand.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/journal_checks.h"
#include "files/record_file.h"
#include "files/save_journal.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

// Every entry under a folder, links not followed: its kind and mode, and
// its bytes or where it points.
std::map<std::string, std::string> fingerprint(const std::filesystem::path& root) {
  std::map<std::string, std::string> entries;
  // The iterator does not descend into linked folders by default, and lstat describes a link
  // instead of its target, so nothing outside root gets into the result.
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::string name = std::filesystem::relative(it->path(), root).string();
    struct stat status {};
    ::lstat(it->path().c_str(), &status);
    // st_mode holds the file type as well as the permissions, so a file turned into a link or a
    // folder shows up. Times are left out: a file rewritten with the same bytes and mode counts as
    // unchanged.
    std::string print = std::to_string(status.st_mode) + " ";
    if (S_ISLNK(status.st_mode)) {
      print += "-> " + std::filesystem::read_symlink(it->path()).string();
    } else if (S_ISREG(status.st_mode)) {
      // Contents are read from regular files alone. A FIFO contributes just its mode, because
      // opening one here could wait without end.
      std::FILE* file = std::fopen(it->path().c_str(), "rb");
      for (int c; file != nullptr && (c = std::fgetc(file)) != EOF;) print += static_cast<char>(c);
      if (file != nullptr) std::fclose(file);
    }
    entries[name] = print;
  }
  return entries;
}

// The third line of a journal entry: whether the target existed before the save, then the size and
// the 16-digit hash of its new content. For (false, "x") it is "no 1 " followed by the hash. The
// longest text, with a 20-digit size, takes 41 characters and fits the buffer.
std::string numbers(bool existed, const std::string& content) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %zu %016" PRIx64, existed ? "yes" : "no", content.size(),
                journal::content_hash(content));
  return text;
}

std::string journal_of(const std::vector<std::string>& lines) {
  std::string text = "TALLOWMERE SAVE JOURNAL 1\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "END\n";
}

// A case DEMO in DATA with two plans, its creditors, another case's plan,
// and a folder beside it that no journal of DEMO may touch.
class JournalTrust : public ::testing::Test {
 public:  // the hand-made journals' makers use them too
  // Tests also call this by hand after removing the folders, to start a round afresh. DEMO.PL3 is
  // left out on purpose: it is the allowed name that has no file yet.
  void SetUp() override {
    folder.put("DATA/DEMO.PL1", "plan one");
    folder.put("DATA/DEMO.PL2", "plan two");
    folder.put("DATA/DEMO.PLO", "headers");
    folder.put("DATA/DEMO.PLD", "1 1");
    folder.put("DATA/DEMO.MAT", "creditors");
    folder.put("DATA/OTHER.PL1", "another case's plan");
    folder.put("victim/victim.txt", "must stay");
    folder.put("victim/other.txt", "must stay too");
  }
  void TearDown() override { clear_file_fault(); }

  std::filesystem::path data() const { return folder / "DATA"; }
  std::filesystem::path victim() const { return folder / "victim"; }
  std::filesystem::path journal() const { return data() / "DEMO.JNL"; }
  // DEMO.MAT and OTHER.PL1 lie in the same folder but are not listed, so they stand for files a
  // journal can reach by a plain name and still may not touch.
  JournalScope scope() const { return {data(), {"DEMO.PL1", "DEMO.PL2", "DEMO.PL3", "DEMO.PLO", "DEMO.PLD"}}; }

  ScratchFolder folder;
};

// One journal that must be refused. make runs after both folders have been rebuilt and may add
// links or files besides the journal; file and reason are searched for as parts of what the
// exception reports.
struct HandMade {
  const char* what;
  std::function<void(JournalTrust&)> make;
  const char* file;    // what the refusal names
  const char* reason;  // part of why
};

TEST_F(JournalTrust, HandMadeJournalsAreRefusedAndNothingChanges) {
  // For journals whose text is fixed. The text is captured by value because the returned maker is
  // run long after this call has ended.
  const auto put = [](const std::string& text) {
    return [text](JournalTrust& t) { t.folder.put("DATA/DEMO.JNL", text); };
  };
  // For journals that contain paths of the scratch folder: the text is composed when the case
  // runs, from the fixture it is handed.
  const auto put_with = [](const std::function<std::string(JournalTrust&)>& text) {
    return [text](JournalTrust& t) { t.folder.put("DATA/DEMO.JNL", text(t)); };
  };
  // The exact content of victim.txt, so that a journal can give numbers that match it.
  const std::string victim_text = "must stay";
  // The expected reason pins down which check refused a journal; being refused for something else
  // fails the case. Names are compared whatever their case, so DEMO.PL1 and demo.pl1 count as one
  // file named twice. The oversized journal begins with a complete one and must be refused for its
  // size, not for the lines after END.
  const HandMade cases[] = {
      {"the reported journal, word for word", put_with([](JournalTrust& t) {
         return "TALLOWMERE SAVE JOURNAL 1\n" + (t.victim() / "victim.txt").string() + "\nx\nno 1 0\nDEMO.MAT\n" +
                (t.victim() / "other.txt").string() + "\nyes 1 0\nEND\n";
       }),
       "DEMO.JNL", "line 4 is not"},
      {"an absolute path outside the folder", put_with([&](JournalTrust& t) {
         return journal_of({(t.victim() / "victim.txt").string(), "", numbers(false, "x")});
       }),
       "victim.txt", "outside the folder"},
      {"an absolute path through ..", put_with([&](JournalTrust& t) {
         // As text this path begins with the case's folder, so comparing prefixes would let it
         // through although it leads to the folder beside it.
         return journal_of({(t.data() / ".." / "victim" / "victim.txt").string(), "", numbers(false, "x")});
       }),
       "victim.txt", "not a plain path"},
      {"an absolute path to an allowed name elsewhere", put_with([&](JournalTrust& t) {
         // The file name is one the scope allows and the file exists; the folder is what must give
         // it away.
         t.folder.put("victim/DEMO.PL1", "a plan elsewhere");
         return journal_of({(t.victim() / "DEMO.PL1").string(), "", numbers(false, "x")});
       }),
       "DEMO.PL1", "outside the folder"},
      {"a relative path up", put(journal_of({"../victim/victim.txt", "", numbers(false, "x")})), "../victim/victim.txt",
       "not a plain file name"},
      {"a name in a subfolder", put(journal_of({"sub/DEMO.PL1", "", numbers(false, "x")})), "sub/DEMO.PL1",
       "not a plain file name"},
      {"a DOS path", put(journal_of({"..\\victim.txt", "", numbers(false, "x")})), "..\\victim.txt",
       "not a plain file name"},
      {"a drive letter", put(journal_of({"C:DEMO.PL1", "", numbers(false, "x")})), "C:DEMO.PL1",
       "not a plain file name"},
      {"dot dot itself", put(journal_of({"..", "", numbers(false, "x")})), "..", "not a plain file name"},
      {"another case's file", put(journal_of({"OTHER.PL1", "", numbers(false, "x")})), "OTHER.PL1",
       "this save does not write"},
      {"a file of the case the save does not write",
       put(journal_of({"DEMO.MAT", ".DEMO.MAT.before", numbers(true, "x")})), "DEMO.MAT", "this save does not write"},
      {"the journal itself", put(journal_of({"DEMO.JNL", "", numbers(false, "x")})), "DEMO.JNL",
       "this save does not write"},
      {"a stored plan marked as not there before", put(journal_of({"DEMO.PL2", "", numbers(false, "a new plan")})),
       "DEMO.PL2", "says it was not there before the save"},
      {"a kept file outside the folder", put_with([&](JournalTrust& t) {
         return journal_of({"DEMO.PL1", (t.victim() / "other.txt").string(), numbers(true, "x")});
       }),
       "other.txt", "outside the folder"},
      {"a kept file up the tree", put(journal_of({"DEMO.PL1", "../victim/other.txt", numbers(true, "x")})),
       "../victim/other.txt", "not a plain file name"},
      {"a kept file that is another plan", put(journal_of({"DEMO.PL1", "DEMO.PL2", numbers(true, "x")})), "DEMO.PL2",
       "a name the save never makes"},
      {"a kept file of another name", put(journal_of({"DEMO.PL1", ".DEMO.PL2.before", numbers(true, "x")})),
       ".DEMO.PL2.before", "a name the save never makes"},
      {"a kept file for a file that was not there",
       put(journal_of({"DEMO.PL3", ".DEMO.PL3.before", numbers(false, "x")})), ".DEMO.PL3.before",
       "says there was none before"},
      {"a kept file that is a link out",
       [&](JournalTrust& t) {
         // The name is the one a save gives the kept copy of DEMO.PL1 and the numbers are well
         // formed, so it is the link that has to be noticed.
         std::filesystem::create_symlink(t.victim() / "other.txt", t.data() / ".DEMO.PL1.before");
         t.folder.put("DATA/DEMO.JNL", journal_of({"DEMO.PL1", ".DEMO.PL1.before", numbers(true, "x")}));
       },
       ".DEMO.PL1.before", "is a symbolic link"},
      {"a target that is a link out",
       [&](JournalTrust& t) {
         // Followed through the link, the content has the size and hash the journal gives. A check
         // of the numbers alone would take this for a finished save.
         std::filesystem::create_symlink(t.victim() / "victim.txt", t.data() / "DEMO.PL3");
         t.folder.put("DATA/DEMO.JNL", journal_of({"DEMO.PL3", "", numbers(false, victim_text)}));
       },
       "DEMO.PL3", "is a symbolic link"},
      {"a target spelled otherwise on disk",
       [&](JournalTrust& t) {
         // The file on disk has the content the journal describes, but under another spelling than
         // the journal's, and that is enough to refuse it.
         t.folder.put("DATA/demo.pl3", "lower case");
         t.folder.put("DATA/DEMO.JNL", journal_of({"DEMO.PL3", "", numbers(false, "lower case")}));
       },
       "DEMO.PL3", "is spelled 'demo.pl3'"},
      {"a file named twice",
       put(journal_of(
           {"DEMO.PL1", ".DEMO.PL1.before", numbers(true, "x"), "demo.pl1", ".demo.pl1.before1", numbers(true, "y")})),
       "demo.pl1", "twice"},
      {"a symlinked journal",
       [&](JournalTrust& t) {
         // The text behind the link is a proper journal and its kept file exists, so obeying it
         // would undo a save and put the kept text in place of DEMO.PL1. The refusal rests on the
         // journal being a link.
         t.folder.put("victim/journal.txt", journal_of({"DEMO.PL1", ".DEMO.PL1.before", numbers(true, "x")}));
         t.folder.put("DATA/.DEMO.PL1.before", "would be put back");
         std::filesystem::create_symlink(t.victim() / "journal.txt", t.journal());
       },
       "DEMO.JNL", "is a symbolic link"},
      {"a dangling symlinked journal",
       [&](JournalTrust& t) { std::filesystem::create_symlink(t.victim() / "nothing", t.journal()); }, "DEMO.JNL",
       "is a symbolic link"},
      {"a folder for a journal", [&](JournalTrust& t) { std::filesystem::create_directory(t.journal()); }, "DEMO.JNL",
       "is a folder"},
      {"a FIFO for a journal", [&](JournalTrust& t) { ASSERT_EQ(::mkfifo(t.journal().c_str(), 0600), 0); }, "DEMO.JNL",
       "is a FIFO"},
      {"an unfinished last line",
       put(journal_of({"DEMO.PL3", "", numbers(false, "x")})
               .substr(0, journal_of({"DEMO.PL3", "", numbers(false, "x")}).size() - 1)),
       "DEMO.JNL", "its last line is unfinished"},
      {"no END line", put("TALLOWMERE SAVE JOURNAL 1\nDEMO.PL3\n\n" + numbers(false, "x") + "\n"), "DEMO.JNL",
       "ends before its END line"},
      {"an entry cut short", put("TALLOWMERE SAVE JOURNAL 1\nDEMO.PL3\n\n"), "DEMO.JNL", "ends before its END line"},
      {"more after END", put(journal_of({}) + "DEMO.PL2\n"), "DEMO.JNL", "more after its END line"},
      {"another heading", put("TALLOWMERE SAVE JOURNAL 2\nEND\n"), "DEMO.JNL", "not a save journal"},
      {"an empty file", put(""), "DEMO.JNL", "not a save journal"},
      {"a bad mark", put(journal_of({"DEMO.PL3", "", "maybe 1 0000000000000000"})), "DEMO.JNL", "line 4 is not"},
      {"a short hash", put(journal_of({"DEMO.PL3", "", "no 1 00000000"})), "DEMO.JNL", "line 4 is not"},
      {"a negative size", put(journal_of({"DEMO.PL3", "", "no -1 0000000000000000"})), "DEMO.JNL", "line 4 is not"},
      {"a journal bigger than the cap", put(journal_of({}) + std::string(journal_size_limit, '\n')), "DEMO.JNL",
       "larger than 65536 bytes"},
  };
  for (const HandMade& c : cases) {
    SCOPED_TRACE(c.what);
    JournalTrust& t = *this;
    // All cases share one fixture, so the folders are rebuilt by hand between them. The victim
    // folder is rebuilt as well, since some cases add files there. remove_all deletes links
    // themselves and does not follow them.
    TearDown();
    std::filesystem::remove_all(data());
    std::filesystem::remove_all(victim());
    SetUp();
    c.make(t);
    // Taken after make, so the case's own files and links belong to the state that must be
    // preserved.
    const auto data_before = fingerprint(data());
    const auto victim_before = fingerprint(victim());

    try {
      finish_interrupted_save(scope(), journal());
      ADD_FAILURE() << "not refused";
    } catch (const JournalRefused& refused) {
      EXPECT_NE(refused.file().find(c.file), std::string::npos) << refused.file();
      EXPECT_NE(refused.reason().find(c.reason), std::string::npos) << refused.reason();
      const std::string message = refused.what();
      // The message leads with the journal's path even when the refusal is about another file, and
      // it is compared whole because it tells the user what to do next.
      EXPECT_EQ(message, journal().string() + ": " + refused.reason() +
                             "; the save journal is refused and nothing was changed. 'tallowmere recover' shows the "
                             "journal; removing DEMO.JNL by hand keeps the files as they are");
    }
    // Every way in refuses it alike: the scope a save derives, the readers, a save.
    EXPECT_THROW(finish_interrupted_save(transitional_scope(journal()), journal()), JournalRefused);
    EXPECT_THROW(files_as_journal_stands(scope(), journal()), JournalRefused);
    // A new save has to deal with the journal it finds first. Refusing here keeps it from writing
    // its own journal over one that was not understood.
    EXPECT_THROW(replace_files_whole(scope(), journal(), {{data() / "DEMO.PL1", "a new plan"}}), JournalRefused);
    // Describing does not throw for a refused journal: it puts the refusal into its text, so the
    // user can still look at it.
    const std::string description = describe_journal(scope(), journal());
    EXPECT_NE(description.find("refused"), std::string::npos) << description;
    EXPECT_NE(description.find("removing DEMO.JNL by hand keeps the files as they are"), std::string::npos)
        << description;

    // Compared once after all the calls above, so a change made by any of them shows.
    EXPECT_EQ(fingerprint(data()), data_before);
    EXPECT_EQ(fingerprint(victim()), victim_before);
  }
}

TEST_F(JournalTrust, MessagesShowStrangeBytesEscaped) {
  // ESC followed by [2J clears the screen of many terminals, so a name printed raw could wipe the
  // message that reports it. The bytes must come out as visible text, with 0x1B as \x1B.
  folder.put("DATA/DEMO.JNL", journal_of({"\x1b[2J\x01X", "", numbers(false, "x")}));
  try {
    finish_interrupted_save(scope(), journal());
    FAIL() << "not refused";
  } catch (const JournalRefused& refused) {
    EXPECT_NE(std::string(refused.what()).find("'\\x1B[2J\\x01X'"), std::string::npos) << refused.what();
    EXPECT_EQ(std::string(refused.what()).find('\x1b'), std::string::npos);
  }
  EXPECT_EQ(describe_journal(scope(), journal()).find('\x1b'), std::string::npos);
}

TEST_F(JournalTrust, AJournalOfNoFileIsRemovedWithANote) {
  folder.put("DATA/DEMO.JNL", journal_of({}));
  // The expected state is the present one without the journal: removing it is the sole change
  // allowed.
  auto expected = fingerprint(data());
  expected.erase("DEMO.JNL");
  const auto victim_before = fingerprint(victim());
  // Described before finishing, because finishing removes the journal. The second call to
  // finish_interrupted_save below finds none and says so.
  EXPECT_NE(describe_journal(scope(), journal()).find("it names no file"), std::string::npos);
  EXPECT_EQ(finish_interrupted_save(scope(), journal()), JournalOutcome::removed_empty);
  EXPECT_EQ(fingerprint(data()), expected);
  EXPECT_EQ(fingerprint(victim()), victim_before);
  EXPECT_EQ(removed_empty_journal_note(journal()),
            "the save journal " + journal().string() + " named no file and has been removed: no file was changed");
  EXPECT_EQ(finish_interrupted_save(scope(), journal()), JournalOutcome::none);
}

TEST_F(JournalTrust, JournalsAsTheSaveWritesThemFinish) {
  // As today's save leaves them, by bare names and by absolute paths into
  // the folder (earlier versions wrote those), in either direction.
  const struct {
    // absolute chooses how the journal spells its names; complete tells whether the last file,
    // DEMO.PLD, was already replaced when the save stopped.
    const char* what;
    bool absolute;
    bool complete;
  } cases[] = {{"bare names, undone", false, false},
               {"bare names, completed", false, true},
               {"absolute names, undone", true, false},
               {"absolute names, completed", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data());
    SetUp();
    const std::string prefix = c.absolute ? data().string() + "/" : "";
    // Slot 1 replaced (its old content kept), slot 3 new; the flag not yet.
    folder.put("DATA/.DEMO.PL1.before", "plan one");
    // DEMO.PL1 and DEMO.PL3 have their new content in both directions. What decides is DEMO.PLD:
    // with "1 11" all three files match the journal's sizes and hashes and the save is completed;
    // with "1 1" one does not match and the save is undone.
    folder.put("DATA/DEMO.PL1", "new plan one");
    folder.put("DATA/DEMO.PL3", "new plan three");
    if (c.complete) folder.put("DATA/DEMO.PLD", "1 11");
    ::link((data() / "DEMO.PLD").c_str(), (data() / ".DEMO.PLD.before").c_str());
    // The completed case also lacks a kept file that the journal still names. Going forward must
    // not depend on it, since old content is needed for undoing alone. In the undone case it stays
    // as a hard link to the unchanged DEMO.PLD.
    if (c.complete) std::filesystem::remove(data() / ".DEMO.PLD.before");
    folder.put("DATA/DEMO.JNL",
               journal_of({prefix + "DEMO.PL1", prefix + ".DEMO.PL1.before", numbers(true, "new plan one"),
                           prefix + "DEMO.PL3", "", numbers(false, "new plan three"), prefix + "DEMO.PLD",
                           prefix + ".DEMO.PLD.before", numbers(true, "1 11")}));
    const auto victim_before = fingerprint(victim());
    // The description is asked for first and must announce the same direction that finishing then
    // takes.
    const std::string description = describe_journal(scope(), journal());
    EXPECT_NE(description.find(c.complete ? "completes the save" : "undoes the save"), std::string::npos)
        << description;
    EXPECT_EQ(finish_interrupted_save(scope(), journal()),
              c.complete ? JournalOutcome::rolled_forward : JournalOutcome::rolled_back);
    EXPECT_EQ(folder.get("DATA/DEMO.PL1"), c.complete ? "new plan one" : "plan one");
    // The journal marks DEMO.PL3 as not there before, so undoing means deleting it, not restoring
    // something.
    EXPECT_EQ(folder.get("DATA/DEMO.PL3"), c.complete ? std::optional<std::string>("new plan three") : std::nullopt);
    EXPECT_EQ(folder.get("DATA/DEMO.PLD"), c.complete ? "1 11" : "1 1");
    EXPECT_EQ(folder.listing(), "DATA victim");
    // The names come sorted from the map. Comparing the full list shows that neither the journal
    // nor a .before file is left behind.
    std::string names;
    for (const auto& [name, print] : fingerprint(data())) names += name + " ";
    EXPECT_EQ(names, c.complete ? "DEMO.MAT DEMO.PL1 DEMO.PL2 DEMO.PL3 DEMO.PLD DEMO.PLO OTHER.PL1 "
                                : "DEMO.MAT DEMO.PL1 DEMO.PL2 DEMO.PLD DEMO.PLO OTHER.PL1 ");
    EXPECT_EQ(fingerprint(victim()), victim_before);
  }
}

// Runs `work` in a child process with the fault seam set to `fault`.
template <typename Work>
int run_in_child(const FileFault& fault, Work work) {
  // A fault that kills ends the process it strikes, so the work runs in a child and the test
  // survives. The child leaves through _exit, which runs no exit handlers and no destructors of
  // the objects it inherited, such as the fixture. An exception becomes exit code 3.
  const pid_t child = ::fork();
  if (child == 0) {
    set_file_fault(fault);
    try {
      work();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The raw wait status: callers need WIFSIGNALED and the like to tell a kill from an ordinary
  // exit.
  return status;
}

// Each new content differs from what SetUp writes, DEMO.PLD by a single added blank, so a mixture
// of old and new files can be told apart from either whole set.
std::vector<FileReplacement> new_slot_two(const std::filesystem::path& data) {
  return {{data / "DEMO.PL2", "new plan two, longer"}, {data / "DEMO.PLO", "new headers"}, {data / "DEMO.PLD", "1 1 "}};
}

TEST_F(JournalTrust, ASaveKilledAtEveryStepFinishesAndStandsAsItFinishes) {
  int operations = 0;
  {
    // A fault too far off to be reached: this run completes and serves to count the file
    // operations of the save, which sets how many kill points the loop below tries.
    set_file_fault({FileOp::any, 1000000, EIO, false});
    replace_files_whole(scope(), journal(), new_slot_two(data()));
    operations = file_operations_seen();
    clear_file_fault();
  }
  ASSERT_GE(operations, 8);
  const std::map<std::string, std::string> old_files = {
      {"DEMO.PL2", "plan two"}, {"DEMO.PLO", "headers"}, {"DEMO.PLD", "1 1"}};
  std::map<std::string, std::string> new_files;
  for (const FileReplacement& file : new_slot_two(data())) new_files[file.path.filename().string()] = file.content;
  int journals = 0;
  int completed = 0;
  int undone = 0;
  // Kills the same save at operation 1, then 2, and so on. The folder is rebuilt each time so that
  // the operations fall in the same order as in the counted run.
  for (int k = 1; k <= operations; ++k) {
    SCOPED_TRACE("killed at operation " + std::to_string(k));
    std::filesystem::remove_all(data());
    SetUp();
    const auto before = fingerprint(data());
    const int status = run_in_child({FileOp::any, k, 0, false, SIGKILL},
                                    [&] { replace_files_whole(scope(), journal(), new_slot_two(data())); });
    // An ordinary exit here would mean that operation k was not reached or that the save threw,
    // and the round would prove nothing about being killed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // A journal is not there at every kill point: the save may have been killed before it was in
    // place or after it was removed.
    if (const auto text = folder.get("DATA/DEMO.JNL")) {
      ++journals;
      // The save names its files by bare names only.
      EXPECT_EQ(text->find('/'), std::string::npos) << *text;
      EXPECT_EQ(describe_journal(scope(), journal()).find("refused"), std::string::npos);
    }
    // Asked before finishing, which changes the files and removes the journal. The answer is a
    // forecast, and the checks below compare it with what finishing really leaves.
    const std::optional<JournalStanding> standing = files_as_journal_stands(scope(), journal());
    const JournalOutcome outcome = finish_interrupted_save(scope(), journal());
    // The temporary file of a replacement cut short, as the case's recovery removes it.
    remove_leftover_files(data(), {"DEMO.PL2", "DEMO.PLO", "DEMO.PLD", "DEMO.JNL"});
    // DEMO.PL2 alone decides which set is expected; the loop then requires the other two files to
    // belong to the same set, so a half-done save fails.
    const bool is_new = folder.get("DATA/DEMO.PL2") == "new plan two, longer";
    for (const auto& [name, content] : is_new ? new_files : old_files) EXPECT_EQ(folder.get("DATA/" + name), content);
    if (standing) {
      EXPECT_EQ(standing->complete, is_new);
      EXPECT_EQ(outcome, is_new ? JournalOutcome::rolled_forward : JournalOutcome::rolled_back);
      for (const StandingFile& file : standing->files) EXPECT_EQ(file.content, folder.get("DATA/" + file.name));
    }
    completed += is_new ? 1 : 0;
    undone += is_new ? 0 : 1;
    // When undone, the folder must equal its earlier state in names, modes and bytes, not just in
    // the three files of the save.
    if (!is_new) {
      EXPECT_EQ(fingerprint(data()), before);
    }
    EXPECT_FALSE(folder.get("DATA/DEMO.JNL").has_value());
    // Six is the number of files SetUp puts into DATA, and this save replaces existing files
    // without adding any.
    EXPECT_EQ(fingerprint(data()).size(), 6u);  // nothing of the save is left
  }
  // These tallies keep the sweep from passing without testing anything: some kills must leave a
  // journal, and both outcomes must occur.
  EXPECT_GE(journals, 3);
  EXPECT_GE(completed, 1);
  EXPECT_GE(undone, 1);
}

TEST_F(JournalTrust, ASaveWritesOnlyFilesOfItsFolderUnderNamesItMay) {
  // DEMO.PL3 is a name the scope allows, so the refusal has to come from where the link leads.
  std::filesystem::create_symlink(victim() / "victim.txt", data() / "DEMO.PL3");
  const auto data_before = fingerprint(data());
  const auto victim_before = fingerprint(victim());
  const struct {
    const char* what;
    std::filesystem::path file;
    const char* message;
  } cases[] = {
      {"a link out of the folder", data() / "DEMO.PL3", "outside the folder"},
      {"a file of another folder", victim() / "DEMO.PL1", "outside the folder"},
      {"a name the scope does not allow", data() / "DEMO.MAT", "not a file this save may write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // The acceptable file comes first and the bad one second. The fingerprints then show that
      // refusing the second leaves no trace of the first either.
      replace_files_whole(scope(), journal(), {{data() / "DEMO.PL1", "new plan one"}, {c.file, "new"}});
      ADD_FAILURE() << "written";
    } catch (const SuiteError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    EXPECT_EQ(fingerprint(data()), data_before);
    EXPECT_EQ(fingerprint(victim()), victim_before);
  }
  // Today's callers: the names of the files saved are allowed, the folder is the journal's.
  EXPECT_THROW(replace_files_whole(journal(), {{data() / "DEMO.PL3", "new"}}), SuiteError);
  EXPECT_EQ(fingerprint(victim()), victim_before);
  // Without a scope argument the same save works for ordinary files of the journal's own folder.
  replace_files_whole(journal(), {{data() / "DEMO.PL1", "new plan one"}, {data() / "DEMO.PLD", "1 1 "}});
  EXPECT_EQ(folder.get("DATA/DEMO.PL1"), "new plan one");
}

TEST_F(JournalTrust, TheTransitionalScopeIsTheCasesPlanFiles) {
  // The scope is worked out from the journal's path alone: the folder it lies in, and the plan
  // file names built on DEMO. DEMO.MAT is not among them. The vectors are compared in order.
  const JournalScope transitional = transitional_scope(journal());
  EXPECT_EQ(transitional.folder, data());
  EXPECT_EQ(transitional.allowed_targets,
            (std::vector<std::string>{"DEMO.PL1", "DEMO.PL2", "DEMO.PL3", "DEMO.PLO", "DEMO.PLD"}));
}

// A child that sees `folder` read-only (a read-only bind mount of it in a
// mount namespace of its own), runs `work` and exits with its status; 77
// when the system gives no such mount.
template <typename Work>
int run_with_read_only_folder(const std::filesystem::path& folder, Work work) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The order matters. The new namespace comes first, then its mounts are made private so that
    // nothing done here spreads to the parent. The folder is bound onto itself and made read-only
    // by a second, remounting call, because a plain bind mount ignores the read-only flag.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      ::_exit(77);
    }
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal gives 128 plus the signal number, as shells do, which keeps it apart
  // from 77 and from the small codes that work returns.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(JournalTrust, AReadOnlyFolderIsSaidToBeOneAndReadAsTheJournalStands) {
  // A save of slot 2 cut short after its first replacement.
  for (int k = 1; k < 50; ++k) {
    std::filesystem::remove_all(data());
    SetUp();
    // Kills the save at its k-th rename. Which rename puts DEMO.PL2 in place is not fixed here: k
    // grows until a journal exists and DEMO.PL2 has changed. The assertion after the loop catches
    // the case where no k fits.
    run_in_child({FileOp::rename, k, 0, false, SIGKILL},
                 [&] { replace_files_whole(scope(), journal(), new_slot_two(data())); });
    if (folder.get("DATA/DEMO.JNL") && folder.get("DATA/DEMO.PL2") != "plan two") break;
  }
  ASSERT_TRUE(folder.get("DATA/DEMO.JNL").has_value());
  const auto data_before = fingerprint(data());
  // Test results recorded in a child process are lost to the parent, so the child reports through
  // this pipe and its exit code.
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  // The child has ended before the parent starts to read, so what it writes must fit into the
  // pipe's buffer; these few short lines do. Its codes are 4 for an unexpected standing, 5 for a
  // failed write, 6 when finishing did not throw and 7 when it threw something else.
  const int status = run_with_read_only_folder(data(), [&] {
    const std::optional<JournalStanding> standing = files_as_journal_stands(scope(), journal());
    if (!standing || standing->complete || standing->files.size() != 3) return 4;
    for (const StandingFile& file : standing->files) {
      const std::string line = file.name + "=" + file.content.value_or("<none>") + "\n";
      if (::write(pipe_ends[1], line.data(), line.size()) < 0) return 5;
    }
    try {
      finish_interrupted_save(scope(), journal());
      return 6;
    } catch (const JournalFolderReadOnly& error) {
      const std::string line = std::string(error.what()) + "\n";
      return ::write(pipe_ends[1], line.data(), line.size()) < 0 ? 5 : 0;
    } catch (...) {
      return 7;
    }
  });
  ::close(pipe_ends[1]);
  // Reading goes on until end of file, which comes because the parent has closed its own write end
  // and the child is gone.
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe_ends[0]);
  if (status == 77) {
    // Without a mount namespace, a user who may not write the folder.
    if (::geteuid() == 0) GTEST_SKIP() << "no read-only bind mount here, and root may write any folder";
    GTEST_SKIP() << "no read-only bind mount here";
  }
  ASSERT_EQ(status, 0) << said;
  // On disk DEMO.PL2 already holds the new text at this point. The reader must give the old one,
  // as the files will be once the save is undone.
  EXPECT_NE(said.find("DEMO.PL2=plan two\n"), std::string::npos) << said;
  EXPECT_NE(said.find("DEMO.PLO=headers\n"), std::string::npos) << said;
  EXPECT_NE(said.find("DEMO.PLD=1 1\n"), std::string::npos) << said;
  EXPECT_NE(said.find("an interrupted save could not be finished because the folder " + data().string() +
                      " is read-only (Read-only file system): its journal DEMO.JNL stays"),
            std::string::npos)
      << said;
  // Neither the reading nor the failed attempt to finish may have changed anything, the journal
  // included, so the save can still be undone below.
  EXPECT_EQ(fingerprint(data()), data_before);
  // Where the folder may be written, the save is undone.
  EXPECT_EQ(finish_interrupted_save(scope(), journal()), JournalOutcome::rolled_back);
  EXPECT_EQ(folder.get("DATA/DEMO.PL2"), "plan two");
}

}  // namespace
}  // namespace tallowmere
