// Reading the excluded creditors' records of the creditor file.
#include "reports/excluded_creditors.h"

#include <exception>

#include "casefiles/creditor_record.h"
#include "casefiles/plan_files.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

// Reads the case's creditor file whole, walks its fixed 626-byte records and keeps those marked
// excluded, in file order, each with a debt type worked out from its marks. A file that cannot be
// read gives nullopt, while one that marks nobody gives an empty list, so a caller can tell the
// two apart.
constexpr std::size_t creditor_record_length = 626;
constexpr std::size_t first_creditor_record = 4;

char debt_type_of(const CaseCreditorRecord& record) {
  // Marks 28..32 name the creditor's own type; 27 is the exclusion.
  for (std::size_t k = 1; k < debt_type_mark_letters.size(); ++k) {
    // The first X in mark order wins, so a record with two type marks takes the earlier one.
    if (record.field(ccf::first_debt_type_mark + static_cast<int>(k)) == "X") return debt_type_mark_letters[k];
  }
  return 'E';
}

}  // namespace

std::optional<std::vector<ExcludedCreditor>> read_excluded_creditors(const std::string& case_path) {
  std::optional<std::string> content;
  try {
    content = read_whole_file(host_path(case_creditor_name(case_path)));
  } catch (const std::exception&) {
    return std::nullopt;  // the report then lists the names alone
  }
  if (!content) return std::nullopt;
  std::vector<ExcludedCreditor> excluded;
  const std::size_t count = record_count(content->size(), creditor_record_length);
  // Records count from 1, so count is itself the last record; a file of fewer than four records
  // never enters the loop.
  for (std::size_t n = first_creditor_record; n <= count; ++n) {
    const CaseCreditorRecord record = cut_creditor_record(record_at(*content, creditor_record_length, n));
    if (record.mark_exclude != "X") continue;
    excluded.push_back({trim_right(record.name), debt_type_of(record), trim(record.claim)});
  }
  return excluded;
}

}  // namespace tallowmere
