// The demo case shipped in demo/: SETUP.DAT, the creditor file DEMO.MAT and
// the income file DEMO.I13 are written by this generator. The test fails when
// the checked-in files differ from what it builds; run it with
// TALLOWMERE_WRITE_DEMO=1 to write them afresh. It also checks that the case
// imports into the plan the demo is meant to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "casefiles/creditor_import.h"
#include "casefiles/creditor_record.h"
#include "cases/plan_data_layout.h"
#include "cases/setup.h"
#include "files/record_file.h"
#include "plan/plan.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

const std::filesystem::path demo_folder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "demo";

struct DemoCreditor {
  const char* name;
  const char* claim;
  const char* value;
  char debt_mark;    // E M S P I U: which of fields 27-32 holds the X
  char intent_mark;  // N T D R A S M J C V: which of fields 17-26, or 0
  char contingency;
  const char* mortgage_amount;
  const char* collateral;
  const char* remarks;
};

// Record 4 onward: a mortgage whose arrears are the plan amount, a car worth
// less than owed, furniture, two priority tax debts, the unsecured cards and
// bills, a contingent guaranty and a family loan left out of every plan.
const std::vector<DemoCreditor> demo_creditors{
    {"FIRST HARBOR MORTGAGE CO.", "148250", "172000", 'M', 'T', 'N', "9640", "RESIDENCE: 412 BIRCHWOOD LANE, MILLBROOK",
     "PREPETITION ARREARS CURED THROUGH THE PLAN"},
    {"VALLEY AUTO FINANCE", "14200", "9500", 'S', 'T', 'N', "", "2017 HONDA ACCORD LX, 68,000 MILES",
     "CRAMDOWN TO RETAIL VALUE"},
    {"RIVERSIDE FURNITURE GALLERY", "1850", "600", 'S', 'R', 'N', "", "SOFA, DINING SET (PURCHASE MONEY)", ""},
    {"COUNTY TREASURER", "2310", "0", 'P', 'T', 'N', "", "", "2024 REAL PROPERTY TAX"},
    {"INTERNAL REVENUE SERVICE", "4875", "0", 'P', 'T', 'N', "", "", "2023 FEDERAL INCOME TAX"},
    {"CAPITAL SUMMIT VISA", "6180", "0", 'U', 'C', 'N', "", "", ""},
    {"NORTHSTAR DISCOVER CARD", "3925", "0", 'U', 'C', 'N', "", "", ""},
    {"GREAT LAKES MASTERCARD", "2460", "0", 'U', 'C', 'N', "", "", ""},
    {"HOMETOWN DEPARTMENT STORE", "890", "0", 'U', 'C', 'N', "", "", ""},
    {"MERCY GENERAL HOSPITAL", "1340", "0", 'U', 'C', 'N', "", "", "EMERGENCY ROOM VISIT"},
    {"SUNRISE CONSUMER LOANS", "1500", "0", 'U', 'C', 'N', "", "", ""},
    {"ACME EQUIPMENT LEASING", "7200", "0", 'U', 'C', 'C', "", "", "GUARANTY OF BROTHER'S BUSINESS LEASE"},
    {"J. MARSH (FAMILY LOAN)", "2000", "0", 'E', 0, 'N', "", "", "TO BE REPAID OUTSIDE THE PLAN"},
};

std::string amount(const char* text) { return right_justify(text, 10); }

CaseCreditorRecord demo_record(const DemoCreditor& c) {
  CaseCreditorRecord record{};
  record.name = c.name;
  record.claim = amount(c.claim);
  record.security_value = amount(c.value);
  record.mortgage_amount = *c.mortgage_amount ? amount(c.mortgage_amount) : "";
  record.contingency = std::string(1, c.contingency);
  record.field(ccf::first_debt_type_mark + static_cast<int>(debt_type_mark_letters.find(c.debt_mark))) = "X";
  if (c.intent_mark != 0) {
    record.field(ccf::first_intent_mark + static_cast<int>(intent_mark_letters.find(c.intent_mark))) = "X";
  }
  record.remarks_1 = *c.remarks ? c.remarks : "NONE";
  record.remarks_2 = "NONE";
  record.collateral_1 = *c.collateral ? c.collateral : "NONE";
  record.collateral_2 = record.collateral_3 = record.collateral_4 = "NONE";
  return record;
}

std::string demo_creditor_file() {
  CaseCreditorRecord debtor{};
  debtor.field_1 = "0001";
  debtor.name = "ROSALIND K. WETHERBY";
  debtor.field_3 = "412 BIRCHWOOD LANE";
  debtor.field_4 = "MILLBROOK";
  CaseCreditorRecord attorney{};
  attorney.name = "HALVERSEN & PIKE, ATTORNEYS";
  attorney.claim = amount("3200");
  attorney.contingency = "N";
  attorney.remarks_1 = "BALANCE OF THE AGREED FEE";
  attorney.remarks_2 = "NONE";
  attorney.collateral_1 = attorney.collateral_2 = attorney.collateral_3 = attorney.collateral_4 = "NONE";
  CaseCreditorRecord trustee{};
  trustee.name = "CHAPTER 13 STANDING TRUSTEE";

  std::string content = make_creditor_record(debtor) + make_creditor_record(attorney) + make_creditor_record(trustee);
  for (const DemoCreditor& c : demo_creditors) content += make_creditor_record(demo_record(c));
  return content;
}

// One record of 1560 characters; the disposable income in its last ten.
std::string demo_income_file() {
  std::string record(plan_data_record_length, ' ');
  record.replace(0, 20, "ROSALIND K. WETHERBY");
  record.replace(plan_data_disposable_offset, 10, right_justify("612.50", 10));
  return record;
}

std::string demo_setup_file() {
  SetupRecord setup;
  setup.data_drive = "C";
  setup.case_name = "DEMO";
  return setup.to_bytes();
}

struct DemoFile {
  const char* name;
  std::string content;
};

std::vector<DemoFile> demo_files() {
  return {{"SETUP.DAT", demo_setup_file()}, {"DEMO.MAT", demo_creditor_file()}, {"DEMO.I13", demo_income_file()}};
}

TEST(DemoCase, CheckedInFilesAreWhatTheGeneratorWrites) {
  const bool write = std::getenv("TALLOWMERE_WRITE_DEMO") != nullptr;
  for (const DemoFile& f : demo_files()) {
    const std::filesystem::path path = demo_folder / f.name;
    if (write) {
      std::filesystem::create_directories(demo_folder);
      std::ofstream(path, std::ios::binary) << f.content;
    }
    EXPECT_EQ(read_whole_file(path), f.content) << path << " is out of date: run with TALLOWMERE_WRITE_DEMO=1";
  }
  EXPECT_TRUE(std::filesystem::exists(demo_folder / "KELDRAMO.EXE"));
}

TEST(DemoCase, ImportsIntoTheSamplePlan) {
  const ImportedPlan imported = build_imported_plan(demo_creditor_file(), demo_income_file());
  // The attorney and twelve creditors (the family loan is left out), between
  // the spacer rows.
  ASSERT_EQ(imported.row_records.size(), 13U + 8U);
  std::vector<std::string> names;
  for (const std::string& record : imported.row_records) names.push_back(trim_right(record.substr(0, 35)));
  EXPECT_EQ(names[4], "HALVERSEN & PIKE, ATTORNEYS");
  EXPECT_EQ(names[5], "FIRST HARBOR MORTGAGE CO.");
  EXPECT_EQ(names[6], "RIVERSIDE FURNITURE GALLERY");
  EXPECT_EQ(names[7], "VALLEY AUTO FINANCE");
  EXPECT_EQ(names[8], "COUNTY TREASURER");
  EXPECT_EQ(std::count(names.begin(), names.end(), "J. MARSH (FAMILY LOAN)"), 0);

  auto row_field = [&](int record, int offset, int width) {
    return imported.row_records[static_cast<std::size_t>(record - 1)].substr(static_cast<std::size_t>(offset - 1),
                                                                             static_cast<std::size_t>(width));
  };
  EXPECT_EQ(row_field(6, 54, 9), "     9640");  // the mortgage: its arrears are the plan amount
  EXPECT_EQ(row_field(8, 54, 9), "     9500");  // the car: its value, below the claim
  EXPECT_EQ(row_field(6, 66, 1), "M");
  EXPECT_EQ(row_field(17, 1, 22), "SUNRISE CONSUMER LOANS");
  EXPECT_EQ(row_field(5, 68, 1), "N");
  EXPECT_EQ(row_field(11, 1, 22), "ACME EQUIPMENT LEASING");
  EXPECT_EQ(row_field(11, 68, 1), "C");  // contingent
  EXPECT_EQ(imported.header_record.substr(31, 7), "  612.5");
}

}  // namespace
}  // namespace tallowmere
