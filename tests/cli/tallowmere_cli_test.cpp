// The tallowmere command end to end in a scratch folder: init, the case
// sub-commands, the reports of a stored plan, and the exit statuses.
#include "cli/tallowmere_cli.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "casefiles/unsaved_plan.h"
#include "cases/plan_data_layout.h"
#include "cases/setup.h"
#include "files/case_lock.h"
#include "files/record_file.h"
#include "platform/fault_injection.h"
#include "suite/number.h"
#include "suite/record_fields.h"
#include "suite_fixture.h"
#include "support/case_folder.h"
#include "views/synopsis.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::SuiteFixture;

// A new SETUP.DAT is 91 characters: the drive letter, the data directory padded to 60, then 30
// blanks. The first 8 of those blanks, at offsets 61 to 68, come before the current case's name,
// which takes offsets 69 to 76, and 14 blanks follow it. The tests below cut and rebuild the
// record at offset 69 on this basis.
const std::string fresh_setup = "C" + left_justify("DATA\\", 60) + std::string(30, ' ');

// The order of the steps matters. The build-folder marker is put in place and taken away again
// between two inits, and the help file is removed last because every init before that needs it.
TEST(TallowmereInit, MakesTheSuiteFolder) {
  SuiteFixture suite;
  const CommandResult made = suite.run({"init", "new/suite"});
  ASSERT_EQ(made.status, 0) << made.err;
  const auto& scratch = suite.scratch();
  EXPECT_EQ(scratch.get("new/suite/SETUP.DAT"), fresh_setup);
  EXPECT_EQ(scratch.get("new/suite/HELPGENL.OVL"), std::string(800, 'G'));
  EXPECT_EQ(scratch.get("new/suite/HELPSEC5.OVL"), std::string(3600, 'S'));
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "new/suite/DATA"));
  // The menu program is linked, not copied, and the link holds the full path of the source, so it
  // resolves from whatever folder the menu is started in.
  const std::filesystem::path menu = scratch / "new/suite/KELDRAMO.EXE";
  ASSERT_TRUE(std::filesystem::is_symlink(menu));
  EXPECT_EQ(std::filesystem::read_symlink(menu), scratch / "install/keldramo");

  EXPECT_EQ(made.out,
            "suite folder new/suite made; make a case with 'tallowmere -C new/suite case new NAME --creditors "
            "FILE.csv', then start the menu with 'cd new/suite && ./KELDRAMO.EXE'\n");

  // A menu program of a build folder: init says that the link depends on it.
  scratch.put("install/CMakeCache.txt", "");
  // The CMakeCache.txt beside the menu program is what makes init treat that folder as a build
  // folder. The link itself is the same as without the note.
  const CommandResult from_build = suite.run({"init", "built"});
  ASSERT_EQ(from_build.status, 0) << from_build.err;
  EXPECT_NE(from_build.out.find("note: KELDRAMO.EXE links to the menu program of the build folder " +
                                (scratch / "install").string() + "; it stops working when that folder is removed"),
            std::string::npos)
      << from_build.out;
  EXPECT_EQ(std::filesystem::read_symlink(scratch / "built/KELDRAMO.EXE"), scratch / "install/keldramo");
  std::filesystem::remove(scratch / "install/CMakeCache.txt");

  // A second init of the same folder is refused and changes nothing.
  scratch.put("new/suite/SETUP.DAT", "D" + fresh_setup.substr(1));
  // The drive letter was changed to D just before, so a SETUP.DAT written anew would show up as a
  // C in the comparison below. Without that change a rewrite would leave identical bytes and go
  // unnoticed.
  const CommandResult again = suite.run({"init", "new/suite"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("is a suite folder already"), std::string::npos) << again.err;
  EXPECT_EQ(scratch.get("new/suite/SETUP.DAT"), "D" + fresh_setup.substr(1));

  // A missing help file stops it before anything is made.
  std::filesystem::remove(scratch / "install/HELPSEC5.OVL");
  // The menu program and HELPGENL.OVL are still there, so the one missing file alone must stop
  // init. That the folder "other" does not exist shows the sources are checked before the folder
  // is made.
  const CommandResult missing = suite.run({"init", "other"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("HELPSEC5.OVL"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(scratch / "other"));
}

constexpr std::string_view table =
    "name,claim,value,type,intent\n"
    "SMITH BANK,5000,,U,N\n"
    "ZEBRA AUTO,9000,6000,S,T\n";

// make_suite() changes into the suite folder, so tables put in the scratch folder are named with
// "../" here, while scratch.get() paths still start at the scratch folder.
TEST(TallowmereCase, NewListUse) {
  SuiteFixture suite;
  suite.make_suite();
  suite.scratch().put("credit.csv", std::string(table));
  // The name is given in small letters and the files and messages carry it as SMITH. The options
  // also cover both spellings of a value: as the next argument, and joined with "=".
  const CommandResult made = suite.run(
      {"case", "new", "smith", "--creditors", "../credit.csv", "--attorney", "JANE DOE,1200", "--disposable=450"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out,
            "case SMITH made with 2 creditors and the attorney JANE DOE in C:\\DATA\\; it is the current case\n");
  const auto& scratch = suite.scratch();
  // The first 69 characters stay as init wrote them and only the 8-character name field changes:
  // 69 + 8 + 14 = 91, the same length as before.
  EXPECT_EQ(scratch.get("suite/SETUP.DAT"), fresh_setup.substr(0, 69) + "SMITH   " + std::string(14, ' '));
  const auto creditors = scratch.get("suite/DATA/SMITH.MAT");
  // Stops the test here if the file was not made, since the lines below dereference the optional.
  ASSERT_TRUE(creditors);
  // Two creditors give five records of 626 bytes, 3130 in all, so the file holds more than the
  // creditors' own records. The attorney is in the second record, with the name 4 bytes into it,
  // at offset 630 of the file.
  EXPECT_EQ(creditors->size(), 626u * 5);
  EXPECT_EQ(creditors->substr(626 + 4, 35), left_justify("JANE DOE", 35));
  // The disposable amount is right-justified in 10 characters and ends the file. Everything before
  // its offset is blank in a new case.
  EXPECT_EQ(scratch.get("suite/DATA/SMITH.I13"), std::string(plan_data_disposable_offset, ' ') + "       450");

  // Without --attorney the attorney row is a placeholder, and one creditor
  // is one "creditor".
  scratch.put("one.csv", "name,claim\nSMITH BANK,5000\n");
  const CommandResult placeholder = suite.run({"case", "new", "JONES", "--creditors", "../one.csv"});
  ASSERT_EQ(placeholder.status, 0) << placeholder.err;
  EXPECT_EQ(placeholder.out,
            "case JONES made with 1 creditor and a placeholder attorney row ATTORNEY with fee 0 (no --attorney "
            "given) in C:\\DATA\\; it is the current case\n");
  EXPECT_EQ(scratch.get("suite/DATA/JONES.MAT")->substr(626 + 4, 35), left_justify("ATTORNEY", 35));
  // The list is in name order, not the order of making: SMITH was made first but stands second.
  // The star marks the case SETUP.DAT names, which "case new" has just set to JONES.
  EXPECT_EQ(suite.run({"case", "list"}).out, "* JONES\n  SMITH\n");
  const CommandResult used = suite.run({"case", "use", "smith"});
  EXPECT_EQ(used.status, 0) << used.err;
  EXPECT_EQ(used.out, "case SMITH is now the current case\n");
  EXPECT_EQ(suite.run({"case", "list"}).out, "  JONES\n* SMITH\n");
  // SETUP.DAT may spell the current case in another case than its files.
  scratch.put("suite/SETUP.DAT", fresh_setup.substr(0, 69) + "jones   " + std::string(14, ' '));
  // The star is still found when SETUP.DAT says "jones", so the comparison ignores letter case,
  // and the list shows the name as the files spell it.
  EXPECT_EQ(suite.run({"case", "list"}).out, "* JONES\n  SMITH\n");
  ASSERT_EQ(suite.run({"case", "use", "smith"}).status, 0);

  // An existing case is never written over; an unknown one is not chosen.
  const CommandResult twice = suite.run({"case", "new", "Jones", "--creditors", "../credit.csv", "--disposable", "9"});
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err, "tallowmere: case JONES in " + (scratch.path() / "suite/DATA").string() + " exists already\n");
  EXPECT_EQ(scratch.get("suite/DATA/JONES.I13"), std::string(plan_data_disposable_offset, ' ') + "         0");
  EXPECT_EQ(suite.run({"case", "use", "BROWN"}).status, 1);
  // SMITH is still current, so neither the refused "case new" nor the refused "case use" touched
  // the current case.
  EXPECT_EQ(suite.run({"case", "list"}).out, "  JONES\n* SMITH\n");
}

TEST(TallowmereCase, RefusedInputWritesNothing) {
  SuiteFixture suite;
  suite.make_suite();
  const auto& scratch = suite.scratch();
  scratch.put("bad.csv", "name,claim,type\nSMITH BANK,5000,U\nACME,12O0,U\nZEBRA,5,Q\n");
  scratch.put("good.csv", std::string(table));
  const CommandResult bad = suite.run({"case", "new", "SMITH", "--creditors", "../bad.csv"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err,
            "tallowmere: ../bad.csv: line 3: claim \"12O0\" is not an amount in whole dollars (at most 9 digits)\n"
            "tallowmere: ../bad.csv: line 4: unknown debt type \"Q\" (one of M S P I U; blank is type E, which the "
            "plan's calculation leaves out)\n"
            "tallowmere: nothing written\n");
  // One name for each way to fail: nine characters where eight are allowed, a blank, a backslash,
  // a dot, and no characters at all. The table is a good one, so only the name can be the cause.
  for (const std::string name : {"TOOLONGNM", "A B", "A\\B", "A.B", ""}) {
    const CommandResult refused = suite.run({"case", "new", name, "--creditors", "../good.csv"});
    EXPECT_EQ(refused.status, 1) << name;
    EXPECT_EQ(refused.err, "tallowmere: \"" + name +
                               "\" is not a case name: a case name is 1 to 8 characters, each a letter, a digit or one "
                               "of $#&@()-_{}'~! (no blanks, no dots, no \\)\n");
  }
  // A blank claim is refused with its line, like every other bad row.
  scratch.put("blank.csv", "name,claim,type\nSMITH BANK,5000,U\nACME,,U\nZEBRA, ,S\n");
  const CommandResult blank = suite.run({"case", "new", "SMITH", "--creditors", "../blank.csv"});
  EXPECT_EQ(blank.status, 1);
  EXPECT_EQ(blank.err,
            "tallowmere: ../blank.csv: line 3: the claim is empty (it is required: the amount owed, in whole dollars)\n"
            "tallowmere: ../blank.csv: line 4: the claim is empty (it is required: the amount owed, in whole dollars)\n"
            "tallowmere: nothing written\n");
  EXPECT_EQ(suite.run({"case", "new", "SMITH", "--creditors", "../none.csv"}).status, 1);
  // This one check covers all the refusals above, so it has to stay ahead of the successful "case
  // new" below, which fills the folder and changes SETUP.DAT.
  EXPECT_TRUE(std::filesystem::is_empty(scratch / "suite/DATA"));
  EXPECT_EQ(scratch.get("suite/SETUP.DAT"), fresh_setup);

  // With -C, the table is still found from where tallowmere was started.
  std::filesystem::current_path(scratch.path());
  // The table is named "good.csv" without "../", so the path is taken from the scratch folder
  // where the command starts, not from the suite folder that -C names.
  const CommandResult elsewhere = suite.run({"-C", "suite", "case", "new", "Smith", "--creditors", "good.csv"});
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_TRUE(scratch.get("suite/DATA/SMITH.MAT"));
  // -C names the suite folder; the process's working folder stays.
  EXPECT_EQ(std::filesystem::current_path(), scratch.path());

  // Outside a suite folder.
  std::filesystem::current_path(scratch.path());
  // The scratch folder itself has no SETUP.DAT; only its "suite" subfolder does. Without -C the
  // command looks in the working folder and stops there.
  const CommandResult outside = suite.run({"case", "new", "SMITH", "--creditors", "good.csv"});
  EXPECT_EQ(outside.status, 1);
  EXPECT_NE(outside.err.find("SETUP.DAT not found"), std::string::npos) << outside.err;
}

// Status 2 means the command line itself is wrong, and status 1 means a well-formed command could
// not be carried out. Scripts can tell the two apart, so a new refusal needs to land on the right
// side.
TEST(TallowmereCommand, UsageErrorsExitWith2) {
  SuiteFixture suite;
  suite.make_suite();
  suite.scratch().put("good.csv", std::string(table));
  // Each entry is wrong in its form: a missing or surplus argument, an unknown word or option, an
  // option of another sub-command, or a value that does not parse. The table that some of them
  // name does exist, so a missing file cannot be what stops them. Slot 4 is out of range, as the
  // slots are 1 to 3.
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"frobnicate"},
      {"--frobnicate"},
      {"init"},
      {"init", "a", "b"},
      {"case"},
      {"case", "open", "X"},
      {"case", "new", "X"},
      {"case", "new", "X", "--creditors"},
      {"case", "new", "X", "--creditors", "../good.csv", "--attorney", "JANE DOE"},
      {"case", "new", "X", "--creditors", "../good.csv", "--disposable", "lots"},
      {"case", "list", "--creditors", "x"},
      {"synopsis", "--slot", "4"},
      {"estimate", "--slot"},
      {"-C"},
  };
  for (const auto& arguments : wrong) {
    const CommandResult result = suite.run(arguments);
    // The first entry has no arguments at all, so the message must not read arguments[0] for it.
    EXPECT_EQ(result.status, 2) << (arguments.empty() ? "" : arguments[0]) << " " << result.err;
    EXPECT_NE(result.err.find("Try 'tallowmere"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
  }
  EXPECT_TRUE(std::filesystem::is_empty(suite.scratch() / "suite/DATA"));
  // The main help names every command's options.
  const CommandResult help = suite.run({"--help"});
  for (const std::string_view option :
       {"-C DIR", "--creditors", "--attorney", "--disposable", "--slot N", "--case NAME"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // Help and version that were asked for go to the output with status 0, unlike the usage hint,
  // which goes to the error stream with status 2.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"init", "--help"}, {"case", "--help"}, {"synopsis", "--help"}, {"--version"}}) {
    const CommandResult result = suite.run(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.out.empty());
    EXPECT_TRUE(result.err.empty());
  }
}

// A case with the plan of the payment calculation's worked example stored
// in slot 2.
class TallowmereReports : public ::testing::Test {
 protected:
  // Runs before each test, so every test starts from its own new folder and may change the files
  // freely. A failed ASSERT here keeps the test body from running on a half-made case.
  void SetUp() override {
    suite_.make_suite();
    suite_.scratch().put("example.csv",
                         "name,claim,value,type,intent\n"
                         "CAR LENDER,10000,6000,S,T\n"
                         "CARD BANK,9000,,U,N\n");
    ASSERT_EQ(
        suite_.run({"case", "new", "EXAMPLE", "--creditors", "../example.csv", "--attorney", "COUNSEL,1200"}).status,
        0);
    // Slot 1 is left empty on purpose of the tests below: they check that slot 2 is chosen when no
    // slot is named, and what a command says about an empty slot.
    import_case_creditors(suite_.case_of(case_path), 2);
    // The import fills the slot first; the plan is then read back, given its duration and
    // percentage, and stored again. Values are text, and the percentage keeps its trailing blank
    // to fill three characters.
    Plan plan = read_stored_plan(suite_.case_of(case_path), 2);
    plan.value(pv::plan_duration) = "36";
    plan.value(pv::unsecured_percent) = "50 ";
    write_stored_plan(suite_.case_of(case_path), 2, plan);
  }

  SuiteFixture suite_;
  // A DOS path, not a host one. It becomes a folder of the scratch suite only through
  // suite_.case_of(), which maps the drives there.
  const std::string case_path = "C:\\DATA\\EXAMPLE";
};

TEST_F(TallowmereReports, EstimateIsTheScreensTable) {
  const CommandResult estimate = suite_.run({"estimate"});
  ASSERT_EQ(estimate.status, 0) << estimate.err;
  std::vector<std::string> lines;
  std::istringstream in(estimate.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "THE FOLLOWING ESTIMATE IS BASED ON ALL PRORATA AND  50 % TO UNSECUREDS.");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[3], "# OF MONTHS   REQUIRED PAYMENT         # OF MONTHS   REQURIED PAYMENT");
  EXPECT_EQ(lines[5], " 36                 448.23              49                 337.48");
  EXPECT_EQ(lines[16], " 47                 350.49              60                 281.39");
  EXPECT_EQ(lines[17], " 48                 343.86");
}

TEST_F(TallowmereReports, SynopsisOfTheChosenSlot) {
  // The first stored plan unless a slot is named.
  const CommandResult synopsis = suite_.run({"synopsis"});
  ASSERT_EQ(synopsis.status, 0) << synopsis.err;
  // The command must add nothing of its own to the printout, so the whole output is compared with
  // what the view makes of the plan in slot 2. Its lines end in CR LF.
  EXPECT_EQ(synopsis.out, synopsis_printout(read_stored_plan(suite_.case_of(case_path), 2)));
  EXPECT_TRUE(synopsis.out.starts_with("       " + std::string(synopsis_title_text) + "\r\n"));
  EXPECT_EQ(suite_.run({"synopsis", "--slot", "2", "--case", "example"}).out, synopsis.out);

  const CommandResult empty = suite_.run({"synopsis", "--slot", "1"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "tallowmere: plan 1 of case EXAMPLE is empty\n");
  EXPECT_EQ(suite_.run({"estimate", "--case", "OTHER"}).status, 1);
}

// The unsaved plan: shown, refused when there is none, stored into a slot
// byte for byte as the plan editor's F2 stores it.
TEST_F(TallowmereReports, RecoverShowsAndStoresTheUnsavedPlan) {
  // Without --slot the command only shows the unsaved plan; with --slot it stores it. Having
  // nothing to recover is status 1 in both forms, while slot 4 is a usage error whether or not
  // there is a plan.
  const CommandResult none = suite_.run({"recover"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "tallowmere: case EXAMPLE has no unsaved plan\n");
  EXPECT_EQ(suite_.run({"recover", "--slot", "1"}).status, 1);
  EXPECT_EQ(suite_.run({"recover", "--slot", "4"}).status, 2);

  // Only this copy in memory is changed. The stored plan in slot 2 keeps its 36 months, so the 48
  // shown below can come only from the unsaved plan.
  Plan dropped = read_stored_plan(suite_.case_of(case_path), 2);
  dropped.value(pv::plan_duration) = "48";
  dropped.value(pv::total_paid_into_plan) = "     16250";
  keep_unsaved_plan(suite_.case_of(case_path), 2, dropped);

  const CommandResult shown = suite_.run({"recover", "--case", "example"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The start and the end of the heading are checked separately, which leaves the text between
  // them open.
  EXPECT_TRUE(shown.out.starts_with("unsaved plan of case EXAMPLE, dropped 2")) << shown.out;
  EXPECT_NE(shown.out.find(" from plan 2\n  duration 48 months, unsecured 50 %, total paid into the plan 16250\n"),
            std::string::npos)
      << shown.out;

  const std::filesystem::path data = suite_.scratch() / "suite/DATA";
  const auto bytes = [&data](const char* name) { return read_whole_file(data / name).value_or("<none>"); };
  // The plan was dropped from slot 2 but is stored into slot 1: the slot named on the command line
  // decides. The unsaved file goes away once the plan is stored.
  const CommandResult stored = suite_.run({"recover", "--slot", "1"});
  ASSERT_EQ(stored.status, 0) << stored.err;
  EXPECT_EQ(stored.out, "the unsaved plan is stored into plan 1 of case EXAMPLE\n");
  EXPECT_FALSE(std::filesystem::exists(data / "EXAMPLE.UNSAVED"));
  const std::string recovered = bytes("EXAMPLE.PL1") + bytes("EXAMPLE.PLO") + bytes("EXAMPLE.PLD");

  // What F2 into slot 1 writes, from the same start.
  std::filesystem::remove(data / "EXAMPLE.PL1");
  // Puts back the state before the recovery. Slot 1's part of the .PLO is its first 2319
  // characters, which become blank again, and the rest, with slot 2, is kept.
  replace_file(data / "EXAMPLE.PLO", std::string(2319, ' ') + bytes("EXAMPLE.PLO").substr(2319));
  // The .PLD has one character for each of the three slots, so " 1 " says that only slot 2 is in
  // use. Storing into slot 1 turns it into "11 ".
  replace_file(data / "EXAMPLE.PLD", " 1 ");
  write_stored_plan(suite_.case_of(case_path), 1, dropped);
  EXPECT_EQ(bytes("EXAMPLE.PL1") + bytes("EXAMPLE.PLO") + bytes("EXAMPLE.PLD"), recovered);
  EXPECT_EQ(bytes("EXAMPLE.PLD"), "11 ");
  EXPECT_EQ(suite_.run({"recover"}).status, 1);

  // Not while a VELDOR edits the case: nothing is stored then.
  keep_unsaved_plan(suite_.case_of(case_path), 1, dropped);
  {
    // The lock lasts until the end of this block, and the last recover of the test succeeds only
    // because it has been released by then.
    const CaseLock editing(suite_.case_of(case_path).file(CaseFile::lock), case_path, CaseEditor::veldor);
    const std::string before = bytes("EXAMPLE.PL3") + bytes("EXAMPLE.PLO") + bytes("EXAMPLE.PLD");
    const CommandResult refused = suite_.run({"recover", "--slot", "3"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("is already being edited by VELDOR"), std::string::npos) << refused.err;
    EXPECT_EQ(bytes("EXAMPLE.PL3") + bytes("EXAMPLE.PLO") + bytes("EXAMPLE.PLD"), before);
    EXPECT_EQ(suite_.run({"recover"}).status, 0);  // showing it reads only
  }
  EXPECT_EQ(suite_.run({"recover", "--slot", "3"}).status, 0);
}

// A plan save cut short (the process killed after its journal and first
// replacement): the next report finishes it first and says so.
TEST_F(TallowmereReports, AnInterruptedSaveIsUndoneBeforeTheReportAndSaid) {
  // Taken before the save is cut short, as the measure for the report afterwards.
  const CommandResult before = suite_.run({"synopsis", "--slot", "2"});
  Plan changed = read_stored_plan(suite_.case_of(case_path), 2);
  // One change is in the plan's header values and the other in the first month's payment of row 5,
  // so the header and the rows would both differ if part of the new plan remained.
  changed.value(pv::plan_duration) = "48";
  changed.row(5).payments[1] = 4321;
  // The save is killed with a real signal, so it has to run in a child process. The fault is set
  // after the fork and therefore exists only in the child.
  const pid_t child = ::fork();
  if (child == 0) {
    set_file_fault({FileOp::rename, 2, 0, false, SIGKILL});
    write_stored_plan(suite_.case_of(case_path), 2, changed);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Had the fault not struck, the child would have left through _exit(0) and this would fail, so
  // the checks below cannot pass on a save that simply completed.
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::filesystem::path data = suite_.scratch() / "suite/DATA";
  ASSERT_TRUE(std::filesystem::exists(data / "EXAMPLE.JNL"));
  const CommandResult after = suite_.run({"synopsis", "--slot", "2"});
  EXPECT_EQ(after.status, 0);
  // The report equals the one from before the save, so the old plan is back whole. The notice goes
  // to the error stream and leaves the report's own text unchanged.
  EXPECT_EQ(after.out, before.out);
  EXPECT_EQ(after.err,
            "tallowmere: a plan save of case EXAMPLE that was cut short has been undone: the slot "
            "holds its plan from before\n");
  EXPECT_FALSE(std::filesystem::exists(data / "EXAMPLE.JNL"));
  // The journal is gone after the first report, so the second one has nothing to undo and says
  // nothing.
  EXPECT_EQ(suite_.run({"synopsis", "--slot", "2"}).err, "");
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

// A SETUP.DAT whose data directory leaves the drive: every command that
// works in the data folder refuses it and writes nothing; a bad current
// case name can still be replaced with case use.
TEST(TallowmereCase, ADataDirectoryOutsideTheDriveIsRefused) {
  testing::SuiteFixture suite;
  suite.make_suite();
  suite.scratch().put("one.csv", "name,claim\nBANK,100\n");
  // Made while SETUP.DAT is still good, so that SMITH exists and the refusals below come from the
  // data directory, not from a missing case.
  ASSERT_EQ(suite.run({"case", "new", "SMITH", "--creditors", "../one.csv"}).status, 0);
  SetupRecord setup = SetupRecord::from_bytes(*suite.scratch().get("suite/SETUP.DAT"));
  setup.data_directory = left_justify("..\\", 60);
  suite.scratch().put("suite/SETUP.DAT", setup.to_bytes());
  // Taken after the changed SETUP.DAT is in place, so any difference at the end of the loop is the
  // work of one of the commands.
  const std::string listing = suite.scratch().listing();
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"case", "new", "JONES", "--creditors", "../one.csv"},
        {"case", "list"},
        {"case", "use", "SMITH"},
        {"synopsis"},
        {"estimate"},
        {"recover"}}) {
    const testing::CommandResult result = suite.run(command);
    EXPECT_EQ(result.status, 1) << command[0];
    EXPECT_NE(result.err.find("holds a \"..\" part"), std::string::npos) << result.err;
  }
  EXPECT_EQ(suite.scratch().listing(), listing);

  // With the directory good again, only the case name is bad. "synopsis" needs that name and
  // fails, while "case use" replaces it without needing it to be valid, which is the way out of
  // such a SETUP.DAT.
  setup.data_directory = left_justify("DATA\\", 60);
  setup.case_name = left_justify("..\\X", 8);
  suite.scratch().put("suite/SETUP.DAT", setup.to_bytes());
  EXPECT_EQ(suite.run({"synopsis"}).status, 1);
  EXPECT_EQ(suite.run({"case", "use", "SMITH"}).status, 0);
  // The name is padded to the field's 8 characters, so nothing of the old "..\X" is left behind
  // it.
  EXPECT_EQ(SetupRecord::from_bytes(*suite.scratch().get("suite/SETUP.DAT")).case_name, "SMITH   ");
}

}  // namespace
}  // namespace tallowmere
