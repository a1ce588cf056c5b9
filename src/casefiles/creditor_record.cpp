/*
 * Turns a creditor record's text into named fields and back. Both directions go through one table
 * from field number to member, so the order of that table, the field numbers and the list of
 * widths must agree: an entry out of place would put text into the wrong member without any error.
 * Index 0 is unused in the table and in the field lists, which lets the field numbers serve
 * directly as indexes.
 */
#include "casefiles/creditor_record.h"

#include <span>
#include <vector>

#include "casefiles/record_widths.h"
#include "suite/record_fields.h"

namespace tallowmere {
namespace {

using Member = std::string CaseCreditorRecord::*;

// Members by field number (index 0 unused).
constexpr std::array<Member, case_creditor_field_count + 1> members{
    nullptr,
    &CaseCreditorRecord::field_1,
    &CaseCreditorRecord::name,
    &CaseCreditorRecord::field_3,
    &CaseCreditorRecord::field_4,
    &CaseCreditorRecord::field_5,
    &CaseCreditorRecord::field_6,
    &CaseCreditorRecord::field_7,
    &CaseCreditorRecord::field_8,
    &CaseCreditorRecord::field_9,
    &CaseCreditorRecord::field_10,
    &CaseCreditorRecord::field_11,
    &CaseCreditorRecord::field_12,
    &CaseCreditorRecord::field_13,
    &CaseCreditorRecord::field_14,
    &CaseCreditorRecord::field_15,
    &CaseCreditorRecord::field_16,
    &CaseCreditorRecord::mark_offset,
    &CaseCreditorRecord::mark_retain,
    &CaseCreditorRecord::mark_redeem,
    &CaseCreditorRecord::mark_reaffirm,
    &CaseCreditorRecord::mark_avoid,
    &CaseCreditorRecord::mark_surrender,
    &CaseCreditorRecord::mark_assume,
    &CaseCreditorRecord::mark_reject,
    &CaseCreditorRecord::mark_discharge,
    &CaseCreditorRecord::mark_judicial_avoid,
    &CaseCreditorRecord::mark_exclude,
    &CaseCreditorRecord::mark_mortgage,
    &CaseCreditorRecord::mark_secured,
    &CaseCreditorRecord::mark_priority,
    &CaseCreditorRecord::mark_special,
    &CaseCreditorRecord::mark_unsecured,
    &CaseCreditorRecord::field_33,
    &CaseCreditorRecord::mortgage_amount,
    &CaseCreditorRecord::field_35,
    &CaseCreditorRecord::claim,
    &CaseCreditorRecord::contingency,
    &CaseCreditorRecord::field_38,
    &CaseCreditorRecord::remarks_1,
    &CaseCreditorRecord::remarks_2,
    &CaseCreditorRecord::collateral_1,
    &CaseCreditorRecord::field_42,
    &CaseCreditorRecord::collateral_2,
    &CaseCreditorRecord::field_44,
    &CaseCreditorRecord::collateral_3,
    &CaseCreditorRecord::field_46,
    &CaseCreditorRecord::collateral_4,
    &CaseCreditorRecord::field_48,
    &CaseCreditorRecord::security_value,
};

}  // namespace

// k must be 1 to 49. at() throws std::out_of_range for 50 and above, and for a negative k, which
// the cast turns into a huge index; 0 reaches only the null placeholder, which names no member.
std::string& CaseCreditorRecord::field(int k) { return this->*members.at(static_cast<std::size_t>(k)); }
const std::string& CaseCreditorRecord::field(int k) const { return this->*members.at(static_cast<std::size_t>(k)); }

std::string make_creditor_record(const CaseCreditorRecord& record) {
  // One entry more than there are fields, so that fields[36] is field 36, the claim; entry 0 stays
  // empty.
  std::vector<std::string> fields(case_creditor_field_count + 1);
  for (int k = 1; k <= case_creditor_field_count; ++k) fields[k] = record.field(k);
  return join_record(fields, case_creditor_widths());
}

CaseCreditorRecord cut_creditor_record(std::string_view text) {
  const std::vector<std::string> fields = cut_record(text, case_creditor_widths());
  CaseCreditorRecord record;
  // The non-const field() returns a reference, so this assignment fills the named member itself.
  for (int k = 1; k <= case_creditor_field_count; ++k) record.field(k) = fields[k];
  return record;
}

}  // namespace tallowmere
