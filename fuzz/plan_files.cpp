// Fuzz target: the plan files of a slot as a damaged disk or an older
// program may have left them, read through load_plan. Loading never
// crashes; the plan loaded stores into another slot, and that stored plan
// loads again and stores back to the same bytes (see plan_round_trip.h).
// Input: byte 0 picks the slot (1 to 3) and how the plan directory looks;
// the next 2319 bytes (or fewer) are the slot's header record, the rest is
// the slot's creditor file.
#include "casefiles/plan_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "casefiles/record_widths.h"
#include "editor/plan_slots.h"
#include "fuzz_support.h"
#include "plan/plan.h"
#include "plan_round_trip.h"
#include "platform/error.h"

using namespace tallowmere;
using namespace tallowmere::fuzzing;

namespace {

constexpr auto header_length = static_cast<std::size_t>(plan_header_record_length);

// A property that must hold; the crash report names it.
void check(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  empty_scratch_folder();
  const int slot = data[0] % 3 + 1;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view header = rest.substr(0, header_length);
  const std::string_view rows = rest.substr(header.size());

  std::string directory = "   ";
  directory[static_cast<std::size_t>(slot - 1)] = '1';
  if ((data[0] & 0x80U) != 0) directory.push_back(static_cast<char>(data[0]));  // a longer, odd directory file
  put_file("SMITH.PLD", directory);
  put_file("SMITH.PLO", std::string(header_length * static_cast<std::size_t>(slot - 1), ' ') + std::string(header));
  put_file("SMITH.PL" + std::to_string(slot), rows);

  const Case kase = scratch_case();

  // Through the slot list, as the user loads it: Right to the slot, Enter.
  ScriptedConsole console;
  for (int s = 1; s < slot; ++s) console.push(DosKey::scan(scan::right));
  console.push(DosKey::character(chr::enter));
  Plan plan;
  int current_plan = 0;
  const SlotChoice choice = load_plan(console, kase, plan, current_plan);
  check(!choice.cancelled && choice.slot == slot && current_plan == slot,
        "!choice.cancelled && choice.slot == slot && current_plan == slot");
  check(plan.row_count() >= 8, "plan.row_count() >= 8");
  check_console(console);

  // Stored into the next slot: the files hold what the plan stores as, and
  // they load again as the same plan, storing back to the same bytes.
  if (const char* failure = store_load_fails(plan)) check(false, failure);
  const int other = slot % 3 + 1;
  try {
    write_stored_plan(kase, other, plan);
  } catch (const SuiteError&) {
    check(false, "a store into the scratch folder failed");
  }
  check(StoredForm{read_plan_header(kase, other), read_plan_rows(kase, other)} == stored_form(plan),
        "the files hold what the plan stores as");
  return 0;
}
