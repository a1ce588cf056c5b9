// VELDOR's start on a case whose default plan is made from a damaged ".I13":
// the first screen says that its disposable income was not read, until the
// first key; with a sound, missing or empty file, or a plan already stored,
// nothing is said.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "editor/plan_editor.h"
#include "editor/veldor_start.h"
#include "files/record_file.h"
#include "support/case_folder.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::CaseFolder;
using namespace testing::keys;

const std::filesystem::path demo_folder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "demo";

// Keeps rows 14 and 15 as each wait for a key found them.
class NoteWatch : public ScriptedConsole {
 public:
  DosKey wait_key() override {
    seen.push_back(row_text(14) + row_text(15));
    return ScriptedConsole::wait_key();
  }
  std::vector<std::string> seen;
};

std::string nul_record() { return std::string(1560, '\0'); }

TEST(PlanDataStartNote, SaidOnlyWhenTheDefaultPlanIsMadeFromADamagedFile) {
  const std::string sound = *read_whole_file(demo_folder / "DEMO.I13");
  const std::string damaged_note =
      "C:\\SMITH.I13 is damaged (characters 1551-1560 hold "
      "'\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00'): the disposable income was not read";
  const struct {
    const char* what;
    std::optional<std::string> plan_data;
    bool slot_in_use;
    std::string note;
  } cases[] = {
      {"damaged, no plan yet", nul_record(), false, damaged_note},
      {"damaged, a plan stored", nul_record(), true, ""},
      {"short", std::string(100, ' '), false,
       "C:\\SMITH.I13 is damaged (100 bytes, not one record of 1560): the disposable income was not read"},
      {"sound", sound, false, ""},
      {"empty", std::string(), false, ""},
      {"missing", std::nullopt, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseFolder folder;
    folder.put("SMITH.MAT", *read_whole_file(demo_folder / "DEMO.MAT"));
    if (c.plan_data) folder.put("SMITH.I13", *c.plan_data);
    const Case kase = folder.smith();
    if (c.slot_in_use) import_case_creditors(kase, 2);
    EXPECT_EQ(plan_data_start_note(kase), c.note);
  }
}

TEST(PlanDataStartNote, StandsOnTheFirstScreenUntilTheFirstKey) {
  CaseFolder folder;
  folder.put("SMITH.MAT", *read_whole_file(demo_folder / "DEMO.MAT"));
  folder.put("SMITH.I13", nul_record());
  const Case kase = folder.smith();
  std::vector<std::string> notes;
  notes.push_back(plan_data_start_note(kase));
  NoteWatch console;
  console.push({right, esc});
  PlanEditor editor(console, kase, {}, notes);
  editor.run();
  ASSERT_EQ(console.seen.size(), 2u);
  const std::string expected_rows = std::string("C:\\SMITH.I13 is damaged (characters 1551-1560 hold ") +
                                    std::string(80 - 51, ' ') +
                                    "'\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00'): the disposable income "
                                    "was not read";
  EXPECT_EQ(console.seen[0], expected_rows + std::string(160 - expected_rows.size(), ' '));
  EXPECT_EQ(console.seen[1], std::string(160, ' '));  // gone at the first key
  // The plan made holds no figure from the damaged bytes.
  EXPECT_EQ(folder.get("SMITH.PLO")->substr(31, 7), "      0");
  EXPECT_EQ(folder.get("SMITH.I13"), nul_record());
}

}  // namespace
}  // namespace tallowmere
