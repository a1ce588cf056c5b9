// Puts the terminal back however the program ends: any signal whose default
// action ends the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1,
// SIGALRM, SIGPIPE, SIGXCPU and the rest, crashes such as SIGSEGV and
// SIGABRT: put back, then die of the same signal, so the exit status is
// 128 + its number) or exit(). Also
// turns SIGWINCH into a byte on a pipe, so a blocking wait for a key wakes
// up when the terminal is resized.
#pragma once

#include <termios.h>

#include <string_view>

namespace tallowmere {

// Installs the handlers. `saved` is the mode to put the terminal on
// `terminal_fd` back into; `resize_fd` is the write end of a non-blocking
// pipe that gets a byte on every SIGWINCH. Install before the curses screen
// is made, so curses leaves these signals to us.
void install_terminal_guard(int terminal_fd, const termios& saved, int resize_fd);
// The bytes that take the terminal out of full-screen mode (attributes off,
// cursor shown in its normal shape, main screen back), sent on restoring.
void set_terminal_reset_bytes(std::string_view bytes);
// Puts the previous handlers back; the terminal is left as it is.
void remove_terminal_guard();
// Puts the terminal back now (mode, then the reset bytes), once. Safe in a
// signal handler.
void restore_terminal_now();

}  // namespace tallowmere
