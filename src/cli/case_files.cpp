// Building the creditor and income files of a new case and writing them.
#include "cli/case_files.h"

#include <cmath>
#include <map>
#include <optional>
#include <system_error>

#include "calc/creditor_classes.h"
#include "casefiles/creditor_record.h"
#include "cases/case.h"
#include "cases/case_folder.h"
#include "cases/plan_data_layout.h"
#include "facts/case_facts.h"
#include "files/locked_edit.h"
#include "files/record_file.h"
#include "plan/plan.h"
#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/text.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::string_view none_word = "NONE";
constexpr std::size_t amount_width = 10;
// Characters the plan has for the disposable income, without the leading blank that number_text
// may put before a number.
constexpr std::size_t disposable_plan_width = 7;

// Right-justified in 10 characters: 1200 becomes six blanks and 1200.
std::string amount_field(long long dollars) {
  return right_justify(number_text(static_cast<double>(dollars)), amount_width);
}

// A line of text, or "NONE" when it is blank.
std::string text_or_none(const std::string& text) { return text.empty() ? std::string(none_word) : text; }

// A record with every text field of four or more characters "NONE" and
// every amount 0, as a fresh entry screen stores it.
CaseCreditorRecord blank_creditor_record() {
  // Name, contingency and marks are not touched here and keep what a new record holds; callers
  // fill in the ones they need.
  CaseCreditorRecord record;
  for (int k = 2; k <= 6; ++k) record.field(k) = std::string(none_word);
  record.remarks_1 = record.remarks_2 = std::string(none_word);
  record.collateral_1 = record.collateral_2 = record.collateral_3 = record.collateral_4 = std::string(none_word);
  record.mortgage_amount = record.claim = record.security_value = amount_field(0);
  return record;
}

const std::string mark = "X";

CaseCreditorRecord creditor_record(const CreditorEntry& entry) {
  CaseCreditorRecord record = blank_creditor_record();
  record.name = entry.name;
  // The letter's position in intent_mark_letters is also its distance from the first intent mark:
  // the first letter marks that field itself, the third the field two further on. The order of the
  // letters must therefore match the order of the fields. A letter that is not in the list sets no
  // mark.
  if (const std::size_t at = intent_mark_letters.find(entry.intent); at != std::string_view::npos) {
    record.field(ccf::first_intent_mark + static_cast<int>(at)) = mark;
  }
  // Type E has no mark of its own: the exclusion mark (field 27) stands
  // for it in the file and leaves the creditor out of every plan.
  if (entry.debt_type != 'E') {
    if (const std::size_t at = debt_type_mark_letters.find(entry.debt_type); at != std::string_view::npos) {
      record.field(ccf::first_debt_type_mark + static_cast<int>(at)) = mark;
    }
  }
  if (entry.excluded) record.mark_exclude = mark;
  record.mortgage_amount = amount_field(entry.mortgage_amount);
  record.claim = amount_field(entry.claim);
  record.contingency = std::string(1, entry.contingency);
  record.security_value = amount_field(entry.value);
  record.remarks_1 = text_or_none(entry.remarks.at(0));
  record.remarks_2 = text_or_none(entry.remarks.at(1));
  record.collateral_1 = text_or_none(entry.collateral.at(0));
  record.collateral_2 = text_or_none(entry.collateral.at(1));
  record.collateral_3 = text_or_none(entry.collateral.at(2));
  record.collateral_4 = text_or_none(entry.collateral.at(3));
  return record;
}

// The row the import makes of a creditor, as far as the creditor classes
// of the calculation read it: included, paid pro rata, its letters.
PlanRow imported_row(const CreditorEntry& entry, char intent) {
  // Each of these fields gets only its first character. Fields not set here keep the value of a
  // new PlanRow, so a creditor class that starts to read another field needs it set here too.
  PlanRow row;
  row.field(rf::status)[0] = 'N';
  row.field(rf::disposition)[0] = 'I';
  row.field(rf::how_paid)[0] = 'P';
  row.field(rf::debt_type)[0] = entry.debt_type;
  // A blank intent counts as D, which is why calculation_warning shows it as "D (blank)".
  row.field(rf::intent)[0] = intent == ' ' ? 'D' : intent;
  row.field(rf::contingency)[0] = entry.contingency;
  return row;
}

// Secured and unsecured pro rata creditors are the two classes the warnings count as being in the
// calculation.
bool calculated(const PlanRow& row) { return is_secured_prorata_creditor(row) || is_unsecured_prorata_creditor(row); }

// The intents (best known first) for which `test` holds of the creditor's row.
std::string intents_where(const CreditorEntry& entry, bool (*test)(const PlanRow&)) {
  // Each intent letter is tried in place of the creditor's own, with type and contingency left as
  // they are. The letters that pass are collected first, because the joining below has to know
  // which one is last.
  std::string letters;
  for (const char intent : std::string_view("TMRNDSVCJA")) {
    if (test(imported_row(entry, intent))) letters += intent;
  }
  std::string intents;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // T, M and R give "T, M or R", two letters give "T or M", and one stands alone. If no letter
    // passes, the result is empty.
    intents += (i == 0 ? "" : i + 1 == letters.size() ? " or " : ", ") + std::string(1, letters[i]);
  }
  return intents;
}

// Returns the first warning that applies, or an empty text. Type and contingency come first
// because, for those cases, another intent would not help; the later branches name intents that
// do, and would have none to offer there. The estimate is looked at only once the calculation is
// known to include the creditor.
std::string calculation_warning(const CreditorEntry& entry) {
  const PlanRow row = imported_row(entry, entry.intent);
  const std::string intent = entry.intent == ' ' ? "D (blank)" : std::string(1, entry.intent);
  const std::string who = cp437_to_utf8(entry.name) + " (type " + std::string(1, entry.debt_type) + ", intent " +
                          intent + ", contingency " + std::string(1, entry.contingency) + ")";
  if (entry.debt_type == 'E') {
    return who +
           ": a creditor without a type (E) is left out of the calculation whatever its intent; "
           "type M, S, P, I or U takes it in";
  }
  if (entry.contingency != 'N') {
    return who +
           ": a contingent or disputed claim is left out of the calculation whatever its intent; "
           "contingency N (or blank) takes it in";
  }
  if (!calculated(row)) {
    return who + ": the calculation leaves it out (it is paid nothing); intent " + intents_where(entry, calculated) +
           " takes it in";
  }
  if (!is_estimated_creditor(row)) {
    return who +
           ": the calculation pays it from the unsecured pool, but the estimate (Ctrl+E) leaves it out; "
           "intent " +
           intents_where(entry, is_estimated_creditor) + " counts it there too";
  }
  return {};
}

}  // namespace

bool read_attorney(std::string_view text, AttorneyEntry& attorney, std::string& reason) {
  // Splitting at the last comma lets the name hold commas: "DOE, JANE,1200" gives the name "DOE,
  // JANE" and the fee 1200. The fee itself therefore has to be typed without one.
  const std::size_t comma = text.rfind(',');
  if (comma == std::string_view::npos) {
    reason = "--attorney wants \"NAME,FEE\", for example \"JANE DOE,1200\"";
    return false;
  }
  std::string name;
  // The length is measured after the conversion to CP437, where a character takes one byte. In
  // UTF-8 an É takes two, and a name that fits would be refused.
  if (!utf8_to_cp437(trim(text.substr(0, comma)), name) || name.empty() || name.size() > creditor_name_width) {
    reason = "the attorney's name must be 1 to 35 characters the suite's files can hold";
    return false;
  }
  long long fee = 0;
  if (!read_whole_dollars(text.substr(comma + 1), fee)) {
    reason = "the attorney's fee must be whole dollars (at most 9 digits)";
    return false;
  }
  // Assigned only when both parts are good, so a refusal leaves the caller's entry as it was.
  attorney = {name, fee};
  return true;
}

bool read_debtor_name(std::string_view text, std::string& debtor, std::string& reason) {
  std::string name;
  // The same limits as for the attorney's name, since both go into the name field of a creditor
  // record. debtor is left alone on a refusal.
  if (!utf8_to_cp437(trim(text), name) || name.empty() || name.size() > creditor_name_width) {
    reason = "the debtor's name (--debtor) must be 1 to 35 characters the suite's files can hold";
    return false;
  }
  debtor = name;
  return true;
}

std::vector<std::string> calculation_warnings(const std::vector<CreditorEntry>& creditors) {
  std::vector<std::string> warnings;
  for (const CreditorEntry& entry : creditors) {
    // A creditor the table itself excludes is left out on purpose and needs no warning.
    if (entry.excluded) continue;
    if (std::string warning = calculation_warning(entry); !warning.empty()) {
      warnings.push_back("line " + std::to_string(entry.line) + ": " + warning);
    }
  }
  return warnings;
}

bool parse_disposable_amount(std::string_view text, double& dollars, std::string& reason) {
  const std::string value = trim(text);
  const std::size_t point = value.find('.');
  // Without a point, substr(0, npos) takes the whole text and cents stays empty. "450.50" splits
  // into 450 and 50; "1.2.3" leaves "2.3" as cents and fails the digit test; "." leaves both parts
  // empty and is refused.
  const std::string whole = value.substr(0, point);
  const std::string cents = point == std::string::npos ? std::string() : value.substr(point + 1);
  long long whole_dollars = 0;
  const bool digits_only = cents.find_first_not_of("0123456789") == std::string::npos;
  if (value.empty() || (whole.empty() && cents.empty()) || !read_whole_dollars(whole, whole_dollars) || !digits_only ||
      cents.size() > 2 || whole.find(',') != std::string::npos) {
    reason = "--disposable wants an amount in dollars, for example 450 or 450.50";
    return false;
  }
  // whole_dollars served only as a check; the amount comes from the full text, cents included.
  // dollars is set before the width test, so a caller must not use it after a false return.
  dollars = read_number(value);
  // The plan keeps the number text in 7 characters; one more is the
  // leading blank, which the plan may lose without changing the amount.
  if (number_text(dollars).size() > disposable_plan_width + 1) {
    reason = "--disposable " + value + " does not fit the plan's disposable income field";
    return false;
  }
  return true;
}

std::string make_case_creditor_file(std::string_view case_name, const AttorneyEntry& attorney,
                                    const std::vector<CreditorEntry>& creditors, std::string_view debtor) {
  CaseCreditorRecord case_record = blank_creditor_record();
  case_record.name = std::string(debtor.empty() ? case_name : debtor);
  CaseCreditorRecord attorney_record = blank_creditor_record();
  attorney_record.name = attorney.name;
  attorney_record.claim = amount_field(attorney.fee);
  attorney_record.contingency = "N";

  std::string content = make_creditor_record(case_record);
  content += make_creditor_record(attorney_record);
  // The records are told apart by position alone. Without this blank third one, the first creditor
  // would land in its place and all the others would move up by one.
  content += make_creditor_record(blank_creditor_record());
  for (const CreditorEntry& entry : creditors) content += make_creditor_record(creditor_record(entry));
  return content;
}

// With the layout of the header this is 1550 blanks and a field of 10 characters, 1560 in all. The
// amount's place depends on the blanks alone.
std::string make_income_result_file(double disposable_dollars) {
  return std::string(plan_data_disposable_offset, ' ') +
         right_justify(number_text(disposable_dollars), plan_data_disposable_width);
}

std::vector<InterestFact> interest_facts(const AttorneyEntry& attorney, const std::vector<CreditorEntry>& creditors) {
  std::map<std::string, int> seen;
  // The attorney's row stands before the creditors in the file, so a creditor with the attorney's
  // name is the second of that name and gets the key with #2.
  ++seen[cp437_to_utf8(trim(attorney.name))];
  std::vector<InterestFact> facts;
  for (const CreditorEntry& entry : creditors) {
    const std::string name = cp437_to_utf8(trim(entry.name));
    // Counted before the test for an interest, because rows without one take up a number too. Of
    // two CITY AUTO rows where only the second gives an interest, the fact must go to CITY AUTO#2.
    const int occurrence = ++seen[name];
    if (!entry.interest_hundredths) continue;
    const int hundredths = *entry.interest_hundredths;
    const std::string cents = std::to_string(hundredths % 100);
    facts.push_back({creditor_key(name, occurrence),
                     std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents});
  }
  return facts;
}

std::string facts_text_with_interest(std::string_view text, const std::vector<InterestFact>& facts,
                                     const std::string& file_label) {
  // The interest key is looked up by name for the sake of its kind. The code below relies on
  // creditor_fact_keys holding it.
  const FactKey* interest = nullptr;
  for (const FactKey& key : creditor_fact_keys)
    if (key.name == "interest") interest = &key;
  std::string changed(text);
  for (const InterestFact& fact : facts) {
    FactPath path;
    path.parts = {"creditor", fact.creditor, std::string(interest->name)};
    path.key = interest;
    path.shown = "creditor.\"" + fact.creditor + "\".interest";
    std::string reason;
    const std::optional<std::string> literal = fact_literal(interest->kind, fact.percent, reason);
    // Each fact is set in the text the one before it produced. A bad literal and a text that
    // cannot take the fact both end as an empty result, with reason filled by whichever call
    // failed.
    std::optional<std::string> set = literal ? set_fact_in_text(changed, path, *literal, reason) : std::nullopt;
    if (!set) {
      std::string message = file_label;
      message += ": " + path.shown + ": ";
      message += reason;
      throw SuiteError(message);
    }
    changed = std::move(*set);
  }
  return changed;
}

std::size_t write_new_case(SetupRecord& setup, const SuiteFolder& suite, std::string_view name,
                           const AttorneyEntry& attorney, const std::vector<CreditorEntry>& creditors,
                           double disposable_dollars, std::string_view debtor) {
  // Put in upper case before the checks, so that the rule, the search for an existing case and the
  // file names all work on the same spelling.
  const std::string case_name = upper_case(name);
  if (!valid_case_name(case_name)) {
    throw SuiteError("\"" + std::string(name) + "\" is not a case name: " + std::string(case_name_rule));
  }
  const std::filesystem::path folder = data_folder(setup, suite.drives);
  std::error_code error;
  // The error_code form does not throw, so a folder that cannot be looked at is reported in the
  // same way as one that is missing.
  if (!std::filesystem::is_directory(folder, error)) {
    throw SuiteError("the data folder " + folder.string() + " (" + data_folder_path(setup) +
                     " in SETUP.DAT) does not exist");
  }
  if (const std::string existing = find_case_in(folder, case_name); !existing.empty()) {
    throw SuiteError(case_shown_in(existing, folder) + " exists already");
  }
  // Folder and name are joined without a separator, so the folder's text has to end in one.
  const Case kase(case_name, data_folder_path(setup) + case_name, suite.drives);
  const std::filesystem::path income = kase.file(CaseFile::plan_data);
  // This first write stands before the try block: if it fails, there is no earlier file to take
  // back.
  replace_file(income, make_income_result_file(disposable_dollars));
  const std::vector<InterestFact> facts = interest_facts(attorney, creditors);
  // A facts file already there (a case of that name removed without it)
  // keeps its lines; only one this command made is removed on a fault.
  const std::filesystem::path facts_file = kase.file(CaseFile::filing_facts);
  // Asked before the edit, since afterwards the file would be there either way. symlink_status
  // looks at the link itself, so a link whose target is gone still counts as a file that was
  // there.
  const bool facts_file_there = std::filesystem::exists(std::filesystem::symlink_status(facts_file, error));
  bool facts_written = false;
  try {
    replace_file(kase.file(CaseFile::creditors), make_case_creditor_file(case_name, attorney, creditors, debtor));
    if (!facts.empty()) {
      facts_written = edit_file_locked(facts_file, [&](const std::string& text) -> std::optional<std::string> {
        return facts_text_with_interest(text, facts, facts_file.filename().string());
      });
    }
    // Done last, so that SETUP.DAT names the case only after its files are written, yet inside the
    // try block, so that a failure here removes them too.
    make_current_case(setup, suite.path, case_name);
  } catch (const SuiteError&) {
    // Removal uses the error_code form: a file that cannot be removed must not replace the fault
    // that led here, which is thrown on below.
    if (facts_written && !facts_file_there) std::filesystem::remove(facts_file, error);
    std::filesystem::remove(kase.file(CaseFile::creditors), error);
    std::filesystem::remove(income, error);
    throw;
  }
  return facts.size();
}

}  // namespace tallowmere
