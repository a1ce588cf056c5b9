// The plan files of a case: the plan directory (".PLD", one record of three
// slot flags), the plan header file (".PLO", record n = slot n, 2319
// characters) and the plan creditor files (".PL1"-".PL3", one 833-character
// record per plan row). Record forms, readers and writers; every write
// replaces its file atomically and no file stays open between calls.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cases/case.h"
#include "plan/plan.h"

namespace tallowmere {

inline constexpr int plan_slot_count = 3;
inline constexpr std::size_t plan_directory_record_length = 3;

// ---- file names ------------------------------------------------------------
// The host file of plan slot 1..3's rows (".PL<slot>"); a slot that does
// not exist is a SuiteError.
std::filesystem::path plan_slot_path(const Case& kase, int slot);

// ---- plan directory --------------------------------------------------------
// Record 1 of the plan directory, exactly 3 characters: flag of slot 1, 2, 3.
// A slot is in use when its flag is "1"; anything else (a missing file or
// record included) means empty. Other characters are kept as they were.
struct PlanDirectory {
  std::string record = std::string(plan_directory_record_length, ' ');
  // The file is there but holds no valid flags (empty, NUL bytes only, 0xFF
  // or other bytes than "0", "1", blank and NUL): the record above is then
  // made from the slot files that exist ("1" where a slot's creditor file
  // holds records, else "0"), so nothing is taken for an empty slot and
  // overwritten; the next write of the directory writes those flags.
  bool damaged = false;

  bool in_use(int slot) const;
  bool any_in_use() const;
  // Sets slot's flag: '1' in use, '0' empty.
  void mark(int slot, bool used);
};

// Reads record 1 (blanks when the file or record is missing; nothing is
// created). A damaged file reads as the flags of the slot files found.
PlanDirectory read_plan_directory(const Case& kase);
// Whether a plan directory file's content holds valid flags (see
// PlanDirectory::damaged).
bool plan_directory_is_valid(std::string_view content);
// Writes record 1, keeping every other byte of the file.
void write_plan_directory(const Case& kase, const PlanDirectory& directory);
// Reads, sets one flag and writes back (only when the flag changes).
void mark_plan_slot(const Case& kase, int slot, bool used);

// ---- record forms ------------------------------------------------------------
// The header record as store_plan writes it: plan values 1-24 in their
// widths, then for total rows 1..5 and months 1..60 the total's number text
// right-justified in 7 (its last 7 characters when longer).
std::string make_plan_header_record(const Plan& plan);
// Plan values and month totals from a header record (blank-padded to 2319
// first). Both stored total forms ("0      ", "      0") read as 0.
void cut_plan_header_record(std::string_view record, Plan& plan);

// The row record as store_plan writes it: text fields 1-14 in their widths,
// then each payment floored to whole cents, as number text without its
// leading blank, left-justified in 7 (its first 7 characters when longer).
std::string make_plan_row_record(const PlanRow& row);
// A row from a record (blank-padded to 833 first): text fields 1-14, and
// payments 1-60 read as numbers.
PlanRow cut_plan_row_record(std::string_view record);

// ---- whole slots ----------------------------------------------------------
// Header record `slot` of the ".PLO" file (2319 blanks when missing).
std::string read_plan_header(const Case& kase, int slot);
// The records of a slot's ".PL<slot>" file (none when missing).
std::vector<std::string> read_plan_rows(const Case& kase, int slot);

// The plan stored in a slot: header record `slot` and the slot's creditor
// file, row_count = the file's record count. A creditor file that is missing
// or has fewer than 8 records loads as a plan with no creditors: the table is
// filled up with spacer rows to 8 rows (row_count 8, creditor_count 0).
// Reads only; the slot's flag is not looked at.
Plan read_stored_plan(const Case& kase, int slot);

// Writes a plan into a slot: first the slot's creditor file, then header
// record `slot`, then the slot's flag "1" in the plan directory, as one
// journalled save (platform/save_journal.h): after a crash at any point the
// next program on the case finds the slot, its header record and its flag
// all old or all new. If any step fails, what was already written is put
// back, so the slot's files and its flag are as before, and the SuiteError
// is thrown. The signals that end the program wait until it is done.
void write_stored_plan(const Case& kase, int slot, const Plan& plan);

// Empties a slot: its creditor file emptied, header record `slot` 2319
// blanks (when the header file exists) and its flag "0" in the directory,
// as one journalled save (after a crash at any point the next program on the
// case finds the slot's old plan or the slot empty), then the emptied
// creditor file is deleted. If a step of the save fails, the slot is as
// before and the SuiteError is thrown. The signals that end the program
// wait until it is done.
void erase_stored_plan(const Case& kase, int slot);
// Deletes what a deletion cut short after its save leaves: the empty
// creditor file of a slot whose flag says empty. Only for a program that
// holds the case's VELDOR lock. Returns how many were deleted.
int remove_emptied_slot_files(const Case& kase);

// Writes a slot from ready record texts (creditor file records, header
// record) and marks the slot in use: the one journalled slot save that
// write_stored_plan, the creditor import and the tallowmere command use,
// with no screen, so any caller can store a slot whole.
void write_slot_records(const Case& kase, int slot, const std::vector<std::string>& row_records,
                        const std::string& header_record);

}  // namespace tallowmere
