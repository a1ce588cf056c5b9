// Terminal input to DOS keys. The bytes a terminal sends for a key (one
// character, a UTF-8 character, an escape sequence in xterm, VT220, Linux
// console or rxvt form, or a sequence the terminal's terminfo entry names)
// become what DOS delivered: one character, or NUL and a scan code.
// Pure: bytes in, keys out; the caller owns the clock (the escape delay).
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/dos_key.h"

namespace tallowmere {

// A sequence the terminal's description names for a key.
struct TerminalKey {
  std::string sequence;
  DosKey key;
};

// The outcome of decoding the start of a run of bytes.
struct DecodeStep {
  enum class Kind {
    key,        // `length` bytes made `key`
    dropped,    // `length` bytes made nothing the programs know (consumed whole)
    need_more,  // the bytes are the start of a longer sequence
  };
  Kind kind = Kind::need_more;
  std::size_t length = 0;
  DosKey key{};
};

// Decodes the start of `bytes` (not empty). `no_more` says that no further
// bytes came within the escape delay: a lone ESC is then Esc and an
// unfinished sequence is dropped; otherwise an unfinished one asks for more.
// `terminal_keys` take precedence over the built-in forms.
DecodeStep decode_key(std::string_view bytes, bool no_more, const std::vector<TerminalKey>& terminal_keys = {});

// The decoder a console keeps: bytes are fed as they arrive, keys are taken
// off in order.
class KeyDecoder {
 public:
  explicit KeyDecoder(std::vector<TerminalKey> terminal_keys = {});

  void feed(std::string_view bytes);
  // Bytes are held that may start a longer sequence: wait the escape delay
  // for more, then call expire().
  bool waiting() const { return !held_.empty(); }
  // The escape delay ran out: decode what is held as complete.
  void expire();
  bool has_key() const { return !keys_.empty(); }
  std::optional<DosKey> next();

 private:
  void decode_held(bool no_more);

  std::vector<TerminalKey> terminal_keys_;
  std::string held_;
  std::deque<DosKey> keys_;
};

}  // namespace tallowmere
