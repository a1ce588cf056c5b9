#!/usr/bin/env bash
# A hang-up keeps what was typed: veldor and mardeli in a private tmux server
# (80x25), some edits typed (the last one still being typed), then each
# catchable signal whose default action ends a program, from outside. Each
# program keeps the work as Esc keeps it: veldor the changed plan as
# DEMO.UNSAVED, mardeli the record saved, byte for byte what the same keys
# and Esc leave. Then it dies of the signal (status 128 + n) with the
# terminal put back, no hand-off, no menu program, no temporary file, the
# case lock free; the next veldor names the unsaved plan on its first screen
# until the first key. A mardeli whose save fails says on stderr that the
# typed amounts were lost.
# Usage: hardening_hangup.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: hardening_hangup.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: hardening_hangup.sh BUILD_DIR SOURCE_DIR}
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin hardening_hangup

need_programs "$build_dir"/{veldor,mardeli,e2e/hardening_check}
start_tmux

# Every name of a folder with its checksum, leaving out the case lock's file
# (a program ended by a signal leaves it for the next holder) and the
# session's stderr, and the further NAMEs given.
files_of() {
  local name=$1
  shift
  fingerprint_names "$work/$name" '*.LCK' stderr.log "$@"
}

# start NAME PROGRAM [ENV]: the program in a shell that reports how it ended
# and the mode the terminal was left in.
start() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 -c "$work/$1" \
    "ulimit -c 0; ${3:-} '$build_dir/$2' 2>stderr.log; echo EXIT-STATUS \$?; stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo MODE-SHOWN; sleep 600" ||
    fail "cannot open a tmux session"
}

close() {
  tm kill-session -t "$session"
  session=""
}

# The edits typed in each program: values and payments in veldor (the last
# payment still being typed), amounts on two pages of mardeli (the last one
# still being typed).
veldor_edits() { keys 1 2 3 4 5 Right Right Right Right f Down 9 9 Tab 3 6 Enter 5 0 Enter Tab 7 7; }
mardeli_edits() { keys 2 5 0 0 Enter 1 2 0 0 Down NPage 9 0 0; }

# veldor_session NAME: a fresh demo suite whose plan veldor made at its
# first start, then veldor on its main screen with the edits typed.
veldor_session() {
  fresh_demo_suite "$work/$1"
  start "$1" veldor
  wait_for " PLAN NUMBER 1  AVAIL " 15 || fail "$1: no slot list"
  keys Enter
  wait_for "ESC=QUIT F1=HELP" 15 || fail "$1: no main screen"
  wait_idle
  before=$(files_of "$1")
  veldor_edits
  wait_idle
}

# mardeli_session NAME: a demo suite with a record, mardeli with the edits typed.
mardeli_session() {
  fresh_demo_suite "$work/$1"
  printf '%-1737s' "ab12cdXYZ0001        10" >"$work/$1/DEMO.INC"
  before=$(files_of "$1")
  start "$1" mardeli "${2:-}"
  wait_for "ESC=Quit" 15 || fail "$1: mardeli did not draw its screen"
  mardeli_edits
  wait_idle
}

# The unsaved plan without the line that says when it was dropped.
unsaved_plan() { grep -v '^dropped' "$work/$1/DEMO.UNSAVED"; }

# ended_by NAME SIGNAL: the program died of the signal with the terminal
# put back, no hand-off, no menu program, and the case lock free.
ended_by() {
  local name=$1 signal=$2 status
  wait_for "MODE-SHOWN" 15 || fail "$name: the program did not end on SIG$signal"
  status=$(screen_text | sed -n 's/.*EXIT-STATUS \([0-9]*\).*/\1/p')
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "$name: exit status $status after SIG$signal"
  screen_text | grep -qE '(^| )icanon echo ' || fail "$name: the terminal was not put back into canonical mode with echo"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "$name: the terminal is still on the full-screen buffer"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "$name: the cursor is hidden"
  [ -e "$work/$name/TRANSIT.DAT" ] && fail "$name: a hand-off was written"
  [ -e "$work/$name/KELDRAMO.RAN" ] && fail "$name: the menu program was started"
  (cd "$work/$name" && "$build_dir/e2e/hardening_check" lock 'C:\DEMO' "${name%%-*}" >/dev/null) ||
    fail "$name: the case lock outlived the program"
}

# --- what Esc keeps after the same keys --------------------------------------
veldor_session veldor-esc
keys Escape
wait_for "EXIT-STATUS 0" 15 || fail "veldor-esc: veldor did not end on Esc"
close
[ -f "$work/veldor-esc/DEMO.UNSAVED" ] || fail "veldor-esc: Esc kept no unsaved plan"
esc_plan=$(unsaved_plan veldor-esc)

mardeli_session mardeli-esc
keys Escape
wait_for "EXIT-STATUS 0" 15 || fail "mardeli-esc: mardeli did not end on Esc"
close
esc_record=$(sha256sum <"$work/mardeli-esc/DEMO.INC")
[ "$esc_record" != "$(printf '%-1737s' "ab12cdXYZ0001        10" | sha256sum)" ] ||
  fail "mardeli-esc: Esc did not save the amounts"

# The first screen without a note, as a start after the kept plan sees it
# once the note has gone.
fresh_demo_suite "$work/plain"
start plain veldor
wait_for " PLAN NUMBER 1  AVAIL " 15 || fail "plain: no slot list"
wait_idle
plain_screen=$(screen_text)
close

note_text="a changed plan that was not saved is kept in DEMO.UNSAVED: 'tallowmere recover'"

for signal in TERM HUP INT QUIT USR1 USR2 ALRM VTALRM PROF PIPE XCPU XFSZ IO PWR STKFLT RTMIN RTMAX; do
  # VELDOR: the changed plan kept as Esc keeps it.
  name=veldor-$signal
  veldor_session "$name"
  kill -s "$signal" "$(program_pid)"
  ended_by "$name" "$signal"
  close
  [ -f "$work/$name/DEMO.UNSAVED" ] || fail "$name: no unsaved plan after SIG$signal"
  [ "$(unsaved_plan "$name")" = "$esc_plan" ] || fail "$name: the unsaved plan is not what Esc keeps:
$(diff <(echo "$esc_plan") <(unsaved_plan "$name") | head -20)"
  [ "$(files_of "$name" DEMO.UNSAVED)" = "$(echo "$before" | grep -v 'DEMO.UNSAVED')" ] ||
    fail "$name: other files changed:
$(diff <(echo "$before") <(files_of "$name" DEMO.UNSAVED))"

  # The next VELDOR names it above the slot list, until the first key.
  start "$name" veldor
  wait_for " PLAN NUMBER 1  AVAIL " 15 || fail "$name: no slot list at the next start"
  wait_idle
  shows_at 14 "$note_text" 1 || fail "$name: the next start does not name the unsaved plan: $(screen_line 14)"
  shows_at 15 "shows it, 'tallowmere recover --slot N' stores it in slot N" 1 ||
    fail "$name: the note does not say how to store the plan: $(screen_line 15)"
  keys Right Left
  wait_idle
  [ "$(screen_text)" = "$plain_screen" ] || fail "$name: after the first key the screen is not the plain first screen:
$(diff <(echo "$plain_screen") <(screen_text))"
  close
  echo "$name: SIG$signal kept the plan as Esc does, status $((128 + $(kill -l "$signal"))), terminal restored; the next start names it"

  # MARDELI: the record saved as Esc saves it.
  name=mardeli-$signal
  mardeli_session "$name"
  kill -s "$signal" "$(program_pid)"
  ended_by "$name" "$signal"
  close
  [ "$(sha256sum <"$work/$name/DEMO.INC")" = "$esc_record" ] || fail "$name: the record is not what Esc saves"
  [ "$(files_of "$name" DEMO.INC)" = "$(echo "$before" | grep -v 'DEMO.INC')" ] ||
    fail "$name: other files changed: $(files_of "$name")"
  [ -s "$work/$name/stderr.log" ] && fail "$name: stderr after a save that worked: $(cat "$work/$name/stderr.log")"
  echo "$name: SIG$signal saved the record as Esc does, terminal restored"
done

# --- a save that fails: stderr says so --------------------------------------
name=mardeli-nosave
mardeli_session "$name" "env TALLOWMERE_FAULT=rename:1+:EIO"
kill -s HUP "$(program_pid)"
ended_by "$name" HUP
close
[ "$(files_of "$name")" = "$before" ] || fail "$name: the files changed though every save failed"
grep -qF "mardeli: the record could not be saved (" "$work/$name/stderr.log" &&
  grep -qF "): the amounts typed since the last save were lost" "$work/$name/stderr.log" ||
  fail "$name: stderr does not say the amounts were lost: $(cat "$work/$name/stderr.log")"
echo "$name: a failing save after SIGHUP: $(cat "$work/$name/stderr.log")"

echo "PASS"
exit 0
