// tallowmere case set|get|unset|show: the case's filing facts, each key
// checked before it is written, the file changed line by line under its
// lock so that comments stay and two changes made together both land.
#include "cli/case_facts_command.h"

#include <ostream>

#include "cases/case.h"
#include "facts/case_facts.h"
#include "files/locked_edit.h"
#include "files/paths.h"
#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

// Printed when help is asked for, before a case is looked up. The key list here is plain text, not
// built from case_fact_keys or creditor_fact_keys, so a key added to those tables has to be added
// here as well.
constexpr std::string_view facts_usage =
    "Usage: tallowmere case set [--case NAME] KEY VALUE\n"
    "  or:  tallowmere case get [--case NAME] KEY\n"
    "  or:  tallowmere case unset [--case NAME] KEY\n"
    "  or:  tallowmere case show [--case NAME]\n"
    "\n"
    "The case's filing facts, kept in NAME.FACTS.toml beside the case's files (no DOS\n"
    "program reads it; a case without it works as before). set checks the value and\n"
    "changes the file line by line, comments kept; show lists every key, its value\n"
    "and where it comes from. Keys:\n"
    "  district, case_number, debtor1, debtor2, additional_payments, nonstandard  text\n"
    "  amended            false, or the sections changed: 3.1,3.2\n"
    "  payment_source     payroll or direct\n"
    "  tax_refunds        keep, turn_over or a sentence\n"
    "  vesting            confirmation, closing or a sentence\n"
    "  liquidation_value  dollars (wins over the setting case.NAME.liquidation_value)\n"
    "  commitment_months  36 or 60 (wins over the setting case.NAME.commitment_months\n"
    "                     and over the means test)\n"
    "  current_monthly_income  dollars: Form 122C-1 line 20a (line 14 unless a\n"
    "                     marital adjustment is made)\n"
    "  household_size     1 to 99 persons\n"
    "  state_median_income  dollars a year: the median family income of the\n"
    "                     debtor's state and household size, as the U.S. Trustee\n"
    "                     Program publishes it for the filing date (not shipped)\n"
    "  disposable_income_122c  dollars a month: Form 122C-2 line 45\n"
    "                     (commitment period: 60 months when current_monthly_income\n"
    "                     x 12 is not less than state_median_income, else 36)\n"
    "  creditor.NAME.KEY  per creditor, NAME as the creditor file holds it (NAME#2\n"
    "                     for the second row of the same name), KEY one of:\n"
    "      treatment      3.1 3.2 3.3 3.4 3.5 4.3 4.4 4.5 5.1 5.2 5.3 6.1 or none\n"
    "      collateral     text; installment, senior_claims  dollars\n"
    "      installment_by trustee or debtor; interest  yearly percent 0 to 99.99\n";

// "DEMO.FACTS.toml:4: creditor."CITY AUTO".treatment: ..." for a refusal.
std::string refusal(const Case& kase, std::string_view text, const FactPath& path, const std::string& reason) {
  // The line number is worked out from the text handed in, so callers pass the text they are
  // editing, not a second reading of the file that might have moved on.
  const int line = fact_line(text, path);
  return case_facts_path(kase).filename().string() + ":" + std::to_string(line) + ": " + path.shown + ": " + reason;
}

// A key that cannot be read is a fault of the command line, hence UsageError, while a value or
// creditor that does not suit the case is a SuiteError built by refusal(). The callers run this
// before they open the facts file.
FactPath typed_path(const std::string& typed) {
  std::string reason;
  const std::optional<FactPath> path = read_fact_path(typed, reason);
  if (!path) throw UsageError(reason, "case");
  return *path;
}

// A path has one part for a fact of the case (amended) and three for a creditor's (creditor, NAME,
// KEY), so the short ones pass at once. Only set asks this; unset does not, so facts left behind
// by a creditor who is no longer in the case can still be taken out.
void check_creditor_held(const Case& kase, std::string_view text, const FactPath& path) {
  if (path.parts.size() < 3) return;
  if (!case_holds_creditor(case_creditor_names(kase), path.parts[1])) {
    throw SuiteError(refusal(kase, text, path, "the case holds no creditor " + path.parts[1]));
  }
}

int set_fact(const Case& kase, const CommandLine& line, std::ostream& out) {
  // The action word itself is operands[0], so three operands means set, KEY and VALUE. The count
  // has to be checked before operands[1] and operands[2] are read below.
  expect_operands(line, 3, "the key and its value (tallowmere case set KEY VALUE)", "case");
  const FactPath path = typed_path(line.operands[1]);
  const std::string& typed = line.operands[2];
  // The checks run inside the callback so that they judge the very text that is then changed,
  // under the same lock. Each refusal leaves by an exception, before a new text has been handed
  // back.
  edit_file_locked(case_facts_path(kase), [&](const std::string& text) -> std::optional<std::string> {
    std::string reason;
    // The key's kind decides what may be typed and how it is written; the literal, not the typed
    // text, goes into the file. Without a literal, reason says why.
    const std::optional<std::string> literal = fact_literal(path.key->kind, typed, reason);
    if (!literal) throw SuiteError(refusal(kase, text, path, reason));
    check_creditor_held(kase, text, path);
    std::optional<std::string> changed = set_fact_in_text(text, path, *literal, reason);
    if (!changed) throw SuiteError(refusal(kase, text, path, reason));
    return changed;
  });
  out << path.shown << " set in " << case_facts_path(kase).filename().string() << "\n";
  return 0;
}

int unset_fact(const Case& kase, const CommandLine& line, std::ostream& out) {
  expect_operands(line, 2, "the key (tallowmere case unset KEY)", "case");
  const FactPath path = typed_path(line.operands[1]);
  // The result of the edit only picks the wording. A key that was not set is no error: the exit
  // status is 0 both ways, so unset can be repeated.
  const bool written =
      edit_file_locked(case_facts_path(kase), [&](const std::string& text) -> std::optional<std::string> {
        std::string reason;
        std::optional<std::string> changed = unset_fact_in_text(text, path, reason);
        // An empty result is a refusal with its reason, which is a different thing from a key that
        // was not there.
        if (!changed) throw SuiteError(refusal(kase, text, path, reason));
        return changed;
      });
  out << path.shown << (written ? " unset in " : " was not set in ") << case_facts_path(kase).filename().string()
      << "\n";
  return 0;
}

int get_fact(const Case& kase, const CommandLine& line, std::ostream& out, std::ostream& err) {
  expect_operands(line, 2, "the key (tallowmere case get KEY)", "case");
  const FactPath path = typed_path(line.operands[1]);
  // Reading the facts this way puts their warnings on err, so out carries nothing but the value
  // and can be taken up by a script.
  const CaseFacts facts = checked_facts(kase, err);
  // A one-part path is a key of the case. Otherwise parts[0] is the word creditor, parts[1] the
  // creditor's key (NAME or NAME#2) and parts[2] the fact's key.
  const FactValue* value =
      path.parts.size() == 1 ? facts.value(path.parts[0]) : facts.creditor_value(path.parts[1], path.parts[2]);
  if (value == nullptr) {
    // debtor1 is the one key whose default comes from the case itself: the name in the creditor
    // file, kept there in CP437 and so converted for output. show_facts applies the same rule, and
    // the two must stay in step.
    if (path.parts[0] == "debtor1" && !case_debtor_name(kase).empty()) {
      out << cp437_to_utf8(case_debtor_name(kase)) << "\n";
      return 0;
    }
    // Nothing is printed for a fact that is not set; status 1 alone tells the caller so.
    return 1;
  }
  out << shown_fact(path.key->kind, *value) << "\n";
  return 0;
}

void show_line(std::ostream& out, const std::string& key, const std::string& value, const std::string& origin) {
  std::string line = key + (value.empty() ? "" : " = " + value);
  // Padding to 40 characters lines the origins up. "amended = false" has 15 characters and gets 25
  // blanks. The test matters, because resize would cut a line that is longer than 40; such a line
  // just pushes its origin to the right.
  if (line.size() < 40) line.resize(40, ' ');
  out << line << "  # " << origin << "\n";
}

int show_facts(const Case& kase, const CommandLine& line, std::ostream& out, std::ostream& err) {
  expect_operands(line, 1, "", "case");
  const CaseFacts facts = checked_facts(kase, err);
  const std::string file = case_facts_path(kase).filename().string();
  // The key table gives the order, not the file, so the listing looks the same however the facts
  // file is arranged.
  for (const FactKey& key : case_fact_keys) {
    if (const FactValue* value = facts.value(key.name)) {
      show_line(out, std::string(key.name), shown_fact(key.kind, *value),
                file + ", line " + std::to_string(value->line));
    } else if (key.name == "debtor1" && !case_debtor_name(kase).empty()) {
      show_line(out, "debtor1", cp437_to_utf8(case_debtor_name(kase)),
                "default: the debtor's name in the creditor file");
    } else {
      // An empty value makes show_line print the key alone, so that a default stands only in the
      // remark and is not taken for a written fact.
      show_line(out, std::string(key.name), "", "default: " + std::string(key.default_text));
    }
  }
  // Names come with the number of rows that bear them. A count of 2 for CITY AUTO yields the keys
  // CITY AUTO and CITY AUTO#2, the same keys that set and get accept.
  for (const auto& [name, count] : case_creditor_names(kase)) {
    for (int occurrence = 1; occurrence <= count; ++occurrence) {
      const std::string creditor = creditor_key(name, occurrence);
      const std::string shown = "creditor.\"" + creditor + "\"";
      bool any = false;
      for (const FactKey& key : creditor_fact_keys) {
        if (const FactValue* value = facts.creditor_value(creditor, key.name)) {
          show_line(out, shown + "." + std::string(key.name), shown_fact(key.kind, *value),
                    file + ", line " + std::to_string(value->line));
          any = true;
        }
      }
      // A creditor without facts still gets one line, which shows the reader the key to type for
      // it.
      if (!any) show_line(out, shown, "", "no facts: every key its default");
    }
  }
  return 0;
}

}  // namespace

bool is_case_facts_action(const Arguments& arguments) {
  // The action is looked for only directly after the command word, so an option placed before it,
  // as in case --case NAME set, is not recognised here.
  if (arguments.size() < 2) return false;
  const std::string& action = arguments[1];
  return action == "set" || action == "get" || action == "unset" || action == "show";
}

int case_facts_command(const Arguments& arguments, const CommandContext& context) {
  // Parsing starts after the command word, which makes the action operands[0].
  const CommandLine line = parse_command_line(arguments, 1, {"--case"}, "case");
  if (line.help) {
    context.out << facts_usage;
    return 0;
  }
  // in_force has to live as long as the command runs, since kase is a reference into it.
  const CaseInForce in_force = case_in_force(command_start(context), context, line);
  const Case& kase = in_force.kase;
  const std::string& action = line.operands[0];
  if (action == "set") return set_fact(kase, line, context.out);
  if (action == "unset") return unset_fact(kase, line, context.out);
  if (action == "get") return get_fact(kase, line, context.out, context.err);
  // Whatever is not set, unset or get is taken as show, so callers ask is_case_facts_action first.
  return show_facts(kase, line, context.out, context.err);
}

}  // namespace tallowmere
