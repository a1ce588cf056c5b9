#!/usr/bin/env bash
# The real veldor on a new case (no plan yet) with a failing disk
# (TALLOWMERE_FAULT): for every k, the k-th write, fsync or rename of the
# start-up import fails with ENOSPC or EIO. The program must end with status
# 1 and a message naming the reason, the terminal put back, slot 1 not
# marked, no plan file made half way, no hand-off and no menu program; or,
# once k is past the import's operations, run on with slot 1 in use.
# Then F2 over slot 1 with the same faults: the editor stays up and slot 1
# holds the old plan or the new one.
# Usage: hardening_faults.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: hardening_faults.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: hardening_faults.sh BUILD_DIR SOURCE_DIR}
program=$build_dir/veldor
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin hardening_faults

need_programs "$program"
start_tmux

# The files of a suite folder but for the program's stderr.
files_of() { fingerprint "$work/$1" stderr.log; }
# start NAME FAULT: veldor under the fault, in a shell that reports its end.
start() {
  open_session "$1" "$work/$1" "env TALLOWMERE_FAULT=$2 '$program' 2>stderr.log"
}
# Waits until veldor has taken the keys just sent (a moment for them to
# arrive, then at most 30 seconds).
keys_taken() {
  sleep 0.2
  wait_idle 30
}
finish() {
  tm kill-session -t "$session"
  session=""
}

# k runs from 1 until the fault comes after the import's last operation
# (how many there are depends on the sizes: big files are written in pieces).
operations=0
ended=0
continued=0
for kind in ENOSPC EIO; do
  for ((k = 1; k <= 80; k++)); do
    name=start-$kind-$k
    fresh_demo_suite "$work/$name"
    before=$(files_of "$name")
    fault="any:$k:$kind"
    [ "$kind" = EIO ] && fault="any:$k+:$kind"
    start "$name" "$fault"
    for ((i = 0; i < 300; i++)); do
      screen_text | grep -qE 'EXIT-STATUS|PLAN NUMBER 1' && break
      sleep 0.05
    done
    if screen_text | grep -qF "EXIT-STATUS"; then
      screen_text | grep -qF "EXIT-STATUS 1" || fail "$name: exit status is not 1"
      message=$(cat "$work/$name/stderr.log")
      [[ $message == veldor:* ]] || fail "$name: no message on stderr ($message)"
      case $kind in
        ENOSPC) [[ $message == *"No space left on device"* ]] || fail "$name: the message does not name the reason: $message" ;;
        EIO) [[ $message == *"Input/output error"* ]] || fail "$name: the message does not name the reason: $message" ;;
      esac
      [ "$(head -c 1 "$work/$name/DEMO.PLD" 2>/dev/null)" = 1 ] && fail "$name: slot 1 is marked"
      [ "$(files_of "$name")" = "$before" ] || fail "$name: the files changed:
$(diff <(echo "$before") <(files_of "$name"))"
      [ "$(pane '#{alternate_on}')" = 0 ] || fail "$name: the terminal is still full-screen"
      ended=$((ended + 1))
    else
      [ "$(head -c 1 "$work/$name/DEMO.PLD")" = 1 ] || fail "$name: the program runs on but slot 1 is not marked"
      continued=$((continued + 1))
      # With a single fault past the import's operations nothing failed:
      # the operations are counted. From k on every one fails with EIO, so
      # the run that goes on is the one whose fault never came.
      operations=$((k - 1))
      finish
      break
    fi
    finish
  done
done
((ended >= 2)) || fail "no fault made the start-up import fail"
((continued == 2)) || fail "with k past the import's operations the program did not run on"
echo "start-up import: $operations file operations; for each k and both faults ($ended runs) the program ended with status 1 and the reason, files as before"

# F2 over slot 1 while the disk fails: the editor stays, slot 1 old or new.
store_failed=0
for kind in ENOSPC EIO; do
  for ((k = operations + 1; k <= operations + 16; k++)); do
    name=store-$kind-$k
    fresh_demo_suite "$work/$name"
    start "$name" "any:$k:$kind"
    wait_for " PLAN NUMBER 1  AVAIL " 15 || fail "$name: no slot list"
    old_plan=$(cat "$work/$name/DEMO.PLO" "$work/$name/DEMO.PL1" | sha256sum)
    keys Enter
    wait_for "ESC=QUIT F1=HELP" 15 || fail "$name: no main screen"
    keys F7 p
    keys_taken
    keys F2 Enter
    keys_taken
    wait_for "ESC=QUIT F1=HELP" 15 || fail "$name: the editor did not come back after F2"
    screen_text | grep -qF "EXIT-STATUS" && fail "$name: the program ended"
    new_plan=$(cat "$work/$name/DEMO.PLO" "$work/$name/DEMO.PL1" | sha256sum)
    if screen_text | grep -qF "THE COMMAND COULD NOT BE CARRIED OUT:"; then
      [ "$new_plan" = "$old_plan" ] || fail "$name: the store failed but slot 1 changed"
      store_failed=$((store_failed + 1))
    else
      [ "$new_plan" != "$old_plan" ] || fail "$name: no failure shown but the plan was not stored"
    fi
    [ "$(head -c 1 "$work/$name/DEMO.PLD")" = 1 ] || fail "$name: slot 1 is not in use"
    ls -A "$work/$name" | grep -q '^\.' && fail "$name: a temporary file was left: $(ls -A "$work/$name" | grep '^\.')"
    finish
  done
done
((store_failed >= 2)) || fail "no fault made F2 fail"
echo "F2 with a failing disk: $store_failed stores failed with the reason shown, the editor stayed up, slot 1 whole every time"
echo "PASS"
exit 0
