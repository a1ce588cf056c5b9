// Reading and checking the case's facts file; the edits themselves are the
// settings' line editor's, given the key part by part.
#include "facts/case_facts.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "casefiles/creditor_record.h"
#include "casefiles/plan_files.h"
#include "files/record_file.h"
#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/text.h"
#include "settings/settings.h"

namespace tallowmere {
namespace {

// Both readers of the creditor file cut it by this length, so it has to match the stored records:
// a wrong value would shift each record after the first.
constexpr std::size_t creditor_record_length = 626;

const FactKey* find_key(std::span<const FactKey> keys, std::string_view name) {
  for (const FactKey& key : keys)
    if (key.name == name) return &key;
  return nullptr;
}

// Empty parts are kept: "3.1,,3.2" gives three parts and an empty text gives one empty part, so
// the result has at least one element. Dropping blanks is left to the caller.
std::vector<std::string> split_at_commas(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// A space inside the trimmed text is what tells free wording from a mistyped keyword: "keeep" is
// refused as a tax refund value, "refunds go to the trustee" is taken.
bool is_sentence(std::string_view text) { return trim(text).find(' ') != std::string::npos; }

// Cents of a TOML number with at most two decimals from 0 to `most`.
std::optional<long long> number_hundredths(const toml::node& node, long long most) {
  double value = 0;
  // value_exact does no conversion, so 12 and 12.5 need a try each; a string or a boolean matches
  // neither and is refused.
  if (const auto integer = node.value_exact<int64_t>()) {
    value = static_cast<double>(*integer);
  } else if (const auto real = node.value_exact<double>()) {
    value = *real;
  } else {
    return std::nullopt;
  }
  // Written as a negated comparison so that nan, which TOML can hold, is refused together with
  // negative numbers.
  if (!(value >= 0)) return std::nullopt;
  const double scaled = value * 100;
  const double rounded = std::round(scaled);
  // A double seldom holds cents exactly, so 19.99 * 100 may miss 1999 by a hair, which the
  // tolerance forgives; 19.995 scales to about 1999.5, half a cent off, and is refused. The upper
  // bound is tested before the cast because infinity or a huge value would not fit a long long.
  if (std::fabs(scaled - rounded) > 1e-6 || rounded > static_cast<double>(most)) return std::nullopt;
  return static_cast<long long>(rounded);
}

// Each phrase follows the quoted value in a message, so it starts with "is not". The words listed
// here repeat those word_fits accepts; change the two together.
std::string choices_reason(FactKind kind) {
  switch (kind) {
    case FactKind::payment_source: return "is not payroll or direct";
    case FactKind::tax_refunds: return "is not keep, turn_over or a sentence";
    case FactKind::vesting: return "is not confirmation, closing or a sentence";
    case FactKind::payer: return "is not trustee or debtor";
    case FactKind::section:
      return "is not a section of the plan form (3.1 to 3.5, 4.3 to 4.5, 5.1 to 5.3, 6.1) or none";
    default: return "is not a value of this key";
  }
}

// Whether a word or sentence is one `kind` takes.
bool word_fits(FactKind kind, std::string_view text) {
  switch (kind) {
    case FactKind::payment_source: return text == "payroll" || text == "direct";
    case FactKind::tax_refunds: return text == "keep" || text == "turn_over" || is_sentence(text);
    case FactKind::vesting: return text == "confirmation" || text == "closing" || is_sentence(text);
    case FactKind::payer: return text == "trustee" || text == "debtor";
    case FactKind::section:
      return std::find(std::begin(treatment_sections), std::end(treatment_sections), text) !=
             std::end(treatment_sections);
    // A kind without a word list takes its text as it is, so the default reason in choices_reason
    // is not reached by callers that test with word_fits first.
    default: return true;
  }
}

// A node checked for its kind: the value's text, or the reason it is refused.
std::optional<std::string> node_value(FactKind kind, const toml::node& node, std::string& reason) {
  switch (kind) {
    case FactKind::dollars:
      // Amounts are kept as whole hundredths in text form: 1500.25 becomes "150025".
      // CaseFacts::cents reads that back as a number, and shown_fact puts the decimal point in
      // again.
      if (const auto cents = number_hundredths(node, liquidation_value_most_cents)) return std::to_string(*cents);
      reason = "is not dollars with at most two decimals";
      return std::nullopt;
    case FactKind::rate:
      if (const auto hundredths = number_hundredths(node, rate_most_hundredths)) return std::to_string(*hundredths);
      reason = "is not a yearly percent from 0 to 99.99 with at most two decimals";
      return std::nullopt;
    case FactKind::commitment:
      // Only a TOML integer passes, so 36.0 is refused like any other wrong value.
      if (const auto months = node.value_exact<int64_t>(); months && (*months == 36 || *months == 60))
        return std::to_string(*months);
      reason = "is not 36 or 60";
      return std::nullopt;
    case FactKind::household:
      if (const auto persons = node.value_exact<int64_t>(); persons && *persons >= 1 && *persons <= household_most)
        return std::to_string(*persons);
      reason = "is not a number of persons from 1 to 99";
      return std::nullopt;
    case FactKind::amended:
      // Only false is a value by itself; true goes on to the list test, is no array and ends with
      // the reason below.
      if (const auto flag = node.value_exact<bool>(); flag && !*flag) return std::string("false");
      if (const toml::array* list = node.as_array(); list && !list->empty()) {
        std::string joined;
        for (const toml::node& item : *list) {
          const auto section = item.value_exact<std::string>();
          if (!section || trim(*section).empty()) break;
          joined += (joined.empty() ? "" : ",") + trim(*section);
        }
        if (std::count(joined.begin(), joined.end(), ',') + 1 == static_cast<long>(list->size())) return joined;
      }
      reason = "is not false or a list of the sections changed";
      return std::nullopt;
    default: break;
  }
  // The kinds not handled above are text: the value must be a TOML string, and word_fits then
  // decides whether its wording suits the kind.
  const auto text = node.value_exact<std::string>();
  if (!text) {
    reason = "is not text in quotes";
    return std::nullopt;
  }
  if (!word_fits(kind, *text)) {
    reason = "\"" + *text + "\" " + choices_reason(kind);
    return std::nullopt;
  }
  return *text;
}

// toml++ counts lines from 1, so 0 is free to mean "not found" in fact_line.
int line_of(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Escapes the quote and the backslash, the two characters that would end or alter a quoted TOML
// key: A"B becomes "A\"B". fact_literal uses it for the items of a section list as well, since
// strings follow the same rule.
std::string quoted_key(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Walks the parsed tables into facts and sorts trouble into two lists: errors, which
// refuse_faulty_facts turns into an exception, and warnings, which it ignores. The members are
// references, so the facts, the label and the names must outlive the reader.
struct FactReader {
  CaseFacts& facts;
  const std::string& label;
  const std::map<std::string, int>& names;

  void fault(std::vector<std::string>& into, int line, const std::string& key, const std::string& text) const {
    into.push_back(label + ":" + std::to_string(line) + ": " + key + ": " + text);
  }

  // Serves both levels of the file: the prefix is empty for a key of the case and creditor."NAME".
  // for a key of one creditor, so messages show the full path while the map is keyed by the short
  // name.
  void read_value(std::span<const FactKey> keys, const std::string& shown_prefix, const std::string& name,
                  const toml::node& node, std::map<std::string, FactValue>& into) {
    const std::string shown = shown_prefix + name;
    const FactKey* key = find_key(keys, name);
    if (key == nullptr) {
      // An unknown key is only a warning, so a misspelt one leaves the remaining facts usable.
      fault(facts.warnings, line_of(node), shown, "unknown key, ignored");
      return;
    }
    std::string reason;
    if (const auto text = node_value(key->kind, node, reason)) {
      into[name] = FactValue{*text, line_of(node)};
    } else {
      // A refused value is reported but not stored, so later lookups see the key as absent. Code
      // that needs to tell the two apart must look at the errors.
      fault(facts.errors, line_of(node), shown, reason);
    }
  }

  void read_creditors(const toml::node& node) {
    const toml::table* table = node.as_table();
    if (table == nullptr) {
      fault(facts.errors, line_of(node), "creditor", "is not a table of creditors");
      return;
    }
    for (const auto& [name, entry] : *table) {
      const std::string key(name.str());
      const std::string shown = "creditor." + quoted_key(key);
      const toml::table* values = entry.as_table();
      if (values == nullptr) {
        fault(facts.errors, line_of(entry), shown, "is not a table [" + shown + "]");
        // Goes on to the next creditor so that one reading collects the errors of all of them.
        continue;
      }
      // The table is still read after this warning: its values are checked and stored, and a wrong
      // one counts as an error even though the creditor is unknown.
      if (!case_holds_creditor(names, key)) {
        fault(facts.warnings, line_of(entry), shown, "the case holds no creditor " + key + "; its facts do nothing");
      }
      auto& into = facts.creditors[key];
      for (const auto& [field, value] : *values)
        read_value(creditor_fact_keys, shown + ".", std::string(field.str()), value, into);
    }
  }
};

// Gives the creditors' names in file order, a blank name as an empty string; without file content
// the list is empty.
std::vector<std::string> record_names(const Case& kase) {
  std::vector<std::string> names;
  const std::optional<std::string> content = read_whole_file(kase.file(CaseFile::creditors));
  if (!content) return names;
  const std::size_t count = record_count(content->size(), creditor_record_length);
  // Record numbers start at 1, and record 1 holds the debtor (see case_debtor_name), so creditors
  // begin at 2.
  for (std::size_t n = 2; n <= count; ++n) {
    if (n == 3) continue;  // record 3 is no creditor
    // The names are stored in code page 437 while the facts file is UTF-8; without the conversion
    // a name with an accented letter would never match its key.
    names.push_back(cp437_to_utf8(trim(cut_creditor_record(record_at(*content, creditor_record_length, n)).name)));
  }
  return names;
}

// Keeps the highest count found in a single source, not the sum. A name twice in the creditor file
// and once in each of three plans stays at 2; adding would give 5 and let NAME#5 pass as a
// creditor. Blank names are not counted.
void count_most(const std::vector<std::string>& names, std::map<std::string, int>& most) {
  std::map<std::string, int> counts;
  for (const std::string& name : names)
    if (!name.empty()) ++counts[name];
  for (const auto& [name, count] : counts) most[name] = std::max(most[name], count);
}

}  // namespace

// The pointer leads into the map, so it is good only while this CaseFacts and the entry exist;
// nullptr means the key is absent or its value was refused.
const FactValue* CaseFacts::value(std::string_view key) const {
  const auto found = values.find(std::string(key));
  return found == values.end() ? nullptr : &found->second;
}

const FactValue* CaseFacts::creditor_value(const std::string& creditor, std::string_view key) const {
  const auto table = creditors.find(creditor);
  if (table == creditors.end()) return nullptr;
  const auto found = table->second.find(std::string(key));
  return found == table->second.end() ? nullptr : &found->second;
}

std::optional<std::string> CaseFacts::text(std::string_view key) const {
  const FactValue* found = value(key);
  return found ? std::optional<std::string>(found->text) : std::nullopt;
}

// For dollar and rate keys, whose text node_value has written as digits: a rate of 5.25 comes back
// as 525. On a key that holds words, std::stoll would throw.
std::optional<long long> CaseFacts::cents(std::string_view key) const {
  const FactValue* found = value(key);
  return found ? std::optional<long long>(std::stoll(found->text)) : std::nullopt;
}

std::optional<std::string> CaseFacts::creditor_text(const std::string& creditor, std::string_view key) const {
  const FactValue* found = creditor_value(creditor, key);
  return found ? std::optional<std::string>(found->text) : std::nullopt;
}

std::optional<long long> CaseFacts::creditor_cents(const std::string& creditor, std::string_view key) const {
  const FactValue* found = creditor_value(creditor, key);
  return found ? std::optional<long long>(std::stoll(found->text)) : std::nullopt;
}

std::filesystem::path case_facts_path(const Case& kase) { return kase.file(CaseFile::filing_facts); }

// The count kept for a name is the highest #N that case_holds_creditor accepts for it. The rows of
// every slot are read without asking the plan directory which slots are in use.
std::map<std::string, int> case_creditor_names(const Case& kase) {
  std::map<std::string, int> most;
  count_most(record_names(kase), most);
  for (int slot = 1; slot <= plan_slot_count; ++slot) {
    std::vector<std::string> names;
    for (const std::string& record : read_plan_rows(kase, slot))
      names.push_back(cp437_to_utf8(trim(cut_plan_row_record(record).field(rf::name))));
    count_most(names, most);
  }
  return most;
}

// The name stays in code page 437, unlike the names from record_names, so convert it before
// comparing it with text of the facts file. It is empty when the file or its first record is
// missing.
std::string case_debtor_name(const Case& kase) {
  const std::optional<std::string> content = read_whole_file(kase.file(CaseFile::creditors));
  if (!content || record_count(content->size(), creditor_record_length) < 1) return "";
  return trim(cut_creditor_record(record_at(*content, creditor_record_length, 1)).name);
}

// The first creditor of a name goes without a number, so the keys run NAME, NAME#2, NAME#3.
// case_holds_creditor relies on this form.
std::string creditor_key(const std::string& name, int occurrence) {
  return occurrence <= 1 ? name : name + "#" + std::to_string(occurrence);
}

bool case_holds_creditor(const std::map<std::string, int>& names, const std::string& key) {
  // The whole key is tried first, so a creditor whose own name contains a hash, such as UNIT #4,
  // is found before the end is taken for a number.
  if (names.contains(key)) return true;
  const std::size_t hash = key.rfind('#');
  if (hash == std::string::npos || hash + 1 >= key.size()) return false;
  const std::string number = key.substr(hash + 1);
  // The limit of three digits keeps std::stoi within range; an empty number has been turned away
  // above.
  if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) || number.size() > 3)
    return false;
  const auto found = names.find(key.substr(0, hash));
  const int occurrence = std::stoi(number);
  // #1 is refused because the first creditor goes by the bare name. With a count of 2, #2 is
  // accepted and #3 is not.
  return found != names.end() && occurrence >= 2 && occurrence <= found->second;
}

CaseFacts read_case_facts_text(std::string_view text, const std::string& file_label,
                               const std::map<std::string, int>& names) {
  CaseFacts facts;
  facts.exists = true;
  toml::table root;
  try {
    root = toml::parse(text);
  } catch (const toml::parse_error& error) {
    // After a syntax error nothing of the file is used: this is the only error, and the values and
    // creditors stay empty although exists is true.
    facts.errors.push_back(file_label + ":" + std::to_string(error.source().begin.line) + ": " +
                           std::string(error.description()));
    return facts;
  }
  FactReader reader{facts, file_label, names};
  for (const auto& [name, node] : root) {
    const std::string key(name.str());
    // This name is a table of tables, so it is taken out before the key lookup, which would report
    // it as a single value.
    if (key == "creditor") {
      reader.read_creditors(node);
    } else {
      reader.read_value(case_fact_keys, "", key, node, facts.values);
    }
  }
  return facts;
}

CaseFacts read_case_facts(const Case& kase) {
  const std::filesystem::path path = case_facts_path(kase);
  // A facts file of thousands of creditors is well under a megabyte.
  constexpr std::size_t most_bytes = 4 << 20;
  const std::optional<std::string> text = read_whole_file(path, most_bytes);
  CaseFacts facts;
  // The names are gathered only when there is a facts file, as that means reading the creditor
  // file and the rows of all slots.
  if (text) facts = read_case_facts_text(*text, path.filename().string(), case_creditor_names(kase));
  // Set last because the assignment above replaces the whole struct. The path is filled in even
  // when there is no file, so a caller can name it.
  facts.file = path;
  return facts;
}

// Throws all errors as one message, one to a line, so that they can be mended in one go. Warnings
// alone do not throw.
void refuse_faulty_facts(const CaseFacts& facts) {
  if (facts.errors.empty()) return;
  std::string all;
  for (const std::string& error : facts.errors) all += (all.empty() ? "" : "\n") + error;
  throw SuiteError(all);
}

std::optional<FactPath> read_fact_path(std::string_view typed, std::string& reason) {
  FactPath path;
  if (!typed.starts_with("creditor.")) {
    path.key = find_key(case_fact_keys, typed);
    if (path.key == nullptr) {
      reason = "unknown key '" + std::string(typed) + "' ('tallowmere case show' lists the keys)";
      return std::nullopt;
    }
    path.parts = {std::string(typed)};
    path.shown = std::string(typed);
    return path;
  }
  // The name lies between the first dot and the last, so it may contain dots: creditor.CITY
  // NO.2.interest gives the name CITY NO.2 and the key interest.
  const std::size_t dot = typed.rfind('.');
  // "creditor." is 9 characters long. In creditor.interest the last dot is at index 8, so the
  // length becomes 0 instead of wrapping round, and the empty name is refused below.
  std::string name = trim(typed.substr(9, dot > 9 ? dot - 9 : 0));
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  path.key = find_key(creditor_fact_keys, typed.substr(dot + 1));
  if (name.empty() || dot <= 9 || path.key == nullptr) {
    reason = "unknown key '" + std::string(typed) +
             "' (a creditor's key is creditor.NAME.treatment, collateral, installment, installment_by, "
             "senior_claims or interest)";
    return std::nullopt;
  }
  // The parts carry the bare name, which the TOML editing functions match against; the shown form
  // carries it quoted and escaped for messages.
  path.parts = {"creditor", name, std::string(path.key->name)};
  path.shown = "creditor." + quoted_key(name) + "." + std::string(path.key->name);
  return path;
}

// Turns what the user typed into the TOML text that stands after the equals sign. node_value
// checks the same kinds again when the file is read, so a rule changed here needs the same change
// there.
std::optional<std::string> fact_literal(FactKind kind, std::string_view typed, std::string& reason) {
  // Pads the cents to two digits: 1205 gives 12.05, not 12.5. The point also makes the number a
  // TOML float, which number_hundredths accepts.
  const auto two_decimals = [](long long hundredths) {
    const std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
  };
  switch (kind) {
    case FactKind::dollars:
      if (const auto cents = read_dollars_text(typed)) return two_decimals(*cents);
      reason = "'" + std::string(typed) + "' is not dollars with at most two decimals";
      return std::nullopt;
    case FactKind::rate:
      if (const auto hundredths = read_dollars_text(typed); hundredths && *hundredths <= rate_most_hundredths)
        return two_decimals(*hundredths);
      reason = "'" + std::string(typed) + "' is not a yearly percent from 0 to 99.99 with at most two decimals";
      return std::nullopt;
    case FactKind::commitment:
      if (typed == "36" || typed == "60") return std::string(typed);
      reason = "'" + std::string(typed) + "' is not 36 or 60";
      return std::nullopt;
    case FactKind::household:
      // A leading zero is refused because a TOML integer may not have one; the same test rules out
      // 0 itself, and two digits hold the value to 99.
      if (!typed.empty() && typed.size() <= 2 && typed.find_first_not_of("0123456789") == std::string_view::npos &&
          typed.front() != '0')
        return std::string(typed);
      reason = "'" + std::string(typed) + "' is not a number of persons from 1 to 99";
      return std::nullopt;
    case FactKind::amended: {
      if (typed == "false") return std::string("false");
      std::string list;
      for (const std::string& section : split_at_commas(typed)) {
        // Blank parts are dropped, so "3.1,,3.2" is written as ["3.1", "3.2"]; a text of commas
        // alone leaves the list empty and is refused.
        if (trim(section).empty()) continue;
        list += (list.empty() ? "" : ", ") + quoted_key(trim(section));
      }
      if (!list.empty()) return "[" + list + "]";
      reason = "'" + std::string(typed) + "' is not false or a list of the sections changed (3.1,3.2)";
      return std::nullopt;
    }
    default: break;
  }
  if (!word_fits(kind, typed)) {
    reason = "'" + std::string(typed) + "' " + choices_reason(kind);
    return std::nullopt;
  }
  // Builds a one-line TOML string: quotes and backslashes are escaped, line feeds and tabs become
  // \n and \t, and carriage returns are dropped, so a Windows line end is written as a single \n.
  std::string literal = "\"";
  for (const char c : typed) {
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (c == '\n') {
      literal += "\\n";
    } else if (c == '\t') {
      // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
      // be refused as control characters.
      literal += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20 && c != '\r') {
      reason = "the text holds a control character";
      return std::nullopt;
    } else if (c != '\r') {
      literal += c;
    }
  }
  return literal + "\"";
}

// Undoes the hundredths of node_value, so "525" is shown as 5.25. A section list is shown joined
// by commas, the form fact_literal takes as input.
std::string shown_fact(FactKind kind, const FactValue& value) {
  const auto two_decimals = [](const std::string& hundredths) {
    const long long n = std::stoll(hundredths);
    const std::string cents = std::to_string(n % 100);
    return std::to_string(n / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
  };
  if (kind == FactKind::dollars || kind == FactKind::rate) return two_decimals(value.text);
  return value.text;
}

std::optional<std::string> set_fact_in_text(std::string_view text, const FactPath& path, std::string_view literal,
                                            std::string& reason) {
  if (path.key->kind != FactKind::amended) return set_in_toml_text(text, path.parts, literal, reason);
  // A list cannot be replaced in place: the old value goes first.
  const std::optional<std::string> without = unset_in_toml_text(text, path.parts, reason);
  // The caller's text is not touched by either step, so a failure here or in the set below leaves
  // no half-made edit, only the reason.
  if (!without) return std::nullopt;
  return set_in_toml_text(*without, path.parts, literal, reason);
}

std::optional<std::string> unset_fact_in_text(std::string_view text, const FactPath& path, std::string& reason) {
  return unset_in_toml_text(text, path.parts, reason);
}

// Finds the line on which the fact stands, or would stand once set: a value is set at the path in
// a copy of the text, the copy is parsed and the node's line is read. The result is 0 when the
// path is not found.
int fact_line(std::string_view text, const FactPath& path) {
  std::string reason;
  std::optional<std::string> placed = set_in_toml_text(text, path.parts, "\"\"", reason);
  // When the edit is refused, the text is searched as it is; if it does not even parse, the line
  // of the syntax error is returned, the place the user has to look at.
  if (!placed) {
    try {
      const toml::table root = toml::parse(text);
      const toml::node* node = &root;
      for (const std::string& part : path.parts) {
        const toml::table* table = node ? node->as_table() : nullptr;
        node = table ? table->get(part) : nullptr;
      }
      return node ? line_of(*node) : 0;
    } catch (const toml::parse_error& error) {
      return static_cast<int>(error.source().begin.line);
    }
  }
  try {
    const toml::table root = toml::parse(*placed);
    const toml::node* node = &root;
    // Goes down one table per part. A missing part makes node null, and the test in the loop
    // carries the null through the remaining parts.
    for (const std::string& part : path.parts) {
      const toml::table* table = node ? node->as_table() : nullptr;
      node = table ? table->get(part) : nullptr;
    }
    return node ? line_of(*node) : 0;
  } catch (const toml::parse_error&) {
    return 0;
  }
}

}  // namespace tallowmere
