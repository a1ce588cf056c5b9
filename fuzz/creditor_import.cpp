// Fuzz target: the creditor import, from the case's creditor file (.MAT)
// and Chapter 13 income file (.I13) as other programs wrote them. The plan
// it makes has rows of 833 and a header of 2319 characters, n + 8 rows with
// blank spacer rows, group bounds inside the rows, and loads as a plan.
// Input: byte 0 says whether there is an income file and how it is made;
// then, for an income file, its length (2 bytes) and bytes; the rest is the
// creditor file.
#include "casefiles/creditor_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "plan/plan.h"
#include "platform/error.h"
#include "suite/number.h"

using namespace tallowmere;

namespace {

constexpr auto header_length = static_cast<std::size_t>(plan_header_record_length);
constexpr auto row_length = static_cast<std::size_t>(plan_row_record_length);

// A property that must hold; the crash report names it.
void check(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const unsigned mode = data[0] % 3;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::optional<std::string> income;
  if (mode != 0) {
    const std::size_t length =
        (static_cast<std::size_t>(static_cast<unsigned char>(rest[0])) << 8 | static_cast<unsigned char>(rest[1])) %
        1600;
    rest.remove_prefix(2);
    const std::string_view part = rest.substr(0, length);
    rest.remove_prefix(part.size());
    // Mode 2: the bytes are the last characters of a whole record, so the
    // income field itself is what varies.
    income = mode == 1 ? std::string(part)
                       : std::string(1560 - std::min<std::size_t>(part.size(), 1560), ' ') + std::string(part);
  }

  ImportedPlan made;
  try {
    made = build_imported_plan(rest, income ? std::optional<std::string_view>(*income) : std::nullopt);
  } catch (const SuiteError&) {
    return 0;
  }
  check(made.header_record.size() == header_length, "made.header_record.size() == header_length");
  check(made.row_records.size() >= 8, "made.row_records.size() >= 8");
  for (const std::string& record : made.row_records) check(record.size() == row_length, "record.size() == row_length");
  for (std::size_t r = 0; r < 4; ++r) {
    check(made.row_records[r] == std::string(row_length, ' '), "made.row_records[r] == std::string(row_length, ' ')");
    check(made.row_records[made.row_records.size() - 1 - r] == std::string(row_length, ' '),
          "made.row_records[made.row_records.size() - 1 - r] == std::string(row_length, ' ')");
  }
  check(disposable_income_text(income ? std::optional<std::string_view>(*income) : std::nullopt).size() == 7,
        "disposable_income_text(income ? std::optional<std::string_view>(*income) : std::nullopt).size() == 7");

  // It loads: every group bound is 0 or a row of the plan.
  Plan plan;
  cut_plan_header_record(made.header_record, plan);
  plan.resize_rows(static_cast<int>(made.row_records.size()));
  for (int r = 1; r <= plan.row_count(); ++r)
    plan.row(r) = cut_plan_row_record(made.row_records[static_cast<std::size_t>(r - 1)]);
  for (int v = pv::type_group_bounds; v <= plan_value_count; ++v) {
    const double bound = read_number(plan.value(v));
    check(bound == 0 || (bound >= 5 && bound <= plan.last_creditor_row()),
          "bound == 0 || (bound >= 5 && bound <= plan.last_creditor_row())");
  }
  // And what loaded stores as records of the same widths.
  check(make_plan_header_record(plan).size() == header_length, "make_plan_header_record(plan).size() == header_length");
  for (int r = 1; r <= plan.row_count(); ++r)
    check(make_plan_row_record(plan.row(r)).size() == row_length,
          "make_plan_row_record(plan.row(r)).size() == row_length");
  return 0;
}
