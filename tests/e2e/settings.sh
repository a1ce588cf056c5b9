#!/usr/bin/env bash
# The settings file in a real terminal: a suite folder from `tallowmere init`
# with a trustee rule for its case set by `tallowmere config`; VELDOR
# calculates the plan under that rule, shows the rule on the estimate screen
# (Ctrl+E) and the key help (F1), and the plan is saved. With the rule unset
# again, loading the plan tells the user to calculate it again. A settings
# file with a bad value stops VELDOR and MARDELI at their start with the
# file, line and key on stderr and status 1.
# Usage: settings.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: settings.sh BUILD_DIR SOURCE_DIR}" && pwd)
tallowmere=$build_dir/tallowmere
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
# shellcheck source-path=SCRIPTDIR source=lib/veldor.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/veldor.bash"
unset TALLOWMERE_TRUSTEE_PERCENT TALLOWMERE_TRUSTEE_BASE TALLOWMERE_ESCDELAY
e2e_begin settings_e2e

suite="$work/suite"
"$tallowmere" init "$suite" >/dev/null || fail "tallowmere init failed"
[ -f "$suite/tallowmere.toml" ] || fail "init wrote no tallowmere.toml"
cat >"$work/creditors.csv" <<'CSV'
name,claim,value,type,intent
CAR LENDER,10000,6000,S,T
CARD BANK,9000,,U,N
CSV
"$tallowmere" -C "$suite" case new smith --creditors "$work/creditors.csv" --attorney "COUNSEL,1200" >/dev/null ||
  fail "tallowmere case new failed"
"$tallowmere" -C "$suite" config case.SMITH.trustee.percent 10 || fail "config could not set the case's rule"
"$tallowmere" -C "$suite" config keys.escape_delay_ms 50 || fail "config could not set the escape delay"

start_tmux
open_session ruled "$suite" "'$build_dir/veldor'"
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 20 || fail "VELDOR did not make a plan in slot 1"
keys Enter
wait_at 16 "COUNSEL" 1 || fail "the attorney is not the first row"
plan_terms 36 "50 "
calculate_plan
# 36 months of 452.75 under 10 % of receipts (448.23 under the ten percent on top).
wait_at 1 " 16,299" 71 20 || fail "the plan was not calculated under 10 % of receipts"
keys C-e
wait_for "PRESS <ENTER> TO RETURN TO MAIN SCREEN" 20 || fail "Ctrl+E showed no estimate"
wait_at 2 "TRUSTEE FEE: 10.00% OF RECEIPTS (11.11% ADDED)" 1 || fail "the estimate does not name the rule"
keys Enter
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the estimate did not come back"
keys F1
wait_for "GENERAL  INFORMATION" || fail "F1 showed no help"
wait_at 17 "TRUSTEE FEE: 10.00% OF RECEIPTS (11.11% ADDED)" 18 || fail "the help does not name the rule"
keys x
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the help did not come back"
save_plan 1
keys Escape
wait_at 1 "MAIN MENU" 71 || fail "Esc in VELDOR did not start the menu"
keys 4 Enter
wait_for "EXIT-STATUS 0" || fail "the menu did not end"

# The case's rule unset and another one set for the folder: the stored
# plan's trustee row follows another rule than the one in force. (With no
# trustee setting at all the DOS screen stays as it was: no notice.)
"$tallowmere" -C "$suite" config --unset case.SMITH.trustee.percent || fail "config could not unset the rule"
"$tallowmere" -C "$suite" config trustee.percent 8 || fail "config could not set the folder's rule"
open_session unruled "$suite" "'$build_dir/veldor'"
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 20 || fail "the second start shows no slot 1"
keys Enter
wait_at 21 "THE TRUSTEE ALLOCATION OF THIS PLAN DOES NOT FOLLOW THE TRUSTEE RULE IN FORCE:" 2 ||
  fail "loading the plan did not say that its trustee row follows another rule"
wait_at 22 "TRUSTEE FEE: 8.00% OF RECEIPTS (8.70% ADDED)" 2 || fail "the rule in force is not named"
wait_at 1 "PLAN DURATION.." 1 || fail "the main screen moved"
keys Escape
wait_at 1 "MAIN MENU" 71 || fail "Esc in VELDOR did not start the menu"
keys 4 Enter
wait_for "EXIT-STATUS 0" || fail "the menu did not end"
session=""

# A bad settings file stops the programs at their start.
printf '[trustee]\npercent = 12\n' >"$suite/tallowmere.toml"
for program in veldor mardeli; do
  (cd "$suite" && "$build_dir/$program" </dev/null >/dev/null 2>"$work/$program.err")
  [ $? -eq 1 ] || fail "$program did not end with status 1 on a bad settings file"
  grep -qF "$program: tallowmere.toml:2: trustee.percent: out of range" "$work/$program.err" ||
    fail "$program did not name the file, line and key: $(cat "$work/$program.err")"
done

echo "PASS"
