// Outputs aimed at the files the suite relies on: every file of the case
// file table in the data folders, the suite folder's own files, and the
// other output of the same command are refused, in any spelling, through
// links and "..", and nothing is written; every other output is written.
#include "cases/protected_outputs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "platform/error.h"
#include "platform/text.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::CurrentFolderGuard;
using testing::ScratchFolder;

// Every entry under a folder: a file's bytes, a link's target.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::string> entries;
  // The iterator does not follow links to folders, so a link such as datalink is one entry and the
  // files behind it are not listed twice.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    // Links are tested first because is_regular_file follows them: a link to a file would
    // otherwise be recorded as that file's bytes, and its replacement by a real file could go
    // unseen.
    if (entry.is_symlink()) {
      entries[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      entries[name] = read_whole_file(entry.path()).value_or("");
    }
  }
  return entries;
}

// A suite folder with SETUP.DAT naming the data folder C:\DATA\ (drive C
// is the suite folder) and the case DEMO with a file of every kind there,
// a case OTHER spelled in lower case on disk, the case SMITH in a folder of
// its own, the suite's own files, and a folder for the outputs.
class ProtectedOutputs : public ::testing::Test {
 protected:
  ProtectedOutputs() {
    SetupRecord setup;
    setup.data_drive = "C";
    setup.data_directory = "\\DATA\\";
    setup.case_name = "DEMO";
    for (const SuiteFolderFile& file : suite_folder_files) {
      // The lock file is left out so that one protected name is missing from the disk; the suite
      // folder test expects "would be" for it and "is" for the others.
      if (file.name != "tallowmere.toml.lock") suite.put(std::string(file.name), "suite " + std::string(file.name));
    }
    // Written after the loop, so that a placeholder put under this name cannot replace the record
    // from which protected_files learns the data folder.
    suite.put("SETUP.DAT", setup.to_bytes());
    for (const CaseFileKind& kind : case_file_table) {
      suite.put("DATA/DEMO" + std::string(kind.extension), "case DEMO " + std::string(kind.extension));
    }
    suite.put("DATA/other.mat", "case other");
    suite.put("ELSEWHERE/SMITH.PLD", "case SMITH");
    suite.put("out/keep.csv", "an output written before");
    std::filesystem::create_directories(suite / "out/sub");
    drives = DriveMap(suite.path());
    drives.map('C', suite.path());
    // Comes last, once the files, SETUP.DAT and the drives are in place. SETUP.DAT leads to DATA
    // only; the case passed here is what adds ELSEWHERE.
    files = protected_files(suite.path(), drives, Case("SMITH", "C:\\ELSEWHERE\\SMITH", drives));
  }

  std::filesystem::path at(const std::string& name) const { return suite / name; }

  ScratchFolder suite;
  DriveMap drives;
  ProtectedFiles files;
};

// What a command does with its outputs: all checked, then each written.
void write_outputs(const std::vector<std::filesystem::path>& outputs, const ProtectedFiles& files) {
  // All paths are checked before the first write, so a refused second output also keeps the first
  // from being written.
  check_output_paths(outputs, files);
  for (const auto& output : outputs) {
    // An empty path stands for an output that was not asked for: it goes through the check with
    // the others and is skipped here.
    if (!output.empty()) write_output_file(output, "output " + output.filename().string());
  }
}

// Turns the outcome into one string to compare: the message of a SuiteError, or "written". Any
// other exception passes through and fails the test.
std::string refusal_of(const std::vector<std::filesystem::path>& outputs, const ProtectedFiles& files) {
  try {
    write_outputs(outputs, files);
  } catch (const SuiteError& error) {
    return error.what();
  }
  return "written";
}

std::string lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for the negative values a
  // plain char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The outputs of one command and the whole message expected for them. The list must not be empty,
// since expect_refused takes its last element for the trace.
struct Refused {
  std::vector<std::filesystem::path> outputs;
  std::string message;
};

void expect_refused(const std::vector<Refused>& cases, const ProtectedFiles& files, const std::filesystem::path& root) {
  // Taken once, before the first case, so links a test has made are part of it and a write by one
  // case shows up in that case and in the later ones.
  const auto before = snapshot(root);
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.outputs.back().string());
    EXPECT_EQ(refusal_of(c.outputs, files), c.message);
    EXPECT_EQ(snapshot(root), before) << "something was written";
  }
}

// Builds the message from the path as the caller spelled it, not as resolved. With "is DEMO.PL1"
// and "a file of case DEMO", out/plan.csv gives "refused: .../out/plan.csv is DEMO.PL1, a file of
// case DEMO; nothing was written".
std::string refused(const std::filesystem::path& output, const std::string& is, const std::string& what) {
  return "refused: " + output.string() + " " + is + ", " + what + "; nothing was written";
}

TEST_F(ProtectedOutputs, EveryFileOfTheCaseFileTableInAnySpellingIsRefused) {
  std::vector<Refused> cases;
  for (const CaseFileKind& kind : case_file_table) {
    const std::string name = "DEMO" + std::string(kind.extension);
    // Both spellings expect the name as it is on disk: DATA/demo.mat is reported as DEMO.MAT.
    for (const std::string& spelling : {name, lower(name)}) {
      cases.push_back({{at("DATA/" + spelling)}, refused(at("DATA/" + spelling), "is " + name, "a file of case DEMO")});
    }
    // A name of that kind not there yet would make or break a case.
    const std::string missing = "NEWCASE" + lower(std::string(kind.extension));
    // A missing file has no spelling on disk, so the message repeats the one given. The case name
    // ends where the table's extension begins: NEWCASE.inc.damaged belongs to NEWCASE, not to
    // NEWCASE.inc.
    cases.push_back(
        {{at("DATA/" + missing)}, refused(at("DATA/" + missing), "would be " + missing, "a file of case NEWCASE")});
  }
  // The reverse of the loop above: upper case is asked for, and both the file and the case are
  // named in the lower case found on disk.
  cases.push_back({{at("DATA/OTHER.MAT")}, refused(at("DATA/OTHER.MAT"), "is other.mat", "a file of case other")});
  cases.push_back(
      {{at("ELSEWHERE/smith.pld")}, refused(at("ELSEWHERE/smith.pld"), "is SMITH.PLD", "a file of case SMITH")});
  cases.push_back({{at("ELSEWHERE/SMITH.UNSAVED")},
                   refused(at("ELSEWHERE/SMITH.UNSAVED"), "would be SMITH.UNSAVED", "a file of case SMITH")});
  // The extension alone is enough for a refusal; here the message names no case.
  cases.push_back({{at("DATA/my notes.pl1")},
                   refused(at("DATA/my notes.pl1"), "would be my notes.pl1", "named as a file of a case")});
  expect_refused(cases, files, suite.path());
}

TEST_F(ProtectedOutputs, EveryFileOfTheSuiteFolderInAnySpellingIsRefused) {
  std::vector<Refused> cases;
  for (const SuiteFolderFile& file : suite_folder_files) {
    const std::string name(file.name);
    const bool there = name != "tallowmere.toml.lock";
    for (const std::string& spelling : {name, lower(name), upper_case(name)}) {
      // An existing file is reported under its name in the table whatever the spelling asked for;
      // the missing lock file is reported as spelled.
      cases.push_back({{at(spelling)},
                       refused(at(spelling), there ? "is " + name : "would be " + spelling, std::string(file.what))});
    }
  }
  expect_refused(cases, files, suite.path());
}

TEST_F(ProtectedOutputs, LinksDotDotAndOtherNamesOfAProtectedFileAreRefused) {
  // A relative target counts from the folder of the link, so from out this leads to DATA in the
  // suite folder.
  std::filesystem::create_symlink("../DATA/DEMO.PL1", at("out/plan.csv"));
  std::filesystem::create_symlink(at("SETUP.DAT"), at("out/setup.pdf"));
  // A link to a link: following one step ends at out/setup.pdf, which is not protected, so the
  // whole chain has to be followed.
  std::filesystem::create_symlink("setup.pdf", at("out/chain.pdf"));
  // The target does not exist, yet writing through the link would create DATA/NEW.MAT, hence
  // "would be" in the message.
  std::filesystem::create_symlink("../DATA/NEW.MAT", at("out/dangling.csv"));
  std::filesystem::create_symlink("DATA", at("datalink"));
  // A hard link has no target to follow and its resolved path stays in out, so only the identity
  // of the file itself can show that it is DEMO.INC.
  ASSERT_EQ(::link(at("DATA/DEMO.INC").c_str(), at("out/hard.csv").c_str()), 0);
  const std::vector<Refused> cases = {
      {{at("out/plan.csv")}, refused(at("out/plan.csv"), "is DEMO.PL1", "a file of case DEMO")},
      {{at("out/setup.pdf")}, refused(at("out/setup.pdf"), "is SETUP.DAT", "the suite's setup file")},
      {{at("out/chain.pdf")}, refused(at("out/chain.pdf"), "is SETUP.DAT", "the suite's setup file")},
      {{at("out/dangling.csv")}, refused(at("out/dangling.csv"), "would be NEW.MAT", "a file of case NEW")},
      {{at("datalink/demo.pl2")}, refused(at("datalink/demo.pl2"), "is DEMO.PL2", "a file of case DEMO")},
      {{at("datalink/NEW.LCK")}, refused(at("datalink/NEW.LCK"), "would be NEW.LCK", "a file of case NEW")},
      {{at("out/hard.csv")}, refused(at("out/hard.csv"), "is DEMO.INC", "a file of case DEMO")},
      {{at("DATA/../DATA/DEMO.PLO")}, refused(at("DATA/../DATA/DEMO.PLO"), "is DEMO.PLO", "a file of case DEMO")},
      {{at("out/sub/../../DATA/demo.jnl")},
       refused(at("out/sub/../../DATA/demo.jnl"), "is DEMO.JNL", "a file of case DEMO")},
      // The first output is checked and fine; the second stops both.
      {{at("out/report.pdf"), at("out/plan.csv")}, refused(at("out/plan.csv"), "is DEMO.PL1", "a file of case DEMO")},
  };
  expect_refused(cases, files, suite.path());
}

TEST_F(ProtectedOutputs, TheSameFileAsTwoOutputsIsRefused) {
  std::filesystem::create_symlink("keep.csv", at("out/keep-link.pdf"));
  // Neither this link's target nor out/new.pdf exists, so the two outputs have to be matched by
  // where they lead, not by comparing existing files.
  std::filesystem::create_symlink("new.pdf", at("out/new-link.csv"));
  const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    // Both paths appear as given and in the order given, even where they are spelled alike.
    return "refused: " + a.string() + " and " + b.string() + " are the same file; nothing was written";
  };
  const std::vector<Refused> cases = {
      {{at("out/F"), at("out/F")}, same(at("out/F"), at("out/F"))},
      {{at("out/a.csv"), at("out/sub/../a.csv")}, same(at("out/a.csv"), at("out/sub/../a.csv"))},
      {{at("out/keep.csv"), at("out/keep-link.pdf")}, same(at("out/keep.csv"), at("out/keep-link.pdf"))},
      {{at("out/new.pdf"), at("out/new-link.csv")}, same(at("out/new.pdf"), at("out/new-link.csv"))},
  };
  expect_refused(cases, files, suite.path());
}

TEST_F(ProtectedOutputs, EveryOtherOutputIsWritten) {
  // Only a whole extension of the table counts: DEMO.PL1.txt ends in .txt and is written, even in
  // the data folder.
  const std::vector<std::vector<std::string>> cases = {
      {"out/table.csv"},
      {"out/keep.csv"},
      {"DATA/report.pdf"},
      {"DATA/DEMO.csv", "DATA/DEMO.PL1.txt"},
      {"notes.txt"},
      // The names protected in one folder are ordinary names in another.
      {"out/SETUP.DAT", "out/DEMO.PL1"},
      {"ELSEWHERE/KELDRAMO.EXE.pdf"},
  };
  for (const auto& names : cases) {
    SCOPED_TRACE(names.front());
    // Taken anew for each case, because the outputs of the earlier cases stay on disk.
    auto before = snapshot(suite.path());
    std::vector<std::filesystem::path> outputs{std::filesystem::path()};
    for (const std::string& name : names) outputs.push_back(at(name));
    EXPECT_EQ(refusal_of(outputs, files), "written");
    // The expected state is the old one with just these entries added or replaced, so comparing
    // whole snapshots also shows that no other file changed. For out/keep.csv the old text gives
    // way to "output keep.csv".
    for (const std::string& name : names) before[name] = "output " + std::filesystem::path(name).filename().string();
    EXPECT_EQ(snapshot(suite.path()), before);
  }
}

TEST_F(ProtectedOutputs, TheCurrentFolderAsTheSuiteFolder) {
  const CurrentFolderGuard in_suite(suite.path());
  // An empty suite path means the current folder. The outputs below are relative too, and the
  // messages must keep them as typed.
  const ProtectedFiles here = protected_files("", drives);
  const std::vector<Refused> cases = {
      {{"setup.dat"}, refused("setup.dat", "is SETUP.DAT", "the suite's setup file")},
      {{"./DATA/../DATA/DEMO.PL1"}, refused("./DATA/../DATA/DEMO.PL1", "is DEMO.PL1", "a file of case DEMO")},
      {{"DATA/demo.lck"}, refused("DATA/demo.lck", "is DEMO.LCK", "a file of case DEMO")},
      {{"report.pdf", "./report.pdf"}, "refused: report.pdf and ./report.pdf are the same file; nothing was written"},
  };
  expect_refused(cases, here, suite.path());
  // The name refused when given twice is an ordinary output when given once.
  EXPECT_EQ(refusal_of({"report.pdf", "DATA/DEMO.csv"}, here), "written");
}

TEST_F(ProtectedOutputs, WithoutASetupFileItsNameAndTheCaseStayProtected) {
  std::filesystem::remove(at("SETUP.DAT"));
  // With neither SETUP.DAT nor a case there is no data folder to protect, but the suite folder's
  // own names stay protected, even the one that is now missing.
  const ProtectedFiles no_setup = protected_files(suite.path(), drives);
  EXPECT_TRUE(no_setup.case_folders.empty());
  EXPECT_EQ(refusal_of({at("SETUP.DAT")}, no_setup),
            refused(at("SETUP.DAT"), "would be SETUP.DAT", "the suite's setup file"));
  // The case alone supplies the folder here, so DATA is protected although no setup record points
  // to it.
  const ProtectedFiles with_case = protected_files(suite.path(), drives, Case("DEMO", "C:\\DATA\\DEMO", drives));
  ASSERT_EQ(with_case.case_folders.size(), 1u);
  EXPECT_EQ(refusal_of({at("DATA/demo.pld")}, with_case),
            refused(at("DATA/demo.pld"), "is DEMO.PLD", "a file of case DEMO"));
}

}  // namespace
}  // namespace tallowmere
