// The console on a real terminal, through ncursesw: CP437 cells rendered as
// Unicode, DOS colours mapped to the terminal's, terminal input decoded into
// DOS keys. Only changed cells are sent. The terminal is put back on every
// way out (normal end, error, SIGTERM/SIGHUP/SIGINT, a crash).
#pragma once

#include <memory>

#include "platform/console.h"

namespace tallowmere {

class TerminalConsole : public Console {
 public:
  TerminalConsole();   // enters full-screen raw mode; SuiteError when no terminal
  ~TerminalConsole() override;  // restores the terminal

  void beep() override;
  DosKey wait_key() override;  // renders, then blocks until a key
  // Brings the terminal up to date with the grid.
  void refresh();
  // Leaves full-screen mode now (also done by the destructor).
  void end();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tallowmere
