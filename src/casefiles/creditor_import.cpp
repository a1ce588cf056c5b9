#include "casefiles/creditor_import.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "casefiles/creditor_record.h"
#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "suite/number.h"
#include "suite/record_fields.h"

namespace tallowmere {
namespace {

constexpr std::size_t creditor_length = case_creditor_record_length;
constexpr std::size_t row_length = plan_row_record_length;
constexpr std::size_t income_record_length = plan_data_record_length;
constexpr std::size_t income_offset = 1550;  // characters 1551-1560
constexpr std::size_t income_width = 10;

// Records 1 to 3 of a creditor file are fixed: 2 is the debtor's attorney.
constexpr std::size_t attorney_record = 2;
constexpr std::size_t first_creditor_record = 4;
constexpr std::size_t leading_records = 3;
constexpr std::size_t exclude_column = 199;  // character 200, field 27

// The order of the debt-type groups in a plan.
constexpr std::string_view group_order = "AMSPIUE";
constexpr int spacer_rows = 4;

// Amounts taken over into the 9-character row fields.
constexpr std::size_t amount_width = 9;

// Every payment of a new row: sixty times "      0".
const std::string& row_template_tail() {
  static const std::string tail = [] {
    std::string text;
    for (int m = 1; m <= 60; ++m) text += "      0";
    return text;
  }();
  return tail;
}

bool is_set(const std::string& mark) { return !mark.empty() && mark[0] == 'X'; }

// The letter of the last set mark among `count` fields from `first_field`,
// or `none` when no mark is set.
char last_mark(const std::vector<std::string>& fields, int first_field, std::string_view letters, char none) {
  char letter = none;
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (is_set(fields[static_cast<std::size_t>(first_field) + i])) letter = letters[i];
  return letter;
}

std::string amount_text(double value) { return right_justify(number_text(value), amount_width); }

// A line taken over from the creditor file: blank when it begins with "NONE".
std::string unless_none(const std::string& line) {
  return line.compare(0, 4, "NONE") == 0 ? std::string(line.size(), ' ') : line;
}

// One plan row record from a creditor record (the attorney or a creditor).
std::string make_imported_row(std::string_view creditor_record, bool attorney, char& debt_type) {
  const std::vector<std::string> f = cut_record(creditor_record, case_creditor_widths());
  const double claim_value = read_number(f[ccf::claim]);
  const double security_value = read_number(f[ccf::security_value]);
  const std::string claim = amount_text(claim_value);
  const std::string secured_value = amount_text(security_value);

  std::string plan_amount;
  char how_paid = 'F';
  char intent = 'R';
  std::string interest = "  0";
  std::string months = "12";
  if (attorney) {
    debt_type = 'A';
    plan_amount = claim;
  } else {
    how_paid = 'P';
    plan_amount = security_value != 0 && security_value < claim_value ? secured_value : claim;
    debt_type = last_mark(f, ccf::first_debt_type_mark, debt_type_mark_letters, 'E');
    if (debt_type == 'M') {
      const double mortgage_value = read_number(f[ccf::mortgage_amount]);
      if (mortgage_value != 0) plan_amount = amount_text(mortgage_value);
    }
    intent = last_mark(f, ccf::first_intent_mark, intent_mark_letters, 'D');
    if (debt_type == 'S' || debt_type == 'M') interest = " 10";
    months = " 0";
  }

  std::string row;
  row.reserve(row_length);
  row += f[ccf::name];
  row += claim;
  row += secured_value;
  row += plan_amount;
  row += 'N';  // status: not calculated
  row += 'I';  // disposition: include in plan
  row += how_paid;
  row += debt_type;
  row += intent;
  row += f[ccf::contingency];
  row += interest;
  row += months;
  row += f[ccf::collateral_1];
  row += unless_none(f[ccf::collateral_2]);
  row += unless_none(f[ccf::collateral_3]);
  row += unless_none(f[ccf::collateral_4]);
  row += f[ccf::remarks_1];
  row += unless_none(f[ccf::remarks_2]);
  row += row_template_tail();
  return row;
}

struct SortKey {
  std::string_view name;  // the row's 35-character name
  int group = 0;          // position of its debt type in group_order
  int row = 0;            // its number among the unsorted rows (1-based)
};

// Exchange sort as the plan files have always been ordered: for each i,
// every later entry that `before` puts ahead of entry i is swapped into
// place i. Not stable; equal entries end up in the order these loops give.
template <typename Before>
void exchange_sort(std::vector<SortKey>& keys, std::size_t first, std::size_t last, Before before) {
  for (std::size_t i = first; i < last; ++i) {
    for (std::size_t j = i + 1; j <= last; ++j) {
      if (before(keys[j], keys[i])) std::swap(keys[i], keys[j]);
    }
  }
}

std::string bound_text(int bound) { return left_justify(number_text(static_cast<double>(bound)), 4); }

std::string initial_header_record(const std::string& disposable_income, const std::array<int, 15>& bounds) {
  std::string record;
  record += "0 ";                       // 1 plan_duration
  record += "0  ";                      // 2 unsecured_percent
  record += "01/01/90";                 // 3 filing_date
  record += "02/14/90";                 // 4 first_payment_date
  record += "         0";               // 5 total_paid_into_plan
  record += disposable_income;          // 6
  record += "      0";                  // 7 reserved_7
  record += "        0";                // 8 unsecured_plan_total
  record += "        0";                // 9 reserved_9
  record += left_justify("NONE", 100);  // 10 plan_remarks
  for (int b = 1; b <= 14; ++b) record += bound_text(bounds[static_cast<std::size_t>(b)]);
  for (int cell = 1; cell <= 300; ++cell) record += "0      ";
  return record;
}

}  // namespace

std::string disposable_income_text(std::optional<std::string_view> income_file) {
  double income = 0;
  if (income_file && record_count(income_file->size(), income_record_length) >= 1) {
    const std::string record = record_at(*income_file, income_record_length, 1);
    income = read_number(std::string_view(record).substr(income_offset, income_width));
  }
  // The field holds seven characters; right-justifying keeps the last ones,
  // which costs only the leading blank up to 9999.99. An income whose cents
  // do not fit even then (10,000.00 and more) is kept in whole dollars
  // rather than losing its leading digits: 12345.67 is stored as "  12346",
  // never as "2345.67".
  const auto fitted = [](std::string text) {
    if (text.size() > 7 && text.front() == ' ') text.erase(0, 1);
    return text;
  };
  std::string text = fitted(number_text(income));
  if (text.size() > 7) text = fitted(number_text(round_half_even(income)));
  return right_justify(text, 7);
}

namespace {

// The case's ".I13" record when it is sound (no more than the record and
// what may follow it is read), with its check.
struct PlanDataRead {
  std::optional<std::string> record;
  RecordCheck check;
};

PlanDataRead read_plan_data(const Case& kase) {
  CheckedRecord checked = read_checked_plan_data_record(kase.file(CaseFile::plan_data));
  PlanDataRead read;
  if (checked.check.sound()) read.record = std::move(checked.record);
  read.check = std::move(checked.check);
  return read;
}

std::optional<std::string_view> view_of(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

}  // namespace

CaseDisposableIncome read_checked_disposable_income(const Case& kase) {
  PlanDataRead read = read_plan_data(kase);
  return {disposable_income_text(view_of(read.record)), std::move(read.check)};
}

std::string read_disposable_income(const Case& kase) { return read_checked_disposable_income(kase).text; }

std::string unread_disposable_income_text(const Case& kase, const RecordCheck& check) {
  if (check.state != RecordState::damaged) return {};
  return unknown_record_text(check, kase.dos_name(CaseFile::plan_data)) + ": the disposable income was not read";
}

ImportedPlan build_imported_plan(std::string_view creditor_file, std::optional<std::string_view> income_file) {
  const std::size_t stored = record_count(creditor_file.size(), creditor_length);
  if (stored < leading_records)
    throw SuiteError("the creditor file is incomplete: it has no attorney record (fewer than 3 records)");

  // The rows in creditor-file order: the attorney (record 2), then every
  // creditor from record 4 on that is not excluded.
  std::vector<std::string> rows;
  std::vector<char> types;
  rows.reserve(stored);
  types.reserve(stored);
  for (std::size_t k = attorney_record; k <= stored; ++k) {
    if (k == leading_records) continue;
    const std::string record = record_at(creditor_file, creditor_length, k);
    if (k >= first_creditor_record && record[exclude_column] == 'X') continue;
    char type = 'E';
    rows.push_back(make_imported_row(record, k == attorney_record, type));
    types.push_back(type);
  }
  const std::size_t n = rows.size();

  // Sort keys, 1-based like the rows they stand for.
  std::vector<SortKey> keys(n + 1);
  for (std::size_t r = 1; r <= n; ++r) {
    keys[r] = {std::string_view(rows[r - 1]).substr(0, 35), static_cast<int>(group_order.find(types[r - 1])),
               static_cast<int>(r)};
  }

  exchange_sort(keys, 1, n, [](const SortKey& a, const SortKey& b) { return a.group < b.group; });

  // Group bounds: [1..14] start and end of A, M, S, P, I, U, E.
  std::array<int, 15> bounds{};
  std::array<int, 7> counts{};
  for (std::size_t r = 1; r <= n; ++r) ++counts[static_cast<std::size_t>(keys[r].group)];
  int rows_before = 0;
  for (std::size_t g = 0; g < group_order.size(); ++g) {
    if (counts[g] > 0) {
      bounds[2 * g + 1] = rows_before + 1;
      bounds[2 * g + 2] = rows_before + counts[g];
    }
    rows_before += counts[g];
  }
  for (std::size_t g = 0; g < group_order.size(); ++g) {
    const int start = bounds[2 * g + 1];
    const int end = bounds[2 * g + 2];
    if (end > start) {
      exchange_sort(keys, static_cast<std::size_t>(start), static_cast<std::size_t>(end),
                    [](const SortKey& a, const SortKey& b) { return b.name > a.name; });
    }
    if (counts[g] > 0) {
      bounds[2 * g + 1] += spacer_rows;
      bounds[2 * g + 2] += spacer_rows;
    }
  }

  ImportedPlan plan;
  plan.row_records.reserve(n + 2 * static_cast<std::size_t>(spacer_rows));
  const std::string spacer(row_length, ' ');
  for (int s = 0; s < spacer_rows; ++s) plan.row_records.push_back(spacer);
  for (std::size_t k = 1; k <= n; ++k) plan.row_records.push_back(rows[static_cast<std::size_t>(keys[k].row) - 1]);
  for (int s = 0; s < spacer_rows; ++s) plan.row_records.push_back(spacer);
  plan.header_record = initial_header_record(disposable_income_text(income_file), bounds);
  return plan;
}

RecordCheck import_case_creditors(const Case& kase, int slot) {
  if (slot < 1 || slot > plan_slot_count) throw SuiteError("plan slot " + std::to_string(slot) + " does not exist");
  const std::filesystem::path creditor_path = kase.file(CaseFile::creditors);
  const std::optional<std::string> creditors = read_whole_file(creditor_path);
  if (!creditors) throw SuiteError("cannot create a plan: the case has no creditor file " + creditor_path.string());
  if (record_count(creditors->size(), creditor_length) < leading_records) {
    throw SuiteError("cannot create a plan: the creditor file " + creditor_path.string() +
                     " is incomplete (no attorney record)");
  }

  PlanDataRead income = read_plan_data(kase);
  const ImportedPlan plan = build_imported_plan(*creditors, view_of(income.record));
  write_slot_records(kase, slot, plan.row_records, plan.header_record);
  return std::move(income.check);
}

}  // namespace tallowmere
