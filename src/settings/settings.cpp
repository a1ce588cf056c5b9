// Reading tallowmere.toml with toml++ and the environment over it: every
// key checked for its type and range, every fault named by file, line and
// key.
#include "settings/settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cases/case_folder.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

std::string lower(std::string_view text) {
  // The cast to unsigned char matters: std::tolower has undefined behaviour for a negative value,
  // which a byte above 0x7f is where char is signed.
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string toml_string(std::string_view text) {
  std::string result = "\"";
  for (const char c : text) {
    // The tests below run on the unsigned value so that bytes from 0x80 up, such as the parts of a
    // UTF-8 letter, pass through unchanged. As a negative char they would compare below 0x20 and
    // be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      result += '\\';
      result += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      result += escape;
    } else {
      result += c;
    }
  }
  return result + "\"";
}

// Hundredths of a percent as a TOML float: 800 -> "8.0", 650 -> "6.5", 625 -> "6.25".
std::string percent_literal(int hundredths) {
  std::string text = std::to_string(hundredths / 100) + ".";
  const int rest = hundredths % 100;
  if (rest == 0) return text + "0";
  // The tens digit is written even when it is zero, so 605 gives "6.05" and not "6.5". The input
  // must not be negative, or the digit arithmetic yields other characters.
  text += static_cast<char>('0' + rest / 10);
  if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  return text;
}

// Whole cents as a TOML number with two decimals: 480000 -> "4800.00".
std::string dollars_literal(long long cents) {
  // The remainder loses its leading zero as a number, so it is padded back: 480005 has the
  // remainder 5 and becomes "4800.05". Expects cents of zero or more.
  const std::string rest = std::to_string(cents % 100);
  return std::to_string(cents / 100) + "." + (rest.size() < 2 ? "0" : "") + rest;
}

// Compares the exact text, so "036", "36.0" or a value with a space around it is refused.
std::optional<int> read_commitment_text(std::string_view text) {
  if (text == "36") return commitment_months_short;
  if (text == "60") return commitment_months_long;
  return std::nullopt;
}

// The wording has to read well after both "must be" and "is not", since the file, environment and
// command-line messages share it. The limit of 10 percent is spelled out here and again in
// read_percent, apart from trustee_percent_most_hundredths; a new limit has to change all three.
std::string range_text(SettingKind kind) {
  switch (kind) {
    case SettingKind::percent: return "a percent from 0 to 10 with at most two decimals";
    case SettingKind::base: return "\"receipts\" or \"payments\"";
    case SettingKind::milliseconds:
      return "whole milliseconds from " + std::to_string(escape_delay_least_ms) + " to " +
             std::to_string(escape_delay_most_ms);
    case SettingKind::folder: return "the name of a folder";
    case SettingKind::text: return "a text";
    case SettingKind::dollars: return "an amount of dollars from 0 with at most two decimals";
    case SettingKind::commitment: return "36 or 60 (months)";
  }
  // Reached only by a value outside the enumeration; it keeps the function from running off its
  // end without a return.
  return {};
}

// The terminal's own reading of TALLOWMERE_ESCDELAY, so the file, the
// environment and config take the same delays.
std::optional<int> read_milliseconds_text(std::string_view text) { return read_escape_delay(text); }

// Gives back the lower-case form, so "Receipts" is stored as "receipts" and later code can compare
// the base exactly.
std::optional<std::string> read_base_text(std::string_view text) {
  const std::string base = lower(text);
  if (base == "receipts" || base == "payments") return base;
  return std::nullopt;
}

// Reads one file's tables into the settings, with the file's name and the
// line of each node for the messages.
class FileReader {
 public:
  FileReader(SuiteSettings& settings, std::string file_name) : settings_(settings), file_(std::move(file_name)) {}

  // Sends each top-level key to the reader for its table. A key of the wrong type or with a bad
  // value adds a message and the walk goes on, so one run reports the faults of the whole file.
  // Nothing reaches the lists in settings_ until hand_over_messages is called.
  void read(const toml::table& root) {
    for (const auto& [key, node] : root) {
      const std::string name(key.str());
      if (name == "printer") {
        if (const auto text = string_of(node, name)) {
          settings_.printer = *text;
          found("printer", toml_string(*text), node);
        }
      } else if (name == "drives") {
        if (const toml::table* table = table_of(node, name)) read_drives(*table);
      } else if (name == "trustee") {
        if (const toml::table* table = table_of(node, name)) read_trustee(*table, "trustee", settings_.trustee);
      } else if (name == "keys") {
        if (const toml::table* table = table_of(node, name)) read_keys(*table);
      } else if (name == "case") {
        if (const toml::table* table = table_of(node, name)) read_cases(*table);
      } else {
        unknown(name, node);
      }
    }
  }

 private:
  std::string at(const toml::node& node) const { return file_ + ":" + std::to_string(node.source().begin.line) + ": "; }
  void error(const toml::node& node, const std::string& key, const std::string& reason) {
    errors_.emplace_back(node.source().begin.line, at(node) + key + ": " + reason);
  }
  void unknown(const std::string& key, const toml::node& node) {
    warnings_.emplace_back(node.source().begin.line, at(node) + key + ": unknown key, ignored");
  }
  // Records the value as TOML text together with its origin for the listing. Call it only once the
  // value has been accepted and stored, otherwise the listing would show something that is not in
  // force.
  void found(const std::string& key, const std::string& value, const toml::node& node) {
    file_values_[key] = {value, "file " + file_ + ", line " + std::to_string(node.source().begin.line)};
  }

  // Reports the wrong type itself, so a caller that gets nullptr just skips the key and adds no
  // second message.
  const toml::table* table_of(const toml::node& node, const std::string& key) {
    if (const toml::table* table = node.as_table()) return table;
    error(node, key, "must be a table ([" + key + "])");
    return nullptr;
  }
  std::optional<std::string> string_of(const toml::node& node, const std::string& key) {
    if (const auto* text = node.as_string()) return text->get();
    error(node, key, "must be a text in quotes");
    return std::nullopt;
  }

  void read_drives(const toml::table& table) {
    for (const auto& [key, node] : table) {
      const std::string letter(key.str());
      const std::string name = "drives." + letter;
      // The size is tested first, so letter[0] is read only when there is exactly one character.
      if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))) {
        unknown(name, node);
        continue;
      }
      const auto folder = string_of(node, name);
      if (!folder) continue;
      if (folder->empty()) {
        error(node, name, "names no folder");
        continue;
      }
      const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
      // Drives are kept by upper-case letter, the form read_environment uses too. The keys c and C
      // of one file therefore share an entry, and the one read later replaces the earlier.
      settings_.drives[drive] = *folder;
      found("drives." + std::string(1, drive), toml_string(*folder), node);
    }
  }

  // The value of an integer or a float; any other node is the error "must
  // be" the range of `kind`.
  std::optional<double> number_of(const toml::node& node, const std::string& name, SettingKind kind) {
    if (const auto* integer = node.as_integer()) return static_cast<double>(integer->get());
    if (const auto* floating = node.as_floating_point()) return floating->get();
    error(node, name, "must be " + range_text(kind));
    return std::nullopt;
  }

  // Leaves the trustee's percent untouched on any fault, so a refused value stays unset rather
  // than becoming zero.
  void read_percent(const toml::node& node, const std::string& name, TrusteeSetting& trustee) {
    const std::optional<double> number = number_of(node, name, SettingKind::percent);
    if (!number) return;
    const double value = *number;
    // Written as a negated range test so that a TOML nan, for which every comparison is false, is
    // refused as well.
    if (!(value >= 0 && value <= 10)) {
      error(node, name, "out of range: must be " + range_text(SettingKind::percent));
      return;
    }
    // The number as its shortest decimal text, judged by the rule that
    // judges a percent typed on the command line or in the environment: so
    // 5e-324 is refused here as 0.001 is there.
    std::array<char, 64> digits{};
    // The shortest text that reads back as the same double undoes the binary rounding: 6.35 is
    // written as "6.35" and becomes 635. Very small numbers come out with an exponent, which
    // read_percent_text refuses at the "e". The shortest form fits easily in 64 characters, so the
    // error code is not looked at.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const std::optional<int> hundredths = read_percent_text(std::string_view(digits.data(), written.ptr));
    if (!hundredths) {
      error(node, name, "has more than two decimals: must be " + range_text(SettingKind::percent));
      return;
    }
    trustee.hundredths = *hundredths;
    found(name, percent_literal(*trustee.hundredths), node);
  }

  // Serves both [trustee] and [case.NAME.trustee]; the prefix makes the names in messages and
  // listing differ. Percent and base are independent: if one is missing or refused, the other is
  // still taken, and trustee_for fills the gap from a wider setting.
  void read_trustee(const toml::table& table, const std::string& prefix, TrusteeSetting& trustee) {
    for (const auto& [key, node] : table) {
      const std::string name = prefix + "." + std::string(key.str());
      if (key.str() == "percent") {
        read_percent(node, name, trustee);
      } else if (key.str() == "base") {
        const auto text = string_of(node, name);
        if (!text) continue;
        const auto base = read_base_text(*text);
        if (!base) {
          error(node, name, "must be " + range_text(SettingKind::base));
          continue;
        }
        trustee.base = *base;
        found(name, toml_string(*base), node);
      } else {
        unknown(name, node);
      }
    }
  }

  void read_keys(const toml::table& table) {
    for (const auto& [key, node] : table) {
      const std::string name = "keys." + std::string(key.str());
      if (key.str() != "escape_delay_ms") {
        unknown(name, node);
        continue;
      }
      // Only a TOML integer will do, so 100.0 is refused like a text. The range is tested on the
      // 64-bit value before it is narrowed to int below, so a huge number cannot wrap into the
      // range.
      const auto* integer = node.as_integer();
      // A delay out of range still lets the programs run: the terminal's
      // own delay holds, and the user is told.
      if (integer == nullptr || integer->get() < escape_delay_least_ms || integer->get() > escape_delay_most_ms) {
        warnings_.emplace_back(node.source().begin.line,
                               at(node) + name + ": must be " + range_text(SettingKind::milliseconds) +
                                   "; the delay stays " + std::to_string(settings_.escape_delay_ms));
        continue;
      }
      settings_.escape_delay_ms = static_cast<int>(integer->get());
      found(name, std::to_string(settings_.escape_delay_ms), node);
    }
  }

  // liquidation_value: an integer or a float of dollars, at most two
  // decimals (a TOML float holds 4800.10 as a nearby binary value, so the
  // decimals are checked to within a millionth of a cent).
  void read_dollars(const toml::node& node, const std::string& name, std::optional<long long>& cents) {
    const std::optional<double> number = number_of(node, name, SettingKind::dollars);
    if (!number) return;
    const double value = *number;
    const double whole_cents = std::round(value * 100);
    // The negated test also refuses nan, and infinity fails the upper limit. That keeps the
    // conversion to long long further down within its range.
    if (!(value >= 0 && whole_cents <= static_cast<double>(liquidation_value_most_cents))) {
      error(node, name, "out of range: must be " + range_text(SettingKind::dollars));
      return;
    }
    if (std::fabs(value * 100 - whole_cents) > 1e-6 * std::max(1.0, value)) {
      error(node, name, "has more than two decimals: must be " + range_text(SettingKind::dollars));
      return;
    }
    cents = static_cast<long long>(whole_cents);
    found(name, dollars_literal(*cents), node);
  }

  void read_commitment(const toml::node& node, const std::string& name, std::optional<int>& months) {
    const auto* integer = node.as_integer();
    // The integer is compared at its full width before the cast to int. A float such as 36.0 is
    // not an integer node and is refused.
    if (integer == nullptr || (integer->get() != commitment_months_short && integer->get() != commitment_months_long)) {
      error(node, name, "must be " + range_text(SettingKind::commitment));
      return;
    }
    months = static_cast<int>(integer->get());
    found(name, std::to_string(*months), node);
  }

  // [case.NAME] and its sub-tables: one entry per case. A new per-case key
  // is read here beside trustee.
  void read_cases(const toml::table& table) {
    for (const auto& [key, node] : table) {
      // The upper-case name is the key in settings_.cases and part of each listing key, and
      // trustee_for and list_in_force depend on that form. The name check and its message use the
      // key as the file spells it.
      const std::string case_name = upper_case(key.str());
      const std::string prefix = "case." + case_name;
      if (!valid_case_name(key.str())) {
        error(node, "case." + std::string(key.str()), "not a case name: " + std::string(case_name_rule));
        continue;
      }
      const toml::table* case_table = table_of(node, prefix);
      if (case_table == nullptr) continue;
      // Creates the entry even when the table turns out to be empty; list_in_force then adds no
      // rows for it. Tables whose names differ only in case fill the same entry. The reference
      // stays valid because std::map does not move its elements.
      CaseSettings& settings = settings_.cases[case_name];
      for (const auto& [case_key, case_node] : *case_table) {
        const std::string name = prefix + "." + std::string(case_key.str());
        if (case_key.str() == "trustee") {
          if (const toml::table* trustee = table_of(case_node, name)) read_trustee(*trustee, name, settings.trustee);
        } else if (case_key.str() == "liquidation_value") {
          read_dollars(case_node, name, settings.liquidation_cents);
        } else if (case_key.str() == "commitment_months") {
          read_commitment(case_node, name, settings.commitment_months);
        } else {
          unknown(name, case_node);
        }
      }
    }
  }

 public:
  // The messages in the order of the file's lines (toml++ holds a table's
  // keys sorted by name).
  void hand_over_messages() {
    // The sort is stable, so several messages for one line keep the order in which they were
    // found.
    for (auto* list : {&errors_, &warnings_}) {
      std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // Moves the texts out, so this is to be called once, after read. Environment faults are
    // appended to the same lists later and so follow those of the file.
    for (auto& [line, text] : errors_) settings_.errors.push_back(std::move(text));
    for (auto& [line, text] : warnings_) settings_.warnings.push_back(std::move(text));
  }

  struct Found {
    std::string value;
    std::string origin;
  };
  // Keyed by full path, such as "drives.C" or "case.SMITH.trustee.percent". It is public because
  // read_environment overwrites entries in it and list_in_force then looks them up; a key spelled
  // differently in the two places would drop out of the listing.
  std::map<std::string, Found> file_values_;

 private:
  // A reference to the caller's object, which must outlive the reader.
  SuiteSettings& settings_;
  std::string file_;
  std::vector<std::pair<std::uint32_t, std::string>> errors_;
  std::vector<std::pair<std::uint32_t, std::string>> warnings_;
};

// The environment over the file, key by key; each variable's value is
// checked as the file's would be.
void read_environment(SuiteSettings& settings, const Environment& environment,
                      std::map<std::string, FileReader::Found>& values) {
  const auto variable = [&environment](const std::string& name) -> std::optional<std::string> {
    // An empty std::function would throw when called, so a caller that passes none is treated as
    // having no variables set.
    auto value = environment ? environment(name) : std::nullopt;
    if (value && value->empty()) return std::nullopt;  // set but empty counts as unset
    return value;
  };
  // A refused variable is an error, but the value the file gave stays in the settings and in the
  // listing.
  const auto bad = [&settings](const std::string& name, const std::string& value, SettingKind kind) {
    settings.errors.push_back("environment " + name + "=" + value + ": must be " + range_text(kind));
  };
  if (const auto printer = variable("TALLOWMERE_PRINTER")) {
    settings.printer = *printer;
    values["printer"] = {toml_string(*printer), "environment TALLOWMERE_PRINTER"};
  }
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const std::string name = std::string("TALLOWMERE_DRIVE_") + drive;
    if (const auto folder = variable(name)) {
      settings.drives[drive] = *folder;
      values[std::string("drives.") + drive] = {toml_string(*folder), "environment " + name};
    }
  }
  if (const auto delay = variable("TALLOWMERE_ESCDELAY")) {
    if (const auto ms = read_milliseconds_text(*delay)) {
      settings.escape_delay_ms = *ms;
      values["keys.escape_delay_ms"] = {std::to_string(*ms), "environment TALLOWMERE_ESCDELAY"};
    } else {
      // Unlike the other variables, a bad delay is only a warning. The delay named here is the
      // file's if it set one, else the default, because the file was read first.
      settings.warnings.push_back("environment TALLOWMERE_ESCDELAY=" + *delay + ": must be " +
                                  range_text(SettingKind::milliseconds) + "; the delay stays " +
                                  std::to_string(settings.escape_delay_ms));
    }
  }
  if (const auto percent = variable("TALLOWMERE_TRUSTEE_PERCENT")) {
    if (const auto hundredths = read_percent_text(*percent)) {
      // Kept apart from settings.trustee because a case's own fee overrides the folder's. Stored
      // there, the environment's percent would lose to the case, whereas trustee_for has to apply
      // it last.
      settings.trustee_environment.hundredths = *hundredths;
      values["trustee.percent"] = {percent_literal(*hundredths), "environment TALLOWMERE_TRUSTEE_PERCENT"};
    } else {
      bad("TALLOWMERE_TRUSTEE_PERCENT", *percent, SettingKind::percent);
    }
  }
  if (const auto base_text = variable("TALLOWMERE_TRUSTEE_BASE")) {
    if (const auto base = read_base_text(*base_text)) {
      settings.trustee_environment.base = *base;
      values["trustee.base"] = {toml_string(*base), "environment TALLOWMERE_TRUSTEE_BASE"};
    } else {
      bad("TALLOWMERE_TRUSTEE_BASE", *base_text, SettingKind::base);
    }
  }
}

// The listing of `tallowmere config`: the suite's keys in table order (a
// key nothing sets shows its default), the drives, then the cases' keys.
void list_in_force(SuiteSettings& settings, const std::map<std::string, FileReader::Found>& values) {
  // A key with a recorded value gets that value and origin, one without gets its default, and one
  // with neither gets no row. Passing an empty default is thus how the drive and case loops below
  // list only what was set.
  const auto add = [&settings, &values](const std::string& key, std::string_view default_text) {
    if (const auto found = values.find(key); found != values.end()) {
      settings.in_force.push_back({key, found->second.value, found->second.origin});
    } else if (!default_text.empty()) {
      settings.in_force.push_back({key, "", "default: " + std::string(default_text)});
    }
  };
  for (const SettingKey& key : suite_keys) {
    if (key.kind == SettingKind::folder) {
      bool any = false;
      // The single "drives.X" row stands for a family, so it becomes one row per drive that is
      // set, in letter order. Only when there is none does the row itself appear with its default.
      for (const auto& [drive, folder] : settings.drives) {
        add(std::string("drives.") + drive, "");
        any = true;
      }
      if (!any) add("drives.X", key.default_text);
    } else {
      add(std::string(key.name), key.default_text);
    }
  }
  for (const auto& [name, ignored] : settings.cases) {
    for (const SettingKey& key : case_keys) add("case." + name + "." + std::string(key.name), "");
  }
}

}  // namespace

Environment process_environment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    // Copies the text at once, since the memory getenv points to may change when the environment
    // is modified.
    return std::string(value);
  };
}

// Works in integers throughout: "6.25" gives 600, then adds 2 * 10 and 5 * 1 for 625. At least one
// digit must come before the point, so ".5" is refused while "5." counts as 500. Signs, spaces and
// exponents are not accepted.
std::optional<int> read_percent_text(std::string_view text) {
  std::size_t i = 0;
  int whole = 0;
  std::size_t digits = 0;
  // Stopping after three digits keeps the number small whatever the length of the text. The fourth
  // digit of "1000" stays unread and is refused by the test for leftover text at the end.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 3) {
    whole = whole * 10 + (text[i++] - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  int hundredths = whole * 100;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int scale = 10;
    std::size_t decimals = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      if (++decimals > 2) return std::nullopt;
      hundredths += (text[i++] - '0') * scale;
      scale /= 10;
    }
  }
  // Leftover text such as the sign in "6.5%" is refused here, as is anything above the limit:
  // "10.01" gives 1001.
  if (i != text.size() || hundredths > trustee_percent_most_hundredths) return std::nullopt;
  return hundredths;
}

// Accumulates in cents from the start: "48" gives 400, then 4000 + 800 = 4800. Unlike
// read_percent_text it accepts an amount without whole dollars, so ".5" is 50 cents.
std::optional<long long> read_dollars_text(std::string_view text) {
  std::size_t i = 0;
  long long cents = 0;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Ten digits keep the sum far below the range of long long. Leading zeros count towards the
    // ten. An amount such as "1000000000" gets past this point and is refused by the limit at the
    // end.
    if (++digits > 10) return std::nullopt;
    cents = cents * 10 + static_cast<long long>(text[i++] - '0') * 100;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    long long scale = 10;
    std::size_t decimals = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      if (++decimals > 2) return std::nullopt;
      cents += (text[i++] - '0') * scale;
      scale /= 10;
    }
    // Refuses a lone point, which has digits on neither side.
    if (decimals == 0 && digits == 0) return std::nullopt;
  }
  if (digits == 0 && i == 0) return std::nullopt;
  if (i != text.size() || cents > liquidation_value_most_cents) return std::nullopt;
  return cents;
}

TrusteeSetting SuiteSettings::trustee_for(std::string_view case_name) const {
  // Starts from the weakest source and lets each stronger one overwrite only what it sets. With
  // 8.0 and "receipts" for the folder, 6.5 for the case and "payments" in the environment, the
  // result is 650 and "payments".
  TrusteeSetting result = trustee;
  if (const auto found = cases.find(upper_case(case_name)); found != cases.end()) {
    if (found->second.trustee.hundredths) result.hundredths = found->second.trustee.hundredths;
    if (found->second.trustee.base) result.base = found->second.trustee.base;
  }
  if (trustee_environment.hundredths) result.hundredths = trustee_environment.hundredths;
  if (trustee_environment.base) result.base = trustee_environment.base;
  return result;
}

SuiteSettings read_suite_settings(const std::filesystem::path& folder, const Environment& environment,
                                  std::string_view shown_as) {
  SuiteSettings settings;
  // For the current folder the bare file name is used, so that messages do not begin with "./".
  settings.file = folder.empty() || folder == "." ? std::filesystem::path(settings_file_name)
                                                  : folder / std::string(settings_file_name);
  const std::string file_name = shown_as.empty() ? settings.file.string() : std::string(shown_as);
  // Created before the file is read, because its file_values_ is needed below even when there is
  // no file or it cannot be parsed.
  FileReader reader(settings, file_name);
  std::optional<std::string> text;
  try {
    text = read_whole_file(settings.file);
  } catch (const SuiteError& error) {
    settings.errors.push_back(error.what());
  }
  if (text) {
    try {
      // The whole text is parsed before any key is read, so a syntax error throws before the
      // reader has stored anything and the file contributes no settings.
      const toml::table root = toml::parse(*text, std::string_view(file_name));
      reader.read(root);
      reader.hand_over_messages();
    } catch (const toml::parse_error& error) {
      settings.errors.push_back(file_name + ":" + std::to_string(error.source().begin.line) +
                                ": not a TOML file: " + std::string(error.description()));
    }
  }
  // Runs after the file so that the environment wins, and also after a failed read or parse, so
  // its own faults are reported in the same run. The listing must come last, when both sources
  // have been recorded.
  read_environment(settings, environment, reader.file_values_);
  list_in_force(settings, reader.file_values_);
  return settings;
}

const SettingKey* find_setting_key(std::string_view path, std::string* case_name) {
  // Eight characters are "drives." and one letter, of either case. The fixed index returned below
  // relies on drives.X staying the second row of suite_keys.
  if (path.starts_with("drives.") && path.size() == 8 && std::isalpha(static_cast<unsigned char>(path[7]))) {
    return &suite_keys[1];
  }
  if (path.starts_with("case.")) {
    const std::string_view rest = path.substr(5);
    // The first dot ends the case name and what follows is compared whole, since a key may contain
    // a dot itself: "case.SMITH.trustee.base" splits into "SMITH" and "trustee.base". The name is
    // not checked against the rule for case names here, and case_name is written only when a key
    // matches.
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0) return nullptr;
    for (const SettingKey& key : case_keys) {
      if (rest.substr(dot + 1) == key.name) {
        if (case_name != nullptr) *case_name = upper_case(rest.substr(0, dot));
        return &key;
      }
    }
    return nullptr;
  }
  for (const SettingKey& key : suite_keys) {
    if (key.kind != SettingKind::folder && path == key.name) return &key;
  }
  return nullptr;
}

// Reads the typed text and writes it anew, so what is stored has one normal form: "6.50" becomes
// 650 and then "6.5". Each refused value leaves the switch by break and gets its reason at the
// end; on success the reason is left as it was.
std::optional<std::string> setting_literal(SettingKind kind, std::string_view typed, std::string& reason) {
  switch (kind) {
    // A text may be empty and is still written, as a pair of quotes, while an empty folder is
    // refused just as read_drives refuses it.
    case SettingKind::text: return toml_string(typed);
    case SettingKind::folder:
      if (typed.empty()) break;
      return toml_string(typed);
    case SettingKind::percent:
      if (const auto hundredths = read_percent_text(typed)) return percent_literal(*hundredths);
      break;
    case SettingKind::base:
      if (const auto base = read_base_text(typed)) return toml_string(*base);
      break;
    case SettingKind::milliseconds:
      if (const auto ms = read_milliseconds_text(typed)) return std::to_string(*ms);
      break;
    case SettingKind::dollars:
      if (const auto cents = read_dollars_text(typed)) return dollars_literal(*cents);
      break;
    case SettingKind::commitment:
      if (const auto months = read_commitment_text(typed)) return std::to_string(*months);
      break;
  }
  reason = "'" + std::string(typed) + "' is not " + range_text(kind);
  return std::nullopt;
}

}  // namespace tallowmere
