// Creditor files for the case-file tests, built record by record: a
// creditor with a name, a claim and a value of security, and a whole file
// with its three leading records.
#pragma once

#include <string>
#include <vector>

#include "casefiles/creditor_record.h"

namespace tallowmere::testing {

// A creditor with a name, a claim and a value of security; marks are set by
// the caller ("X").
inline CaseCreditorRecord creditor(const std::string& name, const std::string& claim = "1000",
                                   const std::string& security_value = "0") {
  CaseCreditorRecord record;
  record.name = name;
  record.claim = claim;
  record.security_value = security_value;
  record.contingency = "N";
  return record;
}

// A creditor file: record 1 (case data, not read), record 2 the attorney,
// record 3 (not read), then the creditors.
inline std::string creditor_file(const CaseCreditorRecord& attorney, const std::vector<CaseCreditorRecord>& creditors) {
  CaseCreditorRecord first;
  first.name = "DEBTOR RECORD";
  CaseCreditorRecord third;
  third.name = "SPOUSE RECORD";
  std::string text = make_creditor_record(first) + make_creditor_record(attorney) + make_creditor_record(third);
  for (const auto& record : creditors) text += make_creditor_record(record);
  return text;
}

}  // namespace tallowmere::testing
