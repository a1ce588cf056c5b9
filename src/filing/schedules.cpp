// Schedules I and J from the income and expenses record: the table of which
// fields make each line, the sums, the dependents and the totals' check.
#include "filing/schedules.h"

#include <array>
#include <cstddef>

#include "cases/income_record_layout.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

// A line made of fields: `count` amount fields; a line that lists items has
// each item's description in the field before its amount.
struct LineSpec {
  char schedule;
  const char* key;
  const char* label;
  const char* title;
  // Field numbers of the amounts. Only the first `count` entries are used; the rest of the array
  // is zero-filled and must not be read as fields.
  std::array<int, 6> fields;
  std::size_t count;
  // When true, each amount's description sits at its own field number minus one, so only the
  // amount fields go in `fields`.
  bool lists_items;
};

constexpr std::array income_specs{
    LineSpec{'I', "8a", "8a", "Net income from a business or profession", {5}, 1, false},
    LineSpec{'I', "8c", "8c", "Family support payments received", {6}, 1, false},
    LineSpec{'I', "8e_8g", "8e, 8g", "Social Security and pension or retirement income", {7}, 1, false},
    LineSpec{'I', "8h", "8h", "Other monthly income", {9, 11, 13, 15, 17, 19}, 6, true},
};

constexpr std::array expense_specs{
    LineSpec{'J', "4", "4", "Rent or home ownership expenses", {20}, 1, false},
    LineSpec{'J', "4b", "4b", "Home insurance", {39}, 1, false},
    LineSpec{'J', "4c", "4c", "Home maintenance, repair and upkeep", {26}, 1, false},
    LineSpec{'J', "6a", "6a", "Electricity and heat", {21, 23}, 2, false},
    LineSpec{'J', "6b", "6b", "Water, sewer", {22}, 1, false},
    LineSpec{'J', "6c", "6c", "Telephone", {24}, 1, false},
    LineSpec{'J', "6d", "6d", "Other utilities", {25}, 1, false},
    LineSpec{'J', "7", "7", "Food", {27}, 1, false},
    LineSpec{'J', "9", "9", "Clothing, laundry and dry cleaning", {28, 29}, 2, false},
    LineSpec{'J', "11", "11", "Medical and dental expenses", {31}, 1, false},
    LineSpec{'J', "12", "12", "Transportation", {32}, 1, false},
    LineSpec{'J', "13", "13", "Entertainment, newspapers, magazines and books", {30, 33}, 2, false},
    LineSpec{'J', "15a", "15a", "Life insurance", {38}, 1, false},
    LineSpec{'J', "15c", "15c", "Vehicle insurance", {37}, 1, false},
    LineSpec{'J', "15d", "15d", "Other insurance", {41, 43, 45}, 3, true},
    LineSpec{'J', "16", "16", "Taxes not deducted from pay", {34}, 1, false},
    LineSpec{'J', "18", "18", "Support paid to others", {35}, 1, false},
    LineSpec{'J', "19", "19", "Other payments to support others who do not live with you", {36}, 1, false},
    LineSpec{'J', "21", "21", "Other expenses", {47, 49, 51, 53, 55, 57}, 6, true},
};

// The persons of the dependents page: three fields each (name,
// relationship, age), six of each group.
constexpr int support_paid_first_field = 58;
// Follows directly on the first group: 58 + 6 persons * 3 fields = 76.
constexpr int support_received_first_field = 76;
constexpr int persons_per_group = 6;

// The result is a view into `record`, so it is valid only as long as the record's own storage. A
// record that ends before the field's offset makes substr throw std::out_of_range; one that ends
// inside the field gives a shorter text.
std::string_view field_text(std::string_view record, int field) {
  return record.substr(income_field_offset(field), static_cast<std::size_t>(field_place(field).width));
}

// A numeral as the record check lets it through (blanks, an optional minus,
// digits, an optional point and digits), to the nearest cent, halves away
// from zero. Blank is 0.
Cents amount_of(std::string_view text) {
  const std::string numeral = trim(text);
  std::size_t at = 0;
  const bool negative = at < numeral.size() && numeral[at] == '-';
  if (negative) ++at;
  Cents whole = 0;
  for (; at < numeral.size() && numeral[at] >= '0' && numeral[at] <= '9'; ++at)
    whole = whole * 10 + (numeral[at] - '0');
  Cents cents = whole * 100;
  if (at < numeral.size() && numeral[at] == '.') {
    // The padding guarantees three digits to read, even for "7." or "7.5": the fraction "5"
    // becomes "5000", which gives 50 cents.
    const std::string fraction = numeral.substr(at + 1) + "000";
    // The third decimal alone decides the rounding, and later digits cannot change it. "12.345"
    // gives 1200 + 34 + 1 = 1235, and "0.995" gives 99 + 1 = 100, carrying into the whole part.
    cents += (fraction[0] - '0') * 10 + (fraction[1] - '0') + (fraction[2] >= '5' ? 1 : 0);
  }
  // The sign is applied after rounding, which is what sends halves away from zero: "-12.345"
  // becomes -1235.
  return negative ? -cents : cents;
}

Cents field_amount(std::string_view record, int field) { return amount_of(field_text(record, field)); }

// Builds the source text of a line: "field 5" for one field, "fields 21 + 23" for a plain sum,
// "fields 41, 43, 45 (descriptions 40, 42, 44)" for a line that lists items.
std::string field_words(const LineSpec& line_spec) {
  if (line_spec.count == 1) return "field " + std::to_string(line_spec.fields[0]);
  std::string text = "fields ";
  for (std::size_t k = 0; k < line_spec.count; ++k)
    text += (k == 0 ? "" : line_spec.lists_items ? ", " : " + ") + std::to_string(line_spec.fields[k]);
  if (!line_spec.lists_items) return text;
  text += " (descriptions ";
  for (std::size_t k = 0; k < line_spec.count; ++k)
    text += (k == 0 ? "" : ", ") + std::to_string(line_spec.fields[k] - 1);
  return text + ")";
}

// The amount is the sum of the fields, each already rounded to the cent. The initializer is
// positional, so its values must stay in the member order of ScheduleLine.
ScheduleLine line_of(const LineSpec& line_spec, std::string_view record) {
  ScheduleLine line{line_spec.schedule, line_spec.key,          line_spec.label,
                    line_spec.title,    field_words(line_spec), 0,
                    std::nullopt,       line_spec.lists_items,  {}};
  for (std::size_t k = 0; k < line_spec.count; ++k) {
    const int field = line_spec.fields[k];
    const Cents amount = field_amount(record, field);
    line.amount += amount;
    if (!line_spec.lists_items) continue;
    std::string description = cp437_to_utf8(trim(field_text(record, field - 1)));
    // An item is dropped only when both its parts are empty or zero. A description with a blank
    // amount is still listed, at 0, and an amount without a description is listed with empty
    // words; either way the items add up to the line's amount.
    if (amount != 0 || !description.empty()) line.items.push_back({field, field - 1, std::move(description), amount});
  }
  return line;
}

// Makes a line with no items and no second column; the key also serves as the label.
ScheduleLine computed_line(char schedule, const char* key, const char* title, std::string source, Cents amount) {
  return ScheduleLine{schedule, key, key, title, std::move(source), amount, std::nullopt, false, {}};
}

std::string total_source(std::string_view sum, int field, std::string_view total, bool agrees) {
  return std::string(sum) + "; the record's " + std::string(total) + ", field " + std::to_string(field) +
         (agrees ? ", agrees" : ", disagrees: the items are used");
}

void add_income(Schedules& schedules, std::string_view record) {
  ScheduleLine pay{
      'I', "7", "7", "Take-home pay", "field 3 / field 4", field_amount(record, 3), field_amount(record, 4), false, {}};
  schedules.income.push_back(pay);
  Cents other = 0;
  for (const LineSpec& line_spec : income_specs) {
    schedules.income.push_back(line_of(line_spec, record));
    other += schedules.income.back().amount;
  }
  ScheduleLine all_other =
      computed_line('I', "9", "All other income (lines 8a to 8h)", "lines 8a + 8c + 8e, 8g + 8h", other);
  // The zero is set explicitly because computed_line leaves the second column without a value,
  // which is not the same as an amount of 0.
  all_other.debtor2 = 0;
  schedules.income.push_back(all_other);
  ScheduleLine monthly =
      computed_line('I', "10", "Monthly income (line 7 + line 9)", "line 7 + line 9, per column", pay.amount + other);
  monthly.debtor2 = *pay.debtor2;
  schedules.income.push_back(monthly);
  schedules.combined_income = monthly.amount + *monthly.debtor2;
  const Cents stored = field_amount(record, total_field::income);
  // The comparison is exact, so a single cent counts as a disagreement. A blank stored total reads
  // as 0 and therefore disagrees with any items that do not sum to 0.
  const bool agrees = stored == schedules.combined_income;
  if (!agrees)
    schedules.disagreements.push_back({total_field::income, "I 12", "total income", stored, schedules.combined_income});
  schedules.income.push_back(computed_line(
      'I', "12", "Combined monthly income",
      total_source("line 10, both columns (fields 3 to 7 and 9 to 19)", total_field::income, "total income", agrees),
      schedules.combined_income));
}

// Sums the table's lines, checks the sum against the stored total as add_income does, then adds
// the lines for net income. The computed lines are added after the loop and so stay out of the
// total.
void add_expenses(Schedules& schedules, std::string_view record) {
  Cents total = 0;
  for (const LineSpec& line_spec : expense_specs) {
    schedules.expenses.push_back(line_of(line_spec, record));
    total += schedules.expenses.back().amount;
  }
  schedules.total_expenses = total;
  const Cents stored = field_amount(record, total_field::expenses);
  const bool agrees = stored == total;
  if (!agrees) schedules.disagreements.push_back({total_field::expenses, "J 22", "total expenses", stored, total});
  schedules.expenses.push_back(computed_line(
      'J', "22", "Total monthly expenses",
      total_source("lines 4 to 21 (fields 20 to 39 and 41 to 57)", total_field::expenses, "total expenses", agrees),
      total));
  // Uses the sums of the items on both sides, not the stored totals, and is negative when expenses
  // exceed income.
  schedules.net_income = schedules.combined_income - total;
  schedules.expenses.push_back(
      computed_line('J', "23a", "Combined monthly income", "Schedule I line 12", schedules.combined_income));
  schedules.expenses.push_back(computed_line('J', "23b", "Monthly expenses", "line 22", total));
  schedules.expenses.push_back(
      computed_line('J', "23c", "Monthly net income", "line 23a - line 23b", schedules.net_income));
}

void add_dependents(Schedules& schedules, std::string_view record, int first_field, Dependent::Group group) {
  for (int person = 1; person <= persons_per_group; ++person) {
    // Person 2 of the group starting at 58 has the name in field 61, the relationship in 62 and
    // the age in 63.
    const int name_field = first_field + 3 * (person - 1);
    const std::string relationship = trim(field_text(record, name_field + 1));
    const std::string age = trim(field_text(record, name_field + 2));
    // A name alone is enough to count the person, but the name itself is not copied into the
    // result. Empty slots are skipped without renumbering, so `person` remains the position in the
    // record.
    const bool recorded = !trim(field_text(record, name_field)).empty() || !relationship.empty() || !age.empty();
    if (recorded) schedules.dependents.push_back({group, person, cp437_to_utf8(relationship), cp437_to_utf8(age)});
  }
}

// Expects a value of zero or more, since a minus sign would be counted as a digit. Working from
// the right keeps the earlier positions valid: 1234567 becomes "1234,567", then "1,234,567".
std::string with_separators(Cents whole) {
  std::string digits = std::to_string(whole);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

// Searches by key, not label; the two differ for "8e_8g", labelled "8e, 8g". Any schedule other
// than 'I' searches the expenses. The pointer refers into the vector, so it is lost if lines are
// added or the Schedules object goes away; an unknown key gives nullptr.
const ScheduleLine* Schedules::line(char schedule, std::string_view key) const {
  for (const ScheduleLine& found : schedule == 'I' ? income : expenses) {
    if (found.key == key) return &found;
  }
  return nullptr;
}

Schedules schedules_of(std::string_view record) {
  Schedules schedules;
  add_income(schedules, record);
  add_expenses(schedules, record);
  add_dependents(schedules, record, support_paid_first_field, Dependent::Group::support_paid);
  add_dependents(schedules, record, support_received_first_field, Dependent::Group::support_received);
  return schedules;
}

// Built on the first call and kept for the rest of the program, so the reference stays valid. None
// of these lines appears among those made by add_income or add_expenses.
const std::vector<NotRecordedLine>& not_recorded_lines() {
  static const std::vector<NotRecordedLine> lines{
      {'I', "2", "Monthly gross wages, salary and commissions"},
      {'I', "3", "Monthly overtime pay"},
      {'I', "4", "Gross income"},
      {'I', "5", "Payroll deductions (5a to 5h)"},
      {'I', "6", "Total payroll deductions"},
      {'I', "8b", "Interest and dividends"},
      {'I', "8d", "Unemployment compensation"},
      {'I', "8f", "Other government assistance"},
      {'I', "11", "Contributions from others in the household"},
      {'I', "13", "Expected change in income within a year"},
      {'J', "4a", "Real estate taxes"},
      {'J', "4d", "Homeowner's association or condominium dues"},
      {'J', "5", "Additional mortgage payments for your residence"},
      {'J', "8", "Childcare and children's education costs"},
      {'J', "10", "Personal care products and services"},
      {'J', "14", "Charitable contributions and religious donations"},
      {'J', "15b", "Health insurance"},
      {'J', "17", "Installment or lease payments"},
      {'J', "20", "Other real property expenses"},
      {'J', "24", "Expected change in expenses within a year"},
  };
  return lines;
}

// Cents are shown only when they are not zero: 120000 gives "1,200", 123450 gives "1,234.50" and
// -5 gives "-0.05". The sign is taken off first because with_separators and the remainder need a
// non-negative value.
std::string schedule_amount_text(Cents amount) {
  const Cents size = amount < 0 ? -amount : amount;
  std::string text = (amount < 0 ? "-" : "") + with_separators(size / 100);
  if (size % 100 != 0) text += (size % 100 < 10 ? ".0" : ".") + std::to_string(size % 100);
  return text;
}

// Each missing part is named as such, and two missing parts share one phrase. A relationship of
// "son" with a blank age reads "son, age not recorded".
std::string dependent_text(const Dependent& person) {
  std::string words;
  if (person.relationship.empty() && person.age.empty()) {
    words = "relationship and age not recorded";
  } else {
    words = (person.relationship.empty() ? "relationship not recorded" : person.relationship) + ", " +
            (person.age.empty() ? "age not recorded" : "age " + person.age);
  }
  return std::to_string(person.person) + ". " + words + "; " + std::string(lives_with_you_text);
}

std::string disagreement_text(const TotalDisagreement& disagreement) {
  // The sign is expressed by "less" or "more", so the amount in brackets is printed without a
  // minus.
  const Cents difference = disagreement.difference();
  return "The record's " + std::string(disagreement.total) + " (field " + std::to_string(disagreement.field) + ") is " +
         schedule_amount_text(disagreement.stored) + " but its items add up to " +
         schedule_amount_text(disagreement.items) + " (" +
         schedule_amount_text(difference < 0 ? -difference : difference) + (difference < 0 ? " less" : " more") +
         "): line " + std::string(disagreement.line) + " uses the items.";
}

}  // namespace tallowmere
