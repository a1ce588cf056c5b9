// tallowmere recover: a stored plan is replaced only when asked, the plan it
// replaces kept aside, listed and stored back byte for byte; a journal the
// programs refuse is shown; the unsaved plan's figures are described
// honestly; a store that could not remove the unsaved plan still succeeds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "calc/calculate_command.h"
#include "casefiles/creditor_import.h"
#include "casefiles/kept_plans.h"
#include "casefiles/plan_files.h"
#include "casefiles/unsaved_plan.h"
#include "files/record_file.h"
#include "platform/fault_injection.h"
#include "suite_fixture.h"
#include "support/case_folder.h"

namespace tallowmere {
namespace {

using testing::CommandResult;

// Every entry of the data folder with its bytes (links not followed).
std::map<std::string, std::string> files_of(const std::filesystem::path& folder) {
  // The map orders entries by name, so two snapshots compare equal whatever order the directory
  // iterator returns them in.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // A regular file is recorded by its content, and another kind of entry by its mode number
    // alone. A link swapped in for a file would therefore show as a difference even if its target
    // held the same bytes.
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    files[entry.path().filename().string()] =
        S_ISREG(status.st_mode) ? read_whole_file(entry.path()).value_or("") : std::to_string(status.st_mode);
  }
  return files;
}

// The case EXAMPLE with a calculated plan in slot 2 and the other slots free.
class Recover : public ::testing::Test {
 protected:
  // The order matters: the import fills slot 2 first, then the terms are typed and calculated
  // together, so the stored figures follow 36 months at 50 %. The tests rely on that, since
  // changing the percent afterwards is what makes figures stop following their terms.
  void SetUp() override {
    suite_.make_suite();
    suite_.scratch().put("example.csv",
                         "name,claim,value,type,intent\n"
                         "CAR LENDER,10000,6000,S,T\n"
                         "CARD BANK,9000,,U,N\n");
    // The path starts with `../` because the commands run inside the suite folder, while the CSV
    // lies one level above it.
    ASSERT_EQ(suite_.run({"case", "new", "EXAMPLE", "--creditors", "../example.csv"}).status, 0);
    import_case_creditors(suite_.case_of(case_path), 2);
    Plan plan = read_stored_plan(suite_.case_of(case_path), 2);
    plan.value(pv::plan_duration) = "36";
    plan.value(pv::unsecured_percent) = "50 ";
    calculate_whole_plan(plan);
    write_stored_plan(suite_.case_of(case_path), 2, plan);
  }
  // The armed fault lives outside the fixture, so it is cleared here too in case a test leaves by
  // an exception before its own call to clear it.
  ~Recover() override { clear_file_fault(); }

  CommandResult run(const std::vector<std::string>& arguments) const { return suite_.run(arguments); }
  std::filesystem::path data() const { return suite_.scratch() / "suite/DATA"; }
  std::string bytes(const std::string& name) const { return read_whole_file(data() / name).value_or("<none>"); }
  // Slots share EXAMPLE.PLO in records of 2,319 bytes: slot 2 is taken from offset (2 - 1) * 2319
  // = 2319. The slot's own .PL file and the whole .PLD are added, so a change to the directory
  // shows as well. If .PLO is missing or ends before the offset, substr throws rather than giving
  // a text that compares unequal.
  std::string slot_bytes(int slot) const {
    return bytes("EXAMPLE.PL" + std::to_string(slot)) + "|" +
           bytes("EXAMPLE.PLO").substr(static_cast<std::size_t>(slot - 1) * 2319, 2319) + "|" + bytes("EXAMPLE.PLD");
  }
  // The plan of slot 2 changed as typed in the editor (not calculated again).
  Plan typed_plan() const {
    // Slot 2 is read at each call, so the result builds on whatever plan the slot holds by then.
    // The payments stay those of the stored percent while the field says 90.
    Plan plan = read_stored_plan(suite_.case_of(case_path), 2);
    plan.value(pv::unsecured_percent) = "90 ";
    return plan;
  }

  testing::SuiteFixture suite_;
  const std::string case_path = "C:\\DATA\\EXAMPLE";
};

TEST_F(Recover, AStoredPlanIsReplacedOnlyWhenAskedAndIsKeptToBeStoredBack) {
  // Both texts are taken before anything is kept or stored. The first covers slot 2 alone, the
  // second the three whole files, so damage to another slot's record in .PLO would be caught too.
  const std::string old_slot = slot_bytes(2);
  const std::string old_files = bytes("EXAMPLE.PL2") + bytes("EXAMPLE.PLO") + bytes("EXAMPLE.PLD");
  keep_unsaved_plan(suite_.case_of(case_path), 2, typed_plan());
  const CommandResult shown = run({"recover"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("store it with: tallowmere recover --slot N (N: 1 or 3, free; plan 2 holds a stored "
                           "plan, which --replace keeps aside)\n"),
            std::string::npos)
      << shown.out;

  // Without --replace: refused, the free slots named, nothing written.
  const auto before = files_of(data());
  const CommandResult refused = run({"recover", "--slot", "2"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "tallowmere: plan 2 of case EXAMPLE holds a stored plan: nothing stored. --replace replaces it "
            "(the plan there is kept aside, 'tallowmere recover --kept' lists it); the free slots are 1 and 3\n");
  // Comparing the whole folder also proves that the refused command started no EXAMPLE.KEPT and
  // left the unsaved plan in place.
  EXPECT_EQ(files_of(data()), before);
  EXPECT_EQ(run({"recover", "--kept"}).status, 1);

  // With it: stored, the old plan kept aside and listed.
  const CommandResult replaced = run({"recover", "--slot", "2", "--replace"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(replaced.out,
            "the unsaved plan is stored into plan 2 of case EXAMPLE\n"
            "the plan that was in plan 2 is kept aside as kept plan 1 ('tallowmere recover --kept' lists it)\n");
  EXPECT_EQ(stored_form(read_stored_plan(suite_.case_of(case_path), 2)), stored_form(typed_plan()));
  EXPECT_FALSE(std::filesystem::exists(data() / "EXAMPLE.UNSAVED"));
  const CommandResult listed = run({"recover", "--kept"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_TRUE(listed.out.starts_with("kept plan 1 of case EXAMPLE: replaced in plan 2, 2")) << listed.out;
  EXPECT_NE(listed.out.find("\n  duration 36 months, unsecured 50 %, total paid into the plan "), std::string::npos);
  // The kept plan is the one calculated at 50 % in SetUp. It must be judged by its own terms, not
  // by the 90 % plan now in its slot.
  EXPECT_EQ(listed.out.find("do not follow"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("store one back with: tallowmere recover --kept K --slot N (free: 1 or 3)"),
            std::string::npos);

  // Stored back over the plan that replaced it: asked again, then byte for byte.
  EXPECT_EQ(run({"recover", "--kept", "1", "--slot", "2"}).status, 1);
  // Taking kept plan 1 out and putting the slot's present plan aside happen in one command. The
  // latter becomes number 2, although number 1 has just been given up.
  const CommandResult back = run({"recover", "--kept", "1", "--slot", "2", "--replace"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out,
            "kept plan 1 is stored into plan 2 of case EXAMPLE\n"
            "the plan that was in plan 2 is kept aside as kept plan 2 ('tallowmere recover --kept' lists it)\n");
  EXPECT_EQ(slot_bytes(2), old_slot);
  EXPECT_EQ(bytes("EXAMPLE.PL2") + bytes("EXAMPLE.PLO") + bytes("EXAMPLE.PLD"), old_files);

  // The newest kept plan into a free slot: the list is empty again.
  const CommandResult newest = run({"recover", "--kept", "--slot", "3"});
  ASSERT_EQ(newest.status, 0) << newest.err;
  EXPECT_EQ(newest.out, "kept plan 2 is stored into plan 3 of case EXAMPLE\n");
  EXPECT_EQ(stored_form(read_stored_plan(suite_.case_of(case_path), 3)), stored_form(typed_plan()));
  // The kept file disappears with its last plan, which also shows that plan 1 left the list when
  // it was stored back.
  EXPECT_FALSE(std::filesystem::exists(data() / "EXAMPLE.KEPT"));
  // Nothing is kept any more, so a well-formed request ends with 1. The next one lacks --slot, and
  // such a usage fault ends with 2.
  EXPECT_EQ(run({"recover", "--kept", "--slot", "1"}).status, 1);
  EXPECT_EQ(run({"recover", "--replace"}).status, 2);
}

TEST_F(Recover, AtMostNinePlansAreKeptAndTheOldestDroppedIsSaid) {
  // Each pass puts aside the plan the pass before stored: pass 1 the 50 % plan from SetUp as
  // number 1, pass 2 the 1 % plan as number 2, and so on. Pass 10 would make ten, so number 1
  // goes.
  for (int n = 1; n <= 10; ++n) {
    Plan plan = typed_plan();
    plan.value(pv::unsecured_percent) = std::to_string(n) + " ";
    // A new unsaved plan is needed in every pass, because a successful store removes it.
    keep_unsaved_plan(suite_.case_of(case_path), 2, plan);
    const CommandResult stored = run({"recover", "--slot", "2", "--replace"});
    ASSERT_EQ(stored.status, 0) << stored.err;
    // Comparing the two truth values checks both directions: the message must appear in pass 10
    // and be absent from the nine before.
    EXPECT_EQ(stored.out.find("kept plan 1 is dropped: at most 9 plans are kept") != std::string::npos, n == 10);
  }
  const std::vector<KeptPlan> kept = read_kept_plans(suite_.case_of(case_path));
  ASSERT_EQ(kept.size(), 9u);
  // The survivors keep their numbers, 2 to 10, oldest first; dropping a plan doesn't renumber the
  // rest.
  EXPECT_EQ(kept.front().number, 2);
  EXPECT_EQ(kept.back().number, 10);
}

TEST_F(Recover, TheUnsavedPlansFiguresAreDescribedHonestly) {
  const struct {
    const char* what;
    Plan plan;
    const char* said;  // "" for nothing said of the figures
  } cases[] = {
      {"the percent changed after F7", typed_plan(), "  these figures do not follow the plan's terms (the unsecured"},
      {"calculated again",
       [&] {
         Plan plan = typed_plan();
         calculate_whole_plan(plan);
         return plan;
       }(),
       ""},
      {"never calculated",
       [&] {
         Plan plan = typed_plan();
         // Only the duration is cleared, and the old payments remain. The zero duration must
         // decide the wording, ahead of the mismatch between 90 % and figures made for 50 %.
         plan.value(pv::plan_duration) = "0";
         return plan;
       }(),
       "  these figures are of a plan that has never been calculated (its duration is 0)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // No pass stores the plan, so this call has to replace the unsaved plan left by the previous
    // one.
    keep_unsaved_plan(suite_.case_of(case_path), 2, c.plan);
    const CommandResult shown = run({"recover"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The match begins at the line break before the duration line. Searching from one past it
    // finds that line's own end, and one more step reaches the start of the following line, where
    // a remark on the figures would stand.
    const std::size_t figures = shown.out.find("\n  duration ");
    ASSERT_NE(figures, std::string::npos) << shown.out;
    const std::size_t next = shown.out.find('\n', figures + 1) + 1;
    // When nothing is to be said, the storing advice must follow directly, which rules out a
    // remark of any wording.
    if (*c.said == '\0') {
      EXPECT_TRUE(shown.out.substr(next).starts_with("store it with")) << shown.out;
    } else {
      EXPECT_TRUE(shown.out.substr(next).starts_with(c.said)) << shown.out;
    }
  }
}

TEST_F(Recover, AJournalTheProgramsRefuseIsShownAndNothingChanges) {
  suite_.scratch().put("suite/DATA/EXAMPLE.JNL",
                       "TALLOWMERE SAVE JOURNAL 1\n../victim.txt\n\nno 1 0000000000000000\nEND\n");
  // Seen from the suite folder, where the commands run, this is the file that `../victim.txt`
  // names. Its text is compared at the end to show that the journal's entry was not acted on.
  suite_.scratch().put("victim.txt", "must stay");
  const auto before = files_of(data());
  // An ordinary command stops at the journal with status 1, while plain `recover` ends with 0,
  // since showing the obstacle is its job.
  const CommandResult estimate = run({"estimate"});
  EXPECT_EQ(estimate.status, 1);
  EXPECT_NE(estimate.err.find("the save journal is refused and nothing was changed. 'tallowmere recover' shows"),
            std::string::npos)
      << estimate.err;
  const CommandResult shown = run({"recover"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("EXAMPLE.JNL: left by a save that was cut short; it names 1 file\n"), std::string::npos)
      << shown.out;
  EXPECT_NE(shown.out.find("'../victim.txt': it names '../victim.txt', which is not a plain file name"),
            std::string::npos)
      << shown.out;
  EXPECT_NE(shown.out.find("finishing it is refused"), std::string::npos);
  EXPECT_NE(shown.out.find("every program refuses case EXAMPLE while "), std::string::npos);
  EXPECT_EQ(files_of(data()), before);
  EXPECT_EQ(suite_.scratch().get("victim.txt"), "must stay");
  // Storing is refused as by every program.
  keep_unsaved_plan(suite_.case_of(case_path), 2, typed_plan());
  // Slot 1 is free, so the refusal comes from the journal and not from a plan already there.
  EXPECT_EQ(run({"recover", "--slot", "1"}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(data() / "EXAMPLE.PL1"));
}

// Every delete of the store failing in turn: a store that fails says so
// and stores nothing; one that stored the plan but could not remove the
// unsaved plan ends with status 0 and says that it stays.
TEST_F(Recover, AStoreThatCouldNotRemoveTheUnsavedPlanSucceedsAndSaysSo) {
  // Without this flag the test could pass with no delete of the unsaved plan ever having failed.
  bool kept_file_seen = false;
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE("delete " + std::to_string(k) + " fails");
    // Slot 3 must be free at the start of each pass, or a plan stored by an earlier one would
    // cause a refusal for want of --replace.
    erase_stored_plan(suite_.case_of(case_path), 3);
    keep_unsaved_plan(suite_.case_of(case_path), 2, typed_plan());
    // The fault is armed after the preparation, so that deletes made there don't use up the count,
    // and is cleared before the checks touch the files.
    set_file_fault({FileOp::remove, k, EIO, false});
    const CommandResult stored = run({"recover", "--slot", "3"});
    clear_file_fault();
    const bool in_slot = read_plan_directory(suite_.case_of(case_path)).in_use(3);
    const bool still_there = std::filesystem::exists(data() / "EXAMPLE.UNSAVED");
    if (stored.status == 0) {
      EXPECT_TRUE(in_slot);
      EXPECT_EQ(stored_form(read_stored_plan(suite_.case_of(case_path), 3)), stored_form(typed_plan()));
      // The warning and the leftover file must go together: a warning without the file fails, and
      // so does a file left without a warning.
      EXPECT_EQ(stored.err.find("could not be removed") != std::string::npos, still_there) << stored.err;
      kept_file_seen = kept_file_seen || still_there;
    } else {
      // After a failed store the unsaved plan is the user's one copy of the changes, so it must
      // still be there.
      EXPECT_EQ(stored.status, 1);
      EXPECT_FALSE(in_slot) << stored.err;
      EXPECT_TRUE(still_there);
    }
  }
  EXPECT_TRUE(kept_file_seen);
}

}  // namespace
}  // namespace tallowmere
