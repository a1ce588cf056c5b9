// The terminal guard's ending signals: put off by a program with work to
// keep (noted, the key wait woken, Esc and then EndingSignal at the waits),
// a second one ending the program at once, and every signal ending it at
// once when nothing is put off. Each case runs in a child process, which the
// signals may end.
#include "terminal/terminal_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "hardening/ending_signal_console.h"
#include "platform/ending_signals.h"

namespace tallowmere {
namespace {

using testing::SignalsPutOff;

// Runs `body` in a child; its wait status. The child exits with 0 when the
// body returns true, 1 when false.
template <typename Body>
int in_child(Body body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

bool ended_by(int status, int sig) { return WIFSIGNALED(status) && WTERMSIG(status) == sig; }

TEST(TerminalGuard, AnEndingSignalPutOffIsNotedWakesTheWaitAndIsEscThenTheEnd) {
  for (const int sig : sent_ending_signals) {
    SCOPED_TRACE(sig);
    const int status = in_child([sig] {
      SignalsPutOff guard;
      if (key_for_ending_signal() || ending_signal_arrived() != 0) return false;
      ::raise(sig);
      if (ending_signal_arrived() != sig || !guard.woken()) return false;
      if (key_for_ending_signal() != DosKey::character(chr::esc)) return false;
      try {
        (void)key_for_ending_signal();
        return false;
      } catch (const EndingSignal& ending) {
        if (ending.number != sig) return false;
      }
      try {
        throw_if_ending_signal_arrived();
        return false;
      } catch (const EndingSignal& ending) {
        return ending.number == sig;
      }
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

TEST(TerminalGuard, ASecondSignalEndsTheProgramAtOnce) {
  for (const int second : {SIGTERM, SIGHUP, SIGINT}) {
    const int status = in_child([second] {
      SignalsPutOff guard;
      ::raise(SIGTERM);
      (void)key_for_ending_signal();  // taken up: the work is being kept
      ::raise(second);
      return false;  // not reached
    });
    EXPECT_TRUE(ended_by(status, second)) << status;
  }
}

TEST(TerminalGuard, WithNothingPutOffEverySignalEndsTheProgramAtOnce) {
  for (const int sig : sent_ending_signals) {
    const int status = in_child([sig] {
      std::array<int, 2> wake{};
      if (::pipe(wake.data()) != 0) return false;
      install_terminal_guard(-1, termios{}, wake[1]);
      ::raise(sig);
      return false;  // not reached
    });
    EXPECT_TRUE(ended_by(status, sig)) << sig << ": " << status;
  }
}

TEST(TerminalGuard, ACrashIsNeverPutOff) {
  const int status = in_child([] {
    SignalsPutOff guard;
    ::raise(SIGABRT);
    return false;
  });
  EXPECT_TRUE(ended_by(status, SIGABRT)) << status;
}

TEST(TerminalGuard, AfterTheGuardIsRemovedTheSignalIsStillToldAndEndByItEnds) {
  const int status = in_child([] {
    std::array<int, 2> wake{};
    if (::pipe(wake.data()) != 0) return false;
    install_terminal_guard(-1, termios{}, wake[1]);
    set_ending_signal_action(EndingSignalAction::end_at_key_wait);
    ::raise(SIGHUP);
    remove_terminal_guard();
    if (ending_signal_arrived() != SIGHUP) return false;
    end_by_signal(ending_signal_arrived());
  });
  EXPECT_TRUE(ended_by(status, SIGHUP)) << status;
}

TEST(TerminalGuard, ASignalHeldBackDuringASaveIsPutOffWhenItIsLetThrough) {
  const int status = in_child([] {
    SignalsPutOff guard;
    sigset_t blocked;
    sigset_t before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, &before);
    ::raise(SIGTERM);
    if (ending_signal_arrived() != 0) return false;  // still held back
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return ending_signal_arrived() == SIGTERM;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace tallowmere
