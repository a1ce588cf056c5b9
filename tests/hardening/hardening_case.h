// A case folder for the hardening tests: a fresh temporary folder that is
// drive C, the current directory and the printer's file for one test; the
// case's creditor and income files; every file's bytes as a snapshot; and
// the state of one plan slot as a whole (flag, header record, rows).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "casefiles/creditor_record.h"
#include "casefiles/plan_files.h"
#include "cases/plan_data_layout.h"
#include "support/case_folder.h"
#include "support/environment_guard.h"
#include "support/scratch_folder.h"

namespace tallowmere::hardening {

using testing::CaseFolder;
using testing::CurrentFolderGuard;
using testing::EnvironmentGuard;
using testing::ScratchFolder;

inline constexpr const char* smith = "C:\\SMITH";

// The attorney and six creditors of every debt type, one excluded.
inline std::string creditor_file() {
  struct Creditor {
    const char* name;
    const char* claim;
    const char* value;
    int type_mark;  // field number of the debt-type mark, 0 for none
  };
  const Creditor creditors[] = {
      {"FIRST RECORD", "0", "0", 0},
      {"LAW OFFICE OF J. DOE", "1500", "0", 0},
      {"THIRD RECORD", "0", "0", 0},
      {"HOME MORTGAGE CO", "90000", "85000", 28},
      {"VALLEY AUTO FINANCE", "14200", "9500", 29},
      {"COUNTY TREASURER", "2310", "0", 30},
      {"MEDICAL CENTER", "3120", "0", 32},
      {"CARD SERVICES", "5400", "0", 32},
      {"EXCLUDED LENDER", "999", "0", 27},
  };
  std::string file;
  for (const Creditor& c : creditors) {
    CaseCreditorRecord record = cut_creditor_record("");
    record.name = c.name;
    record.claim = std::string(10 - std::string(c.claim).size(), ' ') + c.claim;
    record.security_value = std::string(10 - std::string(c.value).size(), ' ') + c.value;
    record.remarks_1 = "NONE";
    record.collateral_1 = "NONE";
    if (c.type_mark != 0) record.field(c.type_mark) = "X";
    file += make_creditor_record(record);
  }
  return file;
}

// Record 1 of a Chapter 13 income file with a disposable income of 640.
inline std::string income_result_file() { return std::string(plan_data_disposable_offset, ' ') + "       640"; }

// Every file of a folder (not its sub-folders) with its bytes.
using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshot(const std::filesystem::path& folder) {
  Snapshot files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// A plan slot as a whole: empty, or in use with its header record and the
// bytes of its creditor file.
struct SlotState {
  bool in_use = false;
  std::string header;
  std::vector<std::string> rows;
  bool operator==(const SlotState&) const = default;
};

inline SlotState slot_state(const Case& kase, int slot) {
  SlotState state;
  state.in_use = read_plan_directory(kase).in_use(slot);
  if (state.in_use) {
    state.header = read_plan_header(kase, slot);
    state.rows = read_plan_rows(kase, slot);
  }
  return state;
}

inline std::vector<SlotState> slot_states(const Case& kase) {
  return {slot_state(kase, 1), slot_state(kase, 2), slot_state(kase, 3)};
}

// A case folder, drive C and the current directory for one test.
class HardeningCase {
 public:
  HardeningCase()
      : current_(folder_.path()), printer_("TALLOWMERE_PRINTER", (folder_.path() / "PRINTED.PRN").string()) {}

  const ScratchFolder& folder() const { return folder_; }
  // Drive C here (every other drive here too), and the case C:\SMITH in it.
  DriveMap drives() const { return folder_.drives(); }
  Case kase() const { return folder_.smith(); }
  void put(const std::string& name, const std::string& bytes) const { folder_.put(name, bytes); }
  Snapshot files() const { return snapshot(folder_.path()); }
  // The case's creditor and income files.
  void put_case_files() const {
    put("SMITH.MAT", creditor_file());
    put("SMITH.I13", income_result_file());
  }

 private:
  CaseFolder folder_;
  CurrentFolderGuard current_;
  EnvironmentGuard printer_;
};

}  // namespace tallowmere::hardening
