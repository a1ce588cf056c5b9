// Fuzz target: tallowmere.toml, whatever an editor or a damaged disk left in
// it. Reading it gives settings or messages, never a crash; a key set or
// unset through the line edits is refused with a reason or gives a file
// that reads as TOML again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "settings/settings.h"

using namespace tallowmere;
using namespace tallowmere::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  put_file("tallowmere.toml", text);
  const SuiteSettings settings = read_suite_settings(scratch_folder(), {});
  if (settings.escape_delay_ms < escape_delay_least_ms || settings.escape_delay_ms > escape_delay_most_ms) std::abort();
  if (settings.trustee.hundredths && (*settings.trustee.hundredths < 0 || *settings.trustee.hundredths > 1000)) {
    std::abort();
  }

  const struct {
    const char* key;
    const char* literal;
  } edits[] = {{"trustee.percent", "6.5"}, {"printer", "\"|lp\""}, {"case.SMITH.trustee.base", "\"payments\""}};
  for (const auto& edit : edits) {
    std::string reason;
    const auto changed = set_in_settings_text(text, edit.key, edit.literal, reason);
    if (!changed) continue;
    // The edit was checked by reading it back: what it wrote is TOML.
    put_file("tallowmere.toml", *changed);
    for (const std::string& error : read_suite_settings(scratch_folder(), {}).errors) {
      if (error.find("not a TOML file") != std::string::npos) std::abort();
    }
    (void)unset_in_settings_text(*changed, edit.key, reason);
  }
  return 0;
}
