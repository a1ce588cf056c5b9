#!/usr/bin/env bash
# One editor per case, with the real programs: while veldor edits the demo
# case (in tmux), a second veldor on it says so on stderr, ends with status
# 1 and touches no file; mardeli may edit the same case meanwhile, a second
# mardeli may not. The lock is gone once the menu program runs in veldor's
# place, and when veldor is killed.
# Usage: hardening_lock.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: hardening_lock.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: hardening_lock.sh BUILD_DIR SOURCE_DIR}
check="$build_dir/e2e/hardening_check"
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin hardening_lock
# Both sessions' screens go with a failure.
fail_details() {
  local s
  for s in first income; do
    [ "$s" = "$session" ] || tm capture-pane -p -t "$s" 2>/dev/null | sed "s/^/  $s | /"
  done
}
need_programs "$build_dir"/{veldor,mardeli} "$check"
start_tmux

suite="$work/suite"
fresh_demo_suite "$suite"
# The menu program records whether veldor's lock is free while it runs.
cat >"$suite/KELDRAMO.EXE" <<MENU
#!/bin/sh
'$check' lock 'C:\\DEMO' veldor > LOCK-AT-MENU
exit 0
MENU
chmod +x "$suite/KELDRAMO.EXE"

open_session first "$suite" "'$build_dir/veldor'"
wait_for " PLAN NUMBER 1  AVAIL " 15 || fail "the first veldor shows no slot list"
keys Enter
wait_for "ESC=QUIT F1=HELP" 15 || fail "the first veldor shows no main screen"
holder=$(program_pid)

# A second veldor on the case.
before=$(fingerprint "$suite")
out=$(cd "$suite" && "$build_dir/veldor" </dev/null 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the second veldor ended with status $status ($out)"
[ "$out" = "veldor: case DEMO is already being edited by VELDOR (process $holder); this one ends without touching the case's files" ] ||
  fail "the second veldor said: $out"
[ "$(fingerprint "$suite")" = "$before" ] || fail "the second veldor changed files"
echo "second veldor: $out"

# MARDELI beside it, and a second MARDELI.
open_session income "$suite" "'$build_dir/mardeli'"
wait_for "ESC=Quit" 15 || fail "mardeli did not start beside veldor"
out=$(cd "$suite" && "$build_dir/mardeli" </dev/null 2>&1)
status=$?
[ "$status" -eq 1 ] && [[ $out == "mardeli: case DEMO is already being edited by MARDELI (process "* ]] ||
  fail "the second mardeli ended with status $status: $out"
echo "second mardeli: $out"
keys Escape
wait_for "EXIT-STATUS 0" 15 || fail "mardeli did not end"

# Veldor ends: the menu program runs with the lock free.
session=first
keys Escape
wait_for "EXIT-STATUS 0" 15 || fail "the first veldor did not end"
[ "$(cat "$suite/LOCK-AT-MENU" 2>/dev/null)" = free ] || fail "the lock was held while the menu program ran: $(cat "$suite/LOCK-AT-MENU" 2>/dev/null)"
ls "$suite" | grep -q '\.LCK$' && fail "the lock file was left behind: $(ls "$suite" | grep '\.LCK$')"
echo "menu program: the lock was free while it ran, the lock file is gone"

# Veldor killed: the lock goes with it.
tm kill-session -t first
open_session first "$suite" "'$build_dir/veldor'"
wait_for " PLAN NUMBER 1  AVAIL " 15 || fail "veldor did not start again"
(cd "$suite" && "$check" lock 'C:\DEMO' veldor >/dev/null) && fail "the running veldor holds no lock"
kill -KILL "$(program_pid)"
wait_for "Killed" 15 || fail "veldor did not die"  # SIGKILL leaves the terminal raw
(cd "$suite" && "$check" lock 'C:\DEMO' veldor >/dev/null) || fail "the lock outlived the killed veldor"
echo "killed veldor: the lock went with it"
echo "PASS"
exit 0
