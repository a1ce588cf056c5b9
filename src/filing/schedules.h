// The debtor's budget as the lines of Schedules I (income) and J (expenses),
// laid out from MARDELI's income and expenses record (".INC"): each line with
// the record's fields it comes from, the dependents without their names, the
// lines the record holds nothing for, and the stored totals that disagree
// with their items. Pure: the caller reads and checks the record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// An amount of the record in whole cents (the record holds whole dollars;
// a numeral with a point is taken to the nearest cent).
using Cents = long long;

// What the feasibility test of check and of the reports calls its budget.
inline constexpr std::string_view schedule_budget_name =
    "income less expenses (Schedule J line 23c, from the income and expenses record)";

// One amount of a line that lists items (I 8h, J 15d, J 21): its field and
// its description's field, the description trimmed, in UTF-8.
struct ScheduleItem {
  int field = 0;
  int description_field = 0;
  std::string description;
  Cents amount = 0;
};

struct ScheduleLine {
  char schedule = 'I';  // 'I' or 'J'
  std::string key;      // the JSON key: "7", "8a", "8e_8g", "23c"
  std::string label;    // as shown: "7", "8e, 8g", "23c"
  std::string title;
  std::string source;               // where it comes from: "field 3 / field 4", "fields 21 + 23"
  Cents amount = 0;                 // Debtor 1's column on the lines shown per column
  std::optional<Cents> debtor2;     // the lines shown per column (I 7, 9, 10)
  bool lists_items = false;         // I 8h, J 15d, J 21
  std::vector<ScheduleItem> items;  // the item slots holding an amount or a description
};

// A person of the record's dependents page: relationship and age only. The
// name field only tells whether the person is recorded; it is never kept.
struct Dependent {
  enum class Group { support_paid, support_received };
  Group group = Group::support_paid;
  int person = 1;            // 1 to 6 within its group
  std::string relationship;  // trimmed, UTF-8; "" when not recorded
  std::string age;           // as typed (a text field), trimmed
};

// A line of the forms the record holds nothing for.
struct NotRecordedLine {
  char schedule;
  std::string_view key;
  std::string_view title;
};

// A stored total that is not the sum of its items.
struct TotalDisagreement {
  int field = 0;           // 96 or 97
  std::string_view line;   // "I 12", "J 22"
  std::string_view total;  // "total income", "total expenses"
  Cents stored = 0;
  Cents items = 0;
  Cents difference() const { return items - stored; }
};

struct Schedules {
  std::vector<ScheduleLine> income;    // Schedule I: 7, 8a, 8c, 8e_8g, 8h, 9, 10, 12
  std::vector<ScheduleLine> expenses;  // Schedule J without line 2: 4 ... 21, 22, 23a, 23b, 23c
  std::vector<Dependent> dependents;   // J 2: those paid for first, then those received for
  Cents combined_income = 0;           // I 12
  Cents total_expenses = 0;            // J 22
  Cents net_income = 0;                // J 23c
  std::vector<TotalDisagreement> disagreements;

  // The line of `schedule` with JSON key `key`; nullptr when there is none.
  const ScheduleLine* line(char schedule, std::string_view key) const;
};

// The schedules of a sound record (exactly income_record_length bytes whose
// amount fields passed check_income_record).
Schedules schedules_of(std::string_view record);

// The lines the record holds nothing for, in the forms' order.
const std::vector<NotRecordedLine>& not_recorded_lines();

// An amount as shown: whole dollars with thousands separators ("2,500",
// "-40"), cents only when the record held a fraction ("12.50").
std::string schedule_amount_text(Cents amount);

// What is said of a disagreeing total: "The record's total income (field
// 97) is 5,000 but its items add up to 5,100 (100 more): line I 12 uses the
// items."
std::string disagreement_text(const TotalDisagreement& disagreement);

// The notes every output gives about the record's columns and field 7.
inline constexpr std::string_view debtor_column_note =
    "Lines 8a to 8h are shown in Debtor 1's column: the record does not say whose they are.";
inline constexpr std::string_view field_7_note =
    "Line 8e, 8g is one amount: field 7 holds Social Security and pension or retirement income together.";
inline constexpr std::string_view lives_with_you_text = "lives with you: not recorded";

// A dependent as the outputs show one: "1. SON, age 12; lives with you: not
// recorded", "relationship not recorded", "age not recorded", or
// "relationship and age not recorded" for what the record leaves blank.
std::string dependent_text(const Dependent& person);

// The readable layout for a terminal, at most 80 columns a line.
// `case_name` and `file_name` ("DEMO.INC") head it.
std::string schedules_text(const Schedules& schedules, std::string_view case_name, std::string_view file_name);

// The JSON document (see `tallowmere schedules --help`), indented, with a
// final line end.
std::string schedules_json(const Schedules& schedules);

}  // namespace tallowmere
