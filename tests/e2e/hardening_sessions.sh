#!/usr/bin/env bash
# Long random sessions: the real veldor and mardeli in a private tmux server
# (80x25), each driven by thousands of seeded random keys weighted toward
# real use (movement, digits, letters, Enter, the function keys, Esc in
# dialogs), with saves (F2) and loads (F3) now and then. Whenever a program
# ends (Esc) it is started again on the same files. After every few batches,
# while the program waits for a key, the files are checked: every plan slot
# in use loads and stores back to the same bytes (month totals equal the
# cells where no creditor is paid pro rata), and the .INC is one record with
# its carried fields and totals equal to their items. Any exit other than 0,
# any sanitizer report, and any wait of more than a minute for a program to
# take its keys (a hang) fails the test.
# Usage: hardening_sessions.sh BUILD_DIR SOURCE_DIR
# HARDENING_KEYS (keys per session, default 3000), HARDENING_SECONDS (the
# most a session may take, default 120, so a slow machine sends fewer keys)
# and HARDENING_SEED (default 20261223) repeat or lengthen a run.
# Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: hardening_sessions.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: hardening_sessions.sh BUILD_DIR SOURCE_DIR}
keys_per_program=${HARDENING_KEYS:-3000}
seconds_per_session=${HARDENING_SECONDS:-120}
seed=${HARDENING_SEED:-20261223}
check="$build_dir/e2e/hardening_check"
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin hardening_sessions
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# A failure names the seed that repeats the run, and the program's stderr.
fail_details() {
  echo "  seed $seed"
  [ -n "$session" ] && [ -s "$work/$session/stderr.log" ] && sed 's/^/  stderr: /' "$work/$session/stderr.log" | head -40
}

need_programs "$build_dir"/{veldor,mardeli} "$check"
# loop_suite NAME PROGRAM: the demo folder in $work/NAME with a menu program
# that returns at once, and a loop that starts PROGRAM again whenever it
# ends normally, until the file STOP appears.
loop_suite() {
  local suite="$work/$1" program="$build_dir/$2"
  fresh_demo_suite "$suite"
  cat >"$suite/loop.sh" <<LOOP
#!/bin/bash
echo \$\$ > loop.pid
while [ ! -e STOP ]; do
  env TALLOWMERE_PRINTER="$suite/printed.prn" "$program" 2>>stderr.log
  status=\$?
  echo "\$status" >> exits.log
  if [ "\$status" -ne 0 ]; then echo "PROGRAM-FAILED \$status"; sleep 600; fi
done
echo SESSION-OVER
sleep 600
LOOP
  chmod +x "$suite/loop.sh"
}

start_tmux

# The program the loop of session $session runs now (empty between runs).
program_pid() {
  local loop
  loop=$(cat "$work/$session/loop.pid" 2>/dev/null) || return 0
  ps -o pid= --ppid "$loop" 2>/dev/null | head -1 | tr -d ' '
}
# While waiting for the program to take its keys: a run that ended with
# an error fails the test at once.
idle_check() {
  screen_text | grep -q "PROGRAM-FAILED" && fail "$session: the program ended with an error"
}
# Waits until the program has taken every key sent and sleeps waiting for
# the next. A minute without that is a hang.
keys_taken() { wait_idle 60; }

pick() { # pick WORD...: one of the words, at random
  local words=("$@")
  echo "${words[RANDOM % ${#words[@]}]}"
}

# One random key (or a few) for veldor, as tmux key names.
veldor_key() {
  local r=$((RANDOM % 100))
  if ((r < 30)); then
    pick Up Down Down Left Right Right Up Down Tab C-Right C-Left NPage PPage Home End
  elif ((r < 54)); then
    local n=$((RANDOM % 4 + 1)) out="" i
    for ((i = 0; i < n; i++)); do out+="$((RANDOM % 10)) "; done
    echo "$out"
  elif ((r < 66)); then
    pick $letters
  elif ((r < 76)); then
    echo Enter
  elif ((r < 90)); then
    # A command; a dialog it opens is often left with Esc at once.
    local key
    key=$(pick F1 F3 F5 F7 F7 F8 F9 F10 C-p C-e C-d F2 F4 F6)
    if ((RANDOM % 2)); then echo "$key Escape"; else echo "$key"; fi
  elif ((r < 97)); then
    pick BSpace DC IC
  elif ((r < 99)); then
    pick q Q c p
  else
    echo Escape
  fi
}

# One random key for mardeli.
mardeli_key() {
  local r=$((RANDOM % 100))
  if ((r < 30)); then
    pick Up Down Down Enter Left Right NPage PPage Home End
  elif ((r < 58)); then
    # An amount of up to four digits, then on to another field, so that no
    # total outgrows its ten characters (the totals would then keep only
    # their last ten and no longer match their items).
    local n=$((RANDOM % 4 + 1)) out="" i
    for ((i = 0; i < n; i++)); do out+="$((RANDOM % 10)) "; done
    echo "$out$(pick Down Enter Up NPage)"
  elif ((r < 75)); then
    pick a b c d e M S J K x Space Space
  elif ((r < 82)); then
    echo Enter
  elif ((r < 88)); then
    pick BSpace DC IC
  elif ((r < 93)); then
    echo "F1 $(pick Down Up Enter) $(pick Enter Down) Escape"
  elif ((r < 99)); then
    pick F2 F3 F4 F5 F10 Tab C-p
  else
    echo Escape
  fi
}

# run_session NAME PROGRAM CHECK...: drives one program with
# $keys_per_program keys in batches, checking the files every tenth batch
# and at the end.
run_session() {
  local name=$1 program=$2
  shift 2
  session=$name
  loop_suite "$name" "$program"
  [ "$program" = mardeli ] && printf '%s' "$carried" >"$work/$name/DEMO.INC.seed"
  if [ -e "$work/$name/DEMO.INC.seed" ]; then
    # A record that starts empty but for the carried fields 1 and 2.
    printf '%-1737s' "$carried" >"$work/$name/DEMO.INC"
    rm "$work/$name/DEMO.INC.seed"
  fi
  if [ "$name" = fixed ]; then
    (cd "$work/$name" && "$check" make-fixed 'C:\DEMO' >/dev/null) || fail "cannot prepare the fixed plan"
  fi
  tm new-session -d -s "$session" -x 80 -y 25 -c "$work/$name" "./loop.sh" || fail "cannot open a tmux session"
  sleep 0.5
  keys_taken
  local sent=0 batch=0 keys line deadline=$((SECONDS + seconds_per_session))
  while ((sent < keys_per_program && SECONDS < deadline)); do
    # Up to 40 keys; an Esc ends the batch, since an Esc followed at once
    # by more bytes is taken as the start of an Alt key, as from a person.
    keys=()
    while ((${#keys[@]} < 40)); do
      line=$("${program}_key")
      read -r -a more <<<"$line"
      keys+=("${more[@]}")
      [[ " $line " == *" Escape "* ]] && break
    done
    batch=$((batch + 1))
    # Now and then a save and a load of slot 1.
    if [ "$program" = veldor ] && ((batch % 15 == 0)) && [ "${keys[-1]}" != Escape ]; then keys+=(F2 Enter F3 Enter); fi
    tm send-keys -t "$session" "${keys[@]}" || fail "tmux send-keys failed"
    sent=$((sent + ${#keys[@]}))
    [ "${keys[-1]}" = Escape ] && sleep 0.15  # the escape delay
    keys_taken
    if ((batch % 10 == 0)); then
      (cd "$work/$name" && "$check" "$@" >/dev/null) || fail "$name: after $sent keys: $(cd "$work/$name" && "$check" "$@" 2>&1)"
    fi
  done
  # The end: Esc until the program has ended, and no new run. A question
  # that takes only its letters (C, P or Q) is answered Q, a screen that
  # waits for Enter gets it. The month-count question may still hold what
  # the random keys typed ("Q4"), so its text is deleted before the Q.
  touch "$work/$name/STOP"
  local i
  for ((i = 0; i < 60; i++)); do
    screen_text | grep -q SESSION-OVER && break
    case $((i % 3)) in
      0) keys Escape ;;
      1) keys DC DC Q ;;
      2) keys Enter ;;
    esac
    sleep 0.15
    keys_taken
  done
  screen_text | grep -q SESSION-OVER || fail "$name: the program did not end with Esc"
  grep -qv '^0$' "$work/$name/exits.log" && fail "$name: a run ended with status $(grep -v '^0$' "$work/$name/exits.log" | head -1)"
  [ -s "$work/$name/stderr.log" ] && fail "$name: the program wrote on stderr"
  (cd "$work/$name" && "$check" "$@") || fail "$name: the files at the end are not sound"
  echo "$name: $sent random keys, $(wc -l <"$work/$name/exits.log") runs, all ended with status 0"
  total_keys=$((total_keys + sent))
  session=""
}

carried="ab12cdXYZ0001"
total_keys=0
RANDOM=$seed
letters="Y N D I V F P M U S E A T C R B J Space"
run_session plans veldor plans 'C:\DEMO'
# A plan with every creditor paid fixed, and no P typed: its month totals
# are checked against the cells.
letters="Y N D I V F M U S E A T C R B J Space"
run_session fixed veldor plans 'C:\DEMO'
run_session income mardeli income DEMO.INC "$carried"
echo "PASS: $total_keys random keys (seed $seed)"
exit 0
