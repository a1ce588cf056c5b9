// Puts the terminal back however the program ends: any signal whose default
// action ends the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1,
// SIGALRM, SIGPIPE, SIGXCPU and the rest, crashes such as SIGSEGV and
// SIGABRT: put back, then die of the same signal, so the exit status is
// 128 + its number) or exit(). Also turns SIGWINCH into a byte on a pipe, so
// a blocking wait for a key wakes up when the terminal is resized. A program
// with work to keep may have the ending signals sent from outside put off
// until its next wait for a key, where it keeps the work and then ends by
// the signal.
#pragma once

#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

#include "terminal/dos_key.h"

namespace tallowmere {

// Installs the handlers. `saved` is the mode to put the terminal on
// `terminal_fd` back into; `resize_fd` is the write end of a non-blocking
// pipe that gets a byte on every SIGWINCH (and on an ending signal that is
// put off, see below). Install before the curses screen is made, so curses
// leaves these signals to us. Forgets an ending signal that arrived before.
void install_terminal_guard(int terminal_fd, const termios& saved, int resize_fd);
// The bytes that take the terminal out of full-screen mode (attributes off,
// cursor shown in its normal shape, main screen back), sent on restoring.
void set_terminal_reset_bytes(std::string_view bytes);
// Puts the previous handlers back; the terminal is left as it is. An ending
// signal that arrived is still told by ending_signal_arrived().
void remove_terminal_guard();
// Puts the terminal back now (mode, then the reset bytes), once. Safe in a
// signal handler.
void restore_terminal_now();

// ---- ending signals put off until the wait for a key ----------------------
// What an ending signal sent from outside (platform/ending_signals.h; never
// a crash) does while the guard is installed: end the program at once (the
// terminal put back first), or, for a program with work to keep, only note
// the signal and wake the wait for a key. A second such signal always ends
// the program at once: the user may insist.
enum class EndingSignalAction { end_at_once, end_at_key_wait };
void set_ending_signal_action(EndingSignalAction action);

// The signal that arrived and was put off (0: none).
int ending_signal_arrived();

// An ending signal, put off, that the program has taken up: it keeps its
// work on the way out and then ends by the signal (end_by_signal). Not a
// std::exception, so no handler of errors takes it for one.
struct EndingSignal {
  int number = 0;
  // What the program says on the plain terminal before it ends ("" for
  // nothing), such as work that could not be kept.
  std::string note;
};

// For a console's wait for a key, before it reads one: after an ending
// signal was put off, the first call gives Esc (the key that leaves every
// screen of the suite's programs, and that keeps their work) and every
// later one throws EndingSignal; nothing while no signal arrived.
std::optional<DosKey> key_for_ending_signal();

// Throws EndingSignal when an ending signal was put off.
void throw_if_ending_signal_arrived();

// Ends the program by the signal now: the terminal put back (if the guard
// still holds it), the signal's default action, the signal raised.
[[noreturn]] void end_by_signal(int number);

}  // namespace tallowmere
