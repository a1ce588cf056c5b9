// The plan files: the stored number forms, a plan's way through import,
// load and store, slots with missing files, and slots kept whole when a
// write fails.
#include "casefiles/plan_files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "casefiles/creditor_import.h"
#include "casefiles/record_widths.h"
#include "cases/plan_data_layout.h"
#include "creditor_files.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "suite/number.h"
#include "suite/record_fields.h"
#include "support/case_folder.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::CaseFolder;
using testing::creditor;
using testing::creditor_file;

// Header field of total row s, month m; row field of month m.
int total_field(int s, int m) { return 24 + 60 * (s - 1) + m; }

// Totals and payments are stored by different rules. A total is right-justified, keeps its
// fraction and loses leading digits when too long; a payment is left-justified, goes down to a
// whole number and loses trailing digits.
TEST(PlanRecords, StoredNumberForms) {
  Plan plan;
  plan.total(1, 1) = 1234567;
  plan.total(1, 2) = 12345678;
  plan.total(2, 60) = 0;
  plan.total(5, 60) = 999.5;
  const auto h = cut_record(make_plan_header_record(plan), plan_header_widths());
  EXPECT_EQ(h[total_field(1, 1)], "1234567");
  EXPECT_EQ(h[total_field(1, 2)], "2345678");
  EXPECT_EQ(h[total_field(2, 60)], "      0");
  EXPECT_EQ(h[total_field(5, 60)], "  999.5");
  EXPECT_EQ(h[1] + h[2], "     ");  // plan values exactly as held

  PlanRow row;
  row.payments[1] = 12.75;
  row.payments[2] = 999999;
  row.payments[3] = 12345678;
  // Payments round down, not toward zero: 12.75 gives 12, but -5.5 gives -6.
  row.payments[4] = -5.5;
  const auto f = cut_record(make_plan_row_record(row), plan_row_widths());
  // The payments follow 14 other row fields, so month m is field 14 + m. Month 5 was never set and
  // is written as 0, not as blanks.
  EXPECT_EQ(f[15], "12     ");
  EXPECT_EQ(f[16], "999999 ");
  EXPECT_EQ(f[17], "1234567");
  EXPECT_EQ(f[18], "-6     ");
  EXPECT_EQ(f[19], "0      ");
}

TEST(PlanRecords, BothStoredFormsReadBack) {
  // 219 characters of plan values and 300 totals of 7 make 2319, so the cells at 219, 226 and 233
  // are months 1 to 3 of total row 1.
  std::string header(2319, ' ');
  header.replace(219, 7, "0      ");
  header.replace(226, 7, "      0");
  header.replace(233, 7, "  1234 ");
  Plan plan;
  // Starting from 7 shows that a stored 0 really replaces the total held before.
  plan.total(1, 1) = plan.total(1, 2) = 7;
  cut_plan_header_record(header, plan);
  EXPECT_EQ(plan.total(1, 1), 0);
  EXPECT_EQ(plan.total(1, 2), 0);
  EXPECT_EQ(plan.total(1, 3), 1234);
  for (int v = 1; v <= 24; ++v) EXPECT_EQ(plan.value(v).size(), static_cast<std::size_t>(plan_value_width(v)));

  std::string record(833, ' ');
  // Fourteen characters fill two cells: a left-justified 0 for month 1 and a right-justified 0 for
  // month 2.
  record.replace(413, 14, "0            0");
  record.replace(427, 7, "12     ");
  const PlanRow row = cut_plan_row_record(record);
  EXPECT_EQ(row.payments[1], 0);
  EXPECT_EQ(row.payments[2], 0);
  EXPECT_EQ(row.payments[3], 12);
  // Cut at 500, the record ends inside the payment cell of month 13 (413 + 12 x 7 = 497). The
  // reader accepts it, and writing the row again gives the full 833 characters.
  EXPECT_EQ(make_plan_row_record(cut_plan_row_record(record.substr(0, 500))).size(), 833u);
}

// Joins the creditor file and the header record so that one comparison covers both. A missing
// creditor file gets a marker, which tells it from an empty one. The slot's flag is not included;
// tests that need it add SMITH.PLD.
std::string slot_bytes(const CaseFolder& folder, int slot) {
  return folder.get("SMITH.PL" + std::to_string(slot)).value_or("<none>") + "|" +
         read_plan_header(folder.smith(), slot);
}

void expect_same_plan(const Plan& a, const Plan& b) {
  EXPECT_EQ(a.plan_values, b.plan_values);
  EXPECT_EQ(a.month_totals, b.month_totals);
  // The loop indexes b by a's row count, so unequal counts must stop here. The ASSERT returns from
  // this helper alone; the calling test goes on.
  ASSERT_EQ(a.row_count(), b.row_count());
  for (int r = 1; r <= a.row_count(); ++r) {
    EXPECT_EQ(a.row(r).text, b.row(r).text) << "row " << r;
    EXPECT_EQ(a.row(r).payments, b.row(r).payments) << "row " << r;
  }
}

void put_case(const CaseFolder& folder) {
  CaseCreditorRecord bank = creditor("FIRST BANK", "5000", "3000");
  bank.mark_secured = "X";
  CaseCreditorRecord card = creditor("CITY CARD", "800");
  card.mark_unsecured = "X";
  card.remarks_1 = "CARD OPENED 1988";
  folder.put("SMITH.MAT", creditor_file(creditor("ATTORNEY", "1200"), {bank, card}));
  folder.put("SMITH.I13", std::string(plan_data_disposable_offset, ' ') + "    412.5 ");
}

TEST(PlanSlots, RoundTripThroughImportLoadAndStore) {
  CaseFolder folder;
  put_case(folder);
  import_case_creditors(folder.smith(), 1);
  const Plan first = read_stored_plan(folder.smith(), 1);
  // Rows 5 to 7 carry the creditors, with four spacer rows before and four after; a case without
  // creditors has just the eight spacers.
  EXPECT_EQ(first.row_count(), 11);
  EXPECT_EQ(first.value(pv::disposable_income), "  412.5");

  write_stored_plan(folder.smith(), 2, first);
  const Plan second = read_stored_plan(folder.smith(), 2);
  expect_same_plan(first, second);
  // The first store settles the number forms, so loading and storing once more must give the same
  // bytes.
  write_stored_plan(folder.smith(), 3, second);
  EXPECT_EQ(slot_bytes(folder, 3), slot_bytes(folder, 2));
  EXPECT_EQ(folder.get("SMITH.PLD"), "111");

  // Slot 2 differs from slot 1 only in the number forms: totals "0      "
  // became right-justified "      0", payments "      0" left-justified.
  std::string header_1 = read_plan_header(folder.smith(), 1);
  const std::string header_2 = read_plan_header(folder.smith(), 2);
  EXPECT_NE(header_1, header_2);
  // Each cell is checked, then rewritten in slot 2's form, so the comparison after the loop proves
  // that no other header byte differs.
  for (std::size_t cell = 219; cell < 2319; cell += 7) {
    EXPECT_EQ(header_1.substr(cell, 7), "0      ");
    header_1.replace(cell, 7, "      0");
  }
  EXPECT_EQ(header_1, header_2);
  std::string rows_1 = *folder.get("SMITH.PL1");
  const std::string rows_2 = *folder.get("SMITH.PL2");
  ASSERT_EQ(rows_1.size(), rows_2.size());
  // r counts from 0, so 4 to 6 are rows 5 to 7. Payments start 413 characters into an
  // 833-character record: for r = 4 the first cell is at 3745.
  for (std::size_t r = 4; r < 7; ++r) {
    for (std::size_t cell = r * 833 + 413; cell < (r + 1) * 833; cell += 7) {
      EXPECT_EQ(rows_1.substr(cell, 7), "      0");
      rows_1.replace(cell, 7, "0      ");
    }
  }
  // The spacer rows are blanks in slot 1 and stored with payments 0 in slot 2.
  for (std::size_t r : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 10u}) {
    EXPECT_EQ(rows_1.substr(r * 833, 833), std::string(833, ' '));
    EXPECT_EQ(rows_2.substr(r * 833, 413), std::string(413, ' '));
    for (std::size_t cell = r * 833 + 413; cell < (r + 1) * 833; cell += 7) rows_1.replace(cell, 7, "0      ");
  }
  EXPECT_EQ(rows_1, rows_2);
}

TEST(PlanSlots, SlotInUseWithoutCreditorFileLoadsWithNoCreditors) {
  // One byte is less than a record and counts as no creditor, just like an empty or missing file.
  for (const char* rows : {"<missing>", "", "x"}) {
    CaseFolder folder;
    folder.put("SMITH.PLD", "1  ");
    if (std::string(rows) != "<missing>") folder.put("SMITH.PL1", rows);
    const std::string listing = folder.listing();
    const Plan plan = read_stored_plan(folder.smith(), 1);
    EXPECT_EQ(plan.row_count(), 8);
    EXPECT_EQ(plan.creditor_count(), 0);
    EXPECT_EQ(plan.row(8).field(rf::name), std::string(35, ' '));
    EXPECT_EQ(plan.value(pv::plan_remarks), std::string(100, ' '));  // no header record either
    EXPECT_EQ(folder.listing(), listing);                            // nothing created
  }
}

// Erasing sets the slot's flag to 0, deletes its creditor file and blanks its header record, while
// SMITH.PLO stays three records long. Slot 2 was never used, so its flag stays blank.
TEST(PlanSlots, EraseEmptiesTheSlotOnly) {
  CaseFolder folder;
  put_case(folder);
  import_case_creditors(folder.smith(), 1);
  import_case_creditors(folder.smith(), 3);
  const std::string slot_1 = slot_bytes(folder, 1);
  erase_stored_plan(folder.smith(), 3);
  EXPECT_EQ(folder.get("SMITH.PLD"), "1 0");
  EXPECT_FALSE(folder.get("SMITH.PL3"));
  EXPECT_EQ(read_plan_header(folder.smith(), 3), std::string(2319, ' '));
  EXPECT_EQ(folder.get("SMITH.PLO")->size(), 3u * 2319);
  EXPECT_EQ(slot_bytes(folder, 1), slot_1);
}

// Every write, fsync and rename of a store in turn fails, once or from then
// on (a disk that stays full): each time the slot's files and the directory
// are exactly as before, and the stored plan loads unchanged.
TEST(PlanSlots, FailedStoreLeavesTheSlotAsItWas) {
  for (FileOp op : {FileOp::write, FileOp::fsync, FileOp::rename, FileOp::any}) {
    for (bool repeat : {false, true}) {
      for (int slot : {1, 2}) {  // a slot in use and an empty one
        CaseFolder folder;
        put_case(folder);
        import_case_creditors(folder.smith(), 1);
        const Plan stored = read_stored_plan(folder.smith(), slot);
        const Plan other = read_stored_plan(folder.smith(), 3 - slot);
        // Built from slot 1 for both slots, so the empty one also receives a plan with creditors.
        // The edits touch the header, a payment and the row count.
        Plan changed = read_stored_plan(folder.smith(), 1);
        changed.value(pv::plan_duration) = "36";
        changed.row(5).payments[1] = 12345;
        changed.resize_rows(20);
        const std::string listing = folder.listing();
        const std::string before = slot_bytes(folder, slot) + *folder.get("SMITH.PLO") + *folder.get("SMITH.PLD");

        bool stored_at_last = false;
        // k picks which operation of kind op fails. It goes up by one after each failed store
        // until a store finishes; the limit of 100 turns a store that keeps failing into a failed
        // ASSERT.
        for (int k = 1; k < 100 && !stored_at_last; ++k) {
          set_file_fault({op, k, ENOSPC, repeat});
          try {
            write_stored_plan(folder.smith(), slot, changed);
            stored_at_last = true;
          } catch (const SuiteError& error) {
            EXPECT_NE(std::string(error.what()).find("No space left"), std::string::npos);
            EXPECT_EQ(slot_bytes(folder, slot) + *folder.get("SMITH.PLO") + *folder.get("SMITH.PLD"), before)
                << "fault at " << k;
            EXPECT_EQ(folder.listing(), listing) << "fault at " << k;
            // The fault is still set here, so with repeat on, loading must work while writes keep
            // failing.
            expect_same_plan(read_stored_plan(folder.smith(), slot), stored);
          }
          clear_file_fault();
        }
        ASSERT_TRUE(stored_at_last);
        expect_same_plan(read_stored_plan(folder.smith(), slot), changed);
        expect_same_plan(read_stored_plan(folder.smith(), 3 - slot), other);
      }
    }
  }
}

TEST(PlanSlots, StoreLeavesAnOldKeptCopyAlone) {
  CaseFolder folder;
  put_case(folder);
  import_case_creditors(folder.smith(), 1);
  // This is the name a store gives its own kept copy of slot 1, so neither the failed store nor
  // the good one may overwrite or remove it.
  folder.put(".SMITH.PL1.before", "an old plan kept after a failed put-back");
  const std::string listing = folder.listing();
  // The first rename works and later ones fail, so the store breaks off part-way and putting files
  // back by rename would fail as well.
  set_file_fault({FileOp::rename, 2, ENOSPC, true});
  EXPECT_THROW(write_stored_plan(folder.smith(), 1, read_stored_plan(folder.smith(), 1)), SuiteError);
  clear_file_fault();
  write_stored_plan(folder.smith(), 1, read_stored_plan(folder.smith(), 1));
  EXPECT_EQ(folder.listing(), listing);
  EXPECT_EQ(folder.get(".SMITH.PL1.before"), "an old plan kept after a failed put-back");
}

// The import writes the same three files: a default plan made over a slot
// in use (F4) that fails part-way leaves the old plan in place.
TEST(PlanSlots, FailedImportLeavesTheSlotAsItWas) {
  for (bool repeat : {false, true}) {
    CaseFolder folder;
    put_case(folder);
    import_case_creditors(folder.smith(), 2);
    Plan edited = read_stored_plan(folder.smith(), 2);
    // A duration of 60 tells the old plan from a freshly imported one, whose duration is 0.
    edited.value(pv::plan_duration) = "60";
    write_stored_plan(folder.smith(), 2, edited);
    const std::string before = slot_bytes(folder, 2) + *folder.get("SMITH.PLD");
    const std::string listing = folder.listing();
    bool imported = false;
    for (int k = 1; k < 100 && !imported; ++k) {
      set_file_fault({FileOp::any, k, EIO, repeat});
      try {
        import_case_creditors(folder.smith(), 2);
        imported = true;
      } catch (const SuiteError&) {
        EXPECT_EQ(slot_bytes(folder, 2) + *folder.get("SMITH.PLD"), before) << "fault at " << k;
        EXPECT_EQ(folder.listing(), listing) << "fault at " << k;
      }
      clear_file_fault();
    }
    ASSERT_TRUE(imported);
    EXPECT_EQ(read_stored_plan(folder.smith(), 2).value(pv::plan_duration), "0 ");
  }
}

}  // namespace
}  // namespace tallowmere
