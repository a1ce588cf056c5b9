#!/usr/bin/env bash
# VELDOR in a real terminal: runs build/veldor in a private tmux server
# (80x25) on a fresh copy of the demo case. The first start creates the plan
# and shows the slot list; then pages and sections are walked, the plan terms
# typed (duration 36, 50 percent, a filing date in 2026), a creditor's letters
# and amounts changed, the whole plan calculated (F7 "P"), the plan saved into
# slot 2 (F2), slot 1 and slot 2 loaded (F3), the estimate (Ctrl+E), the
# synopsis printed into a file (Ctrl+P) and the help (F1) shown; Esc ends,
# TRANSIT.DAT holds "Y" and the menu program ran. A second start loads slot 2
# with the same figures. Also measured: the bytes sent for one cursor move
# and the processor time used while waiting for a key. A case whose creditor
# file is missing ends at start with status 1, no hand-off and no plan.
# Usage: veldor.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=${1:?usage: veldor.sh BUILD_DIR SOURCE_DIR}
source_dir=${2:?usage: veldor.sh BUILD_DIR SOURCE_DIR}
program=$(cd "$build_dir" && pwd)/veldor
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
# shellcheck source-path=SCRIPTDIR source=lib/veldor.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/veldor.bash"
e2e_begin veldor_e2e

need_programs "$program"


start_tmux

start() {
  open_session "$1" "$work/$1" "env TALLOWMERE_PRINTER='$work/$1/printed.prn' '$program'"
}

# --- the first start: a plan is made, the slot list shown, slot 1 chosen ------
fresh_demo_suite "$work/case"
suite="$work/case"
start case
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 || fail "no slot list with slot 1 in use"
wait_at 23 " PLAN NUMBER 2  EMPTY " 30 || fail "slot 2 is not empty"
[ "$(head -c 1 "$suite/DEMO.PLD")" = "1" ] || fail "slot 1 is not marked in DEMO.PLD"
[ "$(wc -c <"$suite/DEMO.PL1")" -eq $((21 * 833)) ] || fail "DEMO.PL1 does not hold 13 creditors and 8 spacer rows"
keys Enter
wait_at 9 "VIEW / PAGE 01 OF 11" 1 || fail "the essential-data page is not shown"
wait_at 16 "HALVERSEN & PIKE, ATTORNEYS" 1 || fail "the attorney is not the current row"
wait_at 2 "  612.5" 71 || fail "the disposable income is not shown"
wait_at 25 "ESC=QUIT F1=HELP F2=SAVE" 1 || fail "no key line"

# --- pages, window, sections ---------------------------------------------------
keys C-Right
wait_at 9 "VIEW / PAGE 02 OF 11" 1 || fail "Ctrl+Right did not show page 02"
wait_at 11 "FEB--90 MAR--90" 29 || fail "page 02 has no month labels"
keys C-Left
wait_at 9 "VIEW / PAGE 01 OF 11" 1 || fail "Ctrl+Left did not come back to page 01"
keys C-Left
wait_at 9 "VIEW / PAGE 11 OF 11" 1 || fail "Ctrl+Left on page 01 did not show page 11"
keys C-Right
wait_at 9 "VIEW / PAGE 01 OF 11" 1 || fail "Ctrl+Right on page 11 did not show page 01"
keys Up
keys Down Down Down
wait_at 16 "VALLEY AUTO FINANCE" 1 || fail "Down did not move the window to the car loan"
keys Up
wait_at 16 "RIVERSIDE FURNITURE GALLERY" 1 || fail "Up did not move the window back"
keys Down
wait_at 16 "VALLEY AUTO FINANCE" 1 || fail "Down did not come back to the car loan"

# --- the plan terms ---------------------------------------------------------------
keys Tab
wait_at 22 "ENTER THE DURATION OF THE OVERALL PLAN" 22 || fail "Tab did not go to the plan section"
wait_at 25 " ESC=QUIT " 32 || fail "the plan section's key line is not shown"
typed 36
keys Enter
typed "50 "
keys Enter
typed "03/02/26"
keys Enter
wait_at 2 "04/16/26" 36 || fail "the first payment date of a 2026 filing is not 04/16/26"
wait_at 1 "36" 16 || fail "the duration is not 36"
wait_at 2 "50 " 15 || fail "the percentage is not 50"
keys Tab
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "Tab did not come back to the creditor section"

# --- a creditor's amounts and letters: the car loan paid fixed over 24 months ---
typed 14500
keys Right Right Right Right Right
typed f
keys Right Right Right Right Right
typed 24
keys Left
wait_at 16 "    14500" 29 || fail "the claim is not 14500"
wait_at 16 "F" 63 || fail "the car loan is not paid fixed"
wait_at 16 "24" 75 || fail "the car loan's months are not 24"
wait_at 22 "ENTER THE PERCENTAGE OF INTEREST" 10 || fail "Left did not reach the interest field"

# --- the whole plan calculated -------------------------------------------------------
calculate_plan
wait_at 16 "Y" 59 || fail "the car loan was not calculated"
settle
total=$(screen_at 1 71 7)
[ "$total" != "      0" ] && [ -n "${total// /}" ] || fail "the total paid into the plan is still 0"
keys C-Right
wait_at 9 "VIEW / PAGE 02 OF 11" 1 || fail "no month page after the calculation"
settle
car_months=$(screen_at 16 28 48)
to_creditors=$(screen_at 5 28 48)
[ "$car_months" != "    0.00    0.00    0.00    0.00    0.00    0.00" ] || fail "the car loan has no payments"
echo "total paid into the plan: $total; car loan months 1-6:$car_months"

# --- saved into slot 2, slot 1 and slot 2 loaded ---------------------------------------
save_plan 2
[ "$(head -c 2 "$suite/DEMO.PLD")" = "11" ] || fail "slot 2 is not marked in use"
[ -s "$suite/DEMO.PL2" ] || fail "DEMO.PL2 was not written"
keys F3
wait_for "PLANS AVAILABLE FOR LOADING END WITH  'AVAIL'." || fail "F3 showed no slot list"
keys Enter
wait_at 9 "VIEW / PAGE 01 OF 11" 1 || fail "loading slot 1 did not show page 01"
wait_at 1 "      0" 71 || fail "slot 1 does not hold the plan as imported"
wait_at 1 "0 " 16 || fail "slot 1's duration is not the imported one"
keys F3
wait_for "PLANS AVAILABLE FOR LOADING END WITH  'AVAIL'." || fail "the second F3 showed no slot list"
keys Right Enter
wait_at 1 "$total" 71 || fail "slot 2 does not hold the total paid $total"
wait_at 1 "36" 16 || fail "slot 2's duration is not 36"
keys Down Down Down C-Right
wait_at 16 "VALLEY AUTO FINANCE" 1 || fail "the car loan is not where it was"
wait_at 16 "$car_months" 28 || fail "slot 2's car loan payments differ"
wait_at 5 "$to_creditors" 28 || fail "slot 2's payments to creditors differ"

# --- estimate, print, help -----------------------------------------------------------------
keys C-e
wait_for "PRESS <ENTER> TO RETURN TO MAIN SCREEN" 20 || fail "Ctrl+E showed no estimate"
keys Enter
wait_at 9 "VIEW / PAGE 02 OF 11" 1 || fail "the estimate did not come back to page 02"
wait_at 1 "PLAN DURATION.." 1 || fail "the summary panel is not back after the estimate"
keys C-p
wait_for "WHEN PRINTER IS READY PRESS  <ENTER>" || fail "Ctrl+P did not ask for the printer"
keys Enter
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the key line is not back after printing"
grep -qF "S Y N O P S I S" "$suite/printed.prn" 2>/dev/null || fail "the synopsis was not printed into the file"
keys F1
wait_at 4 " GENERAL  INFORMATION " 30 || fail "F1 showed no help"
keys Space
wait_at 1 "PLAN DURATION.." 1 || fail "the help did not come back to the main screen"
wait_at 9 "VIEW / PAGE 02 OF 11" 1 || fail "the help did not come back to page 02"

# --- what a cursor move sends, what waiting costs ----------------------------------------
settle
tm pipe-pane -t "$session" "cat >> '$work/pane.out'"
sleep 0.3
# The size of the captured output once it has grown past $1 and stopped growing.
grown_size() {
  local last=-1 size i
  for ((i = 0; i < 100; i++)); do
    size=$(stat -c %s "$work/pane.out" 2>/dev/null || echo 0)
    [ "$size" -gt "$1" ] && [ "$size" -eq "$last" ] && break
    last=$size
    sleep 0.1
  done
  echo "$size"
}
before=$(stat -c %s "$work/pane.out" 2>/dev/null || echo 0)
keys Right
after=$(grown_size "$before")
keys Left
back=$(grown_size "$after")
tm pipe-pane -t "$session"
moved=$((after - before))
echo "bytes sent for one cursor move: right $moved, left $((back - after))"
[ "$moved" -gt 0 ] && [ "$moved" -lt 300 ] || fail "a cursor move sent $moved bytes"

shell_pid=$(pane '#{pane_pid}')
veldor_pid=""
for stat in /proc/[0-9]*/stat; do
  read -r pid _ _ ppid _ <"$stat" 2>/dev/null || continue
  [ "$ppid" = "$shell_pid" ] && veldor_pid=$pid && break
done
if [ -n "$veldor_pid" ] && [ -r "/proc/$veldor_pid/stat" ]; then
  ticks() { awk '{print $14 + $15}' "/proc/$veldor_pid/stat"; }
  t0=$(ticks)
  sleep 2
  t1=$(ticks)
  echo "processor time while waiting 2 s: $((t1 - t0)) ticks"
  [ $((t1 - t0)) -le 2 ] || fail "veldor used $((t1 - t0)) ticks of processor time while waiting"
fi

keys Escape
ended case

# --- a second start loads the stored plan with the same figures ---------------------------
rm -f "$suite/KELDRAMO.RAN" "$suite/TRANSIT.DAT"
tm kill-session -t case
open_session again "$suite" "'$program'"
wait_at 23 " PLAN NUMBER 2  AVAIL " 30 || fail "the second start shows no slot 2"
keys Right Enter
wait_at 1 "$total" 71 || fail "the stored slot 2 does not load with the total $total"
keys Down Down Down C-Right
wait_at 16 "$car_months" 28 || fail "the stored car loan payments differ"
keys Escape
wait_for "EXIT-STATUS 0" || fail "the second run did not end normally"
grep -qF "menu program started in $suite" "$suite/KELDRAMO.RAN" 2>/dev/null || fail "the second run started no menu"
session=""

# --- a case whose creditor file is missing ends at once ---------------------------------------
fresh_demo_suite "$work/nomat"
rm -f "$work/nomat/DEMO.MAT"
open_session nomat "$work/nomat" "'$program' 2>'$work/nomat.err'"
wait_for "EXIT-STATUS 1" || fail "a missing creditor file did not end with status 1"
grep -qF "DEMO.MAT" "$work/nomat.err" || fail "the message does not name DEMO.MAT: $(cat "$work/nomat.err")"
echo "missing creditor file: $(cat "$work/nomat.err")"
[ -e "$work/nomat/TRANSIT.DAT" ] && fail "TRANSIT.DAT was written"
[ -e "$work/nomat/KELDRAMO.RAN" ] && fail "the menu program was started"
[ "$(head -c 1 "$work/nomat/DEMO.PLD" 2>/dev/null)" = "1" ] && fail "slot 1 was marked"
session=""

echo "PASS"
exit 0
