#!/usr/bin/env bash
# `tallowmere solve --store` against the plan editor in a real terminal: two
# copies of the demo case get the same plan 1 from VELDOR's first start. In
# one, VELDOR loads plan 1, 48 and the solved percent are typed into the plan
# fields, F7 "P" calculates and F2 saves into slot 2; in the other,
# `tallowmere solve --payment 1000 --duration 48 --store 2` stores the solved
# plan. The three plan files must be the same bytes. While a VELDOR works on
# the case, the store is refused with status 1 and nothing is written.
# Usage: solve_store.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: solve_store.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: solve_store.sh BUILD_DIR SOURCE_DIR}
veldor=$build_dir/veldor
tallowmere=$build_dir/tallowmere
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
# shellcheck source-path=SCRIPTDIR source=lib/veldor.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/veldor.bash"
e2e_begin solve_store_e2e

need_programs "$veldor" "$tallowmere"
start_tmux

# --- plan 1, made by VELDOR's first start, in both copies -------------------------
editor="$work/editor"
fresh_demo_suite "$editor"
open_session first "$editor" "'$veldor'"
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 || fail "VELDOR made no plan in slot 1"
keys Escape
wait_for "EXIT-STATUS 0" || fail "Esc in the first slot list did not end VELDOR"
cli="$work/cli"
cp -r "$editor" "$cli"

# --- the solved percent ----------------------------------------------------------------
row=$("$tallowmere" -C "$cli" solve --payment 1000 --duration 48 --csv | sed -n 2p) || fail "solve failed"
percent=$(echo "$row" | cut -d, -f2)
[ -n "$percent" ] || fail "nothing fits 1000.00 at 48 months: $row"
[ "$percent" -gt 0 ] && [ "$percent" -lt 100 ] || fail "the demo should fit a percent between 0 and 100, not $percent"
highest=$(echo "$row" | cut -d, -f3)

# --- the same by hand in VELDOR ------------------------------------------------------------
open_session typed "$editor" "'$veldor'"
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 || fail "no slot list"
keys Enter
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "plan 1 was not loaded"
plan_terms 48 "$(printf '%-3s' "$percent")"
wait_at 1 "48" 16 || fail "the duration is not 48"
wait_at 2 "$(printf '%-3s' "$percent")" 15 || fail "the percent is not $percent"
calculate_plan
wait_total_paid "F7 \"P\" left the total paid blank or 0"
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the key line is not back after F7"
save_plan 2
keys Escape
wait_for "EXIT-STATUS 0" || fail "Esc did not end VELDOR"

# --- the command's store, and the bytes ----------------------------------------------------
"$tallowmere" -C "$cli" solve --payment 1000 --duration 48 --store 2 >"$work/store.out" 2>&1 ||
  fail "solve --store failed: $(cat "$work/store.out")"
grep -qF "plan 2 of case DEMO stored: 48 months, $percent % to unsecureds, highest monthly payment $highest" \
  "$work/store.out" || fail "the store did not say what it stored: $(cat "$work/store.out")"
for name in DEMO.PL2 DEMO.PLO DEMO.PLD DEMO.PL1; do
  [ -f "$editor/$name" ] || fail "VELDOR left no $name"
  cmp -s "$editor/$name" "$cli/$name" || fail "$name differs between VELDOR's F2 and solve --store"
done
[ "$(head -c 3 "$cli/DEMO.PLD")" = "11 " ] || fail "slot 2 is not marked in use"

# --- refused while VELDOR works on the case ------------------------------------------------
cp "$cli/DEMO.PLO" "$work/PLO.before"
open_session busy "$cli" "'$veldor'"
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 || fail "no slot list in the busy case"
"$tallowmere" -C "$cli" solve --payment 2000 --duration 48 --store 3 >"$work/busy.out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "the store while VELDOR runs ended with $status, not 1"
grep -qF "is already being edited by VELDOR" "$work/busy.out" || fail "no reason given: $(cat "$work/busy.out")"
[ -e "$cli/DEMO.PL3" ] && fail "the refused store wrote DEMO.PL3"
cmp -s "$cli/DEMO.PLO" "$work/PLO.before" || fail "the refused store changed DEMO.PLO"
keys Escape
wait_for "EXIT-STATUS 0" || fail "Esc did not end the busy VELDOR"

echo "slot 2 by F2 and by solve --store: 48 months, $percent %, highest payment $highest, $(wc -c <"$cli/DEMO.PL2") bytes"
echo "PASS"
exit 0
