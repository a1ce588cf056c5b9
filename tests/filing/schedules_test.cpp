// Schedules I and J from the income and expenses record: every line the sum
// of its fields (a distinct amount in each), 22 and 23c from them, totals
// that disagree named and not used, the dependents without their names in
// the text, the JSON and the PDF, and the lines not recorded.
#include "filing/schedules.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cases/income_record_layout.h"
#include "filing/schedules_pdf.h"
#include "platform/text.h"
#include "support/income_records.h"
#include "support/pdf_text.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using nlohmann::json;
using testing::record_with;

// The amount of field n in the record of distinct amounts: no two fields
// alike, and no sum of a line equal to another field by chance.
long long distinct_amount(int field) { return 1000 + 37LL * field * field; }

// The amount fields of Schedule I. From 9 on, the odd fields hold amounts and the field just
// before each one describes it, so 8 describes 9 and 18 describes 19; the describing fields must
// stay out of this list because it is summed.
const std::vector<int> income_fields{3, 4, 5, 6, 7, 9, 11, 13, 15, 17, 19};
// The 29 amount fields of Schedule J: 20 to 39 without a gap, then the odd fields 41 to 57, whose
// descriptions sit in the even fields 40 to 56. Each call builds a new vector.
std::vector<int> expense_fields() {
  std::vector<int> fields;
  for (int field = 20; field <= 39; ++field) fields.push_back(field);
  for (int field = 41; field <= 57; field += 2) fields.push_back(field);
  return fields;
}

// Every amount field distinct, the descriptions named after their fields,
// the totals as MARDELI keeps them.
std::map<int, std::string> distinct_fields() {
  std::map<int, std::string> fields;
  long long income = 0;
  long long expenses = 0;
  // The totals come from the two field lists, while the loop below asks is_income_amount_field
  // which fields are amounts. If the lists and that layout differ, the sums in the tests no longer
  // match.
  for (const int field : income_fields) income += distinct_amount(field);
  for (const int field : expense_fields()) expenses += distinct_amount(field);
  for (int field = 3; field <= 57; ++field) {
    fields[field] =
        is_income_amount_field(field) ? std::to_string(distinct_amount(field)) : "description " + std::to_string(field);
  }
  // Expenses go in the lower field, 96, and income in 97, the reverse of the order of the
  // schedules. Both are whole amounts written as text, like the fields they add up.
  fields[96] = std::to_string(expenses);
  fields[97] = std::to_string(income);
  return fields;
}

// The lines as the schedules name them and the fields each adds up.
const std::vector<std::tuple<char, std::string, std::vector<int>>> line_fields{
    {'I', "8a", {5}},
    {'I', "8c", {6}},
    {'I', "8e_8g", {7}},
    {'I', "8h", {9, 11, 13, 15, 17, 19}},
    {'I', "9", {5, 6, 7, 9, 11, 13, 15, 17, 19}},
    {'I', "12", {3, 4, 5, 6, 7, 9, 11, 13, 15, 17, 19}},
    {'J', "4", {20}},
    {'J', "4b", {39}},
    {'J', "4c", {26}},
    {'J', "6a", {21, 23}},
    {'J', "6b", {22}},
    {'J', "6c", {24}},
    {'J', "6d", {25}},
    {'J', "7", {27}},
    {'J', "9", {28, 29}},
    {'J', "11", {31}},
    {'J', "12", {32}},
    {'J', "13", {30, 33}},
    {'J', "15a", {38}},
    {'J', "15c", {37}},
    {'J', "15d", {41, 43, 45}},
    {'J', "16", {34}},
    {'J', "18", {35}},
    {'J', "19", {36}},
    {'J', "21", {47, 49, 51, 53, 55, 57}},
};

// Gives whole amounts, whereas a ScheduleLine holds hundredths, hence the * 100 in the
// comparisons. For J 6a, fields 21 and 23 give 17317 + 20573 = 37890, and the line must hold
// 3789000.
long long sum_of(const std::vector<int>& fields) {
  long long sum = 0;
  for (const int field : fields) sum += distinct_amount(field);
  return sum;
}

// Walks the table for the simple lines, then checks by hand the lines that have two columns or are
// worked out from other lines.
TEST(Schedules, EveryLineIsTheSumOfItsFieldsAndTheTotalsFollow) {
  const Schedules schedules = schedules_of(record_with(distinct_fields()));
  for (const auto& [schedule, key, fields] : line_fields) {
    const ScheduleLine* line = schedules.line(schedule, key);
    ASSERT_NE(line, nullptr) << schedule << " " << key;
    EXPECT_EQ(line->amount, sum_of(fields) * 100) << schedule << " " << key;
  }
  const ScheduleLine* pay = schedules.line('I', "7");
  EXPECT_EQ(pay->amount, distinct_amount(3) * 100);
  EXPECT_EQ(*pay->debtor2, distinct_amount(4) * 100);
  EXPECT_EQ(*schedules.line('I', "9")->debtor2, 0);
  EXPECT_EQ(schedules.line('I', "10")->amount, sum_of({3, 5, 6, 7, 9, 11, 13, 15, 17, 19}) * 100);
  EXPECT_EQ(*schedules.line('I', "10")->debtor2, distinct_amount(4) * 100);
  // Each expense field in exactly one line of J 4 to 21, so 22 is their sum.
  std::multiset<int> used;
  // A multiset keeps repeats, so a field counted in two lines shows up twice and fails the
  // comparison; a plain set would hide it.
  for (const auto& [schedule, key, fields] : line_fields)
    if (schedule == 'J') used.insert(fields.begin(), fields.end());
  // Held in a local because the begin and end taken from it must belong to the same vector.
  const std::vector<int> expenses = expense_fields();
  EXPECT_EQ(used, std::multiset<int>(expenses.begin(), expenses.end()));
  EXPECT_EQ(schedules.line('J', "22")->amount, sum_of(expenses) * 100);
  EXPECT_EQ(schedules.total_expenses, sum_of(expenses) * 100);
  EXPECT_EQ(schedules.line('J', "23a")->amount, sum_of(income_fields) * 100);
  EXPECT_EQ(schedules.line('J', "23b")->amount, sum_of(expenses) * 100);
  // Negative with these amounts: 62097 of income less 1506003 of expenses is -1443906, so the sign
  // has to survive the subtraction.
  EXPECT_EQ(schedules.line('J', "23c")->amount, (sum_of(income_fields) - sum_of(expenses)) * 100);
  EXPECT_EQ(schedules.net_income, (sum_of(income_fields) - sum_of(expenses)) * 100);
  EXPECT_TRUE(schedules.disagreements.empty());
}

TEST(Schedules, ItemsKeepTheirDescriptionsAndFields) {
  const Schedules schedules = schedules_of(record_with(distinct_fields()));
  const ScheduleLine* other = schedules.line('J', "21");
  ASSERT_EQ(other->items.size(), 6U);
  // The items follow field order from 47 in steps of two, so index 2 is field 51 with its
  // description in 50.
  EXPECT_EQ(other->items[2].field, 51);
  EXPECT_EQ(other->items[2].description_field, 50);
  EXPECT_EQ(other->items[2].description, "description 50");
  EXPECT_EQ(other->items[2].amount, distinct_amount(51) * 100);
  EXPECT_EQ(schedules.line('J', "15d")->items.size(), 3U);
  EXPECT_EQ(schedules.line('I', "8h")->items[5].description, "description 18");
  // Slots holding neither an amount nor a description are not items.
  const Schedules sparse = schedules_of(record_with({{9, "300"}, {12, "gift"}, {47, "0"}}));
  // Field 9 has an amount and no description; field 12 describes field 13, which has no amount.
  // Either one is enough to make an item, and the empty slots between and after them leave no gap
  // in the list. The lone "0" in field 47 makes no item, so a zero without a description counts as
  // no amount.
  const ScheduleLine* income = sparse.line('I', "8h");
  ASSERT_EQ(income->items.size(), 2U);
  EXPECT_EQ(income->items[0].description, "");
  EXPECT_EQ(income->items[1].description, "gift");
  EXPECT_EQ(income->items[1].amount, 0);
  EXPECT_TRUE(sparse.line('J', "21")->items.empty());
}

TEST(Schedules, AStoredTotalThatDisagreesIsNamedAndTheItemsAreUsed) {
  struct Case {
    int field;
    // Whole units added to the correct total before it is stored: positive makes the record's
    // total too high, negative too low.
    long long stored_shift;
    std::string words;
  };
  // One total is spoiled at a time and the other left right, so exactly one disagreement must come
  // back.
  for (const Case& c : {Case{97, 5, "total income (field 97) is"}, Case{96, -7, "total expenses (field 96) is"}}) {
    std::map<int, std::string> fields = distinct_fields();
    const long long items = std::stoll(fields[c.field]);
    fields[c.field] = std::to_string(items + c.stored_shift);
    const Schedules schedules = schedules_of(record_with(fields));
    ASSERT_EQ(schedules.disagreements.size(), 1U) << c.field;
    const TotalDisagreement& disagreement = schedules.disagreements[0];
    EXPECT_EQ(disagreement.field, c.field);
    EXPECT_EQ(disagreement.stored, (items + c.stored_shift) * 100);
    EXPECT_EQ(disagreement.items, items * 100);
    // The difference is the items less the stored total, the opposite sign to the shift. Income
    // stored 5 too high gives -500, said as "(5 less)"; expenses stored 7 too low give 700, said
    // as "(7 more)".
    EXPECT_EQ(disagreement.difference(), -c.stored_shift * 100);
    EXPECT_EQ(schedules.line('I', "12")->amount, sum_of(income_fields) * 100);
    EXPECT_EQ(schedules.line('J', "22")->amount, sum_of(expense_fields()) * 100);
    const std::string said = disagreement_text(disagreement);
    EXPECT_NE(said.find(c.words), std::string::npos) << said;
    EXPECT_NE(said.find(c.stored_shift > 0 ? "(5 less)" : "(7 more)"), std::string::npos) << said;
    const std::string text = schedules_text(schedules, "DEMO", "DEMO.INC");
    EXPECT_NE(text.find("disagrees: the items are used"), std::string::npos);
    const json document = json::parse(schedules_json(schedules));
    ASSERT_EQ(document["totals_disagree"].size(), 1U);
    EXPECT_EQ(document["totals_disagree"][0]["field"], c.field);
    // The JSON gives whole units where the struct has hundredths, so -5 here stands against -500
    // above.
    EXPECT_EQ(document["totals_disagree"][0]["difference"], -c.stored_shift);
    EXPECT_EQ(document["totals_disagree"][0]["line"], c.field == 97 ? "I 12" : "J 22");
  }
}

TEST(Schedules, AmountsAreTakenAsTheRecordHoldsThem) {
  // Covers a large amount, a negative one, one with a single decimal and a field of blanks. "12.5"
  // must become 1250, not 125, and the blanks count as zero.
  const Schedules schedules = schedules_of(record_with({{3, "1234567"}, {5, "-40"}, {6, "12.5"}, {27, "  "}}));
  EXPECT_EQ(schedules.line('I', "7")->amount, 123456700);
  EXPECT_EQ(schedules.line('I', "8a")->amount, -4000);
  EXPECT_EQ(schedules.line('I', "8c")->amount, 1250);
  EXPECT_EQ(schedules.line('J', "7")->amount, 0);
  // Decimals appear only when the hundredths are not zero, and then always as two digits: 1250 is
  // "12.50" and 5 is "0.05".
  EXPECT_EQ(schedule_amount_text(123456700), "1,234,567");
  EXPECT_EQ(schedule_amount_text(-4000), "-40");
  EXPECT_EQ(schedule_amount_text(1250), "12.50");
  EXPECT_EQ(schedule_amount_text(5), "0.05");
  const json document = json::parse(schedules_json(schedules));
  EXPECT_EQ(document["schedule_i"]["7"]["debtor1"], 1234567);
  // The comparison above would also hold for 1234567.0, since the JSON library compares numbers by
  // value, so the integer type is checked separately.
  EXPECT_TRUE(document["schedule_i"]["7"]["debtor1"].is_number_integer());
  EXPECT_EQ(document["schedule_i"]["8a"], -40);
  EXPECT_DOUBLE_EQ(document["schedule_i"]["8c"].get<double>(), 12.5);
}

// Dependents with names no output may show.
std::map<int, std::string> with_dependents() {
  std::map<int, std::string> fields = distinct_fields();
  // Three fields a person: name, relationship, age. Person 1 of the first group starts at 58 and
  // person 3 at 64, which leaves person 2 blank; in the second group person 2 starts at 79.
  fields[58] = "ZEBULON QUARTERMAINE";
  fields[59] = "SON";
  fields[60] = "12";
  fields[64] = "PERPETUA ABERNATHY";  // person 3: no relationship, no age
  fields[79] = "HORATIA VANDERMEER";  // received-for person 2
  fields[80] = "NIECE";
  fields[81] = "7";
  return fields;
}
// First and last names are separate entries, so either one appearing alone is caught.
const std::vector<std::string> dependent_names{"ZEBULON",   "QUARTERMAINE", "PERPETUA",
                                               "ABERNATHY", "HORATIA",      "VANDERMEER"};

// The output is put in upper case before the search, so a name written in another case is found
// too.
void expect_no_names(const std::string& output, const std::string& what) {
  for (const std::string& name : dependent_names)
    EXPECT_EQ(upper_case(output).find(name), std::string::npos) << name << " in the " << what;
}

TEST(Schedules, DependentsHaveRelationshipAndAgeInTwoGroupsAndNoName) {
  const Schedules schedules = schedules_of(record_with(with_dependents()));
  ASSERT_EQ(schedules.dependents.size(), 3U);
  EXPECT_EQ(schedules.dependents[0].relationship, "SON");
  EXPECT_EQ(schedules.dependents[0].age, "12");
  // The blank person 2 is left out, but the next one keeps the number of its place in the record,
  // 3, rather than moving up to 2.
  EXPECT_EQ(schedules.dependents[1].person, 3);
  EXPECT_EQ(schedules.dependents[1].relationship, "");
  EXPECT_EQ(schedules.dependents[2].group, Dependent::Group::support_received);
  EXPECT_EQ(schedules.dependents[2].person, 2);

  const std::string text = schedules_text(schedules, "DEMO", "DEMO.INC");
  expect_no_names(text, "text");
  const std::size_t paid = text.find("Persons the debtor pays support for");
  const std::size_t received = text.find("Persons for whom the debtor receives support");
  ASSERT_LT(paid, received);
  EXPECT_GT(text.find("1. SON, age 12; lives with you: not recorded"), paid);
  // A phrase that is not found gives npos, the largest value, which would pass the check above;
  // this upper bound is what fails then.
  EXPECT_LT(text.find("1. SON, age 12"), received);
  EXPECT_LT(text.find("3. relationship and age not recorded; lives with you: not recorded"), received);
  EXPECT_GT(text.find("2. NIECE, age 7; lives with you: not recorded"), received);

  const std::string json_text = schedules_json(schedules);
  expect_no_names(json_text, "JSON");
  const json dependents = json::parse(json_text)["schedule_j"]["2"];
  ASSERT_EQ(dependents.size(), 3U);
  // Compares the whole object, so an added key, such as a name, fails as surely as a wrong value.
  EXPECT_EQ(
      dependents[0],
      (json{{"relationship", "SON"}, {"age", "12"}, {"group", "support paid"}, {"lives_with_you", "not recorded"}}));
  EXPECT_EQ(dependents[2]["group"], "support received");
  for (const auto& person : dependents) EXPECT_EQ(person.size(), 4U);
}

TEST(Schedules, ThePdfShowsEveryLineWithItsFieldsAndNoName) {
  const testing::ScratchFolder scratch;
  std::map<int, std::string> fields = with_dependents();
  // Spoils the stored total income so that the notice of a disagreement has to be printed; the net
  // income sought at the end still comes from the items.
  fields[97] = "1";
  const Schedules schedules = schedules_of(record_with(fields));
  scratch.put("s.pdf", schedules_pdf(schedules, "DEMO", "DEMO.INC", "2026-01-02", PaperSize::letter));
  const std::string text = testing::pdf_text(scratch / "s.pdf");
  // Stops here on empty text, because the check for names would pass on it without having looked
  // at anything.
  ASSERT_FALSE(text.empty()) << "pdftotext gave nothing";
  expect_no_names(text, "PDF");
  for (const char* words : {"Schedules I and J of case DEMO", "from field 3 / field 4", "from fields 21 + 23",
                            "field 51, its description field 50", "description 50", "lives with you: not recorded",
                            "SON, age 12", "NIECE, age 7", "Line 8e, 8g is one amount", "Debtor 1's column",
                            "The record's total income (field 97) is 1", "J 24", "Page 1 of"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words;
  }
  EXPECT_NE(text.find(schedule_amount_text(schedules.net_income)), std::string::npos);
}

TEST(Schedules, TheTextKeepsTo80ColumnsAndListsWhatIsNotRecorded) {
  const Schedules schedules = schedules_of(record_with(with_dependents()));
  const std::string text = schedules_text(schedules, "DEMO", "DEMO.INC");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80U) << line;
    EXPECT_EQ(line, trim_right(line)) << "trailing blanks: " << line;
  }
  // Looks for the first 40 characters only, so a line break later in the note does not matter.
  EXPECT_NE(text.find(debtor_column_note.substr(0, 40)), std::string::npos);
  // The newline right after the label shows that no amount is printed beside it.
  EXPECT_NE(text.find("  J 15b  Health insurance\n"), std::string::npos);
  const std::vector<std::string> expected{"I 2",  "I 3",  "I 4",   "I 5",  "I 6",  "I 8b", "I 8d",
                                          "I 8f", "I 11", "I 13",  "J 4a", "J 4d", "J 5",  "J 8",
                                          "J 10", "J 14", "J 15b", "J 17", "J 20", "J 24"};
  EXPECT_EQ(json::parse(schedules_json(schedules))["not_recorded"].get<std::vector<std::string>>(), expected);
}

TEST(Schedules, TheJsonHoldsEveryLineAsAKey) {
  // In the order written.
  const nlohmann::ordered_json document =
      nlohmann::ordered_json::parse(schedules_json(schedules_of(record_with(distinct_fields()))));
  // The ordered document keeps the keys as written; the plain json type sorts them as text and
  // would put "10" before "7", so it could not show the order.
  std::vector<std::string> top;
  for (const auto& [key, value] : document.items()) top.push_back(key);
  EXPECT_EQ(top, (std::vector<std::string>{"schedule_i", "schedule_j", "not_recorded", "totals_disagree"}));
  std::vector<std::string> income;
  for (const auto& [key, value] : document["schedule_i"].items()) income.push_back(key);
  EXPECT_EQ(income, (std::vector<std::string>{"7", "8a", "8c", "8e_8g", "8h", "9", "10", "12"}));
  std::vector<std::string> expenses;
  for (const auto& [key, value] : document["schedule_j"].items()) expenses.push_back(key);
  EXPECT_EQ(expenses,
            (std::vector<std::string>{"2",  "4",   "4b",  "4c",  "6a", "6b", "6c", "6d", "7",  "9",   "11",  "12",
                                      "13", "15a", "15c", "15d", "16", "18", "19", "21", "22", "23a", "23b", "23c"}));
  EXPECT_EQ(document["schedule_i"]["12"], sum_of(income_fields));
  EXPECT_EQ(document["schedule_j"]["23c"], sum_of(income_fields) - sum_of(expense_fields()));
  EXPECT_EQ(document["schedule_j"]["15d"]["amount"], sum_of({41, 43, 45}));
  EXPECT_EQ(document["schedule_j"]["15d"]["items"][1]["description"], "description 42");
  EXPECT_TRUE(document["totals_disagree"].empty());
}

TEST(Schedules, DescriptionsInCodePage437BecomeUtf8) {
  // Byte 82 hex is an e with an acute accent in code page 437. The space after it also ends the
  // hex escape, which would otherwise take in the b of "bill". Field 47 has an amount so that the
  // description in 46 belongs to a full item.
  const Schedules schedules = schedules_of(record_with({{46, "caf\x82 bill"}, {47, "20"}}));
  EXPECT_EQ(schedules.line('J', "21")->items[0].description, "caf\u00e9 bill");
  // The parser rejects text that is not valid UTF-8, so a raw byte 82 left in the output would
  // fail here as well.
  EXPECT_EQ(json::parse(schedules_json(schedules))["schedule_j"]["21"]["items"][0]["description"], "caf\u00e9 bill");
}

}  // namespace
}  // namespace tallowmere
