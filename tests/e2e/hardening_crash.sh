#!/usr/bin/env bash
# The plan save in the real veldor, in a private tmux server (80x25):
# - F2 with the process killed (SIGKILL) at the k-th file operation of the
#   save, for every k, then the next program on the case (tallowmere
#   synopsis): slot 1 is exactly its old or its new plan (its three files),
#   the other slots as before, and no file of the save is left;
# - SIGTERM and SIGHUP arriving during the save: veldor ends by the signal
#   only once the save is whole, with the terminal put back;
# - Esc after an edit keeps the unsaved plan; 'tallowmere recover' shows it,
#   and '--slot 2' stores into slot 2 what F2 into slot 2 writes.
# Usage: hardening_crash.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: hardening_crash.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=$(cd "${2:?usage: hardening_crash.sh BUILD_DIR SOURCE_DIR}" && pwd)
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin hardening_crash
need_programs "$build_dir"/{veldor,tallowmere,e2e/hardening_check}
start_tmux

# plan_suite NAME: the demo case with plans in slots 1 and 3.
plan_suite() {
  fresh_demo_suite "$work/$1"
  (cd "$work/$1" && "$build_dir/e2e/hardening_check" make-fixed 'C:\DEMO' >/dev/null &&
    cp DEMO.PL1 DEMO.PL3 && printf '1 1' >DEMO.PLD &&
    head -c 2319 DEMO.PLO >header && cat header header header >DEMO.PLO && rm header) || fail "$1: no plans made"
}
slot_files() { (cd "$work/$1" && cat DEMO.PL1 && printf '|' && head -c 2319 DEMO.PLO && printf '|' && head -c 1 DEMO.PLD) | sha256sum; }
other_files() { (cd "$work/$1" && cat DEMO.PL3 && tail -c +2320 DEMO.PLO && tail -c +2 DEMO.PLD) | sha256sum; }
names() { (cd "$work/$1" && ls -A | grep -vxE 'stderr.log|DEMO.LCK' | sort | tr '\n' ' '); }

# save_keys: slot 1 loaded, the duration changed to 48, F2 into slot 1.
save_keys() {
  wait_for " PLAN NUMBER 1  AVAIL " || fail "$session: no slot list"
  keys Enter
  wait_for "ESC=QUIT F1=HELP" || fail "$session: no main screen"
  keys Tab
  typed 48
  keys Enter Tab F2
  wait_for "LOCATION TO SAVE TO" || fail "$session: no save list"
  keys Enter
}
# A veldor killed outright leaves the terminal raw, where a new line does not
# go back to column 1: stty sane, once the mode is read, keeps the exit
# status on a line of its own whatever the length of the shell's kill notice.
start_veldor() {
  open_session "$1" "$work/$1" \
    "ulimit -c 0; env ${2:-} '$build_dir/veldor' 2>stderr.log; st=\$?; stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; stty sane; echo; (exit \$st)"
}

# The clean save: the new state of slot 1.
plan_suite clean
old_slot=$(slot_files clean)
old_other=$(other_files clean)
old_names=$(names clean)
start_veldor clean
save_keys
settle
keys Escape
wait_for "EXIT-STATUS 0" || fail "clean: veldor did not end"
new_slot=$(slot_files clean)
[ "$new_slot" != "$old_slot" ] || fail "clean: the save changed nothing"
tm kill-session -t "$session"

# Killed at the k-th operation, for every k until the save runs through.
k=0
old_seen=0
new_seen=0
while :; do
  k=$((k + 1))
  [ "$k" -le 60 ] || fail "the save never ran through"
  name=kill-$k
  plan_suite "$name"
  start_veldor "$name" "TALLOWMERE_FAULT=any:$k:SIGKILL"
  save_keys
  if within 3 shows "EXIT-STATUS 137"; then
    # The next program on the case finishes or undoes the save.
    (cd "$work/$name" && "$build_dir/tallowmere" synopsis --slot 3 >/dev/null 2>&1) ||
      fail "$name: tallowmere synopsis failed after the crash"
    now=$(slot_files "$name")
    if [ "$now" = "$old_slot" ]; then
      old_seen=$((old_seen + 1))
    elif [ "$now" = "$new_slot" ]; then
      new_seen=$((new_seen + 1))
    else
      fail "$name: slot 1 is neither its old nor its new plan"
    fi
    [ "$(other_files "$name")" = "$old_other" ] || fail "$name: another slot or flag changed"
    [ "$(names "$name")" = "$old_names" ] || fail "$name: files left: $(names "$name")"
    tm kill-session -t "$session"
    session=""
    continue
  fi
  # Not killed: the save ran through with fewer than k operations (the k-th
  # may be the hand-off at the end, which kills it there).
  keys Escape
  within 10 shows "EXIT-STATUS" || fail "$name: veldor did not end"
  [ "$(slot_files "$name")" = "$new_slot" ] || fail "$name: the save did not store the plan"
  tm kill-session -t "$session"
  session=""
  break
done
[ "$old_seen" -ge 1 ] && [ "$new_seen" -ge 1 ] || fail "old plans $old_seen, new plans $new_seen: both ends expected"
echo "killed at each of $((k - 1)) operations of the save: $old_seen times the old plan, $new_seen times the new one, nothing left"

# A signal during the save: it waits until the save is done.
for signal in TERM HUP; do
  for at in write:1 rename:1 rename:2 link:1 remove:1; do
    name=signal-$signal-${at/:/-}
    plan_suite "$name"
    start_veldor "$name" "TALLOWMERE_FAULT=${at%%:*}:${at##*:}:SIG$signal"
    save_keys
    status=$((128 + $(kill -l "$signal")))
    within 5 shows "EXIT-STATUS $status" || fail "$name: veldor did not end by SIG$signal"
    shows "icanon echo" || fail "$name: the terminal was not put back into canonical mode with echo"
    [ "$(pane '#{alternate_on}')" = 0 ] || fail "$name: still on the full-screen buffer"
    [ "$(slot_files "$name")" = "$new_slot" ] || fail "$name: the save was not whole before the end"
    [ "$(names "$name")" = "$old_names" ] || fail "$name: files left: $(names "$name")"
    echo "$name: SIG$signal during the save ended veldor after it, status $status"
    tm kill-session -t "$session"
    session=""
  done
done

# The unsaved plan: Esc after an edit keeps it; recover stores it as F2 would.
plan_suite unsaved
plan_suite saved
start_veldor unsaved
wait_for " PLAN NUMBER 1  AVAIL " || fail "unsaved: no slot list"
keys Enter
wait_for "ESC=QUIT F1=HELP" || fail "unsaved: no main screen"
keys Tab
typed 48
keys Enter Escape
wait_for "EXIT-STATUS 0" || fail "unsaved: veldor did not end"
tm kill-session -t "$session"
shown=$(cd "$work/unsaved" && "$build_dir/tallowmere" recover) || fail "unsaved: tallowmere recover failed"
case "$shown" in
  *"from plan 1"*"duration 48 months"*) echo "unsaved: recover shows: $(echo "$shown" | head -2 | tr '\n' ' ')" ;;
  *) fail "unsaved: recover shows: $shown" ;;
esac
(cd "$work/unsaved" && "$build_dir/tallowmere" recover --slot 2 >/dev/null) || fail "unsaved: recover --slot 2 failed"
[ -e "$work/unsaved/DEMO.UNSAVED" ] && fail "unsaved: the unsaved plan is still there after recover --slot 2"
(cd "$work/unsaved" && "$build_dir/tallowmere" recover >/dev/null 2>&1) && fail "unsaved: recover found a plan again"

start_veldor saved
wait_for " PLAN NUMBER 1  AVAIL " || fail "saved: no slot list"
keys Enter
wait_for "ESC=QUIT F1=HELP" || fail "saved: no main screen"
keys Tab
typed 48
keys Enter Tab F2
wait_for "LOCATION TO SAVE TO" || fail "saved: no save list"
keys Right Enter
settle
keys Escape
wait_for "EXIT-STATUS 0" || fail "saved: veldor did not end"
tm kill-session -t "$session"
session=""
for file in DEMO.PL2 DEMO.PLO DEMO.PLD; do
  cmp -s "$work/unsaved/$file" "$work/saved/$file" || fail "recover --slot 2 and F2 into slot 2 wrote different $file"
done
[ -e "$work/saved/DEMO.UNSAVED" ] && fail "saved: an unsaved plan was kept although the plan was saved"
echo "unsaved: recover --slot 2 wrote DEMO.PL2, DEMO.PLO and DEMO.PLD byte for byte as F2 into slot 2"

echo "PASS"
exit 0
