// Hand-made journals and unsaved plans in a shared case folder, through the
// recovery the real programs run before they read a case (VELDOR's, under
// its lock; MARDELI's and the read-only commands', unless an editor works
// on the case) and through the unsaved plan's readers and the editor's Esc:
// each is refused with nothing changed, in the suite's folder or in a
// folder outside it, or goes on exactly as stated.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "casefiles/creditor_import.h"
#include "casefiles/kept_plans.h"
#include "casefiles/plan_files.h"
#include "casefiles/unsaved_plan.h"
#include "cases/case_recovery.h"
#include "editor/plan_editor.h"
#include "files/case_lock.h"
#include "files/record_file.h"
#include "hardening_case.h"
#include "platform/error.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere::hardening {
namespace {

using namespace testing::keys;

// Every entry under a folder, links not followed: its kind and mode, and
// its bytes or where it points.
std::map<std::string, std::string> fingerprint(const std::filesystem::path& root) {
  std::map<std::string, std::string> entries;
  // Default options list a linked folder but do not go down into it, so a link out of the folder
  // cannot pull the outside tree into the result.
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    struct stat status {};
    ::lstat(it->path().c_str(), &status);
    // st_mode carries the kind of entry as well as the permission bits, so a link replaced by a
    // regular file, or a changed permission, shows up even where the bytes are the same.
    std::string print = std::to_string(status.st_mode) + " ";
    if (S_ISLNK(status.st_mode)) {
      print += "-> " + std::filesystem::read_symlink(it->path()).string();
    } else if (S_ISREG(status.st_mode)) {
      // A file that yields no content counts as empty here; its entry in the map still tells it
      // from a file that is gone.
      print += read_whole_file(it->path()).value_or("");
    }
    entries[std::filesystem::relative(it->path(), root).string()] = print;
  }
  return entries;
}

// The journal's line of numbers for a file's new content (FNV-1a, as the save writes it).
std::string numbers(bool existed, const std::string& content) {
  std::uint64_t hash = 14695981039346656037ULL;
  // The bytes are taken as unsigned char: a plain char may be signed, and a byte of 0x80 or more
  // would then spread ones into the upper bits of the hash.
  for (const unsigned char c : content) hash = (hash ^ c) * 1099511628211ULL;
  // Room for the longest line: 3 for "yes", a space, at most 20 digits of a 64-bit size, a space
  // and 16 hex digits make 41, plus the closing null.
  char text[64];
  // For the content "x" and existed false this gives "no 1 " and the hash, padded with zeros to 16
  // digits.
  std::snprintf(text, sizeof text, "%s %zu %016" PRIx64, existed ? "yes" : "no", content.size(), hash);
  return text;
}

// Each entry is three lines in a row: the file to be replaced, its kept copy (empty if there is
// none) and the line from numbers(). An empty list gives just the heading and END, the journal
// that names no file.
std::string journal_of(const std::vector<std::string>& lines) {
  std::string text = "TALLOWMERE SAVE JOURNAL 1\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "END\n";
}

// The suite folder (drive C) with the case SMITH and two stored plans, and
// a folder outside it that nothing may touch.
class HandMadeFiles : public ::testing::Test {
 public:
  // The members are public because the case tables reach the fixture through a HandMadeFiles&; a
  // TEST_F body is a derived class and could not use protected members that way. gtest builds a
  // new fixture for each test, but the cases within one test share it.
  HandMadeFiles() {
    folder.put_case_files();
    import_case_creditors(kase(), 1);
    Plan second = read_stored_plan(kase(), 1);
    // Slot 2 starts as a copy of slot 1 and gets its own duration, so that a recovery mixing up
    // the two slots can show in slot_states.
    second.value(pv::plan_duration) = "48";
    write_stored_plan(kase(), 2, second);
    victim.put("victim.txt", "must stay");
    victim.put("other.txt", "must stay too");
    victim.put("DEMO.PL1", "a plan elsewhere");
  }

  Case kase() const { return folder.kase(); }
  std::filesystem::path data() const { return folder.folder().path(); }
  // The row count is written as given and not checked against the records, so a case can state a
  // count that its records do not bear out.
  std::string unsaved_text(const std::string& records, std::size_t rows) const {
    return "TALLOWMERE UNSAVED PLAN 1\ndropped 2026-01-02 10:00:00 CET\nslot 1\nrows " + std::to_string(rows) + "\n\n" +
           records;
  }
  // The plan of slot 1 in the unsaved plan's form.
  std::string good_unsaved() const { return unsaved_text(stored_form(read_stored_plan(kase(), 1)), rows()); }
  std::size_t rows() const { return static_cast<std::size_t>(read_stored_plan(kase(), 1).row_count()); }

  HardeningCase folder;
  testing::ScratchFolder victim;
};

// What a hand-made file is refused with or how it goes on.
enum class Outcome { refused, removed_empty, proceeds };

// One case: `make` puts the file in place just before the run, and `said` must occur in the
// message. An empty `said` matches any text.
struct HandMade {
  const char* what;
  std::function<void(HandMadeFiles&)> make;
  Outcome outcome;
  const char* said;  // part of the refusal or the note
};

// Runs each journal through each program's recovery. A refusal must leave the suite's folder
// exactly as it was, journal included; otherwise the journal and the kept copy must be gone and
// the slots must hold what they held. The outside folder must stay the same either way.
TEST_F(HandMadeFiles, JournalsThroughEveryProgramsRecovery) {
  // The inner lambda copies the lines, since it is called from the table long after the outer call
  // and its argument are gone.
  const auto journal = [](const std::vector<std::string>& lines) {
    return [lines](HandMadeFiles& t) { t.folder.put("SMITH.JNL", journal_of(lines)); };
  };
  const HandMade cases[] = {
      {"an absolute path outside the folder",
       [](HandMadeFiles& t) {
         t.folder.put("SMITH.JNL", journal_of({(t.victim.path() / "victim.txt").string(), "", numbers(false, "x")}));
       },
       Outcome::refused, "outside the folder"},
      {"a path up the tree", journal({"../victim.txt", "", numbers(false, "x")}), Outcome::refused,
       "not a plain file name"},
      {"another case's file", journal({"JONES.PL1", "", numbers(false, "x")}), Outcome::refused,
       "this save does not write"},
      {"the case's creditors", journal({"SMITH.MAT", ".SMITH.MAT.before", numbers(true, "x")}), Outcome::refused,
       "this save does not write"},
      {"the case's income record", journal({"SMITH.INC", "", numbers(false, "x")}), Outcome::refused,
       "this save does not write"},
      {"the unsaved plan", journal({"SMITH.UNSAVED", "", numbers(false, "x")}), Outcome::refused,
       "this save does not write"},
      {"a stored plan marked as not there", journal({"SMITH.PL2", "", numbers(false, "a new plan")}), Outcome::refused,
       "says it was not there before the save"},
      {"a kept file outside the folder",
       [](HandMadeFiles& t) {
         // The file to be replaced is a proper slot file of the case, so only the path on the
         // second line can bring the expected refusal.
         t.folder.put("SMITH.JNL",
                      journal_of({"SMITH.PL1", (t.victim.path() / "other.txt").string(), numbers(true, "x")}));
       },
       Outcome::refused, "outside the folder"},
      {"a symlinked journal",
       [](HandMadeFiles& t) {
         // The entry names only files of the case's own folder; what must be refused is the way
         // the journal is reached, not what it says.
         t.victim.put("journal.txt", journal_of({"SMITH.PL1", ".SMITH.PL1.before", numbers(true, "x")}));
         std::filesystem::create_symlink(t.victim.path() / "journal.txt", t.data() / "SMITH.JNL");
       },
       Outcome::refused, "is a symbolic link"},
      {"no entries", journal({}), Outcome::removed_empty, "named no file and has been removed"},
      {"a slot save cut short before its first replacement",
       [](HandMadeFiles& t) {
         ::link((t.data() / "SMITH.PL2").c_str(), (t.data() / ".SMITH.PL2.before").c_str());
         // The state just before the first replacement: the kept copy is a hard link to SMITH.PL2,
         // which still has its old bytes, while the numbers describe the 10 bytes of "a new plan".
         // Undoing the save therefore leaves the slot's content as it is, which the comparison
         // with slots_before relies on.
         t.folder.put("SMITH.JNL", journal_of({"SMITH.PL2", ".SMITH.PL2.before", numbers(true, "a new plan")}));
       },
       Outcome::proceeds, "has been undone: the slot holds its plan from before"},
  };
  // The recovery of each program that reads the case.
  const struct {
    const char* program;
    std::function<std::string(const Case&)> recover;
  } programs[] = {
      {"veldor",
       [](const Case& kase) {
         // The lock is a named local, so it is held until the note has been made and is let go on
         // a refusal too. Its lock file must be gone by then, or the fingerprint after a refusal
         // would differ.
         const CaseLock lock(kase.file(CaseFile::lock), kase.dos_path(), CaseEditor::veldor);
         return recovery_note(finish_interrupted_slot_save(kase), kase);
       }},
      {"mardeli",
       [](const Case& kase) {
         // MARDELI's lock does not keep VELDOR out, hence the recovery that first looks for an
         // editor. None is at work here, so it must give the same outcome as VELDOR's.
         const CaseLock lock(kase.file(CaseFile::lock), kase.dos_path(), CaseEditor::mardeli);
         return recovery_note(finish_interrupted_slot_save_unless_edited(kase), kase);
       }},
      {"a command that only reads",
       [](const Case& kase) {
         const CaseForReading reading = case_for_reading(kase);
         EXPECT_FALSE(reading.as_journal_stands());
         // With no note the empty string goes back, and the search for `said` then fails, so a
         // silent recovery does not pass.
         return reading.notes().empty() ? std::string() : reading.notes().front();
       }},
  };
  for (const HandMade& c : cases) {
    for (const auto& program : programs) {
      SCOPED_TRACE(std::string(c.what) + ", " + program.program);
      // A refused journal stays in the folder, so the one from the run before is cleared first.
      // Removing a link takes the link and not its target, and a missing file is no error.
      std::filesystem::remove(data() / "SMITH.JNL");
      std::filesystem::remove(data() / ".SMITH.PL2.before");
      c.make(*this);
      // Taken after `make`, so the hand-made file belongs to the state that a refusal must keep.
      const auto suite_before = fingerprint(data());
      const auto victim_before = fingerprint(victim.path());
      const auto slots_before = slot_states(kase());
      try {
        const std::string note = program.recover(kase());
        EXPECT_NE(c.outcome, Outcome::refused) << "not refused: " << note;
        EXPECT_NE(note.find(c.said), std::string::npos) << note;
        EXPECT_FALSE(std::filesystem::exists(data() / "SMITH.JNL"));
        EXPECT_FALSE(std::filesystem::exists(data() / ".SMITH.PL2.before"));
        EXPECT_EQ(slot_states(kase()), slots_before);
      } catch (const JournalRefused& refused) {
        // Only JournalRefused is caught: any other exception, even another SuiteError, fails the
        // test instead of passing for a refusal.
        EXPECT_EQ(c.outcome, Outcome::refused) << refused.what();
        EXPECT_NE(refused.reason().find(c.said), std::string::npos) << refused.what();
        EXPECT_NE(std::string(refused.what()).find("'tallowmere recover' shows the journal"), std::string::npos);
        EXPECT_EQ(fingerprint(data()), suite_before);
      }
      EXPECT_EQ(fingerprint(victim.path()), victim_before);
    }
  }
}

// Reading and storing share one try block, so the refusal may come from either call. Whichever
// gives it, slot 3 and the rest of the folder must be as they were.
TEST_F(HandMadeFiles, UnsavedPlansAreCheckedBeforeTheyAreReadOrStored) {
  const std::string header(plan_header_record_length, 'x');
  const HandMade cases[] = {
      {"a link to a file outside",
       [](HandMadeFiles& t) {
         std::filesystem::create_symlink(t.victim.path() / "victim.txt", t.data() / "SMITH.UNSAVED");
       },
       Outcome::refused, "is a symbolic link"},
      {"a link to a good unsaved plan outside",
       [](HandMadeFiles& t) {
         // The target is a plan that would be taken if it lay in the case folder itself, so the
         // link alone is the reason for the refusal.
         t.victim.put("good.UNSAVED", t.good_unsaved());
         std::filesystem::create_symlink(t.victim.path() / "good.UNSAVED", t.data() / "SMITH.UNSAVED");
       },
       Outcome::refused, "is a symbolic link"},
      {"a folder", [](HandMadeFiles& t) { std::filesystem::create_directory(t.data() / "SMITH.UNSAVED"); },
       Outcome::refused, "is a folder"},
      {"a plan of 0 rows",
       [](HandMadeFiles& t) {
         // The header record is a real one; only the row count is wrong.
         t.folder.put("SMITH.UNSAVED", t.unsaved_text(make_plan_header_record(read_stored_plan(t.kase(), 1)), 0));
       },
       Outcome::refused, "holds 0 rows, and a plan has at least 8"},
      {"random records",
       [](HandMadeFiles& t) {
         std::string records;
         // A fixed seed gives the same bytes on every run, and unsigned arithmetic wraps without
         // harm. The length fits the stated 10 rows, so the content has to be what is refused.
         unsigned state = 12345;
         for (std::size_t i = 0; i < plan_header_record_length + 10 * plan_row_record_length; ++i) {
           state = state * 1103515245 + 12345;
           records += static_cast<char>(state >> 16);
         }
         t.folder.put("SMITH.UNSAVED", t.unsaved_text(records, 10));
       },
       Outcome::refused, "is not one the plan editor writes"},
      {"blank records",
       [](HandMadeFiles& t) {
         // Eight rows is the least a plan may have and the length fits it, which leaves the blanks
         // themselves as the reason.
         t.folder.put("SMITH.UNSAVED", t.unsaved_text(std::string(plan_header_record_length + 8 * 833, ' '), 8));
       },
       Outcome::refused, "is not one the plan editor writes"},
      {"a row cut from another file",
       [](HandMadeFiles& t) {
         std::string form = stored_form(read_stored_plan(t.kase(), 1));
         // Five rows of 833 bytes past the header is where the sixth row begins, hence "row 6" in
         // the message. As many bytes go in as come out, so the records keep their length and the
         // row's last 207 bytes stay.
         form.replace(plan_header_record_length + 833 * 5, 626, creditor_file().substr(626 * 4, 626));
         t.folder.put("SMITH.UNSAVED", t.unsaved_text(form, t.rows()));
       },
       Outcome::refused, "its row 6 is not one the plan editor writes"},
      {"more rows than a plan has", [](HandMadeFiles& t) { t.folder.put("SMITH.UNSAVED", t.unsaved_text("", 6001)); },
       Outcome::refused, "says it holds 6001 rows"},
      {"far beyond the largest plan file",
       [](HandMadeFiles& t) {
         // The records alone are as long as the limit, so the heading lines take the file over it.
         t.folder.put("SMITH.UNSAVED", t.unsaved_text(std::string(unsaved_plan_size_limit, '0'), 8));
       },
       Outcome::refused, "is larger than"},
      {"records cut short", [](HandMadeFiles& t) { t.folder.put("SMITH.UNSAVED", t.good_unsaved().substr(0, 5000)); },
       Outcome::refused, "its records are cut short"},
      {"another heading", [](HandMadeFiles& t) { t.folder.put("SMITH.UNSAVED", "TALLOWMERE UNSAVED PLAN 2\n"); },
       Outcome::refused, "is not an unsaved plan"},
      {"a line it is not written with",
       [](HandMadeFiles& t) {
         std::string text = t.good_unsaved();
         // The heading comes before the records, so the first "slot 1" found is the heading's own
         // line and the extra line lands among the heading lines.
         text.insert(text.find("slot 1\n"), "path /etc/passwd\n");
         t.folder.put("SMITH.UNSAVED", text);
       },
       Outcome::refused, "is not one it is written with"},
      {"the plan as the editor keeps it", [](HandMadeFiles& t) { t.folder.put("SMITH.UNSAVED", t.good_unsaved()); },
       Outcome::proceeds, ""},
  };
  for (const HandMade& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left a file, a folder or a link under this name; remove_all takes
    // any of them and does not follow the link.
    std::filesystem::remove_all(data() / "SMITH.UNSAVED");
    c.make(*this);
    const auto suite_before = fingerprint(data());
    const auto victim_before = fingerprint(victim.path());
    const std::string old_slot3 = read_whole_file(data() / "SMITH.PL3").value_or("<none>");
    try {
      ASSERT_TRUE(read_unsaved_plan(kase()).has_value());
      const StoredUnsavedPlan stored = store_unsaved_plan(kase(), 3);
      EXPECT_EQ(c.outcome, Outcome::proceeds);
      EXPECT_TRUE(stored.removed);
      // good_unsaved() was made from slot 1, so slot 3 must now hold the same plan.
      EXPECT_EQ(stored_form(read_stored_plan(kase(), 3)), stored_form(read_stored_plan(kase(), 1)));
      erase_stored_plan(kase(), 3);
    } catch (const SuiteError& error) {
      EXPECT_EQ(c.outcome, Outcome::refused) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
      EXPECT_EQ(read_whole_file(data() / "SMITH.PL3").value_or("<none>"), old_slot3);
      EXPECT_EQ(fingerprint(data()), suite_before);
    }
    EXPECT_EQ(fingerprint(victim.path()), victim_before);
  }
}

// Esc after an edit keeps the unsaved plan: a link in its place is replaced
// by the plan, and the file it pointed to stays as it was.
TEST_F(HandMadeFiles, EscOverALinkedUnsavedPlanReplacesTheLinkNotItsTarget) {
  // Writing through the link would change the first target and create the second; the fingerprint
  // of the outside folder catches both.
  for (const char* target : {"victim.txt", "missing.txt"}) {
    SCOPED_TRACE(target);
    std::filesystem::remove(data() / "SMITH.UNSAVED");
    std::filesystem::create_symlink(victim.path() / target, data() / "SMITH.UNSAVED");
    const auto victim_before = fingerprint(victim.path());
    ScriptedConsole console;
    console.push({enter, tab});
    console.type("48");
    console.push({enter, esc});
    PlanEditor editor(console, kase());
    // Returns because of the Esc; if the editor still wanted a key, KeysExhausted would end the
    // test.
    editor.run();
    EXPECT_EQ(fingerprint(victim.path()), victim_before);
    EXPECT_FALSE(std::filesystem::is_symlink(data() / "SMITH.UNSAVED"));
    const std::optional<UnsavedPlan> kept = read_unsaved_plan(kase());
    ASSERT_TRUE(kept.has_value());
    // The typed 48 must be in the kept plan, which shows that the edit was saved and not the plan
    // as loaded.
    EXPECT_EQ(plan_from_records({kept->header_record, kept->row_records}).value(pv::plan_duration), "48");
  }
}

}  // namespace
}  // namespace tallowmere::hardening
