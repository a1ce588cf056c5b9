// The signals whose default action ends the process and that a program may
// catch: the one list both the terminal guard (which restores the terminal
// before the program ends) and a save (which holds them back until the
// files are whole) work from.
#pragma once

#include <signal.h>

#include <array>

namespace tallowmere {

// Sent to a program from outside or by a timer to end it: asked to end (TERM,
// HUP, INT, QUIT), sent by someone or by a timer (USR1, USR2, ALRM, VTALRM,
// PROF, PIPE, XCPU, XFSZ, POLL, PWR, STKFLT). The real-time signals
// (SIGRTMIN to SIGRTMAX, not constants) end a process too.
inline constexpr std::array<int, 15> sent_ending_signals{SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1,
                                                         SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE,
                                                         SIGXCPU, SIGXFSZ, SIGPOLL,   SIGPWR,  SIGSTKFLT};

// Raised by the program's own instructions (crashes): blocking one does not
// stop it, but a handler still runs before the program dies.
inline constexpr std::array<int, 7> crash_signals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};

}  // namespace tallowmere
