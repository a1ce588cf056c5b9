// The digest the plan editor keeps of the plan's stored form: two plans
// have equal digests exactly when their stored forms (the records F2
// writes) are equal, over changes to every kind of field and cell,
// including those that change a value but not what is stored; and a row
// record cuts to the fields that the whole record cut into pieces gave.
#include "casefiles/stored_form_digest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "casefiles/unsaved_plan.h"
#include "platform/text.h"
#include "suite/number.h"
#include "suite/record_fields.h"

namespace tallowmere {
namespace {

Plan sample_plan(int creditors) {
  Plan plan;
  plan.resize_rows(creditors + 8);
  for (int v = 1; v <= plan_value_count; ++v)
    plan.value(v) = left_justify(std::to_string(v * 7), static_cast<std::size_t>(plan_value_width(v)));
  for (int s = 1; s <= 5; ++s)
    for (int m = 1; m <= plan_months; ++m) plan.total(s, m) = s * 1000 + m;
  for (int r = 5; r <= plan.row_count() - 4; ++r) {
    PlanRow& row = plan.row(r);
    row.field(1) = left_justify("CREDITOR " + std::to_string(r), 35);
    for (int m = 1; m <= plan_months; ++m) row.payments[m] = (r * 131 + m * 17) % 5000;
  }
  return plan;
}

// Changes to a plan, each a function of a row and a month.
using Change = void (*)(Plan&, int, int);
const std::vector<std::pair<const char*, Change>> changes = {
    {"payment +1 cent", [](Plan& p, int r, int m) { p.row(r).payments[m] += 1; }},
    {"payment +0.4 cent (floored away)", [](Plan& p, int r, int m) { p.row(r).payments[m] += 0.4; }},
    {"payment negative zero", [](Plan& p, int r, int m) { p.row(r).payments[m] = -0.0; }},
    {"payment zero", [](Plan& p, int r, int m) { p.row(r).payments[m] = 0; }},
    {"payment not a number", [](Plan& p, int r, int m) { p.row(r).payments[m] = std::nan(""); }},
    {"payment infinite", [](Plan& p, int r, int m) { p.row(r).payments[m] = HUGE_VAL; }},
    {"payment 999999", [](Plan& p, int r, int m) { p.row(r).payments[m] = 999999; }},
    {"payment 1000000", [](Plan& p, int r, int m) { p.row(r).payments[m] = 1000000; }},
    {"payment -99999", [](Plan& p, int r, int m) { p.row(r).payments[m] = -99999; }},
    {"payment -100000", [](Plan& p, int r, int m) { p.row(r).payments[m] = -100000; }},
    {"payment -1000000 (cut to -100000's cell)", [](Plan& p, int r, int m) { p.row(r).payments[m] = -1000000; }},
    {"payment 12345678 (cut to 1234567's cell)", [](Plan& p, int r, int m) { p.row(r).payments[m] = 12345678; }},
    {"payment 12345679 (cut to the same cell)", [](Plan& p, int r, int m) { p.row(r).payments[m] = 12345679; }},
    {"payment 1234567", [](Plan& p, int r, int m) { p.row(r).payments[m] = 1234567; }},
    {"payment 1e20", [](Plan& p, int r, int m) { p.row(r).payments[m] = 1e20; }},
    {"name letter", [](Plan& p, int r, int) { p.row(r).field(1)[3] = 'x'; }},
    {"name shorter (padded back)", [](Plan& p, int r, int) { p.row(r).field(1).resize(10); }},
    {"name longer (cut back)", [](Plan& p, int r, int) { p.row(r).field(1) += "MORE"; }},
    {"remarks letter", [](Plan& p, int r, int m) { p.row(r).field(13)[static_cast<std::size_t>(m)] = 'R'; }},
    {"mark", [](Plan& p, int r, int) { p.row(r).field(5) = "X"; }},
    {"plan value", [](Plan& p, int, int m) { p.value(1 + m % plan_value_count)[0] = 'Q'; }},
    {"month total", [](Plan& p, int, int m) { p.total(2, m) += 1; }},
    {"month total +0.001", [](Plan& p, int, int m) { p.total(2, m) += 0.001; }},
    {"a row more", [](Plan& p, int, int) { p.resize_rows(p.row_count() + 1); }},
    {"a row fewer", [](Plan& p, int, int) { p.resize_rows(p.row_count() - 1); }},
    {"rows swapped", [](Plan& p, int r, int) { std::swap(p.row(r), p.row(r + 1)); }},
};

TEST(StoredFormDigest, EqualExactlyWhenTheStoredFormsAreEqual) {
  const Plan before = sample_plan(30);
  const StoredFormDigest digest = stored_form_digest(before);
  EXPECT_EQ(stored_form_digest(sample_plan(30)), digest);
  EXPECT_EQ(digest.length, stored_form(before).size());
  // Each change once alone, then one after another on the same plan.
  for (const auto& [name, change] : changes) {
    for (const auto& [row, month] : {std::pair{5, 1}, std::pair{20, 37}, std::pair{33, 60}}) {
      Plan after = before;
      change(after, row, month);
      const bool same_form = stored_form(after) == stored_form(before);
      EXPECT_EQ(stored_form_digest(after) == digest, same_form) << name << " at row " << row << " month " << month;
      EXPECT_EQ(stored_form_digest(after).length, stored_form(after).size()) << name;
    }
  }
  Plan changing = before;
  std::mt19937 random(7);
  for (int n = 0; n < 400; ++n) {
    const std::string form = stored_form(changing);
    const StoredFormDigest old_digest = stored_form_digest(changing);
    const auto& [name, change] = changes[random() % changes.size()];
    change(changing, 5 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 60));
    EXPECT_EQ(stored_form_digest(changing) == old_digest, stored_form(changing) == form) << name << " step " << n;
  }
}

// The cells the digest takes by their value alone: each whole number from
// -99,999 to 999,999 is stored in at most six characters that read back as
// that number, so no two of them, and no cut cell of seven, share a text.
TEST(StoredFormDigest, CellsTakenByValueHaveTextsOfTheirOwn) {
  for (double value = -99999; value<1e6; value += value> - 2000 && value < 2000 ? 1 : 97) {
    if (value == 0) continue;
    std::string text = number_text(value);
    ASSERT_EQ(text.front(), value < 0 ? '-' : ' ') << value;
    if (text.front() == ' ') text.erase(0, 1);
    ASSERT_LE(text.size(), 6u) << value;
    ASSERT_EQ(read_number(text), value) << text;
  }
  EXPECT_EQ(number_text(999999.0), " 999999");
  EXPECT_EQ(number_text(-99999.0), "-99999");
  for (const double zero : {0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL}) EXPECT_EQ(number_text(zero), " 0");
}

// The row record cut straight into fields reads as the record cut into
// pieces first did, on whole, short, long and made-up records.
TEST(PlanRowRecord, CutsAsTheRecordCutIntoPiecesDid) {
  std::mt19937 random(11);
  const std::string alphabet = "  0123456789.-ABCxyz ";
  for (int n = 0; n < 300; ++n) {
    std::string record(static_cast<std::size_t>(random() % 900), ' ');
    for (char& c : record) c = alphabet[random() % alphabet.size()];
    const std::vector<std::string> fields = cut_record(record, plan_row_widths());
    const PlanRow row = cut_plan_row_record(record);
    for (int f = 1; f <= row_text_fields; ++f) ASSERT_EQ(row.field(f), fields[f]) << record;
    for (int m = 1; m <= plan_months; ++m) {
      const double expected = read_number(fields[row_text_fields + m]);
      ASSERT_EQ(std::signbit(row.payments[m]), std::signbit(expected)) << record;
      ASSERT_EQ(row.payments[m], expected) << record;
    }
  }
}

}  // namespace
}  // namespace tallowmere
