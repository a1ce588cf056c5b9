// The schedules as JSON: every line a key of its schedule with its amount
// (an object per column, or with its items, where the line has them), the
// dependents without names, the lines not recorded and the totals that
// disagree.
#include <nlohmann/json.hpp>

#include "filing/schedules.h"

namespace tallowmere {
namespace {

using nlohmann::ordered_json;

// Whole dollars as a JSON integer; a fraction the record held as a number
// with its cents.
ordered_json amount_json(Cents amount) {
  if (amount % 100 == 0) return amount / 100;
  return static_cast<double>(amount) / 100.0;
}

ordered_json line_json(const ScheduleLine& line) {
  if (line.debtor2) return {{"debtor1", amount_json(line.amount)}, {"debtor2", amount_json(*line.debtor2)}};
  if (!line.lists_items) return amount_json(line.amount);
  ordered_json items = ordered_json::array();
  for (const ScheduleItem& item : line.items) {
    items.push_back({{"description", item.description},
                     {"amount", amount_json(item.amount)},
                     {"field", item.field},
                     {"description_field", item.description_field}});
  }
  return {{"amount", amount_json(line.amount)}, {"items", items}};
}

ordered_json dependents_json(const std::vector<Dependent>& dependents) {
  ordered_json persons = ordered_json::array();
  for (const Dependent& person : dependents) {
    persons.push_back({{"relationship", person.relationship},
                       {"age", person.age},
                       {"group", person.group == Dependent::Group::support_paid ? "support paid" : "support received"},
                       {"lives_with_you", "not recorded"}});
  }
  return persons;
}

}  // namespace

std::string schedules_json(const Schedules& schedules) {
  ordered_json income = ordered_json::object();
  for (const ScheduleLine& line : schedules.income) income[line.key] = line_json(line);
  ordered_json expenses = ordered_json::object();
  expenses["2"] = dependents_json(schedules.dependents);
  for (const ScheduleLine& line : schedules.expenses) expenses[line.key] = line_json(line);
  ordered_json not_recorded = ordered_json::array();
  for (const NotRecordedLine& line : not_recorded_lines())
    not_recorded.push_back(std::string(1, line.schedule) + " " + std::string(line.key));
  ordered_json disagree = ordered_json::array();
  for (const TotalDisagreement& disagreement : schedules.disagreements) {
    disagree.push_back({{"field", disagreement.field},
                        {"line", disagreement.line},
                        {"stored", amount_json(disagreement.stored)},
                        {"items", amount_json(disagreement.items)},
                        {"difference", amount_json(disagreement.difference())}});
  }
  const ordered_json document{
      {"schedule_i", income}, {"schedule_j", expenses}, {"not_recorded", not_recorded}, {"totals_disagree", disagree}};
  // Text the record holds that is not UTF-8 cannot be: it was turned from
  // code page 437; replace, never throw, all the same.
  return document.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace tallowmere
