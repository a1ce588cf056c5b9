// Every save path under a failing disk: for each path (F2 store, F4 default
// plan, F6 delete, Ctrl+P print, MARDELI's save, the import at start) and
// every k, the k-th file operation (write, fsync or rename) fails once with
// ENOSPC, or fails from the k-th on with EIO. The files must then hold the
// old or the new content of each slot as a whole, the editor must stay up
// with the reason on screen, and what is in memory must be what it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "editor/plan_editor.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "hardening_case.h"
#include "income/income_editor.h"
#include "income/income_record.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "suite/number.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere::hardening {
namespace {

using namespace testing::keys;

// The two kinds of fault every k is tried with.
struct FaultKind {
  const char* name;
  int error_number;
  bool repeat;
};
constexpr FaultKind fault_kinds[] = {{"ENOSPC once", ENOSPC, false}, {"EIO from k on", EIO, true}};

struct FaultOff {
  ~FaultOff() { clear_file_fault(); }
};

std::string plan_bytes(const Plan& plan) {
  std::string bytes = make_plan_header_record(plan);
  for (int r = 1; r <= plan.row_count(); ++r) bytes += make_plan_row_record(plan.row(r));
  return bytes;
}

bool screen_shows(const ScriptedConsole& console, const std::string& text) {
  for (const std::string& line : console.screen_lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// What one run of the plan editor left: whether the editor was still
// waiting for keys (it stayed up), the plan and slot it held, the screen.
struct EditorRun {
  bool stayed_up = false;
  std::string failure;  // the SuiteError that ended it, if one did
  std::string plan;
  int current_plan = 0;
  ScriptedConsole console;
  std::vector<SlotState> slots;
  std::set<std::string> names;
};

void run_editor(const DriveMap& drives, const std::vector<DosKey>& keys, EditorRun& run) {
  for (const DosKey& key : keys) run.console.push(key);
  // The printer is the file PRINTED.PRN of the case folder, the current one.
  EditorSettings settings;
  settings.printer = printer_destination((std::filesystem::current_path() / "PRINTED.PRN").string(), std::nullopt);
  PlanEditor editor(run.console, case_at(smith, drives), settings);
  try {
    editor.run();
  } catch (const KeysExhausted&) {
    run.stayed_up = true;
  } catch (const SuiteError& error) {
    run.failure = error.what();
  }
  run.plan = plan_bytes(editor.plan());
  run.current_plan = editor.state().current_plan;
}

std::set<std::string> names_of(const Snapshot& files) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : files) names.insert(name);
  return names;
}

// Writes a case file where drive C is.
void write_whole(const DriveMap& drives, const std::string& name, const std::string& bytes) {
  replace_file(drives.host_path("C:\\" + name), bytes);
}

// A case with a plan in slot 1 (imported, then calculated and stored) and
// an imported plan in slot 2 whose values differ, so old and new differ in
// every slot a command may write.
void make_two_plan_case(const DriveMap& drives) {
  write_whole(drives, "SMITH.MAT", creditor_file());
  write_whole(drives, "SMITH.I13", income_result_file());
  const Case kase = case_at(smith, drives);
  import_case_creditors(kase, 1);
  Plan second = read_stored_plan(kase, 1);
  second.value(pv::plan_duration) = "48";
  second.value(pv::plan_remarks) = left_justify("SECOND PLAN", 100);
  write_stored_plan(kase, 2, second);
}

struct EditorPath {
  const char* name;
  std::vector<DosKey> keys;  // from the start of the editor to just after the command
  bool writes_case_files;    // false: the command must leave every case file as it was
  bool put_back_on_failure;  // true: a reported failure leaves every slot old
};

const std::vector<EditorPath>& editor_paths() {
  static const std::vector<EditorPath> paths = {
      // Load slot 1, calculate the whole plan, store it over slot 2.
      {"F2 store over a filed plan", {enter, f7, DosKey::character('P'), f2, right, enter}, true, true},
      // ...into the empty slot 3.
      {"F2 store into an empty slot", {enter, f7, DosKey::character('P'), f2, right, right, enter}, true, true},
      // A default plan made in slot 2 over the plan there.
      {"F4 default plan", {enter, f4, right, enter}, true, true},
      // Slot 2 deleted (the list starts on it: slot 1 is current).
      {"F6 delete", {enter, f6, enter}, true, false},
      // The synopsis printed (Enter at "ready"), the printer being a file.
      {"Ctrl+P print", {enter, ctrl_p, enter}, false, true},
  };
  return paths;
}

class EditorFaultMatrix : public ::testing::TestWithParam<int> {};

TEST_P(EditorFaultMatrix, EveryKLeavesSlotsWholeAndTheEditorUp) {
  const EditorPath& path = editor_paths()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(path.name);
  FaultOff fault_off;

  // The run without a fault: the new state, and how many operations it took.
  int operations = 0;
  EditorRun clean;
  std::vector<SlotState> old_slots;
  Snapshot old_files;
  {
    HardeningCase folder;
    make_two_plan_case(folder.drives());
    old_slots = slot_states(folder.kase());
    old_files = folder.files();
    clear_file_fault();
    run_editor(folder.drives(), path.keys, clean);
    operations = file_operations_seen();
    clean.slots = slot_states(folder.kase());
    clean.names = names_of(folder.files());
    ASSERT_TRUE(clean.stayed_up) << clean.failure;
    ASSERT_FALSE(screen_shows(clean.console, std::string(failure_heading_text)));
    ASSERT_FALSE(screen_shows(clean.console, "NOT PRINTED"));
    if (path.writes_case_files) {
      ASSERT_NE(clean.slots, old_slots);
    } else {
      Snapshot now = folder.files();
      now.erase("PRINTED.PRN");
      EXPECT_EQ(now, old_files);
    }
  }
  ASSERT_GE(operations, 1);

  int failures_seen = 0;
  for (const FaultKind& kind : fault_kinds) {
    for (int k = 1; k <= operations + 1; ++k) {
      SCOPED_TRACE(std::string(kind.name) + ", k = " + std::to_string(k));
      HardeningCase folder;
      make_two_plan_case(folder.drives());
      set_file_fault({FileOp::any, k, kind.error_number, kind.repeat});
      EditorRun run;
      run_editor(folder.drives(), path.keys, run);
      clear_file_fault();

      ASSERT_TRUE(run.stayed_up) << "the editor ended: " << run.failure;
      EXPECT_EQ(run.plan, clean.plan) << "the plan in memory changed";
      const std::vector<SlotState> slots = slot_states(folder.kase());
      const bool reported =
          screen_shows(run.console, std::string(failure_heading_text)) || screen_shows(run.console, "NOT PRINTED: ");
      if (reported) {
        ++failures_seen;
        EXPECT_TRUE(screen_shows(run.console, std::strerror(kind.error_number)) || screen_shows(run.console, "space") ||
                    screen_shows(run.console, "I/O"))
            << "the reason is not on screen";
      }
      for (std::size_t s = 0; s < slots.size(); ++s) {
        SCOPED_TRACE("slot " + std::to_string(s + 1));
        EXPECT_TRUE(slots[s] == old_slots[s] || slots[s] == clean.slots[s]) << "neither old nor new";
        if (reported && path.put_back_on_failure) {
          EXPECT_EQ(slots[s], old_slots[s]) << "failed but changed";
        }
        if (!reported) {
          EXPECT_EQ(slots[s], clean.slots[s]) << "no failure shown but not stored";
        }
      }
      if (reported) {
        EXPECT_EQ(run.current_plan, 1);
      } else {
        EXPECT_EQ(run.current_plan, clean.current_plan);
      }
      // Nothing is left behind: no temporary files, no kept copies.
      const std::set<std::string> names = names_of(folder.files());
      for (const std::string& name : names) {
        EXPECT_TRUE(old_files.count(name) == 1 || clean.names.count(name) == 1) << "left behind: " << name;
      }
      if (!path.writes_case_files) {
        Snapshot now = folder.files();
        now.erase("PRINTED.PRN");
        EXPECT_EQ(now, old_files);
      }
    }
  }
  EXPECT_GE(failures_seen, 1) << "no k made the command fail";
  RecordProperty("file_operations", operations);
  RecordProperty("failed_runs", failures_seen);
}

std::string path_name(const ::testing::TestParamInfo<int>& param) {
  const char* const names[] = {"StoreOverFiled", "StoreIntoEmpty", "DefaultPlan", "Delete", "Print"};
  return names[param.param];
}
INSTANTIATE_TEST_SUITE_P(SavePaths, EditorFaultMatrix, ::testing::Range(0, 5), path_name);

// A case folder deep down a long path: the reason of a failed store still
// shows, whatever the length of the file names in the message.
TEST(EditorFaults, ReasonShowsForACaseDeepDownALongPath) {
  FaultOff fault_off;
  HardeningCase folder;
  const std::filesystem::path deep =
      folder.folder().path() / std::string(60, 'd') / std::string(60, 'e') / std::string(60, 'f');
  std::filesystem::create_directories(deep);
  DriveMap drives = folder.drives();
  drives.map('C', deep);
  make_two_plan_case(drives);
  set_file_fault({FileOp::any, 1, ENOSPC, false});
  EditorRun run;
  run_editor(drives, {enter, f2, right, enter}, run);
  clear_file_fault();
  ASSERT_TRUE(run.stayed_up) << run.failure;
  EXPECT_TRUE(screen_shows(run.console, std::string(failure_heading_text)));
  EXPECT_TRUE(screen_shows(run.console, std::strerror(ENOSPC))) << "the reason is not on screen";
  EXPECT_TRUE(screen_shows(run.console, "SMITH.PL2")) << "the file is not named";
}

// The import when the editor starts on a case with no plan: a failure ends
// the run with the reason, slot 1 is not marked, and no plan file is made
// half way.
TEST(StartupImportFaults, EveryKEndsWithTheReasonAndSlotOneUnmarked) {
  FaultOff fault_off;
  int operations = 0;
  std::vector<SlotState> new_slots;
  {
    HardeningCase folder;
    folder.put_case_files();
    clear_file_fault();
    EditorRun run;
    run_editor(folder.drives(), {}, run);
    operations = file_operations_seen();
    ASSERT_TRUE(run.stayed_up) << run.failure;
    new_slots = slot_states(folder.kase());
    ASSERT_TRUE(new_slots[0].in_use);
  }
  RecordProperty("file_operations", operations);
  for (const FaultKind& kind : fault_kinds) {
    for (int k = 1; k <= operations; ++k) {
      SCOPED_TRACE(std::string(kind.name) + ", k = " + std::to_string(k));
      HardeningCase folder;
      folder.put_case_files();
      const Snapshot old_files = folder.files();
      set_file_fault({FileOp::any, k, kind.error_number, kind.repeat});
      EditorRun run;
      run_editor(folder.drives(), {}, run);
      clear_file_fault();
      if (run.stayed_up) {
        // The fault hit after the plan was whole (the folder's sync): the
        // slot must then be the new plan.
        EXPECT_EQ(slot_states(folder.kase()), new_slots);
        continue;
      }
      EXPECT_NE(run.failure.find(std::strerror(kind.error_number)), std::string::npos) << run.failure;
      EXPECT_FALSE(read_plan_directory(folder.kase()).in_use(1));
      EXPECT_EQ(folder.files(), old_files) << "a file was left changed";
    }
  }
}

// MARDELI's save on ESC: a failed save says why on row 1 and leaves the old
// file or the new one whole; the editor stays, and the next ESC saves what
// was typed.
TEST(IncomeSaveFaults, EveryKKeepsTheOldFileAndTheTypedValues) {
  FaultOff fault_off;
  const std::string old_record = [] {
    IncomeExpenseRecord record = cut_income_record("");
    record[1] = "ab12cd";
    record[2] = "XYZ0001";
    record[3] = format_amount_text(10);
    record[total_field::income] = format_amount_text(10);
    return join_income_record(record);
  }();
  const auto type_and_quit = [](ScriptedConsole& console) {
    console.type("25");
    console.push({DosKey::scan(scan::down)});
    console.type("7");
    console.push(esc);
  };

  int operations = 0;
  std::string new_record;
  {
    HardeningCase folder;
    folder.put("SMITH.INC", old_record);
    clear_file_fault();
    ScriptedConsole console;
    type_and_quit(console);
    run_income_editor(console, folder.kase().file(CaseFile::income));
    operations = file_operations_seen();
    new_record = *folder.folder().get("SMITH.INC");
    ASSERT_NE(new_record, old_record);
  }
  RecordProperty("file_operations", operations);
  for (const FaultKind& kind : fault_kinds) {
    for (int k = 1; k <= operations; ++k) {
      SCOPED_TRACE(std::string(kind.name) + ", k = " + std::to_string(k));
      HardeningCase folder;
      folder.put("SMITH.INC", old_record);
      set_file_fault({FileOp::any, k, kind.error_number, kind.repeat});
      ScriptedConsole console;
      type_and_quit(console);
      bool returned = false;
      try {
        run_income_editor(console, folder.kase().file(CaseFile::income));
        returned = true;
      } catch (const KeysExhausted&) {
      }
      if (returned) {
        // No failure reached the user: the new record is in place.
        EXPECT_EQ(folder.folder().get("SMITH.INC"), new_record);
        continue;
      }
      EXPECT_NE(console.row_text(1).find(save_failed_hint.substr(2)), std::string::npos) << console.row_text(1);
      EXPECT_NE(console.row_text(1).find(std::strerror(kind.error_number)), std::string::npos) << console.row_text(1);
      // Old, or new when only the folder's sync after the rename failed.
      const auto after = folder.folder().get("SMITH.INC");
      EXPECT_TRUE(after == old_record || after == new_record);
      EXPECT_EQ(folder.folder().listing(), "SMITH.INC");
      if (kind.repeat) continue;

      // The same keys and one more ESC: the retry saves what was typed, so
      // the failed save lost nothing in memory.
      HardeningCase retry_folder;
      retry_folder.put("SMITH.INC", old_record);
      set_file_fault({FileOp::any, k, kind.error_number, kind.repeat});
      ScriptedConsole retry;
      type_and_quit(retry);
      retry.push(esc);
      EXPECT_NO_THROW(run_income_editor(retry, retry_folder.kase().file(CaseFile::income)));
      clear_file_fault();
      EXPECT_EQ(retry_folder.folder().get("SMITH.INC"), new_record);
    }
  }
}

// The reason of a failed save keeps its words when the paths in it are
// shortened: "Input/output error" is not a path.
TEST(IncomeSaveFaults, ShortenedReasonKeepsTheSystemsWords) {
  const std::string reason =
      "cannot write /srv/cases/a-rather-long-folder-name/of/the/case/SMITH.INC: " + std::string(std::strerror(EIO));
  const std::string text = save_failure_message(reason);
  EXPECT_EQ(text, "cannot write SMITH.INC: " + std::string(std::strerror(EIO)) + std::string(save_failed_hint));
}

}  // namespace
}  // namespace tallowmere::hardening
