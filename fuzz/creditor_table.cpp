// Fuzz target: the creditor table (CSV) that `tallowmere case new` reads.
// Any text is either refused with reasons and no creditors, or gives
// creditors whose every field fits the creditor file; the creditor file
// made from them is one the import takes, and its plan has a row for every
// creditor that is not excluded.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "casefiles/creditor_import.h"
#include "cli/case_files.h"
#include "cli/creditor_csv.h"
#include "platform/error.h"

using namespace tallowmere;

namespace {

// A property that must hold; the crash report names it.
void check(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

bool one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view csv(reinterpret_cast<const char*>(data), size);
  const CreditorTable table = read_creditor_table(csv);
  if (!table.errors.empty()) {
    check(table.creditors.empty(), "a refused table gives no creditors");
    return 0;
  }
  std::size_t kept = 0;
  for (const CreditorEntry& c : table.creditors) {
    check(!c.name.empty() && c.name.size() <= creditor_name_width, "the name fits its 35 characters");
    check(c.claim >= 0 && c.claim <= 999999999 && c.value >= 0 && c.value <= 999999999, "amounts of nine digits");
    check(c.mortgage_amount >= 0 && c.mortgage_amount <= 999999999, "a mortgage amount of nine digits");
    check(one_of(c.debt_type, "MSPIUE"), "a debt type letter");
    check(one_of(c.intent, " VCTSNDMJAR"), "an intent letter");
    check(one_of(c.contingency, "YCDNB"), "a contingency letter");
    check(c.remarks.size() == remarks_line_count && c.collateral.size() == collateral_line_count, "line counts");
    for (const std::string& line : c.remarks) check(line.size() <= remarks_line_width, "remarks fit");
    for (const std::string& line : c.collateral) check(line.size() <= collateral_line_width, "collateral fits");
    if (!c.excluded) ++kept;
  }

  const std::string file = make_case_creditor_file("SMITH", AttorneyEntry{}, table.creditors);
  check(file.size() == 626 * (table.creditors.size() + 3), "the creditor file holds records 1-3 and the creditors");
  try {
    const ImportedPlan plan = build_imported_plan(file, std::nullopt);
    check(plan.row_records.size() == kept + 1 + 8, "a plan row for the attorney and every creditor kept");
  } catch (const SuiteError&) {
    check(false, "the import refused a creditor file the table made");
  }
  return 0;
}
