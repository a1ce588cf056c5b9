#!/usr/bin/env bash
# Signals while editing: veldor and mardeli in a private tmux server (80x25),
# some edits typed and not saved, then SIGTERM, SIGHUP or SIGINT from
# outside, or one of the signals whose default action also ends a program
# (SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU). The program must die of the signal with the terminal put back
# (normal screen, cursor visible, canonical mode with echo, nothing of the
# program's screen left) and every file as it was before the edits but the
# work the program keeps on the way out (veldor's unsaved plan, mardeli's
# record; hardening_hangup.sh checks their bytes): no hand-off, no menu
# program, no temporary file left behind; the case lock is free again.
# Usage: hardening_signals.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: hardening_signals.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: hardening_signals.sh BUILD_DIR SOURCE_DIR}
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin hardening_signals

need_programs "$build_dir"/{veldor,mardeli,e2e/hardening_check}
start_tmux

# The files of a folder with their checksums, one a line; the case lock's
# file is no case file (a program ended by a signal leaves it for the next
# holder to remove).
files_of() {
  local name=$1
  shift
  fingerprint "$work/$name" '*.LCK' "$@"
}

# start NAME PROGRAM: the program in a shell that reports how it ended and
# what mode the terminal was left in.
start() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 -c "$work/$1" \
    "ulimit -c 0; '$build_dir/$2' 2>stderr.log; echo EXIT-STATUS \$?; stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo MODE-SHOWN; sleep 600" ||
    fail "cannot open a tmux session"
}

signal_number() { kill -l "$1"; }

# interrupted NAME SIGNAL SCREEN-TEXT KEPT: after the signal the program died
# of it, the terminal is back, the file KEPT holds the work and the others
# are as in $before.
interrupted() {
  local name=$1 signal=$2 gone_text=$3 kept=$4 pid status
  pid=$(program_pid)
  [ -n "$pid" ] || fail "$name: no program running"
  kill -s "$signal" "$pid"
  wait_for "MODE-SHOWN" 15 || fail "$name: the program did not end on SIG$signal"
  status=$(screen_text | sed -n 's/.*EXIT-STATUS \([0-9]*\).*/\1/p')
  [ "$status" = $((128 + $(signal_number "$signal"))) ] || fail "$name: exit status $status after SIG$signal"
  screen_text | grep -qE '(^| )icanon echo ' || fail "$name: the terminal was not put back into canonical mode with echo"
  [ "$(tm display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "$name: the terminal is still on the full-screen buffer"
  [ "$(tm display -p -t "$session" '#{cursor_flag}')" = 1 ] || fail "$name: the cursor is hidden"
  screen_text | grep -qF -- "$gone_text" && fail "$name: the program's screen was left on the terminal"
  [ "$(files_of "$name" "$kept")" = "$(echo "$before" | grep -vF "./$kept")" ] || fail "$name: the files changed:
$(diff <(echo "$before") <(files_of "$name" "$kept"))"
  [ -s "$work/$name/$kept" ] || fail "$name: the work was not kept in $kept"
  (cd "$work/$name" && "$build_dir/e2e/hardening_check" lock 'C:\DEMO' "${name%%-*}" >/dev/null) ||
    fail "$name: the case lock outlived the program"
  ls "$work/$name" | grep -q '\.LCK$' && fail "$name: the next holder did not remove the lock file"
  echo "$name: SIG$signal ended it with status $status, terminal restored, $kept kept, other files as before, case lock free"
  tm kill-session -t "$session"
  session=""
}

for signal in TERM HUP INT USR1 USR2 ALRM PIPE XCPU; do
  # VELDOR: a plan is made at the first start; then edits are typed.
  name=veldor-$signal
  fresh_demo_suite "$work/$name"
  start "$name" veldor
  wait_for " PLAN NUMBER 1  AVAIL " 15 || fail "$name: no slot list"
  keys Enter
  wait_for "ESC=QUIT F1=HELP" 15 || fail "$name: no main screen"
  sleep 0.3
  rm -f "$work/$name/stderr.log"
  before=$(files_of "$name")
  keys 1 2 3 4 5 Right Right Right Right f Down 9 9 Tab 3 6 Enter 5 0 Enter F7 p
  sleep 0.5
  interrupted "$name" "$signal" "ESC=QUIT F1=HELP" DEMO.UNSAVED

  # MARDELI on a case with a record: amounts typed, not saved.
  name=mardeli-$signal
  fresh_demo_suite "$work/$name"
  printf '%-1737s' "ab12cdXYZ0001        10" >"$work/$name/DEMO.INC"
  before=$(files_of "$name")
  start "$name" mardeli
  wait_for "ESC=Quit" 15 || fail "$name: mardeli did not draw its screen"
  keys 2 5 0 0 Enter 1 2 0 0 Down NPage 9 0 0
  sleep 0.5
  rm -f "$work/$name/stderr.log"
  interrupted "$name" "$signal" "ESC=Quit" DEMO.INC
done
echo "PASS"
exit 0
