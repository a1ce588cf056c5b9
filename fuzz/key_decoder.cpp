// Fuzz target: the terminal key decoder. Whatever bytes a terminal (or a
// line noise burst) sends, decoding consumes them in bounded steps, never
// reads past them, and a lone ESC after the delay is always Esc.
// The first byte of the input chooses where the stream is cut into reads
// and where the escape delay runs out.
#include "terminal/key_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace tallowmere;

namespace {

// Sequences a terminfo entry may name, so the precedence path is taken too.
const std::vector<TerminalKey>& terminal_keys() {
  static const std::vector<TerminalKey> keys = {
      {"\x1bOP", DosKey::scan(59)},     {"\x1b[11~", DosKey::scan(59)},  {"\x1b[A", DosKey::scan(72)},
      {"\x1b[[A", DosKey::scan(59)},    {"\x1b", DosKey::character(27)}, {"\x7f", DosKey::character(8)},
      {"\x1b[1;5C", DosKey::scan(116)},
  };
  return keys;
}

// A property that must hold; the crash report names it.
void check(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pattern = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  // One step at a time: every step moves on by 1..size bytes, or asks for
  // more only while more may come.
  for (bool no_more : {false, true}) {
    for (const auto* keys : {&terminal_keys(), static_cast<const std::vector<TerminalKey>*>(nullptr)}) {
      std::string_view rest = bytes;
      while (!rest.empty()) {
        const DecodeStep step = keys ? decode_key(rest, no_more, *keys) : decode_key(rest, no_more);
        if (step.kind == DecodeStep::Kind::need_more) {
          check(!no_more, "!no_more");
          break;
        }
        check(step.length >= 1 && step.length <= rest.size(), "step.length >= 1 && step.length <= rest.size()");
        rest.remove_prefix(step.length);
      }
    }
  }

  // The console's decoder, fed in reads of 1 to 8 bytes, with the delay
  // running out after some of them.
  KeyDecoder decoder(terminal_keys());
  std::size_t at = 0;
  std::size_t read = 0;
  std::size_t keys_out = 0;
  while (at < bytes.size()) {
    const std::size_t length = 1 + ((pattern >> (read % 5)) + read) % 8;
    const std::string_view chunk = bytes.substr(at, length);
    decoder.feed(chunk);
    at += chunk.size();
    if (decoder.waiting() && ((pattern >> (read % 7)) & 1U) != 0) decoder.expire();
    while (decoder.next()) ++keys_out;
    ++read;
  }
  decoder.expire();
  check(!decoder.waiting(), "!decoder.waiting()");
  while (decoder.next()) ++keys_out;
  check(keys_out <= bytes.size(), "keys_out <= bytes.size()");

  // A lone ESC after the delay is the Esc key.
  KeyDecoder lone;
  lone.feed("\x1b");
  lone.expire();
  const auto esc = lone.next();
  check(esc && *esc == DosKey::character(27), "esc && *esc == DosKey::character(27)");
  return 0;
}
