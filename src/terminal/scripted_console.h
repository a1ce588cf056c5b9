// A console in memory for tests: the same grid as the terminal, a queue of
// keys to deliver and a count of beeps. Waiting for a key with the queue
// empty throws, so a test that expects more input than it gave fails
// instead of hanging.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "terminal/console.h"

namespace tallowmere {

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("scripted console: no more keys") {}
};

class ScriptedConsole : public Console {
 public:
  ScriptedConsole() = default;
  explicit ScriptedConsole(std::vector<DosKey> keys);

  // Queue keys. `type` queues each character of a text as a one-byte key.
  void push(DosKey key) { keys_.push_back(key); }
  void push(std::initializer_list<DosKey> keys);
  void type(std::string_view text);

  void beep() override { ++beeps_; }
  DosKey wait_key() override;

  int beeps() const { return beeps_; }
  std::size_t keys_left() const { return keys_.size(); }
  // The whole screen as 25 lines of 80 characters (CP437 bytes as chars).
  std::vector<std::string> screen_lines() const;
  // One row's text, 80 characters.
  std::string row_text(int row) const { return text(row, 1, columns); }

 private:
  std::deque<DosKey> keys_;
  int beeps_ = 0;
};

}  // namespace tallowmere
