// Fuzz target: the case's .INC record as any program or disk left it, and
// MARDELI's editor on it with any keys. The record cuts into its 97 fields
// and joins back to the same 1737 bytes; the editor never crashes, and when
// it saved, the file is one record whose carried fields 1 and 2 are the
// bytes that were read.
// Input: byte 0 is the length of the key part (times 2), the key part, then
// the file's bytes.
#include "income/income_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cases/case.h"
#include "fuzz_support.h"
#include "income/income_editor.h"
#include "income/income_file.h"
#include "platform/error.h"
#include "suite/number.h"

using namespace tallowmere;
using namespace tallowmere::fuzzing;

namespace {

constexpr auto record_length = static_cast<std::size_t>(income_record_length);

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
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view keys = rest.substr(0, static_cast<std::size_t>(data[0]) * 2);
  rest.remove_prefix(keys.size());
  const std::string file(rest);

  const std::string record = left_justify(file.substr(0, record_length), record_length);
  const IncomeExpenseRecord fields = cut_income_record(record);
  check(join_income_record(fields) == record, "join_income_record(fields) == record");
  for (int f = 1; f <= income_field_count; ++f) {
    check(fields[f].size() == static_cast<std::size_t>(field_place(f).width),
          "fields[f].size() == static_cast<std::size_t>(field_place(f).width)");
    const std::string text = format_amount_text(amount_value(fields[f]));
    check(text.size() == static_cast<std::size_t>(amount_text_width),
          "text.size() == static_cast<std::size_t>(amount_text_width)");
  }

  put_file("SMITH.INC", file);
  ScriptedConsole console;
  push_keys(console, keys);
  bool saved = false;
  try {
    run_income_editor(console, scratch_case().file(CaseFile::income));
    saved = true;
  } catch (const KeysExhausted&) {
  } catch (const SuiteError&) {
  }
  check_console(console);
  const auto after = get_file("SMITH.INC");
  check(after.has_value(), "after.has_value()");
  if (saved) {
    check(after->size() >= record_length, "after->size() >= record_length");
    check(after->substr(0, 13) == record.substr(0, 13), "after->substr(0, 13) == record.substr(0, 13)");
    check(after->substr(record_length) == (file.size() > record_length ? file.substr(record_length) : std::string()),
          "after->substr(record_length) == (file.size() > record_length ? file.substr(record_length) : std::string())");
  } else {
    check(*after == file, "*after == file");  // nothing is written before ESC
  }
  return 0;
}
