// A suite folder holding the demo case (demo/DEMO.MAT, demo/DEMO.I13) with
// its plan worked out and stored, for the report tests; an income and
// expenses record with chosen totals; and the poppler tools that read a
// PDF back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculate_command.h"
#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "cases/income_record_layout.h"
#include "cli/suite_fixture.h"
#include "files/record_file.h"
#include "suite/number.h"
#include "support/pdf_text.h"

namespace tallowmere::testing {

inline const std::filesystem::path demo_source_folder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "demo";

// The demo plan: 36 months, half the unsecured debt, filed 03/02/26,
// every creditor calculated (F7 "P").
struct PlanTerms {
  std::string duration = "36";
  std::string unsecured_percent = "50 ";
  std::string filing_date = "03/02/26";
  std::string first_payment_date = "04/01/26";
};

inline void store_calculated_plan(const Case& kase, int slot, const PlanTerms& terms) {
  import_case_creditors(kase, slot);
  Plan plan = read_stored_plan(kase, slot);
  plan.value(pv::plan_duration) = terms.duration;
  plan.value(pv::unsecured_percent) = terms.unsecured_percent;
  plan.value(pv::filing_date) = terms.filing_date;
  plan.value(pv::first_payment_date) = terms.first_payment_date;
  calculate_whole_plan(plan);
  write_stored_plan(kase, slot, plan);
}

// The income and expenses record (1737 characters) with the given totals:
// total expenses in field 96, total income in field 97.
inline std::string income_record(double income, double expenses) {
  std::string record(static_cast<std::size_t>(income_record_length), ' ');
  const auto put = [&](int field, double dollars) {
    const auto width = static_cast<std::size_t>(field_place(field).width);
    record.replace(income_field_offset(field), width, right_justify(number_text(dollars), width));
  };
  // The items agree with the totals: take-home pay (field 3) and rent
  // (field 20), so Schedule J line 23c is income less expenses.
  put(3, income);
  put(20, expenses);
  put(total_field::expenses, expenses);
  put(total_field::income, income);
  return record;
}

class DemoSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    suite_.make_suite();
    std::filesystem::copy_file(demo_source_folder / "DEMO.MAT", "DATA/DEMO.MAT");
    std::filesystem::copy_file(demo_source_folder / "DEMO.I13", "DATA/DEMO.I13");
    ASSERT_EQ(suite_.run({"case", "use", "DEMO"}).status, 0);
    store_calculated_plan(suite_.case_of(case_path), 1, PlanTerms{});
  }

  void put_income(double income, double expenses) const {
    std::ofstream("DATA/DEMO.INC", std::ios::binary) << income_record(income, expenses);
  }

  SuiteFixture suite_;
  const std::string case_path = "C:\\DATA\\DEMO";
};

// A creditor table of `count` creditors for `tallowmere case new`: in turn
// a secured car loan, a priority tax, an unsecured card and a mortgage with
// arrears, each with a name of its own.
inline std::string big_creditor_table(int count) {
  std::string table = "name,claim,value,type,intent,mortgage_amount\n";
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        table +=
            "AUTO LENDER NUMBER " + n + "," + std::to_string(5000 + i) + "," + std::to_string(3000 + i) + ",S,T,\n";
        break;
      case 1: table += "TAXING AUTHORITY NUMBER " + n + "," + std::to_string(800 + i) + ",,P,T,\n"; break;
      case 2: table += "CARD ISSUER NUMBER " + n + "," + std::to_string(1000 + i) + ",,U,C,\n"; break;
      default: table += "MORTGAGE SERVICER NUMBER " + n + ",90000,120000,M,T," + std::to_string(400 + i) + "\n"; break;
    }
  }
  return table;
}

// Makes case NAME from big_creditor_table(count) in the suite folder the
// test is in, with its plan (60 months, 70 percent) calculated and stored
// in slot 1; gives its case path.
inline std::string make_big_case(const SuiteFixture& suite, const std::string& name, int count) {
  suite.scratch().put(name + ".csv", big_creditor_table(count));
  const CommandResult made = suite.run({"case", "new", name, "--creditors", "../" + name + ".csv"});
  EXPECT_EQ(made.status, 0) << made.err;
  const std::string case_path = "C:\\DATA\\" + name;
  store_calculated_plan(suite.case_of(case_path), 1, PlanTerms{"60", "70 ", "03/02/26", "04/01/26"});
  return case_path;
}

inline int pdf_page_count(const std::filesystem::path& pdf) {
  std::istringstream info(command_output("pdfinfo " + quoted(pdf)));
  for (std::string line; std::getline(info, line);) {
    if (line.starts_with("Pages:")) return std::stoi(line.substr(6));
  }
  return -1;
}

// Text with every run of blanks made one blank, for finding figures in
// pdftotext's layout whatever the column widths.
inline std::string single_spaced(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

}  // namespace tallowmere::testing
