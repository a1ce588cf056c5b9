// Fuzz target: the plan editor on a stored plan of any content, driven by
// any keys: entries, movement, the calculation, copy, remarks, print,
// estimate, save, load, delete and default plan. Nothing crashes, the
// cursor stays on the screen, and every plan in a slot marked in use loads
// again and stores back to the same bytes (see plan_round_trip.h).
// Input: byte 0 is the length of the key part (in bytes, times 2); the key
// part follows; the rest is the header record (2319 bytes) and then the
// creditor file of slot 1.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "casefiles/creditor_record.h"
#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "editor/plan_editor.h"
#include "fuzz_support.h"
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

// A creditor file for F4 (a default plan): the attorney and two creditors.
const std::string& creditor_file() {
  static const std::string file = [] {
    std::string text;
    for (int k = 1; k <= 5; ++k) {
      CaseCreditorRecord record = cut_creditor_record("");
      record.name = k == 2 ? "LAW OFFICE" : "CREDITOR " + std::to_string(k);
      record.claim = "      " + std::to_string(k * 1000);
      record.security_value = k == 4 ? "       500" : "         0";
      if (k == 4) record.mark_secured = "X";
      if (k == 5) record.mark_unsecured = "X";
      text += make_creditor_record(record);
    }
    return text;
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  empty_scratch_folder();
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view keys = rest.substr(0, static_cast<std::size_t>(data[0]) * 2);
  rest.remove_prefix(keys.size());
  const std::string_view header = rest.substr(0, header_length);
  const std::string_view rows = rest.substr(header.size());

  put_file("SMITH.PLD", "1  ");
  put_file("SMITH.PLO", std::string(header));
  put_file("SMITH.PL1", rows);
  put_file("SMITH.MAT", creditor_file());

  ScriptedConsole console;
  console.push(DosKey::character(chr::enter));  // load slot 1
  push_keys(console, keys);
  const Case kase = scratch_case();
  EditorSettings settings;
  settings.printer = scratch_printer();
  try {
    run_plan_editor(console, kase, settings);
  } catch (const KeysExhausted&) {
  } catch (const SuiteError&) {
  }
  check_console(console);

  const PlanDirectory directory = read_plan_directory(kase);
  for (int slot = 1; slot <= plan_slot_count; ++slot) {
    if (!directory.in_use(slot)) continue;
    if (const char* failure = store_load_fails(read_stored_plan(kase, slot))) check(false, failure);
  }
  return 0;
}
