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
socket="tallowmere-lock-$$-$RANDOM"
work=$(mktemp -d "${TMPDIR:-/tmp}/hardening_lock.XXXXXX")
export LC_ALL=C.UTF-8
unset TALLOWMERE_FAULT TALLOWMERE_DRIVE_C

tm() { tmux -u -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for s in first income; do tm capture-pane -p -t "$s" 2>/dev/null | sed "s/^/  $s | /"; done
  exit 1
}
for program in veldor mardeli; do
  [ -x "$build_dir/$program" ] || fail "no program at $build_dir/$program"
done
[ -x "$check" ] || fail "no checker at $check"
command -v tmux >/dev/null || fail "tmux is not installed"
tm start-server \; set -g exit-empty off \; set -g default-terminal tmux-256color || fail "cannot start tmux"

suite="$work/suite"
mkdir -p "$suite"
cp -r "$source_dir/demo/." "$suite/"
rm -f "$suite/TRANSIT.DAT" "$suite"/DEMO.PL* "$suite/DEMO.INC"
# The menu program records whether veldor's lock is free while it runs.
cat >"$suite/KELDRAMO.EXE" <<MENU
#!/bin/sh
'$check' lock 'C:\\DEMO' veldor > LOCK-AT-MENU
exit 0
MENU
chmod +x "$suite/KELDRAMO.EXE"

wait_for() {
  local session=$1 text=$2 i
  for ((i = 0; i < 300; i++)); do
    tm capture-pane -p -t "$session" | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  return 1
}
fingerprint() { (cd "$suite" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
pane_program() { ps -o pid= --ppid "$(tm display -p -t "$1" '#{pane_pid}')" | head -1 | tr -d ' '; }

tm new-session -d -s first -x 80 -y 25 -c "$suite" "'$build_dir/veldor'; echo EXIT-STATUS \$?; sleep 600" ||
  fail "cannot open a tmux session"
wait_for first " PLAN NUMBER 1  AVAIL " || fail "the first veldor shows no slot list"
tm send-keys -t first Enter
wait_for first "ESC=QUIT F1=HELP" || fail "the first veldor shows no main screen"
holder=$(pane_program first)

# A second veldor on the case.
before=$(fingerprint)
out=$(cd "$suite" && "$build_dir/veldor" </dev/null 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the second veldor ended with status $status ($out)"
[ "$out" = "veldor: C:\\DEMO is already being edited by VELDOR (process $holder); this one ends without touching the case's files" ] ||
  fail "the second veldor said: $out"
[ "$(fingerprint)" = "$before" ] || fail "the second veldor changed files"
echo "second veldor: $out"

# MARDELI beside it, and a second MARDELI.
tm new-session -d -s income -x 80 -y 25 -c "$suite" "'$build_dir/mardeli'; echo EXIT-STATUS \$?; sleep 600" ||
  fail "cannot open a tmux session"
wait_for income "ESC=Quit" || fail "mardeli did not start beside veldor"
out=$(cd "$suite" && "$build_dir/mardeli" </dev/null 2>&1)
status=$?
[ "$status" -eq 1 ] && [[ $out == "mardeli: C:\\DEMO is already being edited by MARDELI (process "* ]] ||
  fail "the second mardeli ended with status $status: $out"
echo "second mardeli: $out"
tm send-keys -t income Escape
wait_for income "EXIT-STATUS 0" || fail "mardeli did not end"

# Veldor ends: the menu program runs with the lock free.
tm send-keys -t first Escape
wait_for first "EXIT-STATUS 0" || fail "the first veldor did not end"
[ "$(cat "$suite/LOCK-AT-MENU" 2>/dev/null)" = free ] || fail "the lock was held while the menu program ran: $(cat "$suite/LOCK-AT-MENU" 2>/dev/null)"
ls "$suite" | grep -q '\.LCK$' && fail "the lock file was left behind: $(ls "$suite" | grep '\.LCK$')"
echo "menu program: the lock was free while it ran, the lock file is gone"

# Veldor killed: the lock goes with it.
tm kill-session -t first
tm new-session -d -s first -x 80 -y 25 -c "$suite" "'$build_dir/veldor'; echo EXIT-STATUS \$?; sleep 600" ||
  fail "cannot open a tmux session"
wait_for first " PLAN NUMBER 1  AVAIL " || fail "veldor did not start again"
(cd "$suite" && "$check" lock 'C:\DEMO' veldor >/dev/null) && fail "the running veldor holds no lock"
kill -KILL "$(pane_program first)"
wait_for first "Killed" || fail "veldor did not die"  # SIGKILL leaves the terminal raw
(cd "$suite" && "$check" lock 'C:\DEMO' veldor >/dev/null) || fail "the lock outlived the killed veldor"
echo "killed veldor: the lock went with it"
echo "PASS"
exit 0
