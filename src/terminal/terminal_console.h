// The console on a real terminal, through ncursesw: CP437 cells rendered as
// Unicode, DOS colours mapped to the terminal's, terminal input decoded into
// DOS keys. Only changed cells are sent. The terminal is put back on every
// way out (normal end, error, SIGTERM/SIGHUP/SIGINT, a crash).
#pragma once

#include <memory>

#include "terminal/console.h"
#include "terminal/escape_delay.h"

namespace tallowmere {

class TerminalConsole : public Console {
 public:
  // Enters full-screen raw mode; SuiteError when no terminal. `escape_delay`
  // is the escape delay in milliseconds the program's settings give.
  explicit TerminalConsole(int escape_delay);
  ~TerminalConsole() override;  // restores the terminal

  void beep() override;
  // Renders, then blocks until a key. Keys typed while the terminal is too
  // small to show the screen are dropped: the user cannot see what they do.
  DosKey wait_key() override;
  // Brings the terminal up to date with the grid.
  void refresh() override;
  // Leaves full-screen mode now (also done by the destructor).
  void end();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tallowmere
