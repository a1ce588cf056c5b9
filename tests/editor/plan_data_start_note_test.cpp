// VELDOR's start on a case whose default plan is made from a damaged ".I13":
// the first screen says that its disposable income was not read, until the
// first key; with a sound, missing or empty file, or a plan already stored,
// nothing is said.
#include <gtest/gtest.h>

#include <algorithm>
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

// Keeps the prompt area (rows 21 to 23) as each wait for a key found it.
class PromptWatch : public ScriptedConsole {
 public:
  DosKey wait_key() override {
    seen.push_back(row_text(21) + row_text(22) + row_text(23));
    return ScriptedConsole::wait_key();
  }
  bool saw(const std::string& text) const {
    return std::any_of(seen.begin(), seen.end(),
                       [&](const std::string& prompt) { return prompt.find(text) != std::string::npos; });
  }
  std::vector<std::string> seen;
};

// Later in a session the file is read again: F4 (a default plan into another
// slot) and Ctrl+D (the disposable income into the plan) say when it is
// damaged; Ctrl+D then keeps the plan's own figure.
TEST(PlanDataStartNote, F4AndCtrlDSayWhenTheFileIsDamaged) {
  CaseFolder folder;
  folder.put("SMITH.MAT", *read_whole_file(demo_folder / "DEMO.MAT"));
  folder.put("SMITH.I13", *read_whole_file(demo_folder / "DEMO.I13"));
  const Case kase = folder.smith();
  import_case_creditors(kase, 1);
  const std::string stored_income = read_stored_plan(kase, 1).value(pv::disposable_income);
  ASSERT_NE(stored_income, "      0");
  folder.put("SMITH.I13", std::string(100, ' '));
  const std::string said = "C:\\SMITH.I13 is damaged (100 bytes, not one record of 1560)";

  PromptWatch f4_console;
  f4_console.push({enter, f4, right, enter, esc});
  PlanEditor f4_editor(f4_console, kase);
  f4_editor.run();
  EXPECT_TRUE(f4_console.saw(said)) << f4_console.seen.back();
  EXPECT_FALSE(f4_console.saw("COULD NOT BE CARRIED OUT"));  // the plan was made
  EXPECT_EQ(read_stored_plan(kase, 2).value(pv::disposable_income), "      0");

  PromptWatch d_console;
  d_console.push({enter, tab, ctrl_d, esc});
  PlanEditor d_editor(d_console, kase);
  d_editor.run();
  EXPECT_TRUE(d_console.saw(said));
  EXPECT_TRUE(d_console.saw("COULD NOT BE CARRIED OUT"));
  EXPECT_EQ(d_editor.plan().value(pv::disposable_income), stored_income);
  EXPECT_EQ(d_console.beeps(), 1);
}

}  // namespace
}  // namespace tallowmere
