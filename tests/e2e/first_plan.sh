#!/usr/bin/env bash
# The README's walk through a first plan, key by key, on a fresh copy of the
# demo case in a real terminal: MARDELI gets an income and an expense (Esc
# saves them); VELDOR loads plan 1, Tab goes to the plan fields, 36 and 50
# are typed, Ctrl+Right shows the months, F7 "P" calculates, F2 saves into
# slot 2, Ctrl+P prints the synopsis, Esc leaves. The stored plan 2 must hold
# the duration and the percent typed, and `tallowmere check` must know the
# budget. On the way, typing 7 over the percent 50 gives 70, as the README
# says (that change is left unsaved).
# Usage: first_plan.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: first_plan.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: first_plan.sh BUILD_DIR SOURCE_DIR}
veldor=$build_dir/veldor
mardeli=$build_dir/mardeli
tallowmere=$build_dir/tallowmere
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
# shellcheck source-path=SCRIPTDIR source=lib/veldor.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/veldor.bash"
e2e_begin first_plan_e2e

need_programs "$veldor" "$mardeli" "$tallowmere"
start_tmux
suite="$work/suite"
fresh_demo_suite "$suite"

# --- MARDELI: an income on page 1, an expense on page 2, Esc saves ------------------
open_session income "$suite" "'$mardeli'"
wait_at 3 "PAGE 01 OF 04" 68 || fail "mardeli did not show page 1"
typed 2500
keys Enter
keys NPage
wait_at 4 " BASIC EXPENSES " 33 || fail "PgDn did not show page 2"
typed 900
keys Enter
wait_at 25 "       900" 30 || fail "total expenses is not 900"
keys Escape
wait_for "EXIT-STATUS 0" || fail "Esc did not end mardeli"
[ -f "$suite/DEMO.INC" ] || fail "mardeli saved no DEMO.INC"

# --- VELDOR: the walk -------------------------------------------------------------------
open_session plan "$suite" "env TALLOWMERE_PRINTER='$work/synopsis.prn' '$veldor'"
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 || fail "VELDOR made no plan in slot 1"
keys Enter
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "plan 1 was not loaded"
keys Tab
wait_at 22 "ENTER THE DURATION OF THE OVERALL PLAN" 22 || fail "Tab did not go to the plan fields"
typed 36
keys Enter
wait_at 22 "ENTER  THE PERCENTAGE OF UNSECUREDS" 5 || fail "Enter did not go to the percent"
typed 50
keys Tab
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "Tab did not come back to the creditors"
wait_at 1 "PLAN DURATION..36 " 1 || fail "the duration is not 36"
wait_at 2 "% UNSECURED..%50  " 1 || fail "the percent is not 50"
keys C-Right
wait_at 9 "VIEW / PAGE 02 OF 11" 1 || fail "Ctrl+Right did not show the months"
calculate_plan
wait_total_paid "F7 \"P\" left the total paid blank or 0"
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the key line is not back after F7"
save_plan 2
keys C-p
wait_for "WHEN PRINTER IS READY PRESS" || fail "Ctrl+P did not ask for the printer"
keys Enter
wait_for "PRINTED TO" || fail "Ctrl+P did not say where the synopsis went"
[ -s "$work/synopsis.prn" ] || fail "no synopsis printed"
grep -qF "S Y N O P S I S" "$work/synopsis.prn" || fail "the printout is no synopsis"

# Typing over a plan field: the first character is replaced, the rest stays.
# On a page of months Tab goes to the available row first, then to the plan
# fields.
keys Tab
wait_for "ENTER  THE AMOUNT YOU WISH TO BE AVAILABLE FOR PAYMENT" || fail "Tab did not go to the available row"
keys Tab
# The plan fields take up where they were left: at the percent.
wait_at 22 "ENTER  THE PERCENTAGE OF UNSECUREDS" 5 || fail "Tab did not go back to the percent"
typed 7
wait_at 2 "% UNSECURED..%70  " 1 || fail "typing 7 over 50 did not give 70"
keys Escape
ended suite

# --- the stored plan and the trustee's tests --------------------------------------------
header=$(head -c $((2 * 2319)) "$suite/DEMO.PLO" | tail -c 2319 | head -c 5)
[ "$header" = "3650 " ] || fail "plan 2 holds duration and percent '$header', not '3650 '"
[ "$(head -c 3 "$suite/DEMO.PLD")" = "11 " ] || fail "slot 2 is not marked in use"
"$tallowmere" -C "$suite" check --slot 2 >"$work/check.out" 2>&1
status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "check ended with $status: $(cat "$work/check.out")"
grep -q "^Feasibility.*\(met\|not met\)" "$work/check.out" || fail "check does not judge the budget: $(cat "$work/check.out")"
grep -q "^Feasibility.*not known" "$work/check.out" && fail "check does not know the budget: $(cat "$work/check.out")"

echo PASS
