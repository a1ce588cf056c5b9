// Fuzz target: the help files HELPGENL.OVL and HELPSEC5.OVL, which come
// with the suite and may be short, long, or hold any bytes. Every help
// screen of every page is drawn without a crash, leaves rows 1-3
// and the key legend alone, and shows each record as its 80 characters.
// Input: byte 0 and 1 give the length of HELPGENL.OVL's part; the rest is
// HELPSEC5.OVL.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "income/income_help.h"
#include "income/income_record.h"
#include "platform/error.h"

using namespace tallowmere;
using namespace tallowmere::fuzzing;

namespace {

// A property that must hold; the crash report names it.
void check(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

int page_of(int field) {
  for (int page = 1; page <= income_page_count; ++page)
    if (field >= income_page(page).first_field && field <= income_page(page).last_field) return page;
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  (void)scratch_folder();
  std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t general_length = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % 2048;
  const std::string_view general = rest.substr(0, general_length);
  const std::string_view pages = rest.substr(general.size());
  put_file(std::string(general_help_file), general);
  put_file(std::string(page_help_file), pages);

  ScriptedConsole console;
  console.locate(1, 1);
  console.print("ROW ONE");
  console.locate(25, 1);
  console.print("ESC=Quit");
  try {
    show_general_help(console);
    check_console(console);
    // Row 10 shows record 1 of the general help as it is in the file.
    const std::string first(general.substr(0, 80));
    check(console.row_text(10).substr(0, first.size()) == first,
          "console.row_text(10).substr(0, first.size()) == first");
    for (int field = 3; field <= 93; ++field) {
      const FieldHelpRecords records = field_help_records(field);
      check(records.first >= 6 && records.first <= 45 && records.second >= 0 && records.second <= 45,
            "records.first >= 6 && records.first <= 45 && records.second >= 0 && records.second <= 45");
    }
    // Every page, and a field the input picks.
    for (int field : {3, 20, 37, 58, 3 + data[1] % 91}) {
      show_page_help(console, page_of(field), field);
      check_console(console);
    }
    console.push({DosKey::scan(scan::down), DosKey::character(chr::enter), DosKey::scan(scan::up),
                  DosKey::character(chr::enter), DosKey::character(chr::esc)});
    show_help_menu(console, 3, 37);
  } catch (const SuiteError&) {
    return 0;
  }
  check(console.row_text(1).substr(0, 7) == "ROW ONE", "console.row_text(1).substr(0, 7) == \"ROW ONE\"");
  check(console.row_text(25).substr(0, 8) == "ESC=Quit", "console.row_text(25).substr(0, 8) == \"ESC=Quit\"");
  return 0;
}
